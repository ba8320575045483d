// Changing and removing single access points and cards, keeping every invariant the adds keep:
// an SSID or card number stays its position (later ones drop by one after a removal), each
// connection is named on both sides, candidates stay in ascending SSID order. Console lines as
// the association writes them (core/console.h). Depends on the association.
#pragma once

#include <cstdint>

#include "core/network.h"
#include "core/result.h"

// Refused with "No access point 7" or "No card 12" when there is none of that number.
Status access_point_exists(const Network& network, int32_t ssid);
Status card_exists(const Network& network, int32_t number);

// Each operation below refuses a device that does not exist, as above, and then changes nothing.
//
// AP k's cards become unconnected and AP k leaves the list, with its survey readings and offset
// (the later ones follow the SSIDs down); "AP k removed"; the waiting cards
// connect by their stored offers as after an add; each former card of AP k still waiting, in card
// order, "WC n found no suitable AP to connect".
Status remove_access_point(Network& network, int32_t k);
// Card n leaves its access point and the list; "WC n removed". No other card moves.
Status remove_card(Network& network, int32_t n);
// AP k's cards become unconnected and it takes the new values, keeping its SSID and its channel
// when the new protocol has it (else it takes the rule's channel for a new access point at the new
// cell, weighing every other access point: core/channels.h); every card's
// entry for it is evaluated again as for a new access point (no load, only cards it can reach),
// so cards of another protocol lose it. "AP k set to (x,y,floor) Power=P Protocol=c", then the
// connections and the former cards still waiting, as for a removal.
Status set_access_point(Network& network, int32_t k, const Cell& cell, float power, Protocol protocol);
// Card n leaves its access point, takes the new values, keeping its number, and its candidates are
// evaluated again at the present loads, as for a new card. "WC n set to (x,y,floor) Protocol=c",
// then the line of its connection or "WC n found no suitable AP to connect".
Status set_card(Network& network, int32_t n, const Cell& cell, Protocol protocol);
// AP k takes `channel`, one of its protocol's (check_channel's refusal otherwise, changing
// nothing); its cards and every offer stay. "AP k set to channel C".
Status set_access_point_channel(Network& network, int32_t k, int32_t channel);
