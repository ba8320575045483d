// Walls drawn from client arrays refilled each frame (a few hundred walls are a few thousand
// floats; the cost is in the calls, one per kind of primitive), unlit and untextured so each shows
// exactly its material's colour. Depends on the camera's cell geometry, the material colours of
// maps/, the map's floor list's place and the text band.
#include "view/wall_drawing.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>

#include "core/coverage_map.h"  // kMapFloors: the floor list the key stands below
#include "maps/wall_colours.h"
#include "view/camera.h"
#include "view/coverage_drawing.h"
#include "view/text_band.h"
#include "view/window_pixels.h"

namespace {

constexpr float kEdgeShade = 0.6f;          // an edge's colour against its panel's
constexpr float kHighlightPixels = 3.0f;
// The key's title stands this far below the last line of the map's floor list (six floors).
constexpr int kKeyBelowFloorList = 30;
constexpr int kSwatchChars = 2;  // the key's lines start with room for the swatch
constexpr int kSwatchSize = 10;
constexpr int kSwatchBelowBaseline = 1;

struct Rgba {
  uint8_t r, g, b, a;
};

// Vertices of one primitive kind with a colour each, drawn in one call.
struct WallVertices {
  std::vector<float> xyz;
  std::vector<uint8_t> rgba;

  void add(const WorldPoint& p, const Rgba& c) {
    xyz.insert(xyz.end(), {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
    rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
  }
  void draw(GLenum mode) const {
    if (xyz.empty()) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, xyz.data());
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, rgba.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(xyz.size() / 3));
    glPopClientAttrib();
  }
};

bool on_floors_shown(const Wall& wall, std::optional<int32_t> only_floor) {
  return only_floor ? wall.floor == *only_floor : wall.floor >= kLowestFloor && wall.floor < kDrawnFloors;
}

bool any_shown(std::span<const Wall> walls, std::optional<int32_t> only_floor) {
  return std::any_of(walls.begin(), walls.end(), [&](const Wall& w) { return on_floors_shown(w, only_floor); });
}

// Grid corner (x, y) of a floor, `up` above the floor's plane: the corner of cell (x + 1, y + 1)
// nearest the building's origin, by the camera's one cell rule.
WorldPoint corner_point(int32_t x, int32_t y, int32_t floor, double up) {
  WorldPoint p = cell_corner({x + 1, y + 1, floor});
  p[1] += up;
  return p;
}

Rgba opaque(const Colour& c) { return {c.r, c.g, c.b, 255}; }

Rgba shaded(const Colour& c, float shade) {
  const auto part = [shade](uint8_t v) { return static_cast<uint8_t>(static_cast<float>(v) * shade); };
  return {part(c.r), part(c.g), part(c.b), 255};
}

Rgba from_floats(const float colour[3]) {
  const auto part = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {part(colour[0]), part(colour[1]), part(colour[2]), 255};
}

// A panel's four corners: along the floor, then along its top.
std::array<WorldPoint, 4> panel_corners(const Wall& wall) {
  const double top = kFloorUnits;
  return {corner_point(wall.x1, wall.y1, wall.floor, 0.0), corner_point(wall.x2, wall.y2, wall.floor, 0.0),
          corner_point(wall.x2, wall.y2, wall.floor, top), corner_point(wall.x1, wall.y1, wall.floor, top)};
}

void add_panel(WallVertices& quads, const Wall& wall, const Rgba& colour) {
  for (const WorldPoint& p : panel_corners(wall)) quads.add(p, colour);
}

void add_outline(WallVertices& lines, const Wall& wall, const Rgba& colour) {
  const std::array<WorldPoint, 4> c = panel_corners(wall);
  for (size_t i = 0; i < c.size(); ++i) {
    lines.add(c[i], colour);
    lines.add(c[(i + 1) % c.size()], colour);
  }
}

void add_line(WallVertices& lines, WallVertices& ends, const Wall& wall, const Rgba& colour) {
  const WorldPoint a = corner_point(wall.x1, wall.y1, wall.floor, kWallLineLift);
  const WorldPoint b = corner_point(wall.x2, wall.y2, wall.floor, kWallLineLift);
  lines.add(a, colour);
  lines.add(b, colour);
  ends.add(a, colour);
  ends.add(b, colour);
}

// Unlit, untextured, both faces, everything this file changes put back afterwards.
void begin_wall_state() {
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT |
               GL_POINT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_CULL_FACE);
}

