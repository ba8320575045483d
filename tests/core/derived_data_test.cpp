// The network's derived data after every way a network changes, undoing and redoing included: the capacity tables give
// link_capacity bit for bit at the present loads, every card's reach lists exactly the access
// points it can have as candidates, and the coverage map's cache hands out the map computed
// afresh. Each path runs on a network whose derived data was in use just before, so a structure
// left describing the old records shows.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/coverage_cache.h"
#include "core/demo_network.h"
#include "core/link_model.h"
#include "core/link_table.h"
#include "core/network_editing.h"
#include "core/network_journal.h"
#include "files/file_counters.h"
#include "files/topology_file.h"
#include "placement/access_point_placement.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

// Probe cards on and around the grid, on the floors an entry may name and beyond.
std::vector<WifiCard> probes() {
  std::vector<WifiCard> cards;
  for (const Protocol protocol : {Protocol::kA, Protocol::kB, Protocol::kG}) {
    for (int32_t floor = -1; floor <= 6; ++floor) {
      for (int32_t y = 0; y <= 17; y += 3) {
        for (int32_t x = 0; x <= 17; x += 2) cards.push_back(make_card(x, y, floor, protocol));
      }
    }
  }
  return cards;
}

void expect_derived_data_current(const Network& network, CoverageCache& cache) {
  const std::vector<AccessPoint>& aps = network.access_points();
  const std::vector<LinkTable>& tables = network.link_tables();
  ASSERT_EQ(tables.size(), aps.size());
  for (const WifiCard& probe : probes()) {
    for (size_t i = 0; i < aps.size(); ++i) {
      ASSERT_EQ(std::bit_cast<uint32_t>(tables[i].capacity(aps[i], probe)),
                std::bit_cast<uint32_t>(link_capacity(aps[i], probe)))
          << "AP " << i << " for a card at (" << probe.cell.x << "," << probe.cell.y << "," << probe.cell.floor << ")";
    }
    std::vector<int32_t> expected;
    for (size_t i = 0; i < aps.size(); ++i) {
      if (aps[i].protocol == probe.protocol && std::llabs(int64_t{aps[i].cell.floor} - probe.cell.floor) <= 2)
        expected.push_back(static_cast<int32_t>(i));
    }
    std::vector<int32_t> reached;
    for (const ApIndex::Reach& reach : network.reachable(probe)) reached.push_back(reach.ssid);
    ASSERT_EQ(reached, expected) << "floor " << probe.cell.floor << " protocol " << protocol_letter(probe.protocol);
  }
  for (const Protocol protocol : {Protocol::kA, Protocol::kG}) {
    const CoverageMap fresh = compute_coverage_map(network, protocol);
    const CoverageMap& cached = cache.map_for(network, protocol);
    for (size_t i = 0; i < fresh.cells.size(); ++i) {
      ASSERT_EQ(cached.cells[i].best_ap, fresh.cells[i].best_ap) << protocol_letter(protocol) << " cell " << i;
      ASSERT_EQ(std::bit_cast<uint32_t>(cached.cells[i].capacity_mbps), std::bit_cast<uint32_t>(fresh.cells[i].capacity_mbps));
    }
  }
  expect_network_invariants(network);
}

// Every stored offer is what link_capacity gave at its evaluation: here, right after it.
void expect_new_card_offers_are_the_models(Network& network, const WifiCard& card) {
  console_lines_of([&] { add_card(network, card); });
  const WifiCard& added = network.cards().back();
  for (const ApCandidate& candidate : added.candidates) {
    AccessPoint ap = network.access_points()[static_cast<size_t>(candidate.ssid)];
    if (added.connected_ap == candidate.ssid) ap.connected_cards.pop_back();  // the load it met
    EXPECT_EQ(std::bit_cast<uint32_t>(candidate.capacity), std::bit_cast<uint32_t>(link_capacity(ap, added)))
        << "AP " << candidate.ssid;
  }
}

class DerivedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_ = std::filesystem::temp_directory_path() / ("ardenet-derived-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch_);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(scratch_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(scratch_);
  }
  std::filesystem::path scratch_;
  std::filesystem::path old_;
};

