// The building: five floors (or the one shown) as white grids or white slabs with lifted blue
// grids, the floor labels and the column and row numbers of floor 0 (or of the floor shown).
// Fixed-function OpenGL.
#include <GL/gl.h>

#include <cstdio>
#include <functional>

#include "view/scene_drawing.h"
#include "view/scene_layout.h"
#include "view/stroke_text.h"

namespace {

constexpr float kCell = static_cast<float>(kCellUnits);

// Floor 0's column numbers stand in front of the grid and its row numbers left of it, one by each
// cell; both are laid out from a frame below the floor name.
constexpr float kNumbersFrameZ = -25.5f;
constexpr float kColumnNumbersZ = -17.5f;
constexpr float kRowNumbersX = -2.5f;
constexpr float kRowNumbersFarZ = -100.5f;  // one step beyond row 16's number

// In the floor frame (one unit per cell), 17 lines in each direction.
void draw_grid() {
  for (int j = 0; j <= kGridCells; ++j) {
    glBegin(GL_LINES);
    glVertex3f(static_cast<float>(j), 0.0f, 0.0f);
    glVertex3f(static_cast<float>(j), 0.0f, static_cast<float>(kGridCells));
    glVertex3f(0.0f, 0.0f, static_cast<float>(j));
    glVertex3f(static_cast<float>(kGridCells), 0.0f, static_cast<float>(j));
    glEnd();
  }
}

void draw_slab() {
  const float n = static_cast<float>(kGridCells);
  glBegin(GL_QUADS);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, n);
  glVertex3f(n, 0.0f, n);
  glVertex3f(n, 0.0f, 0.0f);
  glEnd();
}

// Upright in the current frame, or turned down to lie flat in it.
void draw_label_text(const StrokeFont& font, const char* text, const StrokeTextStyle& style, bool flat,
                     ScenePass pass) {
  if (!pass_draws(pass, false)) {
    set_stroke_text_state(font, style);
    return;
  }
  if (!flat) {
    draw_stroke_text(font, text, style);
    return;
  }
  glPushMatrix();
  glRotatef(kFlatLabelDegrees, 1.0f, 0.0f, 0.0f);
  draw_stroke_text(font, text, style);
  glPopMatrix();
}

void draw_number_label(const StrokeFont& font, int number, bool flat, ScenePass pass) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  draw_label_text(font, text, kGridNumberText, flat, pass);
}

// The floor frames draw_floors draws in, in its order and through its very transformations:
// at_slab(floor) in the frame of a solid floor's slab or of a bare grid, at_grid(floor) in that of
// a solid floor's lifted grid. Whatever another pass draws in the same frames meets the slabs'
// depth exactly, since the matrices are made by the same steps.
template <typename AtSlab, typename AtGrid>
void walk_floor_frames(bool solid, std::optional<int32_t> only_floor, const AtSlab& at_slab, const AtGrid& at_grid) {
  glColor3f(1.0f, 1.0f, 1.0f);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, kGridFarZ);
  glScalef(kCell, kCell, kCell);
  int first = 0;
  int count = kDrawnFloors;
  if (only_floor) {
    glTranslatef(0.0f, kFloorFrameStep * static_cast<float>(*only_floor), 0.0f);
    first = *only_floor;
    count = 1;
  }
  for (int f = first; f < first + count; ++f) {
    at_slab(f);
    if (solid) {
      glTranslatef(0.0f, kGridLift, 0.0f);
      at_grid(f);
      glTranslatef(0.0f, -kGridLift, 0.0f);
    }
    glTranslatef(0.0f, kFloorFrameStep, 0.0f);
  }
  glPopMatrix();
}

}  // namespace

void draw_floors(const DisplaySwitches& switches, std::optional<int32_t> only_floor, ScenePass pass) {
  const bool drawn = pass_draws(pass, false);
  if (switches.solid_floors) {
    walk_floor_frames(
        true, only_floor,
        [drawn](int32_t) {
          glColor3f(1.0f, 1.0f, 1.0f);
          if (drawn) draw_slab();
        },
        [drawn](int32_t) {
          glColor3f(0.0f, 0.0f, 1.0f);
          if (drawn) draw_grid();
        });
  } else {
    walk_floor_frames(
        false, only_floor,
        [drawn](int32_t) {
          if (drawn) draw_grid();
        },
        [](int32_t) {});
  }
}

void for_each_floor_frame(const DisplaySwitches& switches, std::optional<int32_t> only_floor,
                          const std::function<void(int32_t floor)>& at_floor) {
  walk_floor_frames(switches.solid_floors, only_floor, at_floor, [](int32_t) {});
}

void draw_shown_floor_labels(const StrokeFont& font, std::optional<int32_t> only_floor, bool flat, ScenePass pass) {
  const int32_t first = only_floor.value_or(0);
  const int32_t last = only_floor.value_or(kDrawnFloors - 1);
  for (int32_t i = first; i <= last; ++i) {
    glPushMatrix();
    glTranslatef(kFloorNameX, static_cast<float>(kFloorUnits) * static_cast<float>(i), kFloorNameZ);
    char text[32];
    std::snprintf(text, sizeof text, "Floor %d", i);
    draw_label_text(font, text, kFloorNameText, flat, pass);
    glTranslatef(-kFloorNameX, 0.0f, kNumbersFrameZ - kFloorNameZ);
    if (i == first) {
      glPushMatrix();
      glTranslatef(-kCell / 2.0f, 0.0f, kColumnNumbersZ - kNumbersFrameZ);
      for (int column = kFirstCell; column <= kGridCells; ++column) {
        glTranslatef(kCell, 0.0f, 0.0f);
        draw_number_label(font, column, flat, pass);
      }
      glPopMatrix();
      glTranslatef(kRowNumbersX, 0.0f, kRowNumbersFarZ - kNumbersFrameZ);
      for (int row = kGridCells; row >= kFirstCell; --row) {
        glTranslatef(0.0f, 0.0f, kCell);
        draw_number_label(font, row, flat, pass);
      }
    }
    glPopMatrix();
  }
}

void draw_floor_labels(const StrokeFont& font) { draw_shown_floor_labels(font, std::nullopt, false); }
