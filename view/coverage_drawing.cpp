// The coverage map in the view: cells from vertex arrays rebuilt only when the cached map changes,
// drawn unlit and untextured so each shows exactly its scale colour; the legend in window pixels.
// Depends on the core's coverage cache, the colour scale and fixed-function OpenGL.
#include "view/coverage_drawing.h"

#include <GL/freeglut.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "commands/display_switches.h"
#include "commands/live_variables.h"
#include "core/coverage_cache.h"
#include "core/protocol.h"
#include "maps/colour_scale.h"
#include "view/scene_layout.h"
#include "view/stroke_text.h"

namespace {

constexpr float kCell = static_cast<float>(kCellUnits);
constexpr float kFloor = static_cast<float>(kFloorUnits);

// Half way between the slab and its lifted grid, or as far below a bare grid: the grid lines stay
// in front of the cells, and the slab behind them, from every side the camera can take.
constexpr float kCellsBelowGrid = kCell * kGridLift / 2.0f;

// The legend, in window pixels: a bar one pixel row per colour step, its labels to its left,
// the protocol and unit above it, the no-service swatch below it.
constexpr int kBarWidth = 18;
constexpr int kBarRightMargin = 16;
constexpr int kBarBottom = 210;  // clear of the camera strip and the swatch under the bar
constexpr int kBarTopMargin = 70;
constexpr float kTickLength = 5.0f;
constexpr float kLabelGap = 4.0f;
constexpr int kSwatchGap = 14;
constexpr int kSwatchHeight = 12;
// About 13 pixels to a capital; the font's capitals are 119.05 of its units high.
constexpr StrokeTextStyle kLegendText{0.11f, 1.5f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}};
constexpr float kCapitalUnits = 119.05f;
constexpr float kTitleLineGap = 18.0f;

// Quads of one colour each, drawn from client arrays in one call.
struct ColouredQuads {
  int dimensions;                // coordinates per vertex
  std::vector<float> vertices;
  std::vector<uint8_t> colours;  // r, g, b per vertex

  void add(std::initializer_list<float> corners, const Colour& c) {
    vertices.insert(vertices.end(), corners);
    for (int corner = 0; corner < 4; ++corner) colours.insert(colours.end(), {c.r, c.g, c.b});
  }
  void clear() {
    vertices.clear();
    colours.clear();
  }
  void draw() const {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(dimensions, GL_FLOAT, 0, vertices.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size()) / dimensions);
    glPopClientAttrib();
  }
};

struct CellArrays {
  ColouredQuads quads{3, {}, {}};  // world units, floor heights without the lift
  ColourScale scale;
  uint64_t revision = 0;  // of the cache's map they were built from; 0: never built
};

// One quad per pixel row of the bar, built again only when the viewport changes.
struct BarArrays {
  ColouredQuads quads{2, {}, {}};  // window pixels
  LegendBar bar{0, 0, 0, 0};
};

CoverageCache g_cache;
CellArrays g_cells;
BarArrays g_bar;

char map_protocol() { return protocol_letter(protocol_from_list_value(g_map_protocol).value_or(kDefaultProtocol)); }

void build_cell_arrays(const CoverageMap& map) {
  g_cells.scale = colour_scale_for(map);
  g_cells.quads.clear();
  for (int floor = 0; floor < kDrawnFloors; ++floor) {
    const float height = kFloor * static_cast<float>(floor);
    for (int y = kFirstCell; y <= kGridCells; ++y) {
      // Row y runs from z = -20 - 5 y (its far edge) to 5 units nearer.
      const float far_z = kGridFarZ + kCell * static_cast<float>(kGridCells - y);
      for (int x = kFirstCell; x <= kGridCells; ++x) {
        const float left = kCell * static_cast<float>(x - 1);
        g_cells.quads.add({left, height, far_z, left, height, far_z + kCell, left + kCell, height, far_z + kCell,
                           left + kCell, height, far_z},
                          cell_colour(g_cells.scale, map.at(x, y, floor)));
      }
    }
  }
}

