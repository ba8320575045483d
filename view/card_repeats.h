// Which parts of the cards a frame has drawn already: repeats of them cannot change a pixel (see
// below). No graphics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/network.h"

// A card whose model (same cell, same scale) repeats one drawn earlier in the frame, or whose label
// starts with characters an earlier label of the same cell drew, cannot change a pixel with them:
// the same primitives through the same matrices and state give the same fragments at the same
// depths, and the depth test (GL_LESS) refuses every one of them.
class CardRepeats {
 public:
  // True the first time this cell's model is met at this scale (nullopt: not highlighted).
  bool first_model(const WifiCard& card, std::optional<float> scale);
  // How many leading characters of this label a label of the same cell drew already (the whole
  // label when it repeats one); remembers the label.
  std::size_t drawn_label_prefix(const WifiCard& card, const std::string& label);

 private:
  struct Key {
    Cell cell;
    uint32_t scale;  // the scale's bits
    bool scaled;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  // The labels of all cells as one tree of characters; each cell has its own root.
  struct LabelNode {
    std::vector<std::pair<char, uint32_t>> next;
  };
  std::unordered_set<Key, KeyHash> models_;
  std::unordered_map<Key, uint32_t, KeyHash> label_roots_;
  std::vector<LabelNode> label_nodes_;
};
