// Demo network generator. Each draw is its own statement: the order of draws is part of what a
// seeded run repeats.
#include "core/demo_network.h"

#include "core/association.h"
#include "core/building.h"
#include "core/protocol.h"

namespace {

constexpr int kDemoAccessPoints = 2;
constexpr int kDemoCards = 10;
constexpr int kDemoMaxPower = 100;

int draw(RandomDraws& random, int modulus) { return random.next() % modulus; }

// The generator draws from the first 15 cells and the drawn floors, so a demo record
// never stands in the last row or column nor on floor 5.
int32_t draw_cell(RandomDraws& random) { return draw(random, kGridCells - 1) + kFirstCell; }
int32_t draw_floor(RandomDraws& random) { return draw(random, kDrawnFloors); }

}  // namespace

void generate_demo_network(Network& network, RandomDraws& random) {
  for (int i = 0; i < kDemoAccessPoints; ++i) {
    AccessPoint ap;
    ap.cell = {draw_cell(random), draw_cell(random), draw_floor(random)};
    ap.power = static_cast<float>(draw(random, kDemoMaxPower) + 1);
    ap.protocol = Protocol::kG;
    ap.max_rate = kMaxRate;
    ap.ssid = -1;
    add_access_point(network, ap);
  }
  for (int i = 0; i < kDemoCards; ++i) {
    WifiCard card;
    card.cell = {draw_cell(random), draw_cell(random), draw_floor(random)};
    card.protocol = Protocol::kG;
    card.connected_ap = -1;
    add_card(network, card);
  }
}
