// The building: five floors as white grids or white slabs with lifted blue grids, the floor
// labels and the column and row numbers of floor 0. Fixed-function OpenGL.
#include <GL/gl.h>

#include <cstdio>

#include "panel/dispatch.h"  // g_solid_floors
#include "view/scene_drawing.h"
#include "view/stroke_text.h"

namespace {

constexpr int kFloorCount = 5;
constexpr int kGridCells = 16;

// In the floor frame (5 world units per unit), 17 lines in each direction.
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
  draw_stroke_text(text, 0.01f, 2.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f);
}

}  // namespace

void draw_floors() {
  glColor3f(1.0f, 1.0f, 1.0f);
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -100.0f);
  glScalef(5.0f, 5.0f, 5.0f);
  if (g_solid_floors) {
    for (int f = 0; f < kFloorCount; ++f) {
      glColor3f(1.0f, 1.0f, 1.0f);
      draw_slab();
      glTranslatef(0.0f, 0.01f, 0.0f);
      glColor3f(0.0f, 0.0f, 1.0f);
      draw_grid();
      glTranslatef(0.0f, -0.01f, 0.0f);
      glTranslatef(0.0f, 5.0f, 0.0f);
    }
  } else {
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int f = 0; f < kFloorCount; ++f) {
      draw_grid();
      glTranslatef(0.0f, 5.0f, 0.0f);
    }
  }
  glPopMatrix();
}

void draw_floor_labels() {
  for (int i = 0; i < kFloorCount; ++i) {
    glPushMatrix();
    glTranslatef(20.0f, 25.0f * static_cast<float>(i), -15.0f);
    char text[32];
    std::snprintf(text, sizeof text, "Floor %d", i);
    draw_stroke_text(text, 0.015f, 2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    glTranslatef(-20.0f, 0.0f, -10.5f);
    if (i == 0) {
      glPushMatrix();
      glTranslatef(-2.5f, 0.0f, 8.0f);
      for (int column = 1; column <= kGridCells; ++column) {
        glTranslatef(5.0f, 0.0f, 0.0f);
        draw_number_label(column);
      }
      glPopMatrix();
      glTranslatef(-2.5f, 0.0f, -75.0f);
      for (int row = kGridCells; row >= 1; --row) {
        glTranslatef(0.0f, 0.0f, 5.0f);
        draw_number_label(row);
      }
    }
    glPopMatrix();
  }
}
