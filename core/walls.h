// Walls of the building and the loss a link pays crossing them. A wall stands on one floor along a
// grid line, its corners on the lines 0 to 16 (corner k lies between cell k and cell k + 1), and
// takes its loss in dB from its material or as a number. No graphics; the standard library only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cell.h"
#include "core/result.h"

inline constexpr int32_t kLowestWallCorner = 0;
inline constexpr int32_t kHighestWallCorner = 16;
inline constexpr float kLowestWallLoss = 0.1f;   // dB, a custom wall
inline constexpr float kHighestWallLoss = 100.0f;

enum class WallMaterial { kGlass, kDrywall, kWood, kBrick, kConcrete, kMetal, kCustom };

// Typical losses at 2.4 GHz; a custom wall carries its own.
inline constexpr std::array<WallMaterial, 6> kNamedMaterials = {
    WallMaterial::kGlass, WallMaterial::kDrywall, WallMaterial::kWood,
    WallMaterial::kBrick, WallMaterial::kConcrete, WallMaterial::kMetal};

// "glass", "drywall", "wood", "brick", "concrete", "metal", "custom".
std::string_view material_name(WallMaterial material);
std::optional<WallMaterial> material_from_name(std::string_view name);
// The named material's loss in dB; none for kCustom.
std::optional<float> material_loss_db(WallMaterial material);

struct Wall {
  int32_t floor = 0;
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;
  float loss_db = 0.0f;
  WallMaterial material = WallMaterial::kCustom;
  bool operator==(const Wall&) const = default;
};

// A wall of a named material, its loss the material's.
Wall wall_of(WallMaterial material, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// A custom wall with its own loss.
Wall custom_wall(float loss_db, int32_t floor, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// What a wall must be: on a floor 0 to 5, corners 0 to 16, horizontal or vertical and at least one
// cell edge long, a named material's own loss or a custom loss of 0.1 to 100 dB. The message says
// what is wrong of `subject`: "The wall is diagonal: (2,3) to (5,7)", "walls[2] is diagonal: ...".
Status check_wall(const Wall& wall, const std::string& subject = "The wall");

// The walls as a lookup for links: per floor, the largest loss on each unit edge of the grid
// lines and at each corner. Built once per set of walls; answers any pair of positions.
class WallGrid {
 public:
  WallGrid() = default;
  explicit WallGrid(const std::vector<Wall>& walls);

  bool empty() const { return !any_; }
  // Whether a wall stands on any floor from `low` to `high`, both included.
  bool any_between(int64_t low, int64_t high) const;

  // W of the link between a device in cell `from` and one in cell `to`: the straight segment
  // between the two cell centres, seen from above, meets walls only at single points; on each
  // floor from one device's floor to the other's, each point counts once with the largest loss of
  // the walls through it, and W is their sum in dB. 0 exactly when no wall is met.
  double loss_db(const Cell& from, const Cell& to) const;

 private:
  static constexpr int32_t kLines = kHighestWallCorner + 1;   // grid lines 0 to 16
  static constexpr int32_t kEdges = kHighestWallCorner;       // unit edges along a line
  static constexpr int32_t kFloors = 6;                       // floors 0 to 5
  struct Floor {
    std::array<std::array<float, kEdges>, kLines> along_x{};  // [line X][edge k]: vertical walls
    std::array<std::array<float, kEdges>, kLines> along_y{};  // [line Y][edge k]: horizontal walls
    std::array<std::array<float, kLines>, kLines> corner{};   // [X][Y]: any wall through the point
    bool any = false;
  };
  std::array<Floor, kFloors> floors_{};
  bool any_ = false;
};
