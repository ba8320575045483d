// What the editor draws over the scene: the outline of the cell under the pointer, the ghost of a
// device being dragged, and the pointing readout. Fixed-function OpenGL; each call leaves the
// state it found.
#pragma once

#include <string>
#include <vector>

#include "view/camera.h"
#include "view/view_state.h"

// The outline's colour: clear of the grid's white and blue, the rings' green and the labels.
inline constexpr float kPointedCellColour[3] = {1.0f, 0.55f, 0.0f};

// In the world frame, on top of everything drawn before.
void draw_pointed_cell(const Cell& cell);
void draw_ghost(const EditorView::Ghost& ghost);
// In window pixels of the current viewport, at its lower left, clear of the bottom strip.
void draw_readout(const std::vector<std::string>& lines);

// Where the readout's first line starts, in GL's window pixels (from the bottom left), for tests.
struct ReadoutPlace {
  int left;
  int baseline;
};
ReadoutPlace readout_place(int line);
