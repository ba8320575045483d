// Walls: what a wall may be, the crossing rules as a table, the loss against a plain reference that
// intersects the link with every wall on its own, and the link model and its tables with walls.
#include "core/walls.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/link_model.h"
#include "core/link_table.h"
#include "tests/core/network_builders.h"

namespace {

// Copies the representation, because reading a float through an integer pointer is undefined.
// Comparing bits is stricter than comparing floats: 0.0 and -0.0 differ here although == calls
// them equal.
uint32_t bits_of(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

const Wall kConcreteAt4 = wall_of(WallMaterial::kConcrete, 0, 4, 0, 4, 9);  // x = 4, y 0 to 9

TEST(WallTest, MaterialsNameTheirLossesAndReadBackByName) {
  const std::pair<WallMaterial, float> losses[] = {
      {WallMaterial::kGlass, 2}, {WallMaterial::kDrywall, 3},  {WallMaterial::kWood, 4},
      {WallMaterial::kBrick, 8}, {WallMaterial::kConcrete, 12}, {WallMaterial::kMetal, 20}};
  for (const auto& [material, loss] : losses) {
    EXPECT_EQ(material_loss_db(material), loss) << material_name(material);
    EXPECT_EQ(material_from_name(material_name(material)), material);
  }
  EXPECT_EQ(material_from_name("custom"), WallMaterial::kCustom);
  // Custom has a name but no fixed loss, which is why it is kept out of the table above: the loop
  // there expects a number for each entry.
  EXPECT_FALSE(material_loss_db(WallMaterial::kCustom));
  EXPECT_FALSE(material_from_name("Concrete"));
  EXPECT_FALSE(material_from_name(""));
}

TEST(WallTest, OnlyWallsOnTheGridAlongALineWithAKnownLossAreAccepted) {
  // Comparisons with NaN are false, so a range check that only asks whether the loss is too low or
  // too high would accept it. This case requires the check to ask whether the loss lies inside the
  // range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Wall wall;
    const char* problem;  // nullptr: accepted
  };
  const Case cases[] = {
      {"vertical concrete", kConcreteAt4, nullptr},
      {"horizontal, reversed ends", wall_of(WallMaterial::kGlass, 5, 16, 3, 0, 3), nullptr},
      {"one edge on the outer line", wall_of(WallMaterial::kMetal, 0, 0, 0, 0, 1), nullptr},
      {"custom, lowest", custom_wall(0.1f, 1, 2, 2, 2, 5), nullptr},
      {"custom, highest", custom_wall(100.0f, 1, 2, 2, 2, 5), nullptr},
      {"diagonal", wall_of(WallMaterial::kBrick, 0, 2, 3, 5, 7), "The wall is diagonal: (2,3) to (5,7)"},
      {"no length", wall_of(WallMaterial::kBrick, 0, 2, 3, 2, 3), "The wall has no length: (2,3) to (2,3)"},
      {"corner beyond 16", wall_of(WallMaterial::kBrick, 0, 17, 3, 17, 5),
       "The wall leaves the grid: (17,3) to (17,5); corners are 0 to 16"},
      {"corner below 0", wall_of(WallMaterial::kBrick, 0, 2, -1, 2, 5),
       "The wall leaves the grid: (2,-1) to (2,5); corners are 0 to 16"},
      {"floor 6", wall_of(WallMaterial::kBrick, 6, 2, 3, 2, 5), "The wall is on floor 6; floors are 0 to 5"},
      {"floor -1", wall_of(WallMaterial::kBrick, -1, 2, 3, 2, 5), "The wall is on floor -1; floors are 0 to 5"},
      {"custom below range", custom_wall(0.05f, 0, 2, 3, 2, 5), "The wall loses 0.05 dB; a wall loses 0.1 to 100 dB"},
      {"custom above range", custom_wall(100.5f, 0, 2, 3, 2, 5), "The wall loses 100.5 dB; a wall loses 0.1 to 100 dB"},
      {"custom NaN", custom_wall(nan, 0, 2, 3, 2, 5), "The wall loses nan dB; a wall loses 0.1 to 100 dB"},
      {"named with another loss", Wall{0, 2, 3, 2, 5, 11.0f, WallMaterial::kConcrete},
       "The wall loses 11 dB, but concrete loses 12 dB"},
  };
  // Index 5 is the diagonal case, so a case inserted before it means changing this number. The
  // second argument takes the place of "The wall" at the start of the message.
  EXPECT_EQ(check_wall(cases[5].wall, "walls[2]").error().message, "walls[2] is diagonal: (2,3) to (5,7)");
  for (const Case& c : cases) {
    const Status status = check_wall(c.wall);
    if (c.problem == nullptr) {
      // The streamed text is evaluated only when the expectation fails, so error() is not asked of
      // an accepted wall.
      EXPECT_TRUE(status) << c.name << ": " << status.error().message;
    } else {
      // Must be an ASSERT: the next line reads the error, which exists only when the wall was
      // refused.
      ASSERT_FALSE(status) << c.name;
      EXPECT_EQ(status.error().message, c.problem) << c.name;
    }
  }
}

// Cell positions of two devices, and the loss the link between them pays.
struct Link {
  Cell from;
  Cell to;
};

TEST(WallGridTest, CrossingRules) {
  const Wall brick_joined = wall_of(WallMaterial::kBrick, 0, 4, 9, 4, 16);    // continues kConcreteAt4
  const Wall room_side = wall_of(WallMaterial::kWood, 0, 4, 9, 10, 9);        // a corner at (4,9)
  const Wall glass_on_1 = wall_of(WallMaterial::kGlass, 1, 4, 0, 4, 9);
  const Wall metal_on_3 = wall_of(WallMaterial::kMetal, 3, 4, 0, 4, 9);
  const Wall drywall_at_8 = wall_of(WallMaterial::kDrywall, 0, 8, 0, 8, 16);
  struct Case {
    const char* name;
    std::vector<Wall> walls;
    Link link;
    double loss;
  };
  // Losses add up over the separate points a link meets, and floors count separately; walls
  // sharing one point on one floor count once, with the largest loss. At the joint concrete 12 and
  // brick 8 give 12, not 20, while concrete on floor 0 and glass on floor 1 give 12 + 2 = 14. The
  // far devices are placed so that doubling 2000000000 no longer fits in 32 bits.
  const Case cases[] = {
      {"straight through", {kConcreteAt4}, {{2, 5, 0}, {6, 5, 0}}, 12},
      {"either way round", {kConcreteAt4}, {{6, 5, 0}, {2, 5, 0}}, 12},
      {"diagonally through", {kConcreteAt4}, {{1, 1, 0}, {7, 8, 0}}, 12},
      {"along the wall's side, never meeting it", {kConcreteAt4}, {{4, 1, 0}, {4, 9, 0}}, 0},
      {"on the cell beside the wall", {kConcreteAt4}, {{4, 5, 0}, {4, 5, 0}}, 0},
      {"past the wall's end", {kConcreteAt4}, {{3, 10, 0}, {6, 12, 0}}, 0},
      // Centres (3.5, 9.5) and (4.5, 8.5): the segment meets x = 4 at y = 9, the wall's end.
      {"through the wall's end", {kConcreteAt4}, {{4, 10, 0}, {5, 9, 0}}, 12},
      {"through the joint of two walls in a line: the larger once", {kConcreteAt4, brick_joined},
       {{4, 10, 0}, {5, 9, 0}}, 12},
      {"through a room's corner: once", {kConcreteAt4, room_side}, {{4, 10, 0}, {5, 9, 0}}, 12},
      {"the room's other side alone", {room_side}, {{6, 8, 0}, {6, 11, 0}}, 4},
      {"two walls one after the other", {kConcreteAt4, drywall_at_8}, {{2, 5, 0}, {10, 5, 0}}, 15},
      {"the card's floor is the wall's", {glass_on_1}, {{2, 5, 0}, {6, 5, 1}}, 2},
      {"the access point's floor is the wall's", {glass_on_1}, {{2, 5, 1}, {6, 5, 0}}, 2},
      {"a wall on a floor between them", {glass_on_1}, {{2, 5, 0}, {6, 5, 2}}, 2},
      {"a wall on a floor beyond them", {metal_on_3}, {{2, 5, 0}, {6, 5, 2}}, 0},
      {"one point on two floors counts on each", {kConcreteAt4, glass_on_1}, {{2, 5, 0}, {6, 5, 1}}, 14},
      {"a wall below both floors", {kConcreteAt4}, {{2, 5, 1}, {6, 5, 2}}, 0},
      {"a device off the grid", {wall_of(WallMaterial::kMetal, 0, 0, 0, 0, 16)}, {{-3, 5, 0}, {6, 5, 0}}, 20},
      {"a device far off the grid", {kConcreteAt4}, {{2000000000, 5, 0}, {1, 5, 0}}, 12},
      {"both devices far off on one side", {kConcreteAt4}, {{-2000000000, 5, 0}, {-1000000000, 5, 0}}, 0},
      {"no walls", {}, {{2, 5, 0}, {6, 5, 0}}, 0},
  };
  for (const Case& c : cases) {
    const WallGrid grid(c.walls);
    // Exact comparison works here because these losses are whole numbers, whose sums a double
    // holds without rounding.
    EXPECT_EQ(grid.loss_db(c.link.from, c.link.to), c.loss)
        << c.name;
  }
}

// The plain reference: each wall intersected with the link on its own in exact rationals, the
// points gathered per floor by their exact place, each with its largest loss.
struct Point {
  int64_t x, y, den;  // (x / den, y / den), den > 0 and in lowest terms
  // Orders the map keys of the reference. It compares the fields and not the fractions, so equal
  // places count as equal only after reduced() has brought both to lowest terms.
  bool operator<(const Point& o) const { return std::tie(x, y, den) < std::tie(o.x, o.y, o.den); }
};

// Gives each place a single form by making the denominator positive and dividing out the common
// factor: (288, 648, 36) becomes (8, 18, 1), the doubled form of corner (4,9). The denominator
// must not be 0, which the caller rules out by skipping parallel walls.
Point reduced(int64_t x, int64_t y, int64_t den) {
  if (den < 0) x = -x, y = -y, den = -den;
  const int64_t g = std::gcd(std::gcd(x < 0 ? -x : x, y < 0 ? -y : y), den);
  return {x / g, y / g, den / g};
}

// Takes the link from (4,10) to (5,9) past the wall x = 4, y 0 to 9, like this: p = (7,19), q =
// (9,17), den = 36, t_num = 18 and s_num = 36. The link is met halfway and the wall at its very
// end, which still counts, at the doubled point (8,18).
double reference_loss(const std::vector<Wall>& walls, const Link& link) {
  // Doubled coordinates: centres odd, corners even.
  const int64_t px = 2 * link.from.x - 1, py = 2 * link.from.y - 1, qx = 2 * link.to.x - 1, qy = 2 * link.to.y - 1;
  std::map<std::pair<int32_t, Point>, float> points;
  for (const Wall& wall : walls) {
    // Both end floors are included, so a wall counts on either device's floor and on those
    // between.
    if (wall.floor < std::min(link.from.floor, link.to.floor) || wall.floor > std::max(link.from.floor, link.to.floor)) continue;
    const int64_t ax = 2 * wall.x1, ay = 2 * wall.y1, bx = 2 * wall.x2, by = 2 * wall.y2;
    // p + t (q - p) = a + s (b - a); Cramer's rule.
    const int64_t rx = qx - px, ry = qy - py, sx = bx - ax, sy = by - ay;
    const int64_t den = rx * sy - ry * sx;
    // Two devices in the same column and row, whatever their floors, make rx and ry 0 and end up
    // here too, so a vertical link pays nothing.
    if (den == 0) continue;  // parallel: centres and lines never coincide
    const int64_t t_num = (ax - px) * sy - (ay - py) * sx;
    const int64_t s_num = (ax - px) * ry - (ay - py) * rx;
    // Tests 0 <= num / den <= 1 without dividing; a negative den turns both comparisons round. The
    // bounds are inclusive, so touching a wall's end is a crossing.
    const auto within = [den](int64_t num) { return den > 0 ? num >= 0 && num <= den : num <= 0 && num >= den; };
    if (!within(t_num) || !within(s_num)) continue;
    const Point at = reduced(px * den + t_num * rx, py * den + t_num * ry, den);
    // A point seen for the first time starts at 0, so the maximum below gives the first wall's
    // loss and later walls at the same place can only raise it.
    float& loss = points[{wall.floor, at}];
    loss = std::max(loss, wall.loss_db);
  }
  double total = 0;
  for (const auto& [where, loss] : points) total += loss;
  return total;
}

// Draws each wall as vertical, then turns about half of them. Only accepted walls count towards
// the total, so the loop goes on until there are exactly count of them; walls may overlap or
// repeat, which exercises the shared-point rule.
std::vector<Wall> random_walls(std::mt19937& random, int count, int floors) {
  std::uniform_int_distribution<int> corner(0, 16), floor(0, floors - 1), material(0, 6), flip(0, 1);
  std::vector<Wall> walls;
  while (static_cast<int>(walls.size()) < count) {
    const int at = corner(random), from = corner(random), to = corner(random);
    // Equal ends would make a wall of no length, which check_wall refuses, so the draw is
    // repeated.
    if (from == to) continue;
    const int f = floor(random);
    const int m = material(random);
    // Draws 0 to 5 pick a named material and 6 a custom one, whose loss runs from 0.1 dB to 0.1 +
    // 16 * 5.3 = 84.9 dB, inside the accepted range.
    Wall wall = m == 6 ? custom_wall(0.1f + static_cast<float>(corner(random)) * 5.3f, f, at, from, at, to)
                       : wall_of(kNamedMaterials[static_cast<size_t>(m)], f, at, from, at, to);
    // Swapping x and y at both ends lays the wall along x: (4,0) to (4,9) becomes (0,4) to (9,4).
    if (flip(random)) std::swap(wall.x1, wall.y1), std::swap(wall.x2, wall.y2);
    walls.push_back(wall);
  }
  return walls;
}

TEST(WallGridTest, EveryLinkPaysWhatAPlainReferenceCountsForRandomBuildings) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(1, 16), floor(0, 2), off(-20, 36);
  int crossed = 0;
  for (int building = 0; building < 40; ++building) {
    const std::vector<Wall> walls = random_walls(random, 1 + building % 25, 3);
    for (const Wall& wall : walls) ASSERT_TRUE(check_wall(wall));
    const WallGrid grid(walls);
    for (int pair = 0; pair < 400; ++pair) {
      // Every tenth link draws the first device's x and the second one's y from -20 to 36, so
      // devices beyond the grid are compared as well.
      const bool far = pair % 10 == 0;
      const Link link{{far ? off(random) : cell(random), cell(random), floor(random)},
                      {cell(random), far ? off(random) : cell(random), floor(random)}};
      const double expected = reference_loss(walls, link);
      crossed += expected > 0;
      // Equality can be exact even for custom losses: a float has 24 significant bits and a double
      // 53, so sums of so few losses of this size do not round and the order of adding does not
      // matter.
      ASSERT_EQ(grid.loss_db(link.from, link.to), expected)
          << "building " << building << ", link (" << link.from.x << "," << link.from.y << "," << link.from.floor << ") to ("
          << link.to.x << "," << link.to.y << "," << link.to.floor << ")";
    }
  }
  // Out of 16000 links, this many must have a loss, or the comparison could pass on zeros alone.
  EXPECT_GT(crossed, 4000) << "most links of these buildings meet a wall";
}

