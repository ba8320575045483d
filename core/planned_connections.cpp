// Planned connections through NetworkEdit's disconnect and connect, after a check of the whole
// plan, so a refused plan leaves every record as it was.
#include "core/planned_connections.h"

#include <string>

#include "core/console.h"
#include "core/network_edit.h"
#include "core/network_editing.h"

namespace {

// Reads only, and stops at the first problem in plan order. For one entry, the card's existence is
// checked before its order, and both before the access point.
Status check_plan(const Network& network, const std::vector<PlannedConnection>& plan) {
  // Below every card number, so a plan may start with card 0.
  int32_t previous = -1;
  for (const PlannedConnection& planned : plan) {
    if (Status exists = card_exists(network, planned.card); !exists) return exists;
    // Strict ascent catches repeats and disorder with one comparison: after card 4, both 4 and 2
    // are refused.
    if (planned.card <= previous) {
      return Error{"WC " + std::to_string(planned.card) + " is planned twice or out of order"};
    }
    previous = planned.card;
    if (planned.ssid == -1) continue;
    if (Status exists = access_point_exists(network, planned.ssid); !exists) return exists;
    // Both numbers were found to exist above, so they can index the lists directly.
    const Protocol card_protocol = network.cards()[static_cast<size_t>(planned.card)].protocol;
    const Protocol ap_protocol = network.access_points()[static_cast<size_t>(planned.ssid)].protocol;
    if (card_protocol != ap_protocol) {
      return Error{"WC " + std::to_string(planned.card) + " is of protocol " + protocol_letter(card_protocol) +
                   ", AP " + std::to_string(planned.ssid) + " of protocol " + protocol_letter(ap_protocol)};
    }
  }
  return {};
}

}  // namespace

Status connect_as_planned(Network& network, const std::vector<PlannedConnection>& plan) {
  if (Status checked = check_plan(network, plan); !checked) return checked;
  NetworkEdit edit(network);
  for (const PlannedConnection& planned : plan) {
    // The card leaves its old access point before either outcome, so the -1 case needs no further
    // change and connect always starts from an unconnected card.
    edit.disconnect(planned.card);
    if (planned.ssid == -1) {
      console_line("WC %d found no suitable AP to connect", planned.card);
      continue;
    }
    edit.connect(planned.card, planned.ssid);
    console_line("WC %d connected to AP %d", planned.card, planned.ssid);
  }
  return {};
}
