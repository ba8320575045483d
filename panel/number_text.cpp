// Number fields on Dear ImGui's InputText with no character filter: the text the user typed stays,
// a field holding no number is drawn with a red frame.
#include "panel/number_text.h"

#include <imgui.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// Room for any number a person types and then some; a longer text is cut at the field's edge.
constexpr size_t kFieldChars = 64;
constexpr ImU32 kUnreadableFrame = IM_COL32(255, 200, 200, 255);

std::string value_text(int32_t value) { return std::to_string(value); }

std::string value_text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

template <typename T, typename Read>
bool number_field(const char* id, T* value, float width, UnreadableTexts& unreadable, const std::string& key,
                  Read read) {
  const auto found = unreadable.find(key);
  const bool marked = found != unreadable.end();
  char text[kFieldChars];
  std::snprintf(text, sizeof text, "%s", marked ? found->second.c_str() : value_text(*value).c_str());
  if (marked) ImGui::PushStyleColor(ImGuiCol_FrameBg, kUnreadableFrame);
  ImGui::SetNextItemWidth(width);
  const bool edited = ImGui::InputText(id, text, sizeof text);
  if (marked) ImGui::PopStyleColor();
  if (!edited) return false;
  if (const std::optional<T> number = read(text)) {
    *value = *number;
    unreadable.erase(key);
  } else {
    unreadable[key] = text;
  }
  return true;
}

}  // namespace

std::optional<int32_t> whole_number_text(std::string_view text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stopped, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stopped != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> decimal_number_text(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto [stopped, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stopped != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  return value + 0.0f;  // "-0" shows as 0
}

bool whole_number_field(const char* id, int32_t* value, float width, UnreadableTexts& unreadable,
                        const std::string& key) {
  return number_field(id, value, width, unreadable, key, whole_number_text);
}

bool decimal_number_field(const char* id, float* value, float width, UnreadableTexts& unreadable,
                          const std::string& key) {
  return number_field(id, value, width, unreadable, key, decimal_number_text);
}
