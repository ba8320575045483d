// The window's coverage map cache: a copy of each access point's inputs is compared every frame,
// which costs far less than the map itself (about 3 ms for 200 access points).
#include "core/coverage_cache.h"

#include <bit>

CoverageCache::ApInputs CoverageCache::inputs_of(const AccessPoint& ap) {
  return {ap.x, ap.y, ap.floor, std::bit_cast<uint32_t>(ap.power), ap.protocol, ap.max_rate,
          static_cast<uint64_t>(ap.connected_cards.size())};
}

bool CoverageCache::inputs_match(const Network& network, char protocol) const {
  if (revision_ == 0 || protocol != protocol_ || network.access_points.size() != inputs_.size()) return false;
  for (size_t i = 0; i < inputs_.size(); ++i) {
    if (inputs_of(network.access_points[i]) != inputs_[i]) return false;
  }
  return true;
}

const CoverageMap& CoverageCache::map_for(const Network& network, char protocol) {
  if (inputs_match(network, protocol)) return map_;
  map_ = compute_coverage_map(network, protocol);
  protocol_ = protocol;
  inputs_.clear();
  for (const AccessPoint& ap : network.access_points) inputs_.push_back(inputs_of(ap));
  ++revision_;
  return map_;
}
