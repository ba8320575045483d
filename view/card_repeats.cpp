// Sets of the card models a frame has met, keyed by cell and scale, and a tree of the labels it
// has met per cell.
#include "view/card_repeats.h"

#include <bit>

std::size_t CardRepeats::KeyHash::operator()(const Key& k) const {
  uint64_t h = static_cast<uint32_t>(k.cell.x);
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.cell.y);
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.cell.floor);
  h = h * 0x9E3779B97F4A7C15ull + k.scale;
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(k.scaled);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

bool CardRepeats::first_model(const WifiCard& card, std::optional<float> scale) {
  const Key key{card.cell, scale ? std::bit_cast<uint32_t>(*scale) : 0u, scale.has_value()};
  return models_.insert(key).second;
}

std::size_t CardRepeats::drawn_label_prefix(const WifiCard& card, const std::string& label) {
  const Key cell{card.cell, 0u, false};
  const auto [root, added] = label_roots_.try_emplace(cell, static_cast<uint32_t>(label_nodes_.size()));
  if (added) label_nodes_.emplace_back();
  uint32_t node = root->second;
  std::size_t drawn = 0;
  for (const char c : label) {
    uint32_t child = 0;
    bool found = false;
    for (const auto& [letter, index] : label_nodes_[node].next) {
      if (letter == c) {
        child = index;
        found = true;
        break;
      }
    }
    if (found) {
      ++drawn;
    } else {  // a new node has no children, so the rest of the label is new as well
      child = static_cast<uint32_t>(label_nodes_.size());
      label_nodes_[node].next.emplace_back(c, child);
      label_nodes_.emplace_back();
    }
    node = child;
  }
  return drawn;
}