// The map of the network as it is now; the arrays follow it.
const CellArrays& current_cells() {
  const CoverageMap& map = g_cache.map_for(g_network, map_protocol());
  if (g_cells.revision != g_cache.revision()) {
    build_cell_arrays(map);
    g_cells.revision = g_cache.revision();
  }
  return g_cells;
}

float text_width(const std::string& text) {
  return static_cast<float>(glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(text.c_str()))) *
         kLegendText.scale;
}

// Right-aligned at right_x, its capitals centred on middle_y.
void draw_legend_text(const std::string& text, float right_x, float middle_y) {
  glPushMatrix();
  glTranslatef(right_x - text_width(text), middle_y - kCapitalUnits * kLegendText.scale / 2.0f, 0.0f);
  draw_stroke_text(text, kLegendText);
  glPopMatrix();
}

void build_bar_arrays(const LegendBar& bar) {
  g_bar.bar = bar;
  g_bar.quads.clear();
  const float left = static_cast<float>(bar.left);
  const float right = static_cast<float>(bar.left + bar.width);
  for (int row = 0; row < bar.height; ++row) {
    const float bottom = static_cast<float>(bar.bottom + row);
    g_bar.quads.add({left, bottom, right, bottom, right, bottom + 1.0f, left, bottom + 1.0f},
                    colour_at_position((row + 0.5) / bar.height));
  }
}

void draw_colour_bar(const LegendBar& bar) {
  const LegendBar& built = g_bar.bar;
  if (built.left != bar.left || built.bottom != bar.bottom || built.width != bar.width || built.height != bar.height) {
    build_bar_arrays(bar);
  }
  g_bar.quads.draw();
}

void draw_ticks(const LegendBar& bar, const ColourScale& scale) {
  const float left = static_cast<float>(bar.left);
  const std::vector<ScaleTick> ticks = scale_ticks(scale);
  const auto height_of = [&](const ScaleTick& tick) {
    return static_cast<float>(bar.bottom) + static_cast<float>(tick.position) * static_cast<float>(bar.height);
  };
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  for (const ScaleTick& tick : ticks) {
    glVertex2f(left - kTickLength, height_of(tick));
    glVertex2f(left, height_of(tick));
  }
  glEnd();
  for (const ScaleTick& tick : ticks) draw_legend_text(tick.label, left - kTickLength - kLabelGap, height_of(tick));
}

void draw_legend_frame(const LegendBar& bar, const ColourScale& scale) {
  const float right = static_cast<float>(bar.left + bar.width);
  const float top = static_cast<float>(bar.bottom + bar.height);
  draw_colour_bar(bar);
  draw_ticks(bar, scale);
  draw_legend_text("Mbit/s", right, top + kTitleLineGap);
  draw_legend_text(std::string("802.11") + map_protocol(), right, top + 2.0f * kTitleLineGap);
  const float swatch_bottom = static_cast<float>(bar.bottom - kSwatchGap - kSwatchHeight);
  glColor3ub(kNoServiceColour.r, kNoServiceColour.g, kNoServiceColour.b);
  glRectf(static_cast<float>(bar.left), swatch_bottom, right, swatch_bottom + kSwatchHeight);
  draw_legend_text("no service", static_cast<float>(bar.left) - kLabelGap, swatch_bottom + kSwatchHeight / 2.0f);
}

}  // namespace

LegendBar coverage_legend_bar(int viewport_width, int viewport_height) {
  return {viewport_width - kBarRightMargin - kBarWidth, kBarBottom, kBarWidth,
          viewport_height - kBarTopMargin - kBarBottom};
}

void draw_coverage_cells() {
  if (!g_show_map) return;
  const CellArrays& cells = current_cells();
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glPushMatrix();
  const float grid_height = g_solid_floors ? kCell * kGridLift : 0.0f;
  glTranslatef(0.0f, grid_height - kCellsBelowGrid, 0.0f);
  cells.quads.draw();
  glPopMatrix();
  glPopAttrib();
}

void draw_coverage_legend() {
  if (!g_show_map) return;
  const ColourScale scale = current_cells().scale;
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_TRANSFORM_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, viewport[2], 0.0, viewport[3], -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  draw_legend_frame(coverage_legend_bar(viewport[2], viewport[3]), scale);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();  // the matrix mode too
}
