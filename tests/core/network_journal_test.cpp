// The journal that undoes network changes: every NetworkEdit change, and every operation made of
// them, recorded on a network with mixed protocols, connections in an order no rebuild would give
// and a NaN offer, then undone and redone twice over. Each rewind must give back the state before
// (after) to the bit, keep the invariants, move the revisions and record its own undoing.
#include "core/network_journal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/demo_network.h"
#include "core/floor_image_editing.h"
#include "core/network_edit.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"

namespace {

// Every field, floats to the bit (a NaN's too).
std::string state_of(const Network& network) { return describe_network(network); }

// A tiny image whose pixels tell it apart from another of `shade`.
FloorImage image_on(int32_t floor, const char* file, uint8_t shade, float opacity = 0.6f) {
  // Two RGBA pixels of four bytes each, opaque, with `shade` as the red of the first and the green
  // of the second. Shade 90, for example, gives {90, 0, 0, 255} and {0, 90, 0, 255}, so two images
  // of different shades differ in both pixels.
  auto pixels = std::make_shared<ImagePixels>();
  pixels->width = 2;
  pixels->height = 1;
  pixels->rgba = {shade, 0, 0, 255, 0, shade, 0, 255};
  return {floor, file, opacity, std::move(pixels)};
}

// Four access points of three protocols, cards of each, a recalculation in a seeded order (so
// each access point's list is in no card order) and refreshed offers; card 9 sits on the power-0
// access point 4, whose offer to it is NaN. Two walls stand between some of them; floor 2 has an
// image.
Network mixed_network() {
  // Tests address these records by index, so the order of the additions below matters: access
  // points come out as 0 to 4, and cards as 0 to 7 from the loop, then 8, 9 and 10.
  Network network;
  console_lines_of([&] {
    // The fixed seed makes each call build the same network. The tests rely on this when they
    // compare an undone network with a freshly built one.
    RandomDraws random(11);
    EXPECT_TRUE(add_wall(network, wall_of(WallMaterial::kConcrete, 1, 5, 0, 5, 16)));
    EXPECT_TRUE(add_wall(network, custom_wall(6.5f, 2, 0, 5, 9, 5)));
    EXPECT_TRUE(put_floor_image(network, image_on(2, "second.png", 90)));
    add_access_point(network, make_ap(4, 4, 1, 80.0f));
    add_access_point(network, make_ap(9, 5, 1, 60.0f, 'a'));
    // Cards 0, 3 and 6 get protocol 'a' and the others 'g'. Card 5, for example, stands at x 8, y
    // 4 on floor 2 with 'g'.
    for (int i = 0; i < 8; ++i) add_card(network, make_card(3 + i, 3 + i % 4, 1 + i % 2, i % 3 == 0 ? 'a' : 'g'));
    add_access_point(network, make_ap(6, 6, 2, 90.0f));
    add_access_point(network, make_ap(7, 3, 1, 40.0f, 'b'));
    add_card(network, make_card(8, 4, 1, 'b'));
    add_access_point(network, make_ap(2, 2, 1, 0.0f));
    add_card(network, make_card(2, 2, 1));
    add_card(network, make_card(15, 15, 5));  // reaches nothing
    recalculate(network, random);
    // Comes after the recalculation, so that the offers are worked out at the loads the new
    // connections give.
    refresh_offers(network);
  });
  return network;
}

// Undoes and redoes what `change` recorded, twice, checking each state on the way.
void expect_exact_undo_and_redo(Network& network, const std::function<void(Network&)>& change, bool changes = true) {
  // The states are compared as text from state_of, not as floats, because a NaN never equals
  // itself and -0.0f equals 0.0f. Bits written out as text tell all of these apart.
  const std::string before = state_of(network);
  NetworkJournal journal;
  {
    // The recording lives only in this block. It has to end before the rewinds below, which fill
    // journals of their own.
    JournalRecording recording(network, journal);
    ASSERT_TRUE(recording.records());
    console_lines_of([&] { change(network); });
  }
  const std::string after = state_of(network);
  // Both directions count: an operation expected to change something must do so, and one expected
  // to be refused must leave the state and the journal untouched.
  EXPECT_EQ(after != before, changes) << "the change " << (changes ? "changed nothing" : "changed something");
  EXPECT_EQ(journal.empty(), !changes);
  // The first round rewinds the journal recorded during the change, the second the one that the
  // redo returned. A rewind that restores the state but records its own reversal badly therefore
  // fails in a later step.
  for (int round = 0; round < 2; ++round) {
    const uint64_t revision = network.revision();
    NetworkJournal redo;
    const std::vector<std::string> lines = console_lines_of([&] { redo = rewind(network, std::move(journal)); });
    EXPECT_TRUE(lines.empty()) << "undoing prints nothing";
    // Fatal, unlike the checks around it: going on from a wrong state would only pile up failures
    // that say nothing new.
    ASSERT_EQ(state_of(network), before) << "undone, round " << round;
    expect_network_invariants(network);
    // Where nothing was recorded there is nothing to undo, so no new revision is demanded.
    if (changes) {
      EXPECT_NE(network.revision(), revision);
    }
    EXPECT_EQ(redo.renumbers(), journal.renumbers());
    // Redoing hands back a journal that undoes once more, which becomes the starting point of the
    // next round.
    journal = rewind(network, std::move(redo));
    ASSERT_EQ(state_of(network), after) << "redone, round " << round;
    expect_network_invariants(network);
  }
}

// One change made directly through NetworkEdit, without the higher operations. `change` receives
// the network as well, so that it can read sizes, lists and capacities; it is the very network
// being edited, so what it shows moves with each edit.
struct EditCase {
  const char* name;
  std::function<void(NetworkEdit&, const Network&)> change;
  // What the journal's renumbers() must answer. It is true in the cases that shift the numbers of
  // remaining cards or access points or replace the records outright, and false for appending, for
  // erasing the last one and for changes to walls or images.
  bool renumbers = false;
};

TEST(NetworkJournalTest, EveryChangeIsUndoneAndRedoneExactly) {
  // Copied out of a temporary network that is gone after this statement, so the case below can use
  // the record without reading the network it is changing.
  const WifiCard card_3 = mixed_network().cards()[3];
  const EditCase cases[] = {
      {"append a card", [](NetworkEdit& e, const Network&) { e.append_card(make_card(5, 5, 1)); }},
      {"insert a card before others", [](NetworkEdit& e, const Network&) { e.insert_card(2, make_card(5, 5, 1)); }, true},
      {"insert a card at the end", [](NetworkEdit& e, const Network& n) {
         // The size is read before the insertion, so the index is 11, one past the last card. No
         // existing card moves, hence no renumbering.
         e.insert_card(static_cast<int32_t>(n.cards().size()), make_card(5, 5, 1));
       }},
      {"erase a connected card before others", [](NetworkEdit& e, const Network&) { e.erase_card(3); }, true},
      {"erase the last card", [](NetworkEdit& e, const Network& n) {
         e.erase_card(static_cast<int32_t>(n.cards().size() - 1));
       }},
      {"replace a connected card", [&](NetworkEdit& e, const Network&) {
         // Card 1 gets the record of card 3, so its cell, protocol and candidates change together,
         // with x then set to 12 and one more candidate added.
         WifiCard other = card_3;
         other.cell.x = 12;
         other.candidates.push_back({3, 0.25f});
         e.replace_card(1, other);
       }},
      {"push a candidate onto two cards", [](NetworkEdit& e, const Network&) {
         e.push_candidates(4, [](const WifiCard& card, float& capacity) {
           capacity = 1.5f;
           // Only card 10 at x 15 and card 0 at x 3 match, the last and the first card. The
           // capacity is set for the others too, but they answer false.
           return card.cell.x == 15 || card.cell.x == 3;
         });
       }},
      {"put offers in, change and take out", [](NetworkEdit& e, const Network&) {
         e.put_offers(0, [](const WifiCard& card, bool& present, float& capacity) {
           // Among the 'g' cards of the loop, those at x 4, 8 and 10 ask for an offer with their y
           // as its capacity, and those at x 5 and 7 ask for none, so one call covers both
           // directions.
           present = card.cell.x % 2 == 0;
           capacity = static_cast<float>(card.cell.y);
           return card.protocol == Protocol::kG;
         });
       }},
      {"insert a wall before others", [](NetworkEdit& e, const Network&) {
         e.insert_wall(0, wall_of(WallMaterial::kGlass, 0, 3, 3, 3, 9));
       }},
      {"append a wall", [](NetworkEdit& e, const Network&) { e.insert_wall(2, wall_of(WallMaterial::kMetal, 4, 1, 1, 8, 1)); }},
      {"erase a wall", [](NetworkEdit& e, const Network&) { e.erase_wall(0); }},
      {"replace the walls", [](NetworkEdit& e, const Network&) { e.replace_walls({custom_wall(1.5f, 5, 2, 2, 2, 4)}); }},
      {"set the radio model", [](NetworkEdit& e, const Network&) { e.set_radio_model(RadioModel::kIndoor); }},
      {"give floors below and above the image one each", [](NetworkEdit& e, const Network&) {
         // The network already has an image on floor 2, so one new image belongs before it and one
         // after it.
         e.set_floor_image(0, image_on(0, "ground.png", 10));
         e.set_floor_image(5, image_on(5, "roof.jpg", 20, 1.0f));
       }},
      {"replace a floor's image", [](NetworkEdit& e, const Network&) { e.set_floor_image(2, image_on(2, "new.png", 30)); }},
      {"take a floor's image away", [](NetworkEdit& e, const Network&) { e.set_floor_image(2, std::nullopt); }},
      {"replace every image", [](NetworkEdit& e, const Network&) {
         // The list names floor 4 before floor 1, and neither is the floor that had an image until
         // now.
         e.replace_floor_images({image_on(4, "four.png", 40), image_on(1, "one.png", 50, 0.1f)});
       }},
      {"insert a candidate", [](NetworkEdit& e, const Network&) { e.insert_candidate(10, 0, {0, 2.5f}); }},
      {"erase a candidate", [](NetworkEdit& e, const Network&) { e.erase_candidate(1, 0); }},
      {"set a capacity", [](NetworkEdit& e, const Network&) { e.set_capacity(1, 0, 9.0f); }},
      {"put an offer in, change one and take one out", [](NetworkEdit& e, const Network& n) {
         // Card 10 reaches nothing and has no candidates, so this offer has to be put in. The next
         // two calls use candidates the cards already have, one to change and one to take out.
         e.put_offer(10, 2, true, 0.125f);
         e.put_offer(1, n.cards()[1].candidates[0].ssid, true, 7.0f);
         e.put_offer(2, n.cards()[2].candidates[0].ssid, false, 0.0f);
         e.put_offer(3, 4, false, 0.0f);  // no entry to take: nothing
       }},
      {"set the NaN capacity", [](NetworkEdit& e, const Network& n) {
         // The NaN offer is the last in the list of card 9. Here it is the old value, so the undo
         // must bring back the same NaN bits over an ordinary number.
         const std::vector<ApCandidate>& list = n.cards()[9].candidates;
         e.set_capacity(9, static_cast<int32_t>(list.size() - 1), 3.0f);
       }},
      {"refresh every capacity", [](NetworkEdit& e, const Network&) {
         e.refresh_capacities([](const WifiCard& card, std::span<ApCandidate> candidates) {
           // The span lets the callback change capacities but neither add nor remove candidates.
           // For a card at x 4 a capacity of 3 becomes 3 * 0.5 + 4 = 5.5, while the NaN offer
           // stays NaN.
           for (ApCandidate& c : candidates) c.capacity = c.capacity * 0.5f + static_cast<float>(card.cell.x);
         });
       }},
      {"set every capacity", [](NetworkEdit& e, const Network& n) {
         // set_all_capacities takes one flat list with a value for each candidate of the network,
         // so its length is the sum over the cards.
         size_t count = 0;
         for (const WifiCard& card : n.cards()) count += card.candidates.size();
         std::vector<float> capacities(count, std::numeric_limits<float>::quiet_NaN());
         // Negative zero equals 0.0f in a comparison yet differs in its sign bit, so the redo must
         // keep the bits and not merely an equal value.
         capacities[0] = -0.0f;
         e.set_all_capacities(capacities);
       }},
      {"connect at the end", [](NetworkEdit& e, const Network&) { e.connect(10, 0); }},
      {"connect at the front", [](NetworkEdit& e, const Network&) { e.connect_at(10, 0, 0); }},
      {"disconnect from the middle of a list", [](NetworkEdit& e, const Network& n) {
         const std::vector<int32_t>& list = n.access_points()[0].connected_cards;
         e.disconnect(list[list.size() / 2]);
       }},
      {"disconnect all", [](NetworkEdit& e, const Network&) { e.disconnect_all(); }},
      {"disconnect all, then put every connection back reversed", [](NetworkEdit& e, const Network& n) {
         std::vector<std::vector<int32_t>> lists;
         // The reversed lists are copied before disconnect_all empties the originals. Putting them
         // back changes nothing but the order within each list, which the journal must record as
         // well.
         for (const AccessPoint& ap : n.access_points()) lists.emplace_back(ap.connected_cards.rbegin(), ap.connected_cards.rend());
         e.disconnect_all();
         e.restore_connections(lists);
       }},
      {"disconnect the cards of one access point", [](NetworkEdit& e, const Network&) { e.disconnect_cards_of(0); }},
      {"give an access point back its cards reversed", [](NetworkEdit& e, const Network& n) {
         // A copy and not a reference, since disconnect_cards_of empties the list that is handed
         // back reversed two lines below.
         const std::vector<int32_t> list = n.access_points()[0].connected_cards;
         e.disconnect_cards_of(0);
         e.restore_cards_of(0, {list.rbegin(), list.rend()});
       }},
      {"change an access point", [](NetworkEdit& e, const Network&) { e.change_access_point(1, {2, 3, 4}, 5.5f, Protocol::kG, 11); }},
      {"append an access point", [](NetworkEdit& e, const Network& n) {
         // An access point's ssid is its index in the list, so the appended one takes the current
         // count, 5.
         e.append_access_point(with_ssid(make_ap(1, 1, 0, 3.0f), static_cast<int32_t>(n.access_points().size())));
       }},
      {"erase an access point before others, with its cards and offers", [](NetworkEdit& e, const Network&) {
         e.erase_access_point(0);
       }, true},
      {"erase the last access point", [](NetworkEdit& e, const Network& n) {
         // This is access point 4, the one with power 0, so the undo has to bring back card 9's
         // connection and its NaN offer too.
         e.erase_access_point(static_cast<int32_t>(n.access_points().size() - 1));
       }},
      {"insert an access point before others, with a card and an offer", [](NetworkEdit& e, const Network&) {
         AccessPoint ap = make_ap(3, 3, 1, 20.0f);
         // Card 10 is free for this, as it reaches nothing and has no connection. The offer below
         // goes to the same card at position 0 with capacity 0.75.
         ap.connected_cards = {10};
         e.insert_access_point(1, ap, {{10, 0, 0.75f}});
       }, true},
      {"replace everything", [](NetworkEdit& e, const Network&) {
         e.replace({with_ssid(make_ap(1, 1, 1, 1.0f), 0)}, {make_card(2, 2, 2)});
       }, true},
      {"replace everything by nothing", [](NetworkEdit& e, const Network&) { e.replace({}, {}); }, true},
      {"many changes of one kind after another", [](NetworkEdit& e, const Network& n) {
         // Runs of the same kind of change must still be undone one by one from the last to the
         // first, or the order of the connection lists would be lost.
         for (int32_t c = 0; c < static_cast<int32_t>(n.cards().size()); ++c) e.disconnect(c);
         for (int32_t c = 0; c < 5; ++c) e.connect(c, 0);
         e.put_offer(10, 4, true, 0.5f);
         e.erase_card(0);
         // After the first erasure the old card 1 has become card 0, so this takes a different
         // card. The undo must insert the old card 1 at 0 first and then the old card 0 before it.
         e.erase_card(0);
       }, true},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    Network network = mixed_network();
    NetworkJournal journal;
    {
      // Opened before the edit and closed with it at the end of the block, so the journal holds
      // what the case did and nothing of the rewinds that follow.
      JournalRecording recording(network, journal);
      NetworkEdit edit(network);
      c.change(edit, network);
    }
    EXPECT_EQ(journal.renumbers(), c.renumbers);
    EXPECT_GT(journal.bytes(), 0u);
    const std::string after = state_of(network);
    NetworkJournal redo = rewind(network, std::move(journal));
    // Compared with a newly built network rather than a saved state, which the fixed seed allows.
    EXPECT_EQ(state_of(network), state_of(mixed_network())) << "undone";
    EXPECT_EQ(redo.renumbers(), c.renumbers);
    NetworkJournal undo = rewind(network, std::move(redo));
    EXPECT_EQ(state_of(network), after) << "redone";
    // This third journal came from the redo. The one it returns is dropped, since the case ends
    // here.
    rewind(network, std::move(undo));
    EXPECT_EQ(state_of(network), state_of(mixed_network())) << "undone again";
  }
}

TEST(NetworkJournalTest, EveryOperationIsUndoneAndRedoneExactly) {
  const struct {
    const char* name;
    // A failed ASSERT inside one of these functions returns from that function only, so the checks
    // of undo and redo still run afterwards.
    std::function<void(Network&)> change;
    // False for the operations that are refused or put back what is already there; for those the
    // journal must stay empty.
    bool changes = true;
  } operations[] = {
      {"add an access point that connects waiting cards", [](Network& n) { add_access_point(n, make_ap(15, 15, 4, 90.0f)); }},
      {"add an access point of a protocol no card has", [](Network& n) { add_access_point(n, make_ap(5, 5, 1, 9.0f, 'b')); }},
      {"add a card", [](Network& n) { add_card(n, make_card(4, 5, 1)); }},
      {"recalculate", [](Network& n) {
         RandomDraws random(3);
         recalculate(n, random);
       }},
      {"a card, then the offers refreshed at the new loads", [](Network& n) {
         // The new card can change the load of an access point, so the refresh may write offers of
         // other cards too, and one journal must undo both steps.
         add_card(n, make_card(4, 4, 1));
         refresh_offers(n);
       }},
      {"move an access point", [](Network& n) { ASSERT_TRUE(set_access_point(n, 0, {6, 3, 2}, 80.0f, Protocol::kG)); }},
      {"set an access point to another protocol", [](Network& n) { ASSERT_TRUE(set_access_point(n, 1, {5, 5, 1}, 70.0f, Protocol::kG)); }},
      {"set an access point's channel", [](Network& n) { ASSERT_TRUE(set_access_point_channel(n, 0, 4)); }},
      {"set a card", [](Network& n) { ASSERT_TRUE(set_card(n, 2, {6, 6, 2}, Protocol::kA)); }},
      {"remove an access point before others", [](Network& n) { ASSERT_TRUE(remove_access_point(n, 0)); }},
      {"remove the last access point", [](Network& n) { ASSERT_TRUE(remove_access_point(n, 4)); }},
      {"remove a card before others", [](Network& n) { ASSERT_TRUE(remove_card(n, 1)); }},
      {"demo network", [](Network& n) {
         RandomDraws random(8);
         generate_demo_network(n, random);
       }},
      {"clear", [](Network& n) { clear_network(n); }},
      {"records put back", [](Network& n) {
         ASSERT_TRUE(replace_network(n, {with_ssid(make_ap(3, 3, 3, 3.0f), 0)}, {make_card(3, 3, 3)}));
       }},
      {"add a wall", [](Network& n) { ASSERT_TRUE(add_wall(n, wall_of(WallMaterial::kWood, 1, 2, 2, 2, 12))); }},
      {"remove a wall", [](Network& n) { ASSERT_TRUE(remove_wall(n, 0)); }},
      {"records and walls put back", [](Network& n) {
         ASSERT_TRUE(replace_network(n, {with_ssid(make_ap(3, 3, 3, 3.0f), 0)}, {make_card(3, 3, 3)},
                                     {wall_of(WallMaterial::kBrick, 3, 0, 0, 16, 0)}));
       }},
      {"switch to the indoor model", [](Network& n) { switch_radio_model(n, RadioModel::kIndoor); }},
      {"switch to the indoor model and back", [](Network& n) {
         switch_radio_model(n, RadioModel::kIndoor);
         // The card is added between the two switches, so the journal mixes changes made under
         // both models and must go back through them in order.
         add_card(n, make_card(9, 9, 4));
         switch_radio_model(n, RadioModel::kBasic);
       }},
      {"records put back in the indoor model", [](Network& n) {
         ASSERT_TRUE(replace_network(n, {with_ssid(make_ap(3, 3, 3, 3.0f), 0)}, {make_card(3, 3, 3)}, n.walls(),
                                     RadioModel::kIndoor));
       }},
      {"put an image under a floor", [](Network& n) { ASSERT_TRUE(put_floor_image(n, image_on(3, "third.png", 60))); }},
      {"an image in place of one", [](Network& n) { ASSERT_TRUE(put_floor_image(n, image_on(2, "again.png", 90, 0.9f))); }},
      {"remove an image", [](Network& n) { ASSERT_TRUE(remove_floor_image(n, 2)); }},
      {"images put back", [](Network& n) { ASSERT_TRUE(replace_floor_images(n, {image_on(0, "zero.png", 1)})); }},
      {"images put back as they were", [](Network& n) { ASSERT_TRUE(replace_floor_images(n, n.floor_images())); }, false},
      {"a refused image", [](Network& n) { ASSERT_FALSE(put_floor_image(n, image_on(6, "six.png", 1))); }, false},
      {"no image to remove", [](Network& n) { ASSERT_FALSE(remove_floor_image(n, 1)); }, false},
      {"a refused removal", [](Network& n) { ASSERT_FALSE(remove_card(n, 99)); }, false},
      {"a refused wall", [](Network& n) { ASSERT_FALSE(add_wall(n, wall_of(WallMaterial::kWood, 1, 2, 2, 3, 12))); }, false},
      {"no such wall", [](Network& n) { ASSERT_FALSE(remove_wall(n, 2)); }, false},
  };
  for (const auto& operation : operations) {
    SCOPED_TRACE(operation.name);
    Network network = mixed_network();
    expect_exact_undo_and_redo(network, operation.change, operation.changes);
  }
  // The same in the indoor model, where every connection carries air time its access point keeps:
  // an undo gives each sum back to the unit (the invariants add them up afresh).
  for (const auto& operation : operations) {
    // The switch connected every card in card order to the one it hears strongest, as a
    // recalculation does: recalculating after it leaves every record as it was.
    const std::string name = operation.name;
    // The prefix also leaves out the case that switches there and back. The switch from the indoor
    // model to the basic one has its own check after the loop.
    if (name.starts_with("switch to the indoor") || name == "recalculate") continue;
    SCOPED_TRACE("indoor: " + name);
    Network network = mixed_network();
    console_lines_of([&] { switch_radio_model(network, RadioModel::kIndoor); });
    // Checked before the operation as well, so that a network already wrong after the switch is
    // not blamed on the undo.
    expect_network_invariants(network);
    expect_exact_undo_and_redo(network, operation.change, operation.changes);
  }
  Network indoor = mixed_network();
  console_lines_of([&] { switch_radio_model(indoor, RadioModel::kIndoor); });
  expect_exact_undo_and_redo(indoor, [](Network& n) { switch_radio_model(n, RadioModel::kBasic); });
}

// A refresh keeps what it changed: nothing after a refresh at the same loads, the few offers of
// the one access point whose load moved, every capacity when most changed.
TEST(NetworkJournalTest, ARefreshHoldsOnlyTheCapacitiesItChanged) {
  // Eight access points over the building and a card on every other cell of two floors.
  Network network;
  console_lines_of([&] {
    // The access points form a grid of four columns and two rows. The one with i = 5, for example,
    // stands at x 2 + 4 * 1 = 6, y 4 + 8 * 1 = 12 on floor 2.
    for (int i = 0; i < 8; ++i) add_access_point(network, make_ap(2 + 4 * (i % 4), 4 + 8 * (i / 4 % 2), 1 + i % 2, 40.0f));
    for (int32_t y = 1; y <= 16; y += 2) {
      for (int32_t x = 1; x <= 16; x += 2) add_card(network, make_card(x, y, 1 + (x + y) % 2));
    }
    // Settles the offers at the final loads; without it the first recorded refresh below would
    // find differences and its journal would not be empty.
    refresh_offers(network);
  });
  size_t count = 0;
  for (const WifiCard& card : network.cards()) count += card.candidates.size();
  // Returns the journal only after the inner block has ended the recording, so the caller gets a
  // finished one that it can measure or rewind.
  const auto refresh_recorded = [&](const std::function<void(NetworkEdit&)>& refresh) {
    NetworkJournal journal;
    {
      JournalRecording recording(network, journal);
      NetworkEdit edit(network);
      refresh(edit);
    }
    return journal;
  };
  const auto model_refresh = [&](NetworkEdit&) { refresh_offers(network); };
  EXPECT_TRUE(refresh_recorded(model_refresh).empty()) << "the same loads, the same offers";

  // The card stands on the cell of the first access point, and it is added outside a recording, so
  // the next journal holds the refresh alone.
  console_lines_of([&] { add_card(network, make_card(2, 4, 1)); });
  // The new card brings candidates of its own, which the size limits below must include.
  count += network.cards().back().candidates.size();
  const std::string before = state_of(network);
  NetworkJournal few = refresh_recorded(model_refresh);
  EXPECT_FALSE(few.empty());
  // The limit is half of what one float for each candidate would take: with 400 candidates, 1600
  // bytes in full and fewer than 800 allowed.
  EXPECT_LT(few.bytes(), count * sizeof(float) / 2) << "the offers of one access point of eight";
  rewind(network, std::move(few));
  EXPECT_EQ(state_of(network), before);

  const NetworkJournal all = refresh_recorded([](NetworkEdit& edit) {
    edit.refresh_capacities([](const WifiCard&, std::span<ApCandidate> candidates) {
      for (ApCandidate& c : candidates) c.capacity += 1.0f;
    });
  });
  EXPECT_GE(all.bytes(), count * sizeof(float));
  // Leaves 256 bytes for everything besides the floats. With more than 64 candidates that is too
  // little for a four-byte index beside each capacity, so the values must be held as a plain run.
  EXPECT_LT(all.bytes(), count * sizeof(float) + 256);
}

// A copy of a network being recorded is a network of its own: its changes reach no journal, and
// an assignment to the recorded network does not take the copy's (absent) journal.
TEST(NetworkJournalTest, ACopyRecordsNothingAndAnAssignmentKeepsTheJournal) {
  Network network = mixed_network();
  NetworkJournal journal;
  JournalRecording recording(network, journal);
  // Taken while the recording is running, which is the moment a copy could wrongly carry the
  // journal along.
  Network copy = network;
  console_lines_of([&] { add_card(copy, make_card(1, 1, 1)); });
  EXPECT_TRUE(journal.empty());
  network = copy;
  // The recording is still open, so this card must reach the journal even though the network was
  // assigned from a copy without one.
  console_lines_of([&] { add_card(network, make_card(2, 2, 1)); });
  EXPECT_FALSE(journal.empty());
}

TEST(NetworkJournalTest, ARecordingInsideAnotherLeavesTheChangesToTheFirst) {
  Network network = mixed_network();
  const std::string before = state_of(network);
  NetworkJournal outer;
  NetworkJournal inner;
  {
    JournalRecording first(network, outer);
    JournalRecording second(network, inner);
    // The second recording finds the network already being recorded and stands aside, which
    // records() lets its owner find out.
    EXPECT_FALSE(second.records());
    console_lines_of([&] { add_card(network, make_card(2, 2, 1)); });
  }
  EXPECT_TRUE(inner.empty());
  // The outer journal alone must be enough to return to the state before, since the inner one
  // received nothing.
  rewind(network, std::move(outer));
  EXPECT_EQ(state_of(network), before);
}

// One card's change holds that card, not the network; a whole network cleared is held, moved.
TEST(NetworkJournalTest, AJournalCountsWhatItHolds) {
  Network network = mixed_network();
  NetworkJournal one_card;
  {
    JournalRecording recording(network, one_card);
    console_lines_of([&] { ASSERT_TRUE(set_card(network, 2, {6, 6, 2}, Protocol::kG)); });
  }
  size_t all_candidates = 0;
  // Counted before clear_network, which leaves no cards to count.
  for (const WifiCard& card : network.cards()) all_candidates += card.candidates.size();
  EXPECT_LT(one_card.bytes(), 512u);
  NetworkJournal cleared;
  {
    JournalRecording recording(network, cleared);
    clear_network(network);
  }
  // The 11 cards and 5 access points are those of mixed_network. The candidates are added
  // separately because each card keeps them in a vector outside its own record.
  EXPECT_GE(cleared.bytes(), all_candidates * sizeof(ApCandidate) + 11 * sizeof(WifiCard) + 5 * sizeof(AccessPoint));
}

}  // namespace

