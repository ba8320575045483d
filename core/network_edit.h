// The one door through which the core's network operations change a network's records. Each
// accessor advances the revisions its change can touch before handing out the records, so no
// derived data (the index, the capacity tables, the coverage map's cache) can outlive a change.
// For the operations in core/ only: everyone else changes a network through those operations.
#pragma once

#include <cstdint>
#include <vector>

#include "core/network.h"

class NetworkEdit {
 public:
  explicit NetworkEdit(Network& network) : network_(network) {}

  // The cards' own fields and their candidates' stored capacities; not their connections.
  std::vector<WifiCard>& cards();
  // The same for card `number` alone.
  WifiCard& card(int32_t number);
  // Connects card `number` to access point `ssid` on both sides, at the end of its list.
  void connect(int32_t number, int32_t ssid);
  // Every card unconnected, every access point without cards.
  void disconnect_all();
  // Card `number` leaves its access point, when it has one; the others keep their order.
  void disconnect(int32_t number);
  // Every card of access point `ssid` leaves it.
  void disconnect_cards_of(int32_t ssid);
  // Access point `ssid` takes these values in place; its SSID, its cards and its rate cap stay.
  // The index follows on its next use, built again.
  void change_access_point(int32_t ssid, int32_t x, int32_t y, int32_t floor, float power, char protocol);
  // Card `number` leaves its access point and the list; every later card's number drops by one
  // where an access point names it.
  void erase_card(int32_t number);
  // Access point `ssid` leaves the list: its cards become unconnected and every card's entry for
  // it goes; every later SSID drops by one, in the records, the connections and the candidates.
  void erase_access_point(int32_t ssid);
  // Appends an access point whose ssid is already its position; the index, when it was current,
  // takes it at the cost of that one alone.
  void append_access_point(AccessPoint ap);
  // Everything at once; the lists are the caller's to have checked.
  void replace(std::vector<AccessPoint> access_points, std::vector<WifiCard> cards);

 private:
  void touch_cards();
  void touch_loads();
  void touch_radio();

  Network& network_;
};

// A revision no network has had yet.
uint64_t next_network_revision();
