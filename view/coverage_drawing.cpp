// The coverage map in the view: cells from vertex arrays rebuilt only when the cached map changes,
// drawn unlit and untextured so each shows exactly its scale colour; the legend in window pixels.
// Depends on the core's coverage and signal caches, the colour scale, the camera's cell geometry and
// fixed-function OpenGL.
#include "view/coverage_drawing.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/channel_maps.h"
#include "core/coverage_cache.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"
#include "core/protocol.h"
#include "maps/colour_scale.h"
#include "maps/floor_summary.h"
#include "view/scene_layout.h"
#include "view/stroke_text.h"
#include "view/text_band.h"
#include "view/wall_drawing.h"
#include "view/window_pixels.h"

namespace {

constexpr float kCell = static_cast<float>(kCellUnits);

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
// The floor list's first baseline below the view's top edge.
constexpr int kFloorListTopMargin = 18;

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
  void draw() const { draw_quads(0, static_cast<GLsizei>(vertices.size()) / dimensions / 4); }
  // Quads first to first + count - 1.
  void draw_quads(GLsizei first, GLsizei count) const {
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(dimensions, GL_FLOAT, 0, vertices.data());
    glColorPointer(3, GL_UNSIGNED_BYTE, 0, colours.data());
    glDrawArrays(GL_QUADS, 4 * first, 4 * count);
    glPopClientAttrib();
  }
};

constexpr GLsizei kCellsPerFloor = kGridCells * kGridCells;

struct CellArrays {
  ColouredQuads quads{3, {}, {}};  // world units, floor heights without the lift; floor by floor, all of the map's
  ColourScale scale;
  uint64_t revision = 0;  // of the cache's map they were built from; 0: never built
};

// One quad per pixel row of the bar, built again only when the viewport changes.
struct BarArrays {
  ColouredQuads quads{2, {}, {}};  // window pixels
  LegendBar bar{0, 0, 0, 0};
};

Protocol map_protocol(const DisplaySwitches& switches) {
  return protocol_from_list_value(switches.map_protocol).value_or(kDefaultProtocol);
}

// Each cell's quad in the colour `colour_of` gives it, floor by floor.
template <typename ColourOf>
void build_cell_quads(ColouredQuads& quads, ColourOf colour_of) {
  quads.clear();
  for (int floor = 0; floor < kMapFloors; ++floor) {
    for (int y = kFirstCell; y <= kGridCells; ++y) {
      for (int x = kFirstCell; x <= kGridCells; ++x) {
        const Cell cell{x, y, floor};
        const WorldPoint corner = cell_corner(cell);
        const float left = static_cast<float>(corner[0]);
        const float height = static_cast<float>(corner[1]);
        const float near_z = static_cast<float>(corner[2]);
        const float far_z = near_z - kCell;
        quads.add({left, height, far_z, left, height, near_z, left + kCell, height, near_z, left + kCell, height, far_z},
                  colour_of(cell));
      }
    }
  }
}

void build_cell_arrays(CellArrays& cells, const CoverageMap& map) {
  cells.scale = colour_scale_for(map);
  build_cell_quads(cells.quads, [&](const Cell& cell) { return cell_colour(cells.scale, map.at(cell)); });
}

void build_signal_cell_arrays(CellArrays& cells, const SignalMap& map) {
  build_cell_quads(cells.quads, [&](const Cell& cell) { return signal_cell_colour(map.at(cell)); });
}

void build_sinr_cell_arrays(CellArrays& cells, const SinrMap& map) {
  build_cell_quads(cells.quads, [&](const Cell& cell) { return sinr_cell_colour(map.at(cell)); });
}

void build_channel_cell_arrays(CellArrays& cells, const ChannelMap& map) {
  build_cell_quads(cells.quads, [&](const Cell& cell) { return channel_cell_colour(map.protocol, map.at(cell)); });
}

void build_heard_cell_arrays(CellArrays& cells, const HeardMap& map) {
  build_cell_quads(cells.quads, [&](const Cell& cell) { return heard_colour(map.at(cell)); });
}

float text_width(const std::string& text) {
  return static_cast<float>(glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(text.c_str()))) *
         kLegendText.scale;
}

// Right-aligned at right_x, its capitals centred on middle_y.
void draw_legend_text(const StrokeFont& font, const std::string& text, float right_x, float middle_y) {
  glPushMatrix();
  glTranslatef(right_x - text_width(text), middle_y - kCapitalUnits * kLegendText.scale / 2.0f, 0.0f);
  draw_stroke_text(font, text, kLegendText);
  glPopMatrix();
}

