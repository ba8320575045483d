// Where a plan's top-level "cards" list can be cut into parts that are read side by side: a scan
// of the text's strings and brackets, nothing parsed. Text only; the standard library.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

// The list's items lie between `open` (just after its '[') and `close` (its ']'). Part k runs
// from the start of the items, or just after cut k - 1, to cut k, or to `close`; each cut is a
// comma between two items. first_item[k] is the number of the first item in part k.
struct CardListSplit {
  std::size_t open = 0;
  std::size_t close = 0;
  std::vector<std::size_t> cuts;
  std::vector<std::size_t> first_item;
};

// Up to `parts` parts of about the same length. Nothing when the text has no top-level member
// "cards" written plainly whose value is a list, or when it is not JSON as far as the scan can
// tell. The scan is exact for JSON text; for any other text the parts, read as JSON, fail.
std::optional<CardListSplit> split_card_list(std::string_view text, std::size_t parts);
