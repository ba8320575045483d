// Association: greedy, load-aware choice of each card's access point. Capacities are evaluated
// once, when a card or an access point arrives, and stored in the card's candidate list.
#include "core/association.h"

#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "core/console.h"
#include "core/link_model.h"

namespace {

// A NaN capacity compares unequal to 0, so it is kept as a candidate (and never wins).
bool is_candidate(const AccessPoint& ap, const WifiCard& card, float capacity) {
  return card.protocol == ap.protocol && capacity != 0.0f;
}

// The copy is taken before connected_ap is set, as every connection does.
void connect(Network& network, int32_t card_number, int32_t ssid) {
  WifiCard& card = network.cards[static_cast<size_t>(card_number)];
  network.access_points[static_cast<size_t>(ssid)].connected_cards.push_back(card);
  card.connected_ap = ssid;
  console_line("WC %d connected to AP %d", card_number, ssid);
}

}  // namespace

int32_t best_candidate(const WifiCard& card) {
  float best = 0.0f;
  int32_t choice = -1;
  for (const ApCandidate& candidate : card.candidates) {
    if (candidate.capacity > best) {
      best = candidate.capacity;
      choice = candidate.ssid;
    }
  }
  return choice;
}

void add_access_point(Network& network, AccessPoint ap) {
  const int32_t n = static_cast<int32_t>(network.access_points.size());
  ap.ssid = n;
  network.access_points.push_back(std::move(ap));
  const AccessPoint& added = network.access_points.back();

  for (WifiCard& card : network.cards) {
    const float c = link_capacity(added, card);
    if (is_candidate(added, card, c)) card.candidates.push_back({n, c});
  }
  notify_ap_range(0, n);
  connect_unconnected_cards(network);
}

void add_card(Network& network, WifiCard card) {
  const int32_t n = static_cast<int32_t>(network.cards.size());
  network.cards.push_back(std::move(card));
  WifiCard& added = network.cards.back();

  for (size_t i = 0; i < network.access_points.size(); ++i) {
    const AccessPoint& ap = network.access_points[i];
    const float c = link_capacity(ap, added);
    if (is_candidate(ap, added, c)) added.candidates.push_back({static_cast<int32_t>(i), c});
  }

  const int32_t best = best_candidate(added);
  if (best == -1) {
    console_line("WC %d found no suitable AP to connect", n);
    return;
  }
  connect(network, n, best);
}

void connect_unconnected_cards(Network& network) {
  for (size_t i = 0; i < network.cards.size(); ++i) {
    if (network.cards[i].connected_ap != -1) continue;
    const int32_t best = best_candidate(network.cards[i]);
    if (best != -1) connect(network, static_cast<int32_t>(i), best);
  }
}

void recalculate(Network& network) {
  if (network.access_points.empty()) {
    console_line("No APs exist!");
    return;
  }
  if (network.cards.empty()) return;

  for (AccessPoint& ap : network.access_points) ap.connected_cards.clear();
  for (WifiCard& card : network.cards) card.connected_ap = -1;

  // The last card keeps the last place; the others are shuffled (Fisher-Yates over 0..m-2).
  const size_t m = network.cards.size();
  std::vector<int32_t> order(m);
  std::iota(order.begin(), order.end(), 0);
  for (size_t j = 1; j + 1 < m; ++j) {
    const size_t k = static_cast<size_t>(std::rand()) % (j + 1);
    std::swap(order[j], order[k]);
  }

  for (const int32_t card_number : order) {
    const int32_t best = best_candidate(network.cards[static_cast<size_t>(card_number)]);
    if (best != -1) connect(network, card_number, best);
  }
}