void build_bar_arrays(BarArrays& built, const LegendBar& bar) {
  built.bar = bar;
  built.quads.clear();
  const float left = static_cast<float>(bar.left);
  const float right = static_cast<float>(bar.left + bar.width);
  for (int row = 0; row < bar.height; ++row) {
    const float bottom = static_cast<float>(bar.bottom + row);
    built.quads.add({left, bottom, right, bottom, right, bottom + 1.0f, left, bottom + 1.0f},
                    colour_at_position((row + 0.5) / bar.height));
  }
}

void draw_colour_bar(BarArrays& built, const LegendBar& bar) {
  const LegendBar& was = built.bar;
  if (was.left != bar.left || was.bottom != bar.bottom || was.width != bar.width || was.height != bar.height) {
    build_bar_arrays(built, bar);
  }
  built.quads.draw();
}

// What sets the layers' legends apart: the bar's colours are the same viridis run, and a map of
// classes has a key of swatches in the bar's place.
struct LegendMarks {
  struct Tick {
    double position;  // 0 at the bar's bottom, 1 at its top
    std::string label;
  };
  std::vector<Tick> ticks;
  std::optional<Tick> target;  // a line across the bar, its label beside it
  std::string unit;
  std::string no_service;
  bool keyed = false;         // classes: the key in the bar's place
  std::vector<KeyEntry> key;  // top first; none on a map that shows no class
};

LegendMarks capacity_marks(const ColourScale& scale) {
  LegendMarks marks;
  for (const ScaleTick& tick : scale_ticks(scale)) marks.ticks.push_back({tick.position, tick.label});
  marks.unit = "Mbit/s";
  marks.no_service = "no service";
  return marks;
}

LegendMarks signal_marks() {
  LegendMarks marks;
  for (const SignalTick& tick : signal_scale_ticks()) marks.ticks.push_back({tick.position, tick.label});
  marks.target = LegendMarks::Tick{signal_scale_position(kDesignTargetDbm), std::to_string(static_cast<int>(kDesignTargetDbm))};
  marks.unit = "dBm";
  marks.no_service = "below " + std::to_string(static_cast<int>(kSignalScaleBottomDbm));
  return marks;
}

LegendMarks sinr_marks() {
  LegendMarks marks;
  for (const SignalTick& tick : sinr_scale_ticks()) marks.ticks.push_back({tick.position, tick.label});
  marks.target = LegendMarks::Tick{sinr_scale_position(kSinrTargetDb), std::to_string(static_cast<int>(kSinrTargetDb))};
  marks.unit = "dB";
  marks.no_service = "no service";
  return marks;
}

LegendMarks key_marks(std::vector<KeyEntry> key, std::string unit, std::string no_service) {
  LegendMarks marks;
  marks.keyed = true;
  marks.key = std::move(key);
  marks.unit = std::move(unit);
  marks.no_service = std::move(no_service);
  return marks;
}

float height_on(const LegendBar& bar, double position) {
  return static_cast<float>(bar.bottom) + static_cast<float>(position) * static_cast<float>(bar.height);
}

void draw_ticks(const StrokeFont& font, const LegendBar& bar, const LegendMarks& marks) {
  const float left = static_cast<float>(bar.left);
  glColor3f(0.0f, 0.0f, 0.0f);
  glBegin(GL_LINES);
  for (const LegendMarks::Tick& tick : marks.ticks) {
    glVertex2f(left - kTickLength, height_on(bar, tick.position));
    glVertex2f(left, height_on(bar, tick.position));
  }
  if (marks.target) {
    // Through the bar and past both of its edges, so it reads as the target and not a tick.
    const float at = std::floor(height_on(bar, marks.target->position)) + 0.5f;
    glVertex2f(left - kTickLength, at);
    glVertex2f(static_cast<float>(bar.left + bar.width) + kTickLength, at);
  }
  glEnd();
  for (const LegendMarks::Tick& tick : marks.ticks) {
    draw_legend_text(font, tick.label, left - kTickLength - kLabelGap, height_on(bar, tick.position));
  }
  if (marks.target) {
    draw_legend_text(font, marks.target->label, left - kTickLength - kLabelGap, height_on(bar, marks.target->position));
  }
}