// An image taken away is held with its pixels, so a history of large images meets its limit; one
// put under a floor without an image holds nothing of it, the network holding the pixels.
TEST(NetworkJournalTest, AnImageTakenAwayCountsItsPixels) {
  Network network = mixed_network();
  FloorImage large = image_on(4, "large.png", 7);
  // A separate copy of the pixels is enlarged and then put in place of the small one, so the image
  // owns a buffer of 1,048,576 values.
  auto pixels = std::make_shared<ImagePixels>(*large.pixels);
  pixels->rgba.assign(size_t{1} << 20, 3);
  large.pixels = std::move(pixels);
  NetworkJournal put;
  {
    JournalRecording recording(network, put);
    console_lines_of([&] { ASSERT_TRUE(put_floor_image(network, large)); });
  }
  // Undoing the addition only has to take the image away again, so the journal has no need of the
  // pixels.
  EXPECT_LT(put.bytes(), 256u);
  NetworkJournal removed;
  {
    JournalRecording recording(network, removed);
    console_lines_of([&] { ASSERT_TRUE(remove_floor_image(network, 4)); });
  }
  // Once the network has let go of the image, the journal must keep the pixels to be able to put
  // it back, and must count them in full.
  EXPECT_GE(removed.bytes(), size_t{1} << 20);
}
