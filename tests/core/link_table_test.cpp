// Capacity tables: every lookup gives link_capacity's own bits, for ordinary and odd radios, every
// offset around the range limits, wrapped positions and any load, in every radio model with and
// without walls; an unknown letter still stops.
#include "core/link_table.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "core/radio_models.h"
#include "core/walls.h"
#include "tests/core/network_builders.h"

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

uint32_t bits_of(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

int32_t wrapping_add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

AccessPoint radio(float power, Protocol protocol, int32_t max_rate = 54) {
  AccessPoint ap = make_ap(0, 0, 0, power, protocol);
  ap.max_rate = max_rate;
  return ap;
}

// Counts the pairs where the table and link_capacity differ, and reports the first few.
class Comparison {
 public:
  // Against link_capacity in `environment`, or without one.
  void check(const AccessPoint& ap, const LinkTable& table, const WifiCard& card,
             const RadioEnvironment* environment = nullptr) {
    const float expected = environment == nullptr ? link_capacity(ap, card) : link_capacity(ap, card, *environment);
    const float actual = table.capacity(ap, card);
    ++pairs_;
    if (bits_of(actual) == bits_of(expected)) return;
    if (++differences_ <= 5) {
      ADD_FAILURE() << "AP (" << ap.cell.x << "," << ap.cell.y << "," << ap.cell.floor << ") power " << ap.power << " "
                    << protocol_letter(ap.protocol) << " cards " << ap.connected_cards.size() << ", card (" << card.cell.x << ","
                    << card.cell.y << "," << card.cell.floor << "): table " << actual << ", link_capacity " << expected;
    }
  }
  int pairs() const { return pairs_; }

 private:
  int pairs_ = 0;
  int differences_ = 0;
};

TEST(LinkTableTest, EveryOffsetAndLoadGivesLinkCapacitysBits) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<AccessPoint> radios = {
      radio(100, Protocol::kG), radio(100, Protocol::kA), radio(37, Protocol::kB), radio(1, Protocol::kG), radio(0, Protocol::kG),  // 0: NaN in place
      radio(1.0e12f, Protocol::kA), radio(-5, Protocol::kB), radio(nan, Protocol::kG), radio(inf, Protocol::kA), radio(1.0e-40f, Protocol::kG),
      radio(100, Protocol::kG, 11),
  };
  // Places on the grid, below it, and at the edge of what the table takes (beyond it, wrapped).
  const std::vector<std::array<int32_t, 3>> places = {
      {5, 5, 1},      {1, 16, 0},     {-3, -7, -2},         {16383, -16383, 4},   {16384, 2, 2},
      {65536, 0, 0},  {46341, 3, 1},  {kMax, kMin, kMax},   {kMin, kMax, kMin},   {0, 0, kMax - 1},
  };
  Comparison comparison;
  for (AccessPoint ap : radios) {
    for (const auto& [x, y, floor] : places) {
      ap.cell = {x, y, floor};
      const LinkTable table(ap);
      for (const int connected : {0, 1, 3, 7}) {
        ap.connected_cards.assign(static_cast<size_t>(connected), 0);
        for (int32_t dz = -3; dz <= 3; ++dz) {
          for (int32_t dx = -9; dx <= 9; ++dx) {
            for (int32_t dy = -9; dy <= 9; ++dy) {
              const WifiCard card = make_card(wrapping_add(x, dx), wrapping_add(y, dy), wrapping_add(floor, dz));
              comparison.check(ap, table, card);
            }
          }
        }
      }
    }
  }
  EXPECT_GT(comparison.pairs(), 1000000);
}

// Every model of the table, with and without walls: the table asks the model once when it is
// built, and each lookup, by offsets, by cell or one by one, must still be link_capacity's.
TEST(LinkTableTest, InEveryRadioModelEveryCellAndLoadGivesLinkCapacitysBits) {
  const std::vector<Wall> walls = {wall_of(WallMaterial::kConcrete, 1, 6, 0, 6, 16),
                                   wall_of(WallMaterial::kWood, 4, 0, 8, 16, 8)};
  const std::vector<AccessPoint> radios = {
      make_ap(5, 5, 1, 100),     make_ap(12, 3, 0, 40, 'a'), make_ap(9, 14, 5, 70, 'b'),   make_ap(2, 2, 3, 0),
      make_ap(8, 8, 2, 100, 'x'), make_ap(16384, 2, 1, 100), make_ap(-7, 20, 9, 100, 'a'), make_ap(3, 3, kMax, 50),
  };
  Comparison comparison;
  for (const RadioModelEntry& entry : kRadioModels) {
    for (const bool walled : {false, true}) {
      SCOPED_TRACE(std::string(entry.name) + (walled ? " with walls" : ""));
      auto environment = std::make_shared<RadioEnvironment>();
      environment->model = entry.model;
      if (walled) environment->walls = WallGrid(walls);
      for (AccessPoint ap : radios) {
        const LinkTable table(ap, environment);
        for (const int connected : {0, 1, 4}) {
          ap.connected_cards.assign(static_cast<size_t>(connected), 0);
          for (int32_t floor = -1; floor <= 7; ++floor) {
            for (int32_t y = -1; y <= 18; ++y) {
              for (int32_t x = -1; x <= 18; ++x) comparison.check(ap, table, make_card(x, y, floor), environment.get());
            }
          }
          comparison.check(ap, table, make_card(kMin, 5, 1), environment.get());
          comparison.check(ap, table, make_card(5, 5, kMax), environment.get());
        }
      }
    }
  }
  EXPECT_GT(comparison.pairs(), 100000);
}

// Far from the access point in 64 bits but near it once the 32-bit differences wrap.
TEST(LinkTableTest, PositionsThatWrapGiveLinkCapacitysBits) {
  const WifiCard cards[] = {
      make_card(0, 0, 0),         make_card(kMin, 0, 0),    make_card(kMax, kMax, 0),
      make_card(0, 0, kMin),      make_card(-65536, 0, 0),  make_card(65536, 65536, 1),
      make_card(46341, 46341, 0), make_card(-16384, 0, 0),  make_card(16383, 16383, 0),
  };
  Comparison comparison;
  for (AccessPoint ap : {make_ap(0, 0, 0, 100), make_ap(65536, 0, 0, 100), make_ap(kMax, 0, kMax, 50, 'a'),
                         make_ap(-16383, 0, 0, 100, 'b'), make_ap(46341, 0, 1, 100)}) {
    const LinkTable table(ap);
    for (const WifiCard& card : cards) comparison.check(ap, table, card);
  }
  EXPECT_EQ(comparison.pairs(), 45);
}

TEST(LinkTableTest, UnknownLetterOffersNoLinkInRangeOrOutAsTheLinkModel) {
  const AccessPoint ap = make_ap(4, 4, 1, 100, 'x');
  const LinkTable table(ap);
  for (const WifiCard& card : {make_card(14, 4, 1), make_card(4, 4, 4), make_card(5, 4, 1), make_card(5, 4, 1, 'x')}) {
    EXPECT_EQ(table.capacity(ap, card), 0.0f);
  }
}

}  // namespace
