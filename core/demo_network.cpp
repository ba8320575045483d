// Demo network generator. Each draw is its own statement: the order of draws is part of what a
// seeded run repeats.
#include "core/demo_network.h"

#include <cstdlib>

#include "core/association.h"

namespace {

constexpr int kDemoAccessPoints = 2;
constexpr int kDemoCards = 10;

int draw(int modulus) { return std::rand() % modulus; }

}  // namespace

void generate_demo_network(Network& network) {
  for (int i = 0; i < kDemoAccessPoints; ++i) {
    AccessPoint ap;
    ap.x = draw(15) + 1;
    ap.y = draw(15) + 1;
    ap.floor = draw(5);
    ap.power = static_cast<float>(draw(100) + 1);
    ap.protocol = 'g';
    ap.max_rate = 54;
    ap.ssid = -1;
    add_access_point(network, ap);
  }
  for (int i = 0; i < kDemoCards; ++i) {
    WifiCard card;
    card.x = draw(15) + 1;
    card.y = draw(15) + 1;
    card.floor = draw(5);
    card.protocol = 'g';
    card.connected_ap = -1;
    add_card(network, card);
  }
}

void generate_demo_network() { generate_demo_network(g_network); }
