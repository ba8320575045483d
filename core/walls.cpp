// Walls and their crossings. The crossing test works in doubled coordinates, where cell centres
// are odd and grid lines even, so every test is exact integer arithmetic.
#include "core/walls.h"

#include <algorithm>
#include <cstdlib>

#include "core/building.h"
#include "core/text_format.h"

namespace {

struct MaterialRow {
  WallMaterial material;
  std::string_view name;
  float loss_db;
};
constexpr std::array<MaterialRow, 7> kMaterials = {{
    {WallMaterial::kGlass, "glass", 2.0f},
    {WallMaterial::kDrywall, "drywall", 3.0f},
    {WallMaterial::kWood, "wood", 4.0f},
    {WallMaterial::kBrick, "brick", 8.0f},
    {WallMaterial::kConcrete, "concrete", 12.0f},
    {WallMaterial::kMetal, "metal", 20.0f},
    {WallMaterial::kCustom, "custom", 0.0f},
}};

bool is_corner(int32_t value) { return value >= kLowestWallCorner && value <= kHighestWallCorner; }

// Rounds toward negative infinity, as the cell an edge point lies on needs for negative positions.
template <typename Int>
Int floor_div(Int n, Int d) {  // d > 0
  const Int q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Where a segment meets the grid's lines: a corner, or a point inside a unit edge of a line.
struct Crossing {
  enum Kind : uint8_t { kCorner, kAlongX, kAlongY } kind;
  uint8_t line;  // X for a corner and along x, Y along y
  uint8_t at;    // Y for a corner, the edge for the others
};
// At most one point on each of the 17 lines in each direction.
using Crossings = std::array<Crossing, 2 * (kHighestWallCorner + 1)>;

// The points where the segment from p to q (doubled coordinates, both odd) meets lines 0 to 16.
// A corner is found on its vertical line and skipped on its horizontal one, so it counts once.
template <typename Int>
int find_crossings(Int px, Int py, Int qx, Int qy, Crossings& out) {
  int count = 0;
  const auto scan = [&](Int ax, Int ay, Int bx, Int by, bool vertical_lines) {
    if (ax == bx) return;
    if (ax > bx) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    const Int den = bx - ax;
    const Int first = std::max<Int>(kLowestWallCorner, floor_div<Int>(ax, 2) + 1);
    const Int last = std::min<Int>(kHighestWallCorner, floor_div<Int>(bx - 1, 2));
    if (first > last) return;
    // The other coordinate at each line, times den, is n = ay den + (2 line - ax)(by - ay): exact.
    // Its cell (n over 2 den, rounded down) and remainder step from line to line by additions.
    const Int unit = 2 * den;
    const Int n = ay * den + (2 * first - ax) * (by - ay);
    Int cell = floor_div<Int>(n, unit);
    Int rest = n - cell * unit;  // 0 <= rest < unit
    const Int step = 2 * (by - ay);
    const Int step_cells = floor_div<Int>(step, unit);
    const Int step_rest = step - step_cells * unit;
    for (Int line = first; line <= last; ++line) {
      if (rest == 0) {
        if (vertical_lines && cell >= kLowestWallCorner && cell <= kHighestWallCorner) {
          out[count++] = {Crossing::kCorner, static_cast<uint8_t>(line), static_cast<uint8_t>(cell)};
        }
      } else if (cell >= 0 && cell < kHighestWallCorner) {
        out[count++] = {vertical_lines ? Crossing::kAlongX : Crossing::kAlongY, static_cast<uint8_t>(line),
                        static_cast<uint8_t>(cell)};
      }
      cell += step_cells;
      rest += step_rest;
      if (rest >= unit) {
        rest -= unit;
        ++cell;
      }
    }
  };
  scan(px, py, qx, qy, true);
  scan(py, px, qy, qx, false);
  return count;
}

}  // namespace

std::string_view material_name(WallMaterial material) {
  for (const MaterialRow& row : kMaterials) {
    if (row.material == material) return row.name;
  }
  return "custom";
}

std::optional<WallMaterial> material_from_name(std::string_view name) {
  for (const MaterialRow& row : kMaterials) {
    if (row.name == name) return row.material;
  }
  return std::nullopt;
}

std::optional<float> material_loss_db(WallMaterial material) {
  if (material == WallMaterial::kCustom) return std::nullopt;
  for (const MaterialRow& row : kMaterials) {
    if (row.material == material) return row.loss_db;
  }
  return std::nullopt;
}

Wall wall_of(WallMaterial material, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {floor, x1, y1, x2, y2, material_loss_db(material).value_or(0.0f), material};
}

Wall custom_wall(float loss_db, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return {floor, x1, y1, x2, y2, loss_db, WallMaterial::kCustom};
}

Status check_wall(const Wall& wall, const std::string& subject) {
  const char* who = subject.c_str();
  if (wall.floor < kLowestFloor || wall.floor > kHighestFloor) {
    return Error{format_text("%s is on floor %d; floors are %d to %d", who, wall.floor, kLowestFloor, kHighestFloor)};
  }
  for (const int32_t corner : {wall.x1, wall.y1, wall.x2, wall.y2}) {
    if (!is_corner(corner)) {
      return Error{format_text("%s leaves the grid: (%d,%d) to (%d,%d); corners are %d to %d", who, wall.x1, wall.y1,
                               wall.x2, wall.y2, kLowestWallCorner, kHighestWallCorner)};
    }
  }
  if (wall.x1 != wall.x2 && wall.y1 != wall.y2) {
    return Error{format_text("%s is diagonal: (%d,%d) to (%d,%d)", who, wall.x1, wall.y1, wall.x2, wall.y2)};
  }
  if (wall.x1 == wall.x2 && wall.y1 == wall.y2) {
    return Error{format_text("%s has no length: (%d,%d) to (%d,%d)", who, wall.x1, wall.y1, wall.x2, wall.y2)};
  }
  if (const std::optional<float> named = material_loss_db(wall.material)) {
    if (wall.loss_db != *named) {
      return Error{format_text("%s loses %g dB, but %s loses %g dB", who, static_cast<double>(wall.loss_db),
                               std::string(material_name(wall.material)).c_str(), static_cast<double>(*named))};
    }
    return {};
  }
  // Written so that NaN fails too.
  if (!(wall.loss_db >= kLowestWallLoss && wall.loss_db <= kHighestWallLoss)) {
    return Error{format_text("%s loses %g dB; a wall loses %g to %g dB", who, static_cast<double>(wall.loss_db),
                             static_cast<double>(kLowestWallLoss), static_cast<double>(kHighestWallLoss))};
  }
  return {};
}

WallGrid::WallGrid(const std::vector<Wall>& walls) {
  for (const Wall& wall : walls) {
    Floor& floor = floors_[static_cast<size_t>(wall.floor)];
    floor.any = any_ = true;
    const float loss = wall.loss_db;
    const auto raise = [loss](float& slot) { slot = std::max(slot, loss); };
    if (wall.x1 == wall.x2) {
      const int32_t low = std::min(wall.y1, wall.y2);
      const int32_t high = std::max(wall.y1, wall.y2);
      for (int32_t k = low; k < high; ++k) raise(floor.along_x[wall.x1][k]);
      for (int32_t y = low; y <= high; ++y) raise(floor.corner[wall.x1][y]);
    } else {
      const int32_t low = std::min(wall.x1, wall.x2);
      const int32_t high = std::max(wall.x1, wall.x2);
      for (int32_t k = low; k < high; ++k) raise(floor.along_y[wall.y1][k]);
      for (int32_t x = low; x <= high; ++x) raise(floor.corner[x][wall.y1]);
    }
  }
}

bool WallGrid::any_between(int64_t low, int64_t high) const {
  if (!any_) return false;
  for (int64_t f = std::max<int64_t>(low, 0); f <= std::min<int64_t>(high, kFloors - 1); ++f) {
    if (floors_[static_cast<size_t>(f)].any) return true;
  }
  return false;
}

double WallGrid::loss_db(const Cell& from, const Cell& to) const {
  const int64_t low = std::max<int64_t>(std::min(from.floor, to.floor), 0);
  const int64_t high = std::min<int64_t>(std::max(from.floor, to.floor), kFloors - 1);
  const int32_t x1 = from.x, y1 = from.y, x2 = to.x, y2 = to.y;
  if (!any_between(low, high)) return 0.0;
  Crossings crossings;
  int count;
  constexpr int32_t kSmall = 1 << 20;  // doubled products stay far inside 64 bits
  const auto small = [](int32_t v) { return v > -kSmall && v < kSmall; };
  if (small(x1) && small(y1) && small(x2) && small(y2)) {
    count = find_crossings<int64_t>(2 * int64_t{x1} - 1, 2 * int64_t{y1} - 1, 2 * int64_t{x2} - 1,
                                    2 * int64_t{y2} - 1, crossings);
  } else {
    __extension__ using Wide = __int128;
    count = find_crossings<Wide>(2 * Wide{x1} - 1, 2 * Wide{y1} - 1, 2 * Wide{x2} - 1, 2 * Wide{y2} - 1, crossings);
  }
  // Every loss is a float of 0.1 to 100 dB, so a multiple of 2^-27 below 2^7; a sum of the at most
  // 6 x 34 points needs fewer than 53 bits and is exact in double, in any order.
  double total = 0.0;
  for (int64_t f = low; f <= high; ++f) {
    const Floor& floor = floors_[static_cast<size_t>(f)];
    if (!floor.any) continue;
    for (int i = 0; i < count; ++i) {
      const Crossing& c = crossings[static_cast<size_t>(i)];
      switch (c.kind) {
        case Crossing::kCorner: total += floor.corner[c.line][c.at]; break;
        case Crossing::kAlongX: total += floor.along_x[c.line][c.at]; break;
        case Crossing::kAlongY: total += floor.along_y[c.line][c.at]; break;
      }
    }
  }
  return total;
}
