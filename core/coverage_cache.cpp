// The window's coverage map cache: one comparison of revisions a frame instead of the map itself
// (about 3 ms for 200 access points).
#include "core/coverage_cache.h"

const CoverageMap& CoverageCache::map_for(const Network& network, Protocol protocol) {
  if (access_point_revision_ == network.access_point_revision() && protocol == protocol_) return map_;
  map_ = compute_coverage_map(network, protocol);
  protocol_ = protocol;
  access_point_revision_ = network.access_point_revision();
  ++revision_;
  return map_;
}
