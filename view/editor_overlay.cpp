// The editor's overlay: lines drawn unlit with the depth test off, so the outline and the ghost
// show through the models; the readout as a band of bitmap text.
#include "view/editor_overlay.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "view/scene_layout.h"
#include "view/text_band.h"

namespace {

constexpr float kOutlineLift = 0.1f;   // above a solid floor's lifted grid
// Half the box's side, so the ghost is 3 units square about the device's spot and 6 high.
constexpr float kGhostHalfWidth = 1.5f;
constexpr float kGhostHeight = 6.0f;
// Right of the left strip, above the bottom strip.
constexpr int kReadoutLeft = static_cast<int>(kLeftStripWidth) + 10;
constexpr int kReadoutBottom = static_cast<int>(kBottomStripHeight) + 10;

// Saves the enables, colour and line width before changing them. Each call needs a matching
// end_overlay_lines, or the attribute stack grows and the scene drawn next loses its lighting and
// depth test.
void begin_overlay_lines() {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glLineWidth(2.0f);
  glColor3fv(kPointedCellColour);
}

void end_overlay_lines() { glPopAttrib(); }

}  // namespace

void draw_pointed_cell(const Cell& cell) {
  const WorldPoint corner = cell_corner(cell);
  const float left = static_cast<float>(corner[0]);
  const float right = static_cast<float>(corner[0] + kCellUnits);
  const float near_z = static_cast<float>(corner[2]);
  // Rows run towards negative z, so the far edge is the corner's z less one cell.
  const float far_z = static_cast<float>(corner[2] - kCellUnits);
  const float height = static_cast<float>(corner[1]) + kOutlineLift;
  begin_overlay_lines();
  glBegin(GL_LINE_LOOP);
  glVertex3f(left, height, near_z);
  glVertex3f(right, height, near_z);
  glVertex3f(right, height, far_z);
  glVertex3f(left, height, far_z);
  glEnd();
  end_overlay_lines();
}

void draw_ghost(const EditorView::Ghost& ghost) {
  const WorldPoint corner = cell_corner(ghost.cell);
  // The offset from the cell's corner depends on the device kind, so the box stands at the spot
  // for that kind.
  const CellSpot& spot = ghost.access_point ? kApSpot : kCardSpot;
  const float cx = static_cast<float>(corner[0] + spot.x);
  const float cz = static_cast<float>(corner[2] + spot.z);
  const float y0 = static_cast<float>(corner[1]);
  const float y1 = y0 + kGhostHeight;
  const float w = kGhostHalfWidth;
  begin_overlay_lines();
  // Two closed squares, at the floor and at the top; the uprights below join them into a box.
  for (const float y : {y0, y1}) {
    glBegin(GL_LINE_LOOP);
    glVertex3f(cx - w, y, cz - w);
    glVertex3f(cx + w, y, cz - w);
    glVertex3f(cx + w, y, cz + w);
    glVertex3f(cx - w, y, cz + w);
    glEnd();
  }
  glBegin(GL_LINES);
  // The sign pairs of w give the four corners, one vertical line each.
  for (const float dx : {-w, w}) {
    for (const float dz : {-w, w}) {
      glVertex3f(cx + dx, y0, cz + dz);
      glVertex3f(cx + dx, y1, cz + dz);
    }
  }
  glEnd();
  end_overlay_lines();
}

ReadoutPlace readout_place(int line) { return {kReadoutLeft, kReadoutBottom + kTextBandLineStep * line}; }

void draw_readout(const std::vector<std::string>& lines) { draw_text_band(lines, kReadoutLeft, kReadoutBottom); }