TEST(WallLinkTest, OneConcreteWallDividesTheSignalRatioBySixteen) {
  // d = 3, L = 60, w = 10^1.2: q = 100 / (12.5663744 * 81 * 60 * 15.8489...) = 1.0331e-4, and
  // 22 ln(1 + q) = 0.0022727621 Mbit/s, against 0.035993252 without the wall.
  RadioEnvironment walled;
  walled.walls = WallGrid({kConcreteAt4});
  const AccessPoint ap = make_ap(2, 5, 0, 100);
  const WifiCard card = make_card(5, 5, 0);
  // The tolerances here and below are one to two parts in ten million of the expected values,
  // about the precision of a float.
  EXPECT_NEAR(link_capacity(ap, card, walled), 0.0022727621f, 5e-10f);
  EXPECT_NEAR(link_capacity(ap, card), 0.035993252f, 5e-9f);
  // An environment without walls must give the very same bits as leaving it out, not just a close
  // value.
  EXPECT_EQ(bits_of(link_capacity(ap, card, RadioEnvironment{})), bits_of(link_capacity(ap, card)));
}

TEST(WallLinkTest, LinksThatMeetNoWallKeepTheirBitsAndOutOfRangeStaysZero) {
  RadioEnvironment walled;
  walled.walls = WallGrid({kConcreteAt4, wall_of(WallMaterial::kMetal, 4, 0, 12, 16, 12)});
  const float cases_power[] = {0.0f, 1.0f, 100.0f, 1e30f};
  for (const float power : cases_power) {
    for (int32_t x = 1; x <= 16; ++x) {
      for (int32_t floor = 0; floor <= 5; ++floor) {
        const AccessPoint ap = make_ap(5, 3, 2, power);
        // Row 3 meets the concrete wall only from x 4 down and only when floor 0 is passed.
        const WifiCard card = make_card(x, 3, floor);
        const float expected = link_capacity(ap, card);
        const float actual = link_capacity(ap, card, walled);
        if (floor != 0 || x > 4) {
          EXPECT_EQ(bits_of(actual), bits_of(expected)) << power << " to (" << x << ",3," << floor << ")";
        }
        // Also covers the links through the concrete wall, which the bit comparison above leaves
        // out.
        if (expected == 0.0f) {
          EXPECT_EQ(actual, 0.0f);
        }
      }
    }
  }
}

