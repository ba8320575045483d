// What the editor draws for walls over the scene: the wall being drawn, as a line on its floor,
// and the selected wall, as its line with an upright frame. Fixed-function OpenGL; each call
// leaves the state it found. The walls themselves are the scene's to draw.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/walls.h"
#include "view/view_state.h"

// Clear of the pointed cell's orange and of every material's colour.
inline constexpr float kWallEditColour[3] = {1.0f, 0.1f, 0.9f};
// The selected wall's frame stands this high over its floor, below the floor above.
inline constexpr float kSelectedWallHeight = 12.0f;

// In the world frame, on top of everything drawn before; a selected wall on a floor not shown
// (`only_floor`) is not drawn.
void draw_wall_edits(const std::vector<Wall>& walls, const EditorView& editor, std::optional<int32_t> only_floor);
