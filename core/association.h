// Association: adding records, choosing each card's access point, recalculating all connections.
// Console lines go to standard output, one per event (see core/console.h for when they are flushed).
#pragma once

#include "core/network.h"
#include "core/random_draws.h"

// The choice before any offer is weighed: no access point.
inline constexpr ApCandidate kNoChoice{-1, 0.0f};

// The association rule one offer at a time: whether `offer` takes the place of `best` (kNoChoice
// at first) for a card that weighs its offers in ascending SSID order. Cards and the coverage map
// both choose by it, so the map names the access point a card added there joins.
inline bool replaces_choice(Association rule, const ApCandidate& offer, const ApCandidate& best) {
  switch (rule) {
    case Association::kHighestOffer: return offer.capacity > best.capacity;  // never a NaN, never 0
  }
  return false;  // not reached: -Wswitch asks for a case for every rule
}

// ssid of the candidate with the highest stored capacity (earlier wins ties), or -1.
int32_t best_candidate(const WifiCard& card);
// The SSID the card picks among its stored offers by the association rule of the network's radio
// model (best_candidate's, in every model so far), or -1.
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
// Disconnects every card and reconnects them in a random order that keeps the last card last.
void recalculate(Network& network, RandomDraws& random);
// Every stored candidate capacity evaluated again at the access points' present loads; no
// connection changes. The result report does this before it judges the cards.
void refresh_offers(Network& network);
