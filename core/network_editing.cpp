// Single devices changed or removed through NetworkEdit; the new and changed offers come from the
// same evaluations the adds use (candidate_evaluation, LinkTable), so a changed device holds what
// an added one would.
#include "core/network_editing.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/association.h"
#include "core/candidate_evaluation.h"
#include "core/channels.h"
#include "core/console.h"
#include "core/link_reach.h"
#include "core/link_table.h"
#include "core/network_edit.h"

namespace {

bool has_index(size_t count, int32_t index) { return index >= 0 && static_cast<size_t>(index) < count; }

// The cards of access point k in card order, the order their lines take.
std::vector<int32_t> cards_of(const Network& network, int32_t k) {
  std::vector<int32_t> cards = network.access_points()[static_cast<size_t>(k)].connected_cards;
  std::sort(cards.begin(), cards.end());
  return cards;
}

// After an access point left or changed: the waiting cards connect as after an add, and those that
// were on it and found nothing say so.
void reconnect_former_cards(Network& network, const std::vector<int32_t>& former) {
  connect_unconnected_cards(network);
  for (const int32_t n : former) {
    if (network.cards()[static_cast<size_t>(n)].connected_ap == -1) {
      console_line("WC %d found no suitable AP to connect", n);
    }
  }
}

// The channel AP k keeps when set to these values: its own if the protocol has it, else the
// channel a new access point there would take among all the others.
int32_t channel_when_set(const Network& network, int32_t k, const Cell& cell, float power, Protocol protocol) {
  const std::vector<AccessPoint>& aps = network.access_points();
  const int32_t now = aps[static_cast<size_t>(k)].channel;
  if (is_channel_of(protocol, now)) return now;
  std::vector<AccessPoint> others;
  others.reserve(aps.size() - 1);
  for (const AccessPoint& other : aps) {
    if (other.ssid != k) others.push_back(other);
  }
  AccessPoint moved;
  moved.cell = cell;
  moved.power = power;
  moved.protocol = protocol;
  return channel_for_new_access_point(network.environment(), others, moved);
}

}  // namespace

Status access_point_exists(const Network& network, int32_t ssid) {
  if (has_index(network.access_points().size(), ssid)) return {};
  return Error{"No access point " + std::to_string(ssid)};
}

Status card_exists(const Network& network, int32_t number) {
  if (has_index(network.cards().size(), number)) return {};
  return Error{"No card " + std::to_string(number)};
}

Status remove_access_point(Network& network, int32_t k) {
  if (Status found = access_point_exists(network, k); !found) return found;
  const std::vector<int32_t> former = cards_of(network, k);
  NetworkEdit edit(network);
  edit.drop_readings_of_access_point(k);
  edit.erase_access_point(k);
  console_line("AP %d removed", k);
  reconnect_former_cards(network, former);
  return {};
}

Status remove_card(Network& network, int32_t n) {
  if (Status found = card_exists(network, n); !found) return found;
  NetworkEdit(network).erase_card(n);
  console_line("WC %d removed", n);
  return {};
}

Status set_access_point(Network& network, int32_t k, const Cell& cell, float power, Protocol protocol) {
  if (Status found = access_point_exists(network, k); !found) return found;
  const std::vector<int32_t> former = cards_of(network, k);
  const Protocol old_protocol = network.access_points()[static_cast<size_t>(k)].protocol;
  const int32_t channel = channel_when_set(network, k, cell, power, protocol);
  NetworkEdit edit(network);
  edit.disconnect_cards_of(k);
  edit.change_access_point(k, cell, power, protocol, channel);

  // Without cards its share is 1, as for a new access point. A table of its own, so the index is
  // built again only when a card asks for it.
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(k)];
  const LinkTable table(ap, network.shared_environment());
  const ModelReach reach = network.environment().model_entry().reach;
  edit.put_offers(k, [&](const WifiCard& card, bool& present, float& offer) {
    // A card of neither protocol has no entry for it and gets none; its list is left unread.
    if (card.protocol != old_protocol && card.protocol != protocol) return false;
    const bool reaches = links_can_reach(ap, card.cell.floor, card.protocol, reach);
    const OfferOf made = reaches ? offer_of(network, table, k, card) : OfferOf{};
    offer = made.capacity;
    present = made.candidate;
    return true;
  });
  console_line("AP %d set to (%d,%d,%d) Power=%g Protocol=%c", k, cell.x, cell.y, cell.floor,
               static_cast<double>(power), protocol_letter(protocol));
  reconnect_former_cards(network, former);
  return {};
}

Status set_card(Network& network, int32_t n, const Cell& cell, Protocol protocol) {
  if (Status found = card_exists(network, n); !found) return found;
  NetworkEdit edit(network);
  edit.disconnect(n);
  WifiCard card;
  card.cell = cell;
  card.protocol = protocol;
  CandidateScratch scratch;
  const std::span<const ApCandidate> offers = evaluate_reachable(network, card, scratch);
  // A list of its final size, as a new card's is.
  card.candidates.assign(offers.begin(), offers.end());
  edit.replace_card(n, std::move(card));
  console_line("WC %d set to (%d,%d,%d) Protocol=%c", n, cell.x, cell.y, cell.floor, protocol_letter(protocol));

  const int32_t best = scratch.chosen;
  if (best == -1) {
    console_line("WC %d found no suitable AP to connect", n);
  } else {
    edit.connect(n, best);
    console_line("WC %d connected to AP %d", n, best);
  }
  return {};
}

Status set_access_point_channel(Network& network, int32_t k, int32_t channel) {
  if (Status found = access_point_exists(network, k); !found) return found;
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(k)];
  if (Status checked = check_channel(ap.protocol, channel); !checked) return checked;
  // A radio change: what the indoor model computes of channels follows the radio revision.
  NetworkEdit(network).change_access_point(k, ap.cell, ap.power, ap.protocol, channel);
  console_line("AP %d set to channel %d", k, channel);
  return {};
}
