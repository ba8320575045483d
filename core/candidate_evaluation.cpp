// A card's candidates from the access point index and the capacity tables: only the access points
// its floor and protocol reach are evaluated.
#include "core/candidate_evaluation.h"

#include <vector>

#include "core/ap_index.h"
#include "core/association.h"  // the rule's choice among the offers
#include "core/link_table.h"

// The capacities come first and the keeping after, so neither loop branches on a capacity (which
// no predictor could guess) or waits on the one before.
std::span<const ApCandidate> evaluate_reachable(const Network& network, const WifiCard& card,
                                                CandidateScratch& scratch) {
  std::vector<float>& capacities = scratch.capacities;
  std::vector<double>& signals = scratch.signals;
  std::vector<ApCandidate>& found = scratch.found;
  const std::vector<LinkTable>& tables = network.link_tables();
  const std::vector<ApIndex::Reach>& reachable = network.reachable(card);
  const Association rule = network.environment().model_entry().association;
  const size_t count = reachable.size();
  capacities.resize(count);
  found.resize(count);

  const ApIndex::Reach* reach = reachable.data();
  const AccessPoint* aps = network.access_points().data();
  const LinkTable::Spot spot(card);
  float* capacity = capacities.data();
  if (rule == Association::kStrongestSignal) {
    signals.resize(count);
    for (size_t j = 0; j < count; ++j) {
      const size_t i = static_cast<size_t>(reach[j].ssid);
      const LinkTable::Heard heard = tables[i].heard(aps[i], spot);
      capacity[j] = tables[i].capacity_heard(aps[i], spot, heard);
      signals[j] = heard.rssi_dbm;
    }
  } else {
    for (size_t j = 0; j < count; ++j) {
      const size_t i = static_cast<size_t>(reach[j].ssid);
      capacity[j] = tables[i].capacity(aps[i], spot, reach[j].floors);
    }
  }
  ApCandidate* kept = found.data();
  size_t kept_count = 0;
  if (rule == Association::kHighestOffer) {
    // The rule's choice in the keeping loop: the highest offer, the earlier on a tie, a NaN never.
    float best = kNoChoice.capacity;
    int32_t chosen = kNoChoice.ssid;
    for (size_t j = 0; j < count; ++j) {
      kept[kept_count] = {reach[j].ssid, capacity[j]};
      kept_count += is_candidate(capacity[j]) ? 1 : 0;
      const bool higher = capacity[j] > best;
      best = higher ? capacity[j] : best;
      chosen = higher ? reach[j].ssid : chosen;
    }
    scratch.chosen = chosen;
    return {kept, kept_count};
  }
  for (size_t j = 0; j < count; ++j) {
    kept[kept_count] = {reach[j].ssid, capacity[j]};
    kept_count += is_candidate(capacity[j]) ? 1 : 0;
  }

  // A candidate's offer is above 0 exactly where its signal carries a rate, so weighing the offer
  // as what the card gets alone gives the rule's choice.
  WeighedOffer best = kNoChoice;
  for (size_t j = 0; j < count; ++j) {
    const WeighedOffer offer{reach[j].ssid, capacity[j],
                             rule == Association::kStrongestSignal ? signals[j] : kNoChoice.rssi_dbm};
    if (replaces_choice(rule, offer, best)) best = offer;
  }
  scratch.chosen = best.ssid;
  return {kept, kept_count};
}
