// The building's walls in the 3D view: upright panels of a floor's height on the grid lines in the
// building view, thick lines on the floor in the plan view and on the coverage map, a highlight for
// one wall, and the key of the materials shown. Fixed-function OpenGL; each call leaves the state
// it found, and with no wall on a floor shown makes no GL call at all, so a building without walls
// is drawn exactly as before.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/walls.h"

// How opaque a panel is: the devices and the grid behind it stay in sight, tinted.
inline constexpr float kWallPanelAlpha = 0.6f;
// The width of a wall drawn as a line on its floor, in pixels at any zoom.
inline constexpr float kWallLinePixels = 5.0f;
// A wall's line stands this far above its floor, over the solid floors' lifted grid and the map.
inline constexpr float kWallLineLift = 0.1f;

// The walls of the floors shown (0 to 4, or only_floor alone), in the world frame after the scene's
// opaque parts: in the building view translucent panels in their material's colour, unlit, that
// write no depth, with opaque darker edges; from above, lines as draw_wall_lines draws them.
void draw_walls(std::span<const Wall> walls, std::optional<int32_t> only_floor, bool from_above);
// The walls of the floors shown as thick opaque lines on their floors, their corners squared.
void draw_wall_lines(std::span<const Wall> walls, std::optional<int32_t> only_floor);
// One wall in `colour` over everything drawn before (the depth test off), for the editor's
// selection: its panel's outline in the building view, its line from above.
void draw_wall_highlight(const Wall& wall, const float colour[3], bool from_above);

// The key: "Walls" and a line for each material of the walls shown, a swatch of its colour before
// its name, on a dark band in window pixels at the view's left, below the map's floor list (where
// the plan view leaves a margin beside the floor).
std::vector<std::string> wall_key_lines(std::span<const Wall> walls, std::optional<int32_t> only_floor);
void draw_wall_key(std::span<const Wall> walls, std::optional<int32_t> only_floor);

// Where the key's line `line` (0: the title) has its swatch, in GL's window pixels from the bottom
// left (tests probe it); the line's text starts at its left edge less a pixel.
struct WallKeySwatch {
  int left;
  int bottom;
  int width;
  int height;
};
WallKeySwatch wall_key_swatch(int viewport_height, int line);
