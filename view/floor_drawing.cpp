// The building: five floors as white grids or white slabs with lifted blue grids, the floor
// labels and the column and row numbers of floor 0. Fixed-function OpenGL.
#include <GL/gl.h>

#include <cstdio>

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

void draw_number_label(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  draw_stroke_text(text, kGridNumberText);
}

}  // namespace

void draw_floors(const DisplaySwitches& switches) {
  glColor3f(1.0f, 1.0f, 1.0f);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, kGridFarZ);
  glScalef(kCell, kCell, kCell);
  if (switches.solid_floors) {
    for (int f = 0; f < kDrawnFloors; ++f) {
      glColor3f(1.0f, 1.0f, 1.0f);
      draw_slab();
      glTranslatef(0.0f, kGridLift, 0.0f);
      glColor3f(0.0f, 0.0f, 1.0f);
      draw_grid();
      glTranslatef(0.0f, -kGridLift, 0.0f);
      glTranslatef(0.0f, kFloorFrameStep, 0.0f);
    }
  } else {
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int f = 0; f < kDrawnFloors; ++f) {
      draw_grid();
      glTranslatef(0.0f, kFloorFrameStep, 0.0f);
    }
  }
  glPopMatrix();
}

void draw_floor_labels() {
  for (int i = 0; i < kDrawnFloors; ++i) {
    glPushMatrix();
    glTranslatef(kFloorNameX, static_cast<float>(kFloorUnits) * static_cast<float>(i), kFloorNameZ);
    char text[32];
    std::snprintf(text, sizeof text, "Floor %d", i);
    draw_stroke_text(text, kFloorNameText);
    glTranslatef(-kFloorNameX, 0.0f, kNumbersFrameZ - kFloorNameZ);
    if (i == 0) {
      glPushMatrix();
      glTranslatef(-kCell / 2.0f, 0.0f, kColumnNumbersZ - kNumbersFrameZ);
      for (int column = kFirstCell; column <= kGridCells; ++column) {
        glTranslatef(kCell, 0.0f, 0.0f);
        draw_number_label(column);
      }
      glPopMatrix();
      glTranslatef(kRowNumbersX, 0.0f, kRowNumbersFarZ - kNumbersFrameZ);
      for (int row = kGridCells; row >= kFirstCell; --row) {
        glTranslatef(0.0f, 0.0f, kCell);
        draw_number_label(row);
      }
    }
    glPopMatrix();
  }
}
