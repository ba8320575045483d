// The window's coverage map cache: after every kind of change to the network (and to the
// protocol) it hands out the map computed afresh, and while nothing it depends on has changed it
// does not compute again.
#include "core/coverage_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>

#include "core/association.h"
#include "core/demo_network.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

namespace {

bool same_cells(const CoverageMap& a, const CoverageMap& b) {
  if (a.protocol != b.protocol) return false;
  for (size_t i = 0; i < a.cells.size(); ++i) {
    const CoverageCell& x = a.cells[i];
    const CoverageCell& y = b.cells[i];
    if (x.best_ap != y.best_ap || std::bit_cast<uint32_t>(x.capacity_mbps) != std::bit_cast<uint32_t>(y.capacity_mbps))
      return false;
  }
  return true;
}

void with_power(Network& network, float power) {
  std::vector<AccessPoint> access_points = network.access_points();
  access_points[0].power = power;
  ASSERT_TRUE(replace_network(network, access_points, network.cards()));
}

struct Step {
  const char* name;
  std::function<void(Network&, Protocol&)> change;
  bool map_changes;  // whether the map may be computed again
};

TEST(CoverageCacheTest, FollowsEveryChangeOfTheNetworkAndOfTheProtocolAndNothingElse) {
  RandomDraws random(7);
  const Step steps[] = {
      {"first look", [](Network&, Protocol&) {}, true},
      {"next frame", [](Network&, Protocol&) {}, false},
      {"add access point", [](Network& n, Protocol&) { add_access_point(n, make_ap(4, 4, 1, 30.0f)); }, true},
      // A card on the access point raises its load; one of a protocol nobody offers changes nothing.
      {"add card", [](Network& n, Protocol&) { add_card(n, make_card(5, 5, 1)); }, true},
      {"add card nobody serves", [](Network& n, Protocol&) { add_card(n, make_card(5, 5, 1, 'b')); }, false},
      {"protocol", [](Network&, Protocol& p) { p = Protocol::kA; }, true},
      {"back to g", [](Network&, Protocol& p) { p = Protocol::kG; }, true},
      // A better access point for the connected card; only the recalculation moves the card.
      {"add a better access point", [](Network& n, Protocol&) { add_access_point(n, make_ap(5, 6, 1, 30.0f)); }, true},
      {"recalculate", [&](Network& n, Protocol&) { recalculate(n, random); }, true},
      {"demo", [&](Network& n, Protocol&) { generate_demo_network(n, random); }, true},
      {"clear", [](Network& n, Protocol&) { clear_network(n); }, true},
      // An import clears and adds the file's records.
      {"import", [](Network& n, Protocol&) {
         clear_network(n);
         add_access_point(n, make_ap(9, 2, 0, 80.0f));
         add_card(n, make_card(9, 3, 0));
       }, true},
      // Records put back whole with one power changed: as many access points as before.
      {"power changed", [](Network& n, Protocol&) { with_power(n, 81.0f); }, true},
      {"power not a number", [](Network& n, Protocol&) { with_power(n, std::numeric_limits<float>::quiet_NaN()); }, true},
      {"still not a number", [](Network&, Protocol&) {}, false},
  };
  Network network;
  Protocol protocol = Protocol::kG;
  CoverageCache cache;
  uint64_t revision = cache.revision();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    console_lines_of([&] { step.change(network, protocol); });
    const CoverageMap& map = cache.map_for(network, protocol);
    EXPECT_TRUE(same_cells(map, compute_coverage_map(network, protocol)));
    EXPECT_EQ(cache.revision(), step.map_changes ? revision + 1 : revision);
    revision = cache.revision();
  }
}

}  // namespace