TEST_F(DerivedDataTest, EveryPathThatChangesANetworkLeavesItsDerivedDataCurrent) {
  RandomDraws random(5);
  FileCounters files;
  // Records as a plan put back: same number of access points as the network has, other values.
  const auto put_back = [](Network& n) {
    std::vector<AccessPoint> aps = n.access_points();
    for (AccessPoint& ap : aps) {
      ap.power = ap.power / 4.0f + 1.0f;
      ap.cell.floor = (ap.cell.floor + 2) % 5;
      ap.connected_cards.clear();
    }
    std::vector<WifiCard> cards;
    for (WifiCard card : n.cards()) {
      card.connected_ap = -1;
      card.candidates.clear();
      cards.push_back(card);
    }
    ASSERT_TRUE(replace_network(n, aps, cards));
  };
  // A change recorded and undone at once, its redo kept for the path after it.
  NetworkJournal redo;
  const auto undone = [&redo](std::function<void(Network&)> change) {
    return [&redo, change](Network& n) {
      NetworkJournal journal;
      {
        JournalRecording recording(n, journal);
        change(n);
      }
      redo = rewind(n, std::move(journal));
    };
  };
  const auto redone = [&redo](Network& n) { redo = rewind(n, std::move(redo)); };
  const struct {
    const char* name;
    std::function<void(Network&)> change;
  } paths[] = {
      {"add access point", [](Network& n) { add_access_point(n, make_ap(6, 6, 1, 60.0f)); }},
      {"add card", [](Network& n) { add_card(n, make_card(6, 7, 1)); }},
      {"add access point of another protocol", [](Network& n) { add_access_point(n, make_ap(9, 9, 3, 80.0f, 'a')); }},
      {"recalculate", [&](Network& n) { recalculate(n, random); }},
      {"refresh of the stored offers", [](Network& n) { refresh_offers(n); }},
      {"demo network", [&](Network& n) { generate_demo_network(n, random); }},
      {"access point moved to another floor",
       [](Network& n) { ASSERT_TRUE(set_access_point(n, 0, {5, 5, 2}, 70.0f, Protocol::kG)); }},
      {"access point set to another protocol and power",
       [](Network& n) { ASSERT_TRUE(set_access_point(n, 1, {8, 8, 3}, 15.0f, Protocol::kA)); }},
      {"card set", [](Network& n) { ASSERT_TRUE(set_card(n, 0, {6, 6, 2}, Protocol::kG)); }},
      {"card removed", [](Network& n) { ASSERT_TRUE(remove_card(n, 0)); }},
      {"access point removed", [](Network& n) { ASSERT_TRUE(remove_access_point(n, 0)); }},
      {"records put back with as many access points", put_back},
      {"export and import", [&](Network& n) {
         const FileOutcome exported = export_topology(n, files);
         ASSERT_TRUE(exported.result.ok());
         ASSERT_TRUE(import_topology(n, exported.file_name).result.ok());
       }},
      {"placement", [](Network& n) {
         PlacementRequest request;
         request.protocol = Protocol::kG;
         request.power = 50.0f;
         request.rate = 0.5f;
         ASSERT_TRUE(apply_placement(n, plan_placement(n, request)));
       }},
      {"capacity placement", [](Network& n) {
         PlacementRequest request;
         request.protocol = Protocol::kG;
         request.power = 50.0f;
         request.rate = 0.5f;
         request.target = PlacementTarget::kCapacity;
         ASSERT_TRUE(apply_placement(n, plan_placement(n, request)));
       }},
      {"a copy put in its place", [](Network& n) {
         Network copy = n;
         add_access_point(copy, make_ap(2, 2, 0, 5.0f));
         n = copy;
       }},
      {"access point moved to another floor, undone",
       undone([](Network& n) { ASSERT_TRUE(set_access_point(n, 0, {5, 5, 4}, 70.0f, Protocol::kG)); })},
      {"and redone", redone},
      {"access point added, undone", undone([](Network& n) { add_access_point(n, make_ap(7, 7, 2, 30.0f)); })},
      {"and redone", redone},
      {"access point removed, undone", undone([](Network& n) { ASSERT_TRUE(remove_access_point(n, 0)); })},
      {"and redone", redone},
      {"recalculation undone", undone([&](Network& n) { recalculate(n, random); })},
      {"and redone", redone},
      {"refresh undone", undone([](Network& n) { refresh_offers(n); })},
      {"and redone", redone},
      {"card removed, undone", undone([](Network& n) { ASSERT_TRUE(remove_card(n, 1)); })},
      {"and redone", redone},
      {"clear", [](Network& n) { clear_network(n); }},
      {"clear undone", [&](Network& n) {
         // A network cleared and put back whole: the index must describe the old lists again.
         Network before = n;
         add_access_point(before, make_ap(12, 3, 1, 45.0f));
         n = before;
         undone([](Network& m) { clear_network(m); })(n);
       }},
      {"and redone", redone},
      {"add after clear", [](Network& n) { add_access_point(n, make_ap(3, 3, 0, 20.0f)); }},
  };
  Network network;
  CoverageCache cache;
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    expect_derived_data_current(network, cache);  // in use just before the change
    console_lines_of([&] { path.change(network); });
    expect_derived_data_current(network, cache);
    // On a copy, so an undo's redo finds the network the undo left.
    Network probed = network;
    expect_new_card_offers_are_the_models(probed, make_card(4, 5, 1));
    if (HasFatalFailure()) return;
  }
}

// The fault behind these checks: an access point changed while as many stayed in the list kept
// its old table and floor in the index, so a new card stored an offer of the old power and did not
// see an access point moved to its floor.
TEST_F(DerivedDataTest, ANewCardSeesAnAccessPointPutBackWithAnotherPowerOrFloor) {
  Network network = network_of({make_ap(4, 4, 1, 100.0f)});
  console_lines_of([&] {
    add_card(network, make_card(5, 4, 1));
    add_card(network, make_card(5, 4, 4));  // floor 4 asked for: three floors from the access point
  });
  const float strong = network.cards()[0].candidates.at(0).capacity;

  ASSERT_TRUE(replace_network(network, {with_ssid(make_ap(4, 4, 1, 1.0f), 0)}, {}));
  console_lines_of([&] { add_card(network, make_card(5, 4, 1)); });
  ASSERT_EQ(network.cards()[0].candidates.size(), 1u);
  EXPECT_EQ(network.cards()[0].candidates[0].capacity, link_capacity(network.access_points()[0], make_card(5, 4, 1)));
  EXPECT_LT(network.cards()[0].candidates[0].capacity, strong / 50.0f);

  ASSERT_TRUE(replace_network(network, {with_ssid(make_ap(4, 4, 4, 1.0f), 0)}, {}));
  console_lines_of([&] { add_card(network, make_card(5, 4, 4)); });
  EXPECT_EQ(network.cards()[0].connected_ap, 0) << "the access point moved to the card's floor";
}

}  // namespace
