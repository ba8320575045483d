// Association: each card's choice of access point, by the rule of the network's radio model.
// Capacities are evaluated once, when a card or an access point arrives, and stored in the card's
// candidate list; the basic model chooses by them, the indoor model by the signal now. Only pairs
// that can be candidates are evaluated: same protocol and, in a model of fixed reach, at most two
// floors apart.
#include "core/association.h"

#include <numeric>
#include <span>
#include <utility>
#include <vector>

#include "core/candidate_evaluation.h"
#include "core/channels.h"
#include "core/console.h"
#include "core/link_reach.h"
#include "core/link_table.h"
#include "core/network_edit.h"

namespace {

void connect(NetworkEdit& edit, int32_t card_number, int32_t ssid) {
  edit.connect(card_number, ssid);
  console_line("WC %d connected to AP %d", card_number, ssid);
}

// The card's candidates weighed in their order, ascending SSID, as the rule expects them: by their
// stored offers, or by what the card hears of each now, looked up in the access points' tables.
int32_t choice_by(Association rule, const Network* network, const WifiCard& card) {
  WeighedOffer best = kNoChoice;
  if (rule == Association::kHighestOffer) {
    for (const ApCandidate& candidate : card.candidates) {
      const WeighedOffer offer{candidate.ssid, candidate.capacity};
      if (replaces_choice(rule, offer, best)) best = offer;
    }
    return best.ssid;
  }
  const std::vector<LinkTable>& tables = network->link_tables();
  const AccessPoint* aps = network->access_points().data();
  const LinkTable::Spot spot(card);
  for (const ApCandidate& candidate : card.candidates) {
    const auto i = static_cast<size_t>(candidate.ssid);
    const LinkTable::Heard heard = tables[i].heard(aps[i], spot);
    const WeighedOffer offer{candidate.ssid, heard.alone_mbps, heard.rssi_dbm};
    if (replaces_choice(rule, offer, best)) best = offer;
  }
  return best.ssid;
}

// The rule the basic model has always had visits the cards in a shuffled order; every other keeps
// the cards' order, so a Recalculate gives the same lines each time.
bool visits_shuffled(Association rule) { return rule == Association::kHighestOffer; }

}  // namespace

int32_t best_candidate(const WifiCard& card) { return choice_by(Association::kHighestOffer, nullptr, card); }

int32_t chosen_access_point(const Network& network, const WifiCard& card) {
  return choice_by(network.environment().model_entry().association, &network, card);
}

void add_access_point(Network& network, AccessPoint ap) {
  const int32_t n = static_cast<int32_t>(network.access_points().size());
  ap.ssid = n;
  if (ap.channel == 0) ap.channel = channel_for_new_access_point(network.environment(), network.access_points(), ap);
  NetworkEdit edit(network);
  edit.append_access_point(std::move(ap));
  const AccessPoint& added = network.access_points().back();
  const LinkTable& table = network.link_tables().back();
  const ModelReach reach = network.environment().model_entry().reach;

  edit.push_candidates(n, [&](const WifiCard& card, float& capacity) {
    if (!links_can_reach(added, card.cell.floor, card.protocol, reach)) return false;
    const OfferOf offer = offer_of(network, table, n, card);
    capacity = offer.capacity;
    return offer.candidate;
  });
  connect_unconnected_cards(network);
}

void add_card(Network& network, WifiCard card) {
  CandidateScratch scratch;
  add_card(network, std::move(card), scratch);
}

void add_card(Network& network, WifiCard card, CandidateScratch& scratch) {
  const int32_t n = static_cast<int32_t>(network.cards().size());
  const std::span<const ApCandidate> found = evaluate_reachable(network, card, scratch);
  // Copied in one go, so the list is allocated at its final size: at scale the candidate lists
  // are most of the memory.
  card.candidates.insert(card.candidates.end(), found.begin(), found.end());
  const int32_t best = scratch.chosen;
  NetworkEdit edit(network);
  edit.append_card(std::move(card));

  if (best == -1) {
    console_line("WC %d found no suitable AP to connect", n);
    return;
  }
  connect(edit, n, best);
}

void associate_again_in_list_order(Network& network) {
  NetworkEdit(network).disconnect_all();
  CandidateScratch scratch;
  for (size_t i = 0; i < network.cards().size(); ++i) {
    const auto n = static_cast<int32_t>(i);
    WifiCard card = network.cards()[i];
    const std::span<const ApCandidate> found = evaluate_reachable(network, card, scratch);
    card.candidates = std::vector<ApCandidate>(found.begin(), found.end());  // at its final size, as add_card's
    NetworkEdit edit(network);
    edit.replace_card(n, std::move(card));
    const int32_t best = scratch.chosen;
    if (best == -1) {
      console_line("WC %d found no suitable AP to connect", n);
      continue;
    }
    connect(edit, n, best);
  }
}

void connect_unconnected_cards(Network& network) {
  NetworkEdit edit(network);
  const std::vector<WifiCard>& cards = network.cards();
  for (size_t i = 0; i < cards.size(); ++i) {
    if (cards[i].connected_ap != -1) continue;
    const int32_t best = chosen_access_point(network, cards[i]);
    if (best != -1) connect(edit, static_cast<int32_t>(i), best);
  }
}

void recalculate(Network& network, RandomDraws& random) {
  if (network.access_points().empty()) {
    console_line("No APs exist!");
    return;
  }
  if (network.cards().empty()) return;

  NetworkEdit edit(network);
  edit.disconnect_all();

  // The last card keeps the last place; the others are shuffled (Fisher-Yates over 0..m-2).
  const size_t m = network.cards().size();
  std::vector<int32_t> order(m);
  std::iota(order.begin(), order.end(), 0);
  if (visits_shuffled(network.environment().model_entry().association)) {
    for (size_t j = 1; j + 1 < m; ++j) {
      const size_t k = static_cast<size_t>(random.next()) % (j + 1);
      std::swap(order[j], order[k]);
    }
  }

  for (const int32_t card_number : order) {
    const int32_t best = chosen_access_point(network, network.cards()[static_cast<size_t>(card_number)]);
    if (best != -1) connect(edit, card_number, best);
  }
}

void refresh_offers(Network& network) {
  // link_capacity at the present loads, looked up in each access point's table.
  const std::vector<LinkTable>& tables = network.link_tables();
  const std::vector<AccessPoint>& access_points = network.access_points();
  const bool channels = network.channel_air().active();
  NetworkEdit(network).refresh_capacities([&](const WifiCard& card, std::span<ApCandidate> candidates) {
    const LinkTable::Spot spot(card);
    for (ApCandidate& candidate : candidates) {
      const std::size_t i = static_cast<std::size_t>(candidate.ssid);
      const AccessPoint& ap = access_points[i];
      if (!channels) {
        candidate.capacity = tables[i].capacity(ap, spot, floor_difference(ap, card));
        continue;
      }
      const LinkTable::Heard heard = tables[i].heard(ap, spot);
      const float under = alone_in(network, candidate.ssid, card.cell, ap.protocol, heard.rssi_dbm, heard.alone_mbps);
      candidate.capacity = tables[i].capacity_under(ap, spot, heard, under);
    }
  });
}
