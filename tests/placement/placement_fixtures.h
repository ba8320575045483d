// Networks and requests for the placement tests, and the checks that judge a placement with the
// link model directly. Header-only; depends on core/, placement/placement_request.h and the
// console capture (to swallow the association's console).
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/link_model.h"
#include "core/network.h"
#include "core/radio_model_editing.h"
#include "placement/placement_grid.h"
#include "placement/placement_request.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"

// Cards and access points as records, no association run (the cards' connections as given).
inline Network building_of(const std::vector<WifiCard>& cards, const std::vector<AccessPoint>& aps = {}) {
  return network_of(aps, cards);
}

inline PlacementRequest request_of(float power, float rate, PlacementMethod method = PlacementMethod::kGreedy,
                                   Protocol protocol = Protocol::kG) {
  PlacementRequest request;
  request.protocol = protocol;
  request.power = power;
  request.rate = rate;
  request.method = method;
  return request;
}

// The offer before sharing, computed here from link_capacity on a copy that carries no card.
inline PlacementRequest capacity_request_of(float power, float rate, PlacementMethod method = PlacementMethod::kGreedy,
                                            Protocol protocol = Protocol::kG) {
  PlacementRequest request = request_of(power, rate, method, protocol);
  request.target = PlacementTarget::kCapacity;
  return request;
}

// The signal target: every card must hear some access point at `dbm` or more.
inline PlacementRequest signal_request_of(float power, float dbm, PlacementMethod method = PlacementMethod::kGreedy,
                                          Protocol protocol = Protocol::kG) {
  PlacementRequest request = request_of(power, 0.0f, method, protocol);
  request.target = PlacementTarget::kSignal;
  request.signal_dbm = dbm;
  return request;
}

inline bool offers_rate(AccessPoint ap, const WifiCard& card, float rate,
                        const RadioEnvironment& environment = RadioEnvironment{}) {
  ap.connected_cards.clear();
  ap.airtime_units = 0;  // nothing on it: its offer alone
  const float offer = link_capacity(ap, card, environment);
  return ap.protocol == card.protocol && offer > 0.0f && offer >= rate;
}

inline bool served_in(const Network& network, const WifiCard& card, float rate) {
  for (const AccessPoint& ap : network.access_points())
    if (offers_rate(ap, card, rate, network.environment())) return true;
  return false;
}

inline bool any_cell_serves(const WifiCard& card, const PlacementRequest& request,
                            const RadioEnvironment& environment = RadioEnvironment{}) {
  for (int32_t floor = 0; floor <= 4; ++floor)
    for (int32_t y = 1; y <= 16; ++y)
      for (int32_t x = 1; x <= 16; ++x)
        if (offers_rate(make_ap(x, y, floor, request.power, request.protocol), card, request.rate, environment))
          return true;
  return false;
}

// The same network with `count` walls of any material along the grid lines, drawn from `seed`.
inline Network with_random_walls(const Network& network, uint32_t seed, int count) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> corner(0, 16), floor(0, 5), material(0, 5), flip(0, 1);
  std::vector<Wall> walls;
  while (static_cast<int>(walls.size()) < count) {
    const int32_t at = corner(random), from = corner(random), to = corner(random);
    if (from == to) continue;
    Wall wall = wall_of(kNamedMaterials[static_cast<size_t>(material(random))], floor(random), at, from, at, to);
    if (flip(random) == 1) std::swap(wall.x1, wall.y1), std::swap(wall.x2, wall.y2);
    walls.push_back(wall);
  }
  Network walled = network;
  if (!replace_network(walled, network.access_points(), network.cards(), walls)) ADD_FAILURE() << "walls refused";
  return walled;
}

// The same network in `model`: records without connections taken as they are, connections made
// again as a switch of model makes them (the console swallowed).
inline Network in_model(const Network& network, RadioModel model) {
  Network copy = network;
  const ConsoleCapture swallowed;
  switch_radio_model(copy, model);
  return copy;
}

inline std::string cells_text(const std::vector<Cell>& cells) {
  std::string text;
  for (const Cell& c : cells) text += "(" + std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.floor) + ")";
  return text;
}

// Cards of protocol g drawn from a fixed seed, x and y in [low, high], floors 0 to top_floor.
inline std::vector<WifiCard> random_cards(uint32_t seed, int count, int32_t low, int32_t high, int32_t top_floor) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> grid(low, high);
  std::uniform_int_distribution<int32_t> floor(0, top_floor);
  std::vector<WifiCard> cards;
  for (int i = 0; i < count; ++i) cards.push_back(make_card(grid(random), grid(random), floor(random)));
  return cards;
}

// Cards of all three letters anywhere the panel accepts them (floor 5 too), and a few existing
// access points; drawn from a fixed seed.
inline Network random_building(uint32_t seed, int cards, int access_points) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 5);
  std::uniform_int_distribution<int32_t> letter(0, 2);
  std::uniform_int_distribution<int32_t> power(1, 100);
  std::vector<WifiCard> card_list;
  for (int i = 0; i < cards; ++i) card_list.push_back(make_card(grid(random), grid(random), floor(random), "abg"[letter(random)]));
  std::vector<AccessPoint> ap_list;
  for (int i = 0; i < access_points; ++i)
    ap_list.push_back(make_ap(grid(random), grid(random), floor(random) % 5, static_cast<float>(power(random)), "abg"[letter(random)]));
  return building_of(card_list, ap_list);
}

// As random_building, but every record added through the association, so the existing access
// points carry the cards that chose them (floor 5 too, as the panel allows); the console is
// swallowed.
inline Network associated_building(uint32_t seed, int cards, int access_points) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 5);
  std::uniform_int_distribution<int32_t> letter(0, 2);
  std::uniform_int_distribution<int32_t> power(1, 100);
  Network network;
  const ConsoleCapture swallowed;
  for (int i = 0; i < access_points; ++i)
    add_access_point(network, make_ap(grid(random), grid(random), floor(random), static_cast<float>(power(random)),
                                      "abg"[letter(random)]));
  for (int i = 0; i < cards; ++i) add_card(network, make_card(grid(random), grid(random), floor(random), "abg"[letter(random)]));
  return network;
}
