// A card's candidates from the access point index and the capacity tables: only the access points
// its floor and protocol reach are evaluated.
#include "core/candidate_evaluation.h"

#include <optional>
#include <vector>

#include "core/ap_index.h"
#include "core/association.h"  // the rule's choice among the offers
#include "core/link_table.h"

// Under the highest offer each offer is kept and weighed as it is looked up; by signal the
// capacities come first and the keeping after, so no loop branches on a capacity (which no
// predictor could guess) or waits on the one before.
std::span<const ApCandidate> evaluate_reachable(const Network& network, const WifiCard& card,
                                                CandidateScratch& scratch) {
  std::vector<ApCandidate>& found = scratch.found;
  const std::vector<LinkTable>& tables = network.link_tables();
  const std::vector<ApIndex::Reach>& reachable = network.reachable(card);
  const Association rule = network.environment().model_entry().association;
  const size_t count = reachable.size();
  found.resize(count);

  const ApIndex::Reach* reach = reachable.data();
  const AccessPoint* aps = network.access_points().data();
  const LinkTable::Spot spot(card);
  ApCandidate* kept = found.data();
  size_t kept_count = 0;
  if (rule == Association::kHighestOffer) {
    // The highest offer wins, the earlier on a tie, a NaN never.
    float best = kNoChoice.capacity;
    int32_t chosen = kNoChoice.ssid;
    for (size_t j = 0; j < count; ++j) {
      const int32_t ssid = reach[j].ssid;
      const auto i = static_cast<size_t>(ssid);
      const float offer = tables[i].capacity(aps[i], spot, reach[j].floors);
      kept[kept_count] = {ssid, offer};
      kept_count += is_candidate(offer) ? 1 : 0;
      const bool higher = offer > best;
      best = higher ? offer : best;
      chosen = higher ? ssid : chosen;
    }
    scratch.chosen = chosen;
    return {kept, kept_count};
  }

  std::vector<float>& capacities = scratch.capacities;
  std::vector<double>& signals = scratch.signals;
  std::vector<float>& alones = scratch.alones;
  capacities.resize(count);
  signals.resize(count);
  alones.resize(count);
  float* capacity = capacities.data();
  const ChannelAir& air = network.channel_air();
  // A card on the building's cells reads what its cell carries under the interference there
  // from the held cells; elsewhere it is summed afresh.
  const std::optional<size_t> cell = air.active() ? ChannelAir::cell_index(card.cell) : std::nullopt;
  for (size_t j = 0; j < count; ++j) {
    const size_t i = static_cast<size_t>(reach[j].ssid);
    const LinkTable::Heard heard = tables[i].heard(aps[i], spot);
    float under = heard.alone_mbps;
    if (cell) {
      under = air.alone_under(reach[j].ssid, *cell, aps[i].protocol, heard.rssi_dbm, heard.alone_mbps);
    } else if (air.active()) {
      under = alone_in(network, reach[j].ssid, card.cell, aps[i].protocol, heard.rssi_dbm, heard.alone_mbps);
    }
    capacity[j] = tables[i].capacity_under(aps[i], spot, heard, under);
    signals[j] = heard.rssi_dbm;
    alones[j] = heard.alone_mbps;
  }
  // By signal an access point is a candidate where its signal carries a rate, even when the
  // interference leaves the card none of it: association goes by the signal alone.
  for (size_t j = 0; j < count; ++j) {
    kept[kept_count] = {reach[j].ssid, capacity[j]};
    kept_count += is_candidate(capacity[j]) || alones[j] > 0.0f ? 1 : 0;
  }

  WeighedOffer best = kNoChoice;
  for (size_t j = 0; j < count; ++j) {
    const WeighedOffer offer{reach[j].ssid, alones[j], signals[j]};
    if (replaces_choice(rule, offer, best)) best = offer;
  }
  scratch.chosen = best.ssid;
  return {kept, kept_count};
}

OfferOf offer_of(const Network& network, const LinkTable& table, int32_t ssid, const WifiCard& card) {
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(ssid)];
  if (network.environment().model_entry().association != Association::kStrongestSignal) {
    const float capacity = table.capacity(ap, card);
    return {capacity, is_candidate(capacity)};
  }
  const LinkTable::Spot spot(card);
  const LinkTable::Heard heard = table.heard(ap, spot);
  const float capacity =
      table.capacity_under(ap, spot, heard, alone_in(network, ssid, card.cell, ap.protocol, heard.rssi_dbm, heard.alone_mbps));
  return {capacity, is_candidate(capacity) || heard.alone_mbps > 0.0f};
}