TEST(WallLinkTest, AWalledTableGivesTheLinkModelsBitsForEveryCellFloorAndLoad) {
  std::mt19937 random(11);
  auto environment = std::make_shared<RadioEnvironment>();
  // The walls are set before any table is built, as each table below is made from this shared
  // environment.
  environment->walls = WallGrid(random_walls(random, 30, 6));
  const AccessPoint aps[] = {make_ap(5, 7, 0, 100), make_ap(16, 1, 3, 20), make_ap(8, 8, 5, 1e6f, 'a'),
                             make_ap(-4, 30, 2, 50)};
  int walled = 0;
  // Taken by value because the load is changed inside the loop.
  for (AccessPoint ap : aps) {
    // Built once, before the loads are set, so the same table has to answer for 0, 1 and 3
    // connected cards.
    const LinkTable table(ap, environment);
    for (int cards : {0, 1, 3}) {
      // Only the length of the list varies between the loads; the entries are all 0.
      ap.connected_cards.assign(static_cast<size_t>(cards), 0);
      // Floors and cells run past the building on both sides (floors are 0 to 5, cells 1 to 16),
      // so cards outside it must get the link model's bits too.
      for (int32_t floor = -1; floor <= 7; ++floor) {
        for (int32_t y = 0; y <= 17; ++y) {
          for (int32_t x = 0; x <= 17; ++x) {
            const WifiCard card = make_card(x, y, floor, ap.protocol);
            const float expected = link_capacity(ap, card, *environment);
            walled += expected != link_capacity(ap, card);
            ASSERT_EQ(bits_of(table.capacity(ap, card)), bits_of(expected))
                << "AP (" << ap.cell.x << "," << ap.cell.y << "," << ap.cell.floor << ") card (" << x << "," << y << "," << floor
                << ") load " << cards;
          }
        }
      }
    }
  }
  // Counts the links whose capacity the walls altered, out of 34992 compared; without this, a
  // table and a model that both ignored the walls would pass.
  EXPECT_GT(walled, 1000) << "the walls change many of these links";
}

}  // namespace