// The swatches from the bar's top down, the labels on their left as the bar's are.
void draw_key(const StrokeFont& font, const LegendBar& bar, const std::vector<KeyEntry>& key) {
  const int entries = static_cast<int>(key.size());
  for (int i = 0; i < entries; ++i) {
    const LegendBar swatch = legend_key_swatch(bar, i, entries);
    const Colour& c = key[static_cast<size_t>(i)].colour;
    glColor3ub(c.r, c.g, c.b);
    const auto bottom = static_cast<float>(swatch.bottom);
    const auto top = static_cast<float>(swatch.bottom + swatch.height);
    glRectf(static_cast<float>(swatch.left), bottom, static_cast<float>(swatch.left + swatch.width), top);
    draw_legend_text(font, key[static_cast<size_t>(i)].label, static_cast<float>(swatch.left) - kLabelGap,
                     (top + bottom) / 2.0f);
  }
}

void draw_legend_frame(const StrokeFont& font, BarArrays& built, const LegendBar& bar, const LegendMarks& marks,
                       Protocol protocol) {
  const float right = static_cast<float>(bar.left + bar.width);
  const float top = static_cast<float>(bar.bottom + bar.height);
  if (!marks.keyed) {
    draw_colour_bar(built, bar);
    draw_ticks(font, bar, marks);
  } else {
    draw_key(font, bar, marks.key);
  }
  draw_legend_text(font, marks.unit, right, top + kTitleLineGap);
  draw_legend_text(font, std::string("802.11") + protocol_letter(protocol), right, top + 2.0f * kTitleLineGap);
  const float swatch_bottom = static_cast<float>(bar.bottom - kSwatchGap - kSwatchHeight);
  glColor3ub(kNoServiceColour.r, kNoServiceColour.g, kNoServiceColour.b);
  glRectf(static_cast<float>(bar.left), swatch_bottom, right, swatch_bottom + kSwatchHeight);
  draw_legend_text(font, marks.no_service, static_cast<float>(bar.left) - kLabelGap, swatch_bottom + kSwatchHeight / 2.0f);
}

}  // namespace

struct CoverageDrawing::Arrays {
  CoverageCache cache;
  CellArrays cells;
  SignalCache signal_cache;
  CellArrays signal_cells;
  ChannelMapCache channel_cache;
  CellArrays channel_cells;
  HeardMapCache heard_cache;
  CellArrays heard_cells;
  SinrMapCache sinr_cache;
  CellArrays sinr_cells;
  BarArrays bar;

  // The map of the network as it is now; the arrays follow it.
  const CellArrays& current_cells(const Network& network, const DisplaySwitches& switches) {
    const Protocol protocol = map_protocol(switches);
    switch (shown_map_layer(switches, network.environment().model_entry().has_signal_dbm)) {
      case kCapacityLayer: break;
      case kSignalLayer: return follow(signal_cache, signal_cells, network, protocol, build_signal_cell_arrays);
      case kChannelLayer: return follow(channel_cache, channel_cells, network, protocol, build_channel_cell_arrays);
      case kHeardLayer: return follow(heard_cache, heard_cells, network, protocol, build_heard_cell_arrays);
      case kSinrLayer: return follow(sinr_cache, sinr_cells, network, protocol, build_sinr_cell_arrays);
    }
    return follow(cache, cells, network, protocol, build_cell_arrays);
  }

  template <typename Cache, typename Build>
  static const CellArrays& follow(Cache& from, CellArrays& arrays, const Network& network, Protocol protocol,
                                  Build build) {
    const auto& map = from.map_for(network, protocol);
    if (arrays.revision != from.revision()) {
      build(arrays, map);
      arrays.revision = from.revision();
    }
    return arrays;
  }
};

CoverageDrawing::CoverageDrawing() : arrays_(std::make_unique<Arrays>()) {}
CoverageDrawing::~CoverageDrawing() = default;
CoverageDrawing::CoverageDrawing(CoverageDrawing&&) noexcept = default;
CoverageDrawing& CoverageDrawing::operator=(CoverageDrawing&&) noexcept = default;

LegendBar legend_key_swatch(const LegendBar& bar, int index, int entries) {
  const int step = std::min(kLegendKeyMostStep, bar.height / std::max(entries, 1));
  const int gap = std::max(2, step / 5);
  const int top = bar.bottom + bar.height - index * step;
  return {bar.left, top - step + gap, bar.width, step - gap};
}

LegendBar coverage_legend_bar(int viewport_width, int viewport_height) {
  return {viewport_width - kBarRightMargin - kBarWidth, kBarBottom, kBarWidth,
          viewport_height - kBarTopMargin - kBarBottom};
}

