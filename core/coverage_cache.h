// The coverage map the window shows, kept between frames: computed again only when something it
// depends on has changed (the protocol, or any access point's place, power, protocol, rate or
// load). Depends on the core's coverage map; no graphics.
#pragma once

#include <cstdint>
#include <vector>

#include "core/coverage_map.h"

class CoverageCache {
 public:
  // The map of `network` for `protocol` as it is now; recomputed only after a change.
  const CoverageMap& map_for(const Network& network, char protocol);
  // Goes up by one each time the map is computed, so a drawer can tell when to rebuild.
  uint64_t revision() const { return revision_; }

 private:
  // What link_capacity reads of one access point; the power by its bits, so a stored
  // not-a-number does not count as a change in every frame.
  struct ApInputs {
    int32_t x;
    int32_t y;
    int32_t floor;
    uint32_t power_bits;
    char protocol;
    int32_t max_rate;
    uint64_t load;
    bool operator==(const ApInputs&) const = default;
  };

  static ApInputs inputs_of(const AccessPoint& ap);
  bool inputs_match(const Network& network, char protocol) const;

  CoverageMap map_;
  char protocol_ = 0;
  std::vector<ApInputs> inputs_;
  uint64_t revision_ = 0;
};
