// The card list's cuts: one pass over the text that follows strings (with their escapes) and
// bracket depth, which is all JSON's structure needs. Depends on the standard library only.
#include "files/card_list_split.h"

#include <array>

namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// The bytes the scan must look at; every other byte (digits, letters, spaces) it passes over.
constexpr std::array<bool, 256> kStructural = [] {
  std::array<bool, 256> table{};
  for (const unsigned char c : {'"', '[', ']', '{', '}', ',', ':'}) table[c] = true;
  return table;
}();

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skip_spaces(std::string_view text, std::size_t i) {
  while (i < text.size() && is_space(text[i])) ++i;
  return i;
}

// Just past the string that opens at `quote`, or kNotFound when it does not end.
std::size_t string_end(std::string_view text, std::size_t quote) {
  for (std::size_t i = quote + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return kNotFound;
}

// Just after the '[' of the top-level member "cards", or kNotFound.
std::size_t card_list_open(std::string_view text) {
  std::size_t i = skip_spaces(text, 0);
  if (i >= text.size() || text[i] != '{') return kNotFound;
  int depth = 1;
  bool key_next = true;  // at depth 1, the next string is a member's name
  for (++i; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t end = string_end(text, i);
      if (end == kNotFound) return kNotFound;
      if (depth == 1 && key_next) {
        const std::string_view name = text.substr(i + 1, end - i - 2);
        const std::size_t colon = skip_spaces(text, end);
        if (colon >= text.size() || text[colon] != ':') return kNotFound;
        const std::size_t value = skip_spaces(text, colon + 1);
        // A name written with escapes may still be "cards": the one-piece read settles it.
        if (name.find('\\') != std::string_view::npos) return kNotFound;
        if (name == "cards") return value < text.size() && text[value] == '[' ? value + 1 : kNotFound;
        key_next = false;
        i = value;
        continue;
      }
      i = end;
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth == 0) return kNotFound;
    } else if (c == ',' && depth == 1) {
      key_next = true;
    }
    ++i;
  }
  return kNotFound;
}

}  // namespace

std::optional<CardListSplit> split_card_list(std::string_view text, std::size_t parts) {
  const std::size_t open = card_list_open(text);
  if (open == kNotFound || parts < 2) return std::nullopt;
  CardListSplit split;
  split.open = open;
  split.first_item.push_back(0);
  // The cards come last in the files this program writes, so the rest of the text is their length.
  const std::size_t part_length = (text.size() - open) / parts + 1;
  std::size_t next_cut = open + part_length;
  std::size_t items = 0;  // commas between items so far
  int depth = 0;
  for (std::size_t i = open; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (!kStructural[c]) {
      ++i;
      continue;
    }
    if (c == '"') {
      i = string_end(text, i);
      if (i == kNotFound) return std::nullopt;
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (--depth < 0) {
        if (c != ']') return std::nullopt;
        split.close = i;
        return split;
      }
    } else if (c == ',' && depth == 0) {
      ++items;
      if (i >= next_cut && split.cuts.size() + 1 < parts) {
        split.cuts.push_back(i);
        split.first_item.push_back(items);
        next_cut = i + part_length;
      }
    }
    ++i;
  }
  return std::nullopt;
}
