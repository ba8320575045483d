// Decimal field on Dear ImGui's InputText, like the whole-number fields but with a point.
#include "panel/decimal_field.h"

#include <imgui.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Fifteen digits at most: no typed entry can leave the float range.
constexpr int kFieldChars = 16;

int decimal_filter(ImGuiInputTextCallbackData* data) {
  const ImWchar c = data->EventChar;
  return (c >= '0' && c <= '9') || c == '.' || c == '-' ? 0 : 1;
}

}  // namespace

float parse_decimal_number(const char* text) { return std::strtof(text, nullptr); }

bool decimal_field(const char* id, float* value, float width) {
  char text[kFieldChars];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(*value));
  ImGui::SetNextItemWidth(width);
  if (!ImGui::InputText(id, text, sizeof text, ImGuiInputTextFlags_CallbackCharFilter, decimal_filter)) return false;
  const float parsed = parse_decimal_number(text);
  if (parsed == *value) return false;
  *value = parsed;
  return true;
}
