// The coverage map the window shows, kept between frames: computed again only when something it
// depends on has changed, the protocol or the network's access points (their records or their
// loads), which the network's access point revision tells. Depends on the core's coverage map; no
// graphics.
#pragma once

#include <cstdint>
#include <optional>

#include "core/coverage_map.h"

class CoverageCache {
 public:
  // The map of `network` for `protocol` as it is now; recomputed only after a change.
  const CoverageMap& map_for(const Network& network, Protocol protocol);
  // Goes up by one each time the map is computed, so a drawer can tell when to rebuild.
  uint64_t revision() const { return revision_; }

 private:
  CoverageMap map_;
  Protocol protocol_ = kDefaultProtocol;
  std::optional<uint64_t> access_point_revision_;  // of the network the map was computed for
  uint64_t revision_ = 0;
};
