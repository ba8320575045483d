// Association: adding records, choosing each card's access point, recalculating all connections.
// Console lines go to standard output, one per event (see core/console.h for when they are flushed).
#pragma once

#include <limits>

#include "core/network.h"
#include "core/random_draws.h"

// One access point as a card weighs it: what it offers (under kStrongestSignal, what the card gets
// of it alone: above 0 where the signal carries a rate) and the signal it is heard at (minus
// infinity where the model has none).
struct WeighedOffer {
  int32_t ssid = -1;
  float capacity = 0.0f;
  double rssi_dbm = -std::numeric_limits<double>::infinity();
};

// The choice before any offer is weighed: no access point.
inline constexpr WeighedOffer kNoChoice{};

// The association rule one offer at a time: whether `offer` takes the place of `best` (kNoChoice
// at first) for a card that weighs its offers in ascending SSID order, so that ties stay with the
// earlier. Cards and the coverage map both choose by it, so the map names the access point a card
// added there joins.
inline bool replaces_choice(Association rule, const WeighedOffer& offer, const WeighedOffer& best) {
  switch (rule) {
    case Association::kHighestOffer: return offer.capacity > best.capacity;  // never a NaN, never 0
    case Association::kStrongestSignal: return offer.capacity > 0.0f && offer.rssi_dbm > best.rssi_dbm;
  }
  return false;  // not reached: -Wswitch asks for a case for every rule
}

// ssid of the candidate with the highest stored capacity (earlier wins ties), or -1.
int32_t best_candidate(const WifiCard& card);
// The SSID the card picks among its candidates by the association rule of the network's radio
// model, or -1: best_candidate's under kHighestOffer; under kStrongestSignal the candidate the card
// hears strongest now through the walls, of those whose signal carries a rate.
int32_t chosen_access_point(const Network& network, const WifiCard& card);

struct CandidateScratch;

// An access point passed with channel 0 takes the rule's channel (core/channels.h).
void add_access_point(Network& network, AccessPoint ap);
void add_card(Network& network, WifiCard card);
// The same, evaluating in the caller's scratch: for a caller that adds card after card.
void add_card(Network& network, WifiCard card, CandidateScratch& scratch);
void connect_unconnected_cards(Network& network);
// Every card unconnected, then card by card in list order its candidates evaluated again at the
// loads the cards before it left and the card connected: what adding the access points and then
// the cards anew would give, without renumbering anything. One console line per card, as add_card
// writes it. For a change of what every offer is computed with.
void associate_again_in_list_order(Network& network);
// Disconnects every card and reconnects each to its chosen access point. Under kHighestOffer in a
// random order that keeps the last card last (drawn from `random`); under kStrongestSignal in card
// order, with no draw, so the lines and every access point's list come out the same each time.
void recalculate(Network& network, RandomDraws& random);
// Every stored candidate capacity evaluated again at the access points' present loads; no
// connection changes. The result report does this before it judges the cards.
void refresh_offers(Network& network);
