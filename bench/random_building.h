// A random access point or card drawn for the benchmarks; the access point: anywhere on the grid, floors 0 to 4 as the demo
// places them, power 1 to 100, protocol 'g'; and the buildings drawn from them. Header-only; depends on core/network.h
// and the association.
#pragma once

#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "core/association.h"
#include "core/network.h"

inline AccessPoint random_access_point(std::mt19937& random, int32_t ssid) {
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 4);
  std::uniform_int_distribution<int32_t> power(1, 100);
  AccessPoint ap;
  ap.ssid = ssid;
  ap.cell = {grid(random), grid(random), floor(random)};
  ap.power = static_cast<float>(power(random));
  return ap;
}

// A card of protocol 'g' anywhere on the grid, floors 0 to 4.
inline WifiCard random_card(std::mt19937& random) {
  std::uniform_int_distribution<int32_t> grid(1, 16);
  std::uniform_int_distribution<int32_t> floor(0, 4);
  WifiCard card;
  card.cell = {grid(random), grid(random), floor(random)};
  return card;
}

// Records put straight into a network, without the association and its console lines: each
// access point's SSID is its position, its connected cards those that name it, in card order.
inline Network network_of_records(std::vector<AccessPoint> access_points, std::vector<WifiCard> cards) {
  for (size_t i = 0; i < access_points.size(); ++i) {
    access_points[i].ssid = static_cast<int32_t>(i);
    access_points[i].connected_cards.clear();
  }
  for (size_t n = 0; n < cards.size(); ++n) {
    if (cards[n].connected_ap >= 0) {
      access_points[static_cast<size_t>(cards[n].connected_ap)].connected_cards.push_back(static_cast<int32_t>(n));
    }
  }
  Network network;
  if (!replace_network(network, std::move(access_points), std::move(cards))) std::abort();
  return network;
}

// The seed every benchmark draws its building from, so their figures describe the same network.
inline constexpr uint32_t kBuildingSeed = 20240601;

// `access_points` random access points, then `cards` random cards, drawn from kBuildingSeed and
// put in as records (no connections, no offers).
inline Network random_records(int access_points, int cards) {
  std::mt19937 random(kBuildingSeed);
  std::vector<AccessPoint> aps;
  std::vector<WifiCard> card_list;
  for (int i = 0; i < access_points; ++i) aps.push_back(random_access_point(random, i));
  for (int i = 0; i < cards; ++i) card_list.push_back(random_card(random));
  return network_of_records(std::move(aps), std::move(card_list));
}

// The same draws added as "Add AP" and "Add Wifi Card" add them, in a plan of `model`: every card
// connected to its best offer. Prints the association's console lines.
inline Network associated_building(int access_points, int cards, RadioModel model = RadioModel::kBasic) {
  std::mt19937 random(kBuildingSeed);
  Network built;
  if (!replace_network(built, {}, {}, {}, model)) std::abort();
  for (int i = 0; i < access_points; ++i) add_access_point(built, random_access_point(random, -1));
  for (int i = 0; i < cards; ++i) add_card(built, random_card(random));
  return built;
}

// `count` walls of the named materials along the grid lines, floors 0 to 4, 1 to 8 cells long, as
// the rooms of an office divide it.
inline std::vector<Wall> random_walls(std::mt19937& random, int count) {
  std::uniform_int_distribution<int32_t> corner(0, 16), floor(0, 4), length(1, 8), material(0, 5), flip(0, 1);
  std::vector<Wall> walls;
  while (static_cast<int>(walls.size()) < count) {
    const int32_t at = corner(random), from = corner(random), to = from + length(random);
    if (to > 16) continue;
    Wall wall = wall_of(kNamedMaterials[static_cast<size_t>(material(random))], floor(random), at, from, at, to);
    if (flip(random) == 1) std::swap(wall.x1, wall.y1), std::swap(wall.x2, wall.y2);
    walls.push_back(wall);
  }
  return walls;
}
