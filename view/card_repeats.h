// Which parts of the cards a frame has drawn already. A card whose model (same cell, same scale)
// or label (same cell, same text) repeats one drawn earlier in the frame cannot change a pixel:
// the same primitives through the same matrices and state give the same fragments at the same
// depths, and the depth test (GL_LESS) refuses every one of them. No graphics.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>

#include "core/network.h"

class CardRepeats {
 public:
  // True the first time this cell's model is met at this scale (nullopt: not highlighted).
  bool first_model(const WifiCard& card, std::optional<float> scale);
  // True the first time this cell's label is met; the label's text follows from connected_ap.
  bool first_label(const WifiCard& card);

 private:
  struct Key {
    int32_t x, y, floor;
    uint32_t extra;  // the scale's bits, or connected_ap
    bool scaled;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  std::unordered_set<Key, KeyHash> models_;
  std::unordered_set<Key, KeyHash> labels_;
};