void end_wall_state() { glPopAttrib(); }

void draw_thick(const WallVertices& lines, const WallVertices& ends, float pixels) {
  glLineWidth(pixels);
  glPointSize(pixels);
  lines.draw(GL_LINES);
  ends.draw(GL_POINTS);
}

std::vector<WallMaterial> materials_shown(std::span<const Wall> walls, std::optional<int32_t> only_floor) {
  return materials_present(walls, only_floor.value_or(kLowestFloor), only_floor.value_or(kDrawnFloors - 1));
}

}  // namespace

void draw_wall_lines(std::span<const Wall> walls, std::optional<int32_t> only_floor) {
  if (!any_shown(walls, only_floor)) return;
  WallVertices lines;
  WallVertices ends;
  for (const Wall& wall : walls) {
    if (on_floors_shown(wall, only_floor)) add_line(lines, ends, wall, opaque(wall_colour(wall.material)));
  }
  begin_wall_state();
  draw_thick(lines, ends, kWallLinePixels);
  end_wall_state();
}

void draw_walls(std::span<const Wall> walls, std::optional<int32_t> only_floor, bool from_above) {
  if (from_above) {
    draw_wall_lines(walls, only_floor);
    return;
  }
  if (!any_shown(walls, only_floor)) return;
  const uint8_t alpha = static_cast<uint8_t>(kWallPanelAlpha * 255.0f + 0.5f);
  WallVertices quads;
  WallVertices edges;
  for (const Wall& wall : walls) {
    if (!on_floors_shown(wall, only_floor)) continue;
    const Colour c = wall_colour(wall.material);
    add_panel(quads, wall, {c.r, c.g, c.b, alpha});
    add_outline(edges, wall, shaded(c, kEdgeShade));
  }
  begin_wall_state();
  // Translucent panels write no depth, so what stands behind one is still drawn through it and no
  // panel hides another; the order stays the walls' own, so a frame is the same every time.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  quads.draw(GL_QUADS);
  edges.draw(GL_LINES);
  end_wall_state();
}

void draw_wall_highlight(const Wall& wall, const float colour[3], bool from_above) {
  WallVertices lines;
  WallVertices ends;
  if (from_above) {
    add_line(lines, ends, wall, from_floats(colour));
  } else {
    add_outline(lines, wall, from_floats(colour));
  }
  begin_wall_state();
  glDisable(GL_DEPTH_TEST);
  draw_thick(lines, ends, from_above ? kWallLinePixels : kHighlightPixels);
  end_wall_state();
}

std::vector<std::string> wall_key_lines(std::span<const Wall> walls, std::optional<int32_t> only_floor) {
  const std::vector<WallMaterial> materials = materials_shown(walls, only_floor);
  if (materials.empty()) return {};
  std::vector<std::string> lines{"Walls"};
  for (const WallMaterial material : materials) {
    lines.push_back(std::string(kSwatchChars, ' ') + wall_key_label(material));
  }
  return lines;
}

WallKeySwatch wall_key_swatch(int viewport_height, int line) {
  const FloorListPlace list = floor_list_place(viewport_height, kMapFloors);
  const int baseline = list.bottom - kKeyBelowFloorList - kTextBandLineStep * line;
  return {list.left + 1, baseline - kSwatchBelowBaseline, kSwatchSize, kSwatchSize};
}

void draw_wall_key(std::span<const Wall> walls, std::optional<int32_t> only_floor) {
  const std::vector<std::string> lines = wall_key_lines(walls, only_floor);
  if (lines.empty()) return;
  const std::vector<WallMaterial> materials = materials_shown(walls, only_floor);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const WallKeySwatch last = wall_key_swatch(viewport[3], static_cast<int>(lines.size()) - 1);
  draw_text_band(lines, last.left - 1, last.bottom + kSwatchBelowBaseline);
  const WindowPixels frame;
  for (size_t i = 0; i < materials.size(); ++i) {
    const WallKeySwatch s = wall_key_swatch(frame.height(), static_cast<int>(i) + 1);
    const Colour c = wall_colour(materials[i]);
    glColor3ub(c.r, c.g, c.b);
    glRecti(s.left, s.bottom, s.left + s.width, s.bottom + s.height);
  }
}
