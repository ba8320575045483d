// The walls' editing overlay: unlit lines with the depth test off, as the editor's other overlay
// draws them, so they show through the models and the walls' own panels.
#include "view/wall_edit_overlay.h"

#include <GL/freeglut.h>

#include "view/camera.h"

namespace {

constexpr float kLineLift = 0.1f;  // above a solid floor's lifted grid
constexpr float kLineWidth = 4.0f;

// Corner k of a wall lies where cell k + 1 starts.
WorldPoint corner_point(int32_t x, int32_t y, int32_t floor) { return cell_corner({x + 1, y + 1, floor}); }

void vertex(const WorldPoint& p, float lift) {
  glVertex3f(static_cast<float>(p[0]), static_cast<float>(p[1]) + lift, static_cast<float>(p[2]));
}

void draw_wall_lines(const Wall& wall, float height) {
  const WorldPoint a = corner_point(wall.x1, wall.y1, wall.floor);
  const WorldPoint b = corner_point(wall.x2, wall.y2, wall.floor);
  glBegin(GL_LINES);
  vertex(a, kLineLift);
  vertex(b, kLineLift);
  glEnd();
  if (height <= 0.0f) return;
  glBegin(GL_LINE_STRIP);
  vertex(a, kLineLift);
  vertex(a, height);
  vertex(b, height);
  vertex(b, kLineLift);
  glEnd();
}

}  // namespace

void draw_wall_edits(const std::vector<Wall>& walls, const EditorView& editor, std::optional<int32_t> only_floor) {
  const Wall* selected = nullptr;
  if (editor.selected_wall && *editor.selected_wall >= 0 && static_cast<size_t>(*editor.selected_wall) < walls.size()) {
    selected = &walls[static_cast<size_t>(*editor.selected_wall)];
    if (only_floor && selected->floor != *only_floor) selected = nullptr;
  }
  if (selected == nullptr && !editor.wall_preview && editor.room_preview.empty()) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glLineWidth(kLineWidth);
  glColor3fv(kWallEditColour);
  if (selected != nullptr) draw_wall_lines(*selected, kSelectedWallHeight);
  if (editor.wall_preview) draw_wall_lines(*editor.wall_preview, 0.0f);
  for (const Wall& wall : editor.room_preview) draw_wall_lines(wall, 0.0f);
  glPopAttrib();
}
