// Sets of the card models and labels a frame has met, keyed by cell and scale or text.
#include "view/card_repeats.h"

#include <bit>

std::size_t CardRepeats::KeyHash::operator()(const Key& k) const {
  uint64_t h = static_cast<uint32_t>(k.x);
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.y);
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint32_t>(k.floor);
  h = h * 0x9E3779B97F4A7C15ull + k.extra;
  h = h * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(k.scaled);
  return static_cast<std::size_t>(h ^ (h >> 29));
}

bool CardRepeats::first_model(const WifiCard& card, std::optional<float> scale) {
  const Key key{card.x, card.y, card.floor, scale ? std::bit_cast<uint32_t>(*scale) : 0u, scale.has_value()};
  return models_.insert(key).second;
}

bool CardRepeats::first_label(const WifiCard& card) {
  const Key key{card.x, card.y, card.floor, static_cast<uint32_t>(card.connected_ap), false};
  return labels_.insert(key).second;
}