void CoverageDrawing::draw_cells(const Network& network, const DisplaySwitches& switches,
                                 std::optional<int32_t> only_floor) {
  if (!switches.show_map) return;
  const CellArrays& cells = arrays_->current_cells(network, switches);
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glPushMatrix();
  const float grid_height = switches.solid_floors ? kCell * kGridLift : 0.0f;
  glTranslatef(0.0f, grid_height - kCellsBelowGrid, 0.0f);
  // The floors drawn that the Map tab's floors hold, in one run.
  const FloorRange floors = map_floors(switches);
  const int32_t first = std::max(only_floor.value_or(0), floors.first);
  const int32_t last = std::min(only_floor.value_or(kDrawnFloors - 1), floors.last);
  if (first >= 0 && last < kMapFloors && first <= last) {
    cells.quads.draw_quads(first * kCellsPerFloor, (last - first + 1) * kCellsPerFloor);
  }
  glPopMatrix();
  glPopAttrib();
  // The walls as the map's image draws them, on the floors' cells.
  if (floors == FloorRange{}) {
    draw_wall_lines(network.walls(), only_floor);
    return;
  }
  std::vector<Wall> shown;
  for (const Wall& wall : network.walls()) {
    if (floors.contains(wall.floor)) shown.push_back(wall);
  }
  draw_wall_lines(shown, only_floor);
}

void CoverageDrawing::draw_legend(const Network& network, const DisplaySwitches& switches, const StrokeFont& font,
                                  std::optional<float> rate) {
  if (!switches.show_map) return;
  std::vector<std::string> floors;
  LegendMarks marks;
  const Protocol protocol = map_protocol(switches);
  const FloorRange shown = map_floors(switches);
  switch (shown_map_layer(switches, network.environment().model_entry().has_signal_dbm)) {
    case kCapacityLayer: {
      const ColourScale scale = arrays_->current_cells(network, switches).scale;
      const CoverageMap& map = arrays_->cache.map_for(network, protocol);
      for (int32_t floor = shown.first; floor <= shown.last; ++floor) floors.push_back(floor_summary_line(map, floor, rate));
      marks = capacity_marks(scale);
      break;
    }
    case kSignalLayer: {
      const SignalMap& map = arrays_->signal_cache.map_for(network, protocol);
      for (int32_t floor = shown.first; floor <= shown.last; ++floor) {
        floors.push_back(floor_signal_share_text(map, floor) + ", " + floor_signal_median_text(map, floor));
      }
      marks = signal_marks();
      break;
    }
    case kChannelLayer: {
      const ChannelMap& map = arrays_->channel_cache.map_for(network, protocol);
      for (int32_t floor = shown.first; floor <= shown.last; ++floor) {
        floors.push_back(floor_channel_served_text(map, floor) + ", " + floor_channels_text(map, floor));
      }
      marks = key_marks(channel_key(protocol, channels_shown(map, shown.first, shown.last)), "channel", "no service");
      break;
    }
    case kHeardLayer: {
      const HeardMap& map = arrays_->heard_cache.map_for(network, protocol);
      for (int32_t floor = shown.first; floor <= shown.last; ++floor) {
        floors.push_back(floor_heard_two_text(map, floor) + ", " + floor_heard_one_text(map, floor));
      }
      marks = key_marks(heard_key(), "APs", "none at " + std::to_string(static_cast<int>(kHeardDbm)));
      break;
    }
    case kSinrLayer: {
      const SinrMap& map = arrays_->sinr_cache.map_for(network, protocol);
      for (int32_t floor = shown.first; floor <= shown.last; ++floor) {
        floors.push_back(floor_sinr_share_text(map, floor) + ", " + floor_sinr_median_text(map, floor));
      }
      marks = sinr_marks();
      break;
    }
  }
  int viewport_height = 0;
  {
    const WindowPixels frame(GL_LINE_BIT);
    viewport_height = frame.height();
    draw_legend_frame(font, arrays_->bar, coverage_legend_bar(frame.width(), frame.height()), marks, map_protocol(switches));
  }
  const FloorListPlace place = floor_list_place(viewport_height, static_cast<int>(floors.size()));
  draw_text_band(floors, place.left, place.bottom);
}

FloorListPlace floor_list_place(int viewport_height, int floors) {
  return {static_cast<int>(kLeftStripWidth) + 10, viewport_height - kFloorListTopMargin - kTextBandLineStep * (floors - 1)};
}
