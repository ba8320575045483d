// The coverage map in the window's frame, read back with glReadPixels at 1024 x 768: off, a frame is
// the frame without the map's calls, even after it was on; on, each floor point seen inside a cell
// has the cell's scale colour under grid lines that stay on top, in both floor modes, following
// the network and the protocol, and the legend shows the colour bar and the no-service grey.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/association.h"
#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/radio_model_editing.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"
#include "maps/colour_scale.h"
#include "panel/control_ids.h"
#include "panel/dispatch.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/files/scratch_dir.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/scene_probe.h"
#include "view/coverage_drawing.h"
#include "view/gl_state.h"
#include "view/main_loop.h"
#include "view/scene_drawing.h"
#include "view/view_state.h"

namespace {

constexpr int kWidth = kWindowWidth;
constexpr int kHeight = kWindowHeight;
constexpr int kColourTolerance = 2;
constexpr double kOnFloor = 0.1;        // world units from a floor's plane
constexpr double kInsideCell = 1.0;     // world units from a cell's edges
constexpr double kNearGridLine = 0.25;  // world units from a grid line
constexpr int kSampleStep = 3;          // pixels

struct Rgb {
  int r;
  int g;
  int b;
};

bool close_to(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= kColourTolerance && std::abs(a.g - b.g) <= kColourTolerance &&
         std::abs(a.b - b.b) <= kColourTolerance;
}

Rgb rgb_of(const Colour& c) { return {c.r, c.g, c.b}; }

// A frame as the back buffer holds it, with the camera it was drawn through.
struct Frame {
  std::vector<uint8_t> rgb;
  std::vector<float> depth;
  std::array<double, 16> modelview{};
  std::array<double, 16> projection{};

  Rgb at(int x, int y) const {
    const size_t i = 3 * (static_cast<size_t>(y) * kWidth + static_cast<size_t>(x));
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // The world point the pixel shows, through its depth; nothing where only the background is.
  bool world_point(int x, int y, std::array<double, 3>& p) const {
    const float d = depth[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)];
    if (d >= 1.0f) return false;
    const GLint viewport[4] = {0, 0, kWidth, kHeight};
    gluUnProject(x + 0.5, y + 0.5, d, modelview.data(), projection.data(), viewport, &p[0], &p[1], &p[2]);
    return true;
  }
};

// A world point on one of the drawn floors, inside the grid; the floor or -1.
int floor_of(const std::array<double, 3>& p) {
  const long floor = std::lround(p[1] / 25.0);
  if (floor < 0 || floor > 4 || std::fabs(p[1] - 25.0 * floor) > kOnFloor) return -1;
  if (p[0] <= 0.0 || p[0] >= 80.0 || p[2] <= -100.0 || p[2] >= -20.0) return -1;
  return static_cast<int>(floor);
}

double distance_to_grid_line(double units) {
  const double in_cell = std::fmod(units, 5.0);
  return std::min(std::fabs(in_cell), 5.0 - std::fabs(in_cell));
}


class CoverageViewTest : public ScratchDirTest {
 protected:
  void SetUp() override {
    ScratchDirTest::SetUp();
    glViewport(0, 0, kWidth, kHeight);
    on_reshape(kWidth, kHeight);
    init_gl_state();
    console_lines_of([&] {
      add_access_point(world_.network, make_ap(4, 4, 0, 40.0f));
      add_access_point(world_.network, make_ap(12, 10, 2, 90.0f));
      add_access_point(world_.network, make_ap(8, 14, 4, 25.0f, 'a'));
      add_card(world_.network, make_card(5, 5, 0));
      add_card(world_.network, make_card(11, 11, 1));
      add_card(world_.network, make_card(9, 13, 3, 'a'));
    });
  }
  Protocol map_protocol() const { return *protocol_from_list_value(view_.switches.map_protocol); }

  // The animation counters back at their start, so two frames can be compared pixel for pixel.
  void restart_animations() {
    view_.animation.ap_pulse = 1.0f;
    view_.animation.card_pulse = 1.0f;
    view_.animation.ring_phase = 0;
  }

  static Frame read_frame() {
    Frame frame;
    frame.rgb.resize(3 * kWidth * kHeight);
    frame.depth.resize(kWidth * kHeight);
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, frame.rgb.data());
    glReadPixels(0, 0, kWidth, kHeight, GL_DEPTH_COMPONENT, GL_FLOAT, frame.depth.data());
    glGetDoublev(GL_MODELVIEW_MATRIX, frame.modelview.data());
    glGetDoublev(GL_PROJECTION_MATRIX, frame.projection.data());
    return frame;
  }

  Frame window_frame() {
    restart_animations();
    draw_view_frame(world_.window);
    return read_frame();
  }

  // The frame as it was before the map existed: draw_view_frame's scene without the map's calls.
  Frame frame_without_the_map() {
    restart_animations();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(view_.camera.view_translate_xy[0], view_.camera.view_translate_xy[1], -view_.camera.view_translate_z);
    glMultMatrixf(view_.camera.view_rotation.data());
    draw_floors(view_.switches);
    draw_floor_labels(world_.models.font);
    for (const AccessPoint& ap : world_.network.access_points()) draw_access_point(world_.parts(), ap, ap.ssid == view_.selected_ap);
    for (const WifiCard& card : world_.network.cards()) draw_card(world_.parts(), card, card.connected_ap == view_.selected_ap);
    return read_frame();
  }

  // Pixels the legend covers: the bar, its labels to the left, the titles above, the swatch below.
  static bool in_legend(int x, int y) {
    const LegendBar bar = coverage_legend_bar(kWidth, kHeight);
    if (x >= bar.left - 90 && y >= bar.bottom - 40 && y <= bar.bottom + bar.height + 60) return true;
    // The floor list at the top left.
    const FloorListPlace list = floor_list_place(kHeight, kMapFloors);
    return x >= list.left - 8 && y >= list.bottom - 8;
  }

  // Models stand at their records' cells; points close to one are not floor.
  bool near_a_record(const std::array<double, 3>& p) const {
    const auto near = [&](const std::array<float, 3>& at) {
      return std::hypot(p[0] - at[0], p[2] - at[2]) < 2.0 && std::fabs(p[1] - at[1]) < 1.0;
    };
    for (const AccessPoint& ap : world_.network.access_points()) {
      if (near(access_point_world_position(ap))) return true;
    }
    for (const WifiCard& card : world_.network.cards()) {
      if (near(card_world_position(card))) return true;
    }
    return false;
  }

  struct CellCheck {
    int checked = 0;
    int grey = 0;
    int wrong = 0;
    std::string first_wrong;
  };

  // Every sampled pixel that shows a floor point well inside a cell has that cell's colour: the
  // capacity layer's, or the signal layer's when `signal`.
  CellCheck check_cells(const Frame& frame, MapLayer layer = kCapacityLayer) const {
    const CoverageMap map = compute_coverage_map(world_.network, map_protocol());
    const ColourScale scale = colour_scale_for(map);
    const SignalMap signal_map = compute_signal_map(world_.network, map_protocol());
    const ChannelMap channel_map = compute_channel_map(world_.network, map_protocol());
    const HeardMap heard_map = compute_heard_map(world_.network, map_protocol());
    const SinrMap sinr_map = compute_sinr_map(world_.network, map_protocol());
    const auto expected_at = [&](const Cell& cell) {
      switch (layer) {
        case kCapacityLayer: break;
        case kSignalLayer: return signal_cell_colour(signal_map.at(cell));
        case kChannelLayer: return channel_cell_colour(map_protocol(), channel_map.at(cell));
        case kHeardLayer: return heard_colour(heard_map.at(cell));
        case kSinrLayer: return sinr_cell_colour(sinr_map.at(cell));
      }
      return cell_colour(scale, map.at(cell));
    };
    CellCheck check;
    for (int y = 0; y < kHeight; y += kSampleStep) {
      for (int x = 0; x < kWidth; x += kSampleStep) {
        std::array<double, 3> p{};
        if (in_legend(x, y) || !frame.world_point(x, y, p)) continue;
        const int floor = floor_of(p);
        if (floor < 0 || near_a_record(p)) continue;
        if (distance_to_grid_line(p[0]) < kInsideCell || distance_to_grid_line(p[2]) < kInsideCell) continue;
        const int cell_x = static_cast<int>(p[0] / 5.0) + 1;
        const int cell_y = static_cast<int>((-20.0 - p[2]) / 5.0) + 1;
        const Colour expected = expected_at({cell_x, cell_y, floor});
        ++check.checked;
        if (expected == kNoServiceColour) ++check.grey;
        if (!close_to(frame.at(x, y), rgb_of(expected))) {
          if (check.wrong++ == 0) {
            const Rgb got = frame.at(x, y);
            check.first_wrong = "cell (" + std::to_string(cell_x) + "," + std::to_string(cell_y) + "," +
                                std::to_string(floor) + ") at pixel " + std::to_string(x) + "," + std::to_string(y) +
                                " is " + std::to_string(got.r) + "," + std::to_string(got.g) + "," +
                                std::to_string(got.b) + ", not " + std::to_string(expected.r) + "," +
                                std::to_string(expected.g) + "," + std::to_string(expected.b);
          }
        }
      }
    }
    return check;
  }

  // Returns the check for a test that wants to know what kinds of cell it saw.
  CellCheck expect_cells_show_the_map(const Frame& frame, MapLayer layer = kCapacityLayer) const {
    const CellCheck check = check_cells(frame, layer);
    EXPECT_GT(check.checked, 2000) << "too few floor pixels seen to judge";
    EXPECT_EQ(check.wrong, 0) << check.first_wrong;
    return check;
  }

  ardenet_test::GlTestContext context_{kWidth, kHeight};
  // The panel's fields and dispatch on the session's network, which the world shows, as the
  // window's buttons run it.
  Session session_;
  scene_probe::SceneWorld world_{session_.network};
  ViewState& view_ = world_.view;
  PanelFields fields_;
  IntSpinner spinner_{&view_.selected_ap};
  ControlDispatch dispatch_{session_, fields_, view_, spinner_};
};

TEST_F(CoverageViewTest, SwitchedOffEveryFrameIsTheFrameWithoutTheMapEvenAfterItWasOn) {
  view_.switches.show_text = true;
  for (const bool solid : {false, true}) {
    SCOPED_TRACE(solid ? "solid floors" : "grid floors");
    view_.switches.solid_floors = solid;
    const Frame reference = frame_without_the_map();
    EXPECT_EQ(window_frame().rgb, reference.rgb) << "never switched on";
    view_.switches.show_map = true;
    const Frame on = window_frame();
    EXPECT_NE(on.rgb, reference.rgb) << "the map is drawn while on";
    view_.switches.show_map = false;
    EXPECT_EQ(window_frame().rgb, reference.rgb) << "switched off again: nothing of its state stays";
  }
}

TEST_F(CoverageViewTest, StatusFrameShowsTheMessageAloneWithTheMapOn) {
  world_.window.clock = [] { return 500; };
  view_.status.post("Created files map_1.png and map_1.csv", 500);
  const Frame off = window_frame();
  view_.switches.show_map = true;
  EXPECT_EQ(window_frame().rgb, off.rgb) << "no cells and no legend in a status frame";
  EXPECT_TRUE(view_.status.status_visible);
}

TEST_F(CoverageViewTest, EveryCellSeenShowsItsScaleColourInBothFloorModes) {
  view_.switches.show_map = true;
  for (const bool solid : {false, true}) {
    SCOPED_TRACE(solid ? "solid floors" : "grid floors");
    view_.switches.solid_floors = solid;
    const CellCheck check = expect_cells_show_the_map(window_frame());
    EXPECT_GT(check.grey, 100) << "cells without service";
    EXPECT_GT(check.checked - check.grey, 100) << "cells with service";
  }
}

// Grid line pixels of the frame without the map look the same with it, wherever the map's frame
// shows the same floor there (in grid mode an upper floor's cells may now hide a lower grid).
TEST_F(CoverageViewTest, GridLinesStayOnTopOfTheCells) {
  for (const bool solid : {false, true}) {
    SCOPED_TRACE(solid ? "solid floors" : "grid floors");
    view_.switches.solid_floors = solid;
    view_.switches.show_map = false;
    const Frame without = window_frame();
    view_.switches.show_map = true;
    const Frame with = window_frame();
    int lines = 0;
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        std::array<double, 3> p{};
        std::array<double, 3> q{};
        if (in_legend(x, y) || !without.world_point(x, y, p) || !with.world_point(x, y, q)) continue;
        const double grid_height = solid ? 0.05 : 0.0;
        const long floor = std::lround(p[1] / 25.0);
        if (std::fabs(p[1] - 25.0 * floor - grid_height) > 0.02 || floor_of(p) < 0 || near_a_record(p)) continue;
        const Rgb line = without.at(x, y);
        if (solid && line.b < line.r + 60) continue;  // the white slab, not its blue grid
        if (distance_to_grid_line(p[0]) > kNearGridLine && distance_to_grid_line(p[2]) > kNearGridLine) continue;
        if (std::fabs(q[1] - p[1]) > 1.0) continue;  // another floor's cells in front
        ++lines;
        if (!close_to(with.at(x, y), without.at(x, y))) ++covered;
      }
    }
    EXPECT_GT(lines, 5000);
    EXPECT_EQ(covered, 0) << "of " << lines << " grid line pixels";
  }
}

TEST_F(CoverageViewTest, MapFollowsTheNetworkAndTheProtocolChoice) {
  view_.switches.show_map = true;
  const struct {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"add access point", [&] {
         fields_.ap_x = 14, fields_.ap_y = 3, fields_.ap_floor = 1, fields_.ap_power = 70, fields_.ap_protocol = 3;
         dispatch_.on_control(ID_ADD_AP);
       }},
      {"add card", [&] {
         fields_.card_x = 14, fields_.card_y = 4, fields_.card_floor = 1, fields_.card_protocol = 3;
         dispatch_.on_control(ID_ADD_CARD);
       }},
      {"protocol a", [&] { view_.switches.map_protocol = 1; }},
      {"export, clear and import", [&] {
         dispatch_.on_control(ID_EXPORT);
         dispatch_.on_control(ID_CLEAR);
         view_.switches.map_protocol = 3;
         fields_.file_name = "Top_1.txt";
         dispatch_.on_control(ID_IMPORT);
       }},
      {"demo", [&] { dispatch_.on_control(ID_DEMO_NODES); }},
      {"recalculate", [&] { dispatch_.on_control(ID_RECALCULATE); }},
  };
  session_.random.seed(11);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    console_lines_of(step.change);
    expect_cells_show_the_map(window_frame());
  }
  console_lines_of([&] { dispatch_.on_control(ID_CLEAR); });
  const CellCheck empty = expect_cells_show_the_map(window_frame());
  EXPECT_EQ(empty.grey, empty.checked) << "no access point: every cell grey";
}

// Each floor's figures stand at the top left while the map is shown, the legend's rate taken from
// the window (the Planning tab's target rate in the program).
TEST_F(CoverageViewTest, TheFloorListStandsAtTheTopLeftWithTheMapAndGoesWithIt) {
  const FloorListPlace place = floor_list_place(kHeight, kMapFloors);
  world_.window.legend_rate = [] { return 0.5f; };
  const auto dark = [](const Rgb& c) { return c.r + c.g + c.b < 120; };
  EXPECT_FALSE(dark(window_frame().at(place.left - 3, place.bottom - 3)));
  view_.switches.show_map = true;
  const Frame with = window_frame();
  EXPECT_TRUE(dark(with.at(place.left - 3, place.bottom - 3))) << "the band's corner";
  int text = 0;
  for (int y = place.bottom; y < place.bottom + 6 * 16; ++y) {
    for (int x = place.left; x < place.left + 400; ++x) {
      const Rgb c = with.at(x, y);
      if (c.r > 200 && c.g > 200 && c.b > 200) ++text;
    }
  }
  EXPECT_GT(text, 500) << "six lines of white text";
}

// The Map tab's "Floors" 1 to 2: those floors show the map as the whole map does, the others as
// without the map, and the floor list has their two lines alone.
TEST_F(CoverageViewTest, TheMapsFloorsAloneShowTheirCellsAndTheirLines) {
  view_.switches.show_map = true;
  const Frame full = window_frame();
  view_.switches.map_first_floor = 1;
  view_.switches.map_last_floor = 2;
  const Frame some = window_frame();
  const Frame none = frame_without_the_map();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; y += kSampleStep) {
    for (int x = 0; x < kWidth; x += kSampleStep) {
      std::array<double, 3> p{}, q{};
      if (in_legend(x, y) || !some.world_point(x, y, p)) continue;
      const int floor = floor_of(p);
      if (floor < 0 || near_a_record(p)) continue;
      const bool shown = floor == 1 || floor == 2;
      const Frame& like = shown ? full : none;
      if (!like.world_point(x, y, q) || floor_of(q) != floor) continue;  // another floor hides it there
      ASSERT_TRUE(close_to(some.at(x, y), like.at(x, y))) << "floor " << floor << " at " << x << "," << y;
      ++(shown ? inside : outside);
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_GT(outside, 500);
  const auto dark = [](const Rgb& c) { return c.r + c.g + c.b < 120; };
  const FloorListPlace two = floor_list_place(kHeight, 2);
  const FloorListPlace six = floor_list_place(kHeight, kMapFloors);
  EXPECT_TRUE(dark(some.at(two.left - 3, two.bottom - 3))) << "a band of two lines";
  EXPECT_FALSE(dark(some.at(six.left - 3, six.bottom - 3))) << "not of six";
}

TEST_F(CoverageViewTest, LegendShowsTheColourBarAndTheNoServiceGreyAtTheRightEdge) {
  view_.switches.show_map = true;
  const Frame frame = window_frame();
  const LegendBar bar = coverage_legend_bar(kWidth, kHeight);
  EXPECT_GT(bar.left, kWidth - 60) << "at the right edge";
  EXPECT_GT(bar.bottom, 150) << "above the camera strip";
  const int middle = bar.left + bar.width / 2;
  for (int row = 0; row < bar.height; row += 7) {
    const Rgb expected = rgb_of(colour_at_position((row + 0.5) / bar.height));
    ASSERT_TRUE(close_to(frame.at(middle, bar.bottom + row), expected)) << "bar row " << row;
  }
  EXPECT_TRUE(close_to(frame.at(middle, bar.bottom - 20), rgb_of(kNoServiceColour))) << "the no-service swatch";
  // Every tick's label: dark strokes just left of the bar at its height.
  const ColourScale scale = colour_scale_for(compute_coverage_map(world_.network, Protocol::kG));
  for (const ScaleTick& tick : scale_ticks(scale)) {
    const int y = bar.bottom + static_cast<int>(tick.position * bar.height);
    int dark = 0;
    for (int dy = -6; dy <= 6; ++dy) {
      for (int x = bar.left - 60; x < bar.left - 8; ++x) {
        const Rgb c = frame.at(x, y + dy);
        if (c.r < 40 && c.g < 40 && c.b < 40) ++dark;
      }
    }
    EXPECT_GT(dark, 5) << "label " << tick.label;
  }
}

// The Layer list through the dispatch: under the basic model the signal layer is
// refused and the frame stays the capacity map's; under the indoor model each cell seen has its
// signal's colour and the legend's bar carries the -67 dBm line across it.
TEST_F(CoverageViewTest, SignalLayerIsRefusedUnderTheBasicModelAndShowsTheSignalMapUnderTheIndoor) {
  view_.switches.show_map = true;
  const Frame capacity = window_frame();
  view_.switches.map_layer = kSignalLayer;  // as the list writes it before passing its id
  dispatch_.on_control(ID_MAP_LAYER);
  EXPECT_EQ(view_.switches.map_layer, kCapacityLayer);
  EXPECT_EQ(view_.status.status_message, "The signal map needs the indoor radio model");
  EXPECT_TRUE(view_.status.alarm);
  view_.status.status_visible = false;
  EXPECT_EQ(window_frame().rgb, capacity.rgb);

  console_lines_of([&] { switch_radio_model(world_.network, RadioModel::kIndoor); });
  view_.switches.map_layer = kSignalLayer;
  dispatch_.on_control(ID_MAP_LAYER);
  EXPECT_EQ(view_.switches.map_layer, kSignalLayer);
  EXPECT_FALSE(view_.status.status_visible);
  const Frame frame = window_frame();
  const CellCheck check = expect_cells_show_the_map(frame, kSignalLayer);
  EXPECT_GT(check.checked - check.grey, 1000) << "cells heard";

  const LegendBar bar = coverage_legend_bar(kWidth, kHeight);
  const int middle = bar.left + bar.width / 2;
  const int target = bar.bottom + static_cast<int>(std::floor((-67.0 + 100.0) / 70.0 * bar.height));
  const auto dark = [](const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 60; };
  EXPECT_TRUE(dark(frame.at(middle, target))) << "the target across the bar";
  EXPECT_TRUE(dark(frame.at(bar.left + bar.width + 2, target))) << "past its right edge";
  const int off = target + 4;
  EXPECT_TRUE(close_to(frame.at(middle, off), rgb_of(colour_at_position((off - bar.bottom + 0.5) / bar.height))));
  EXPECT_FALSE(dark(frame.at(bar.left + bar.width + 2, off)));
  // Its label left of the bar, between the -70 and -60 labels.
  int label = 0;
  for (int y = target - 5; y <= target + 5; ++y) {
    for (int x = bar.left - 60; x < bar.left - 8; ++x) label += dark(frame.at(x, y)) ? 1 : 0;
  }
  EXPECT_GT(label, 5) << "the -67 label";

  view_.switches.map_layer = kCapacityLayer;
  expect_cells_show_the_map(window_frame());
}

// The SINR layer through the dispatch: refused under the basic model with its reason, the frame
// the capacity map's; under the indoor model each cell seen has its SINR's colour, and the bar
// runs from -10 to 40 dB with the 25 dB line across it.
TEST_F(CoverageViewTest, SinrLayerIsRefusedUnderTheBasicModelAndShowsTheSinrMapUnderTheIndoor) {
  view_.switches.show_map = true;
  const Frame capacity = window_frame();
  view_.switches.map_layer = kSinrLayer;
  dispatch_.on_control(ID_MAP_LAYER);
  EXPECT_EQ(view_.switches.map_layer, kCapacityLayer);
  EXPECT_EQ(view_.status.status_message, "The SINR map needs the indoor radio model");
  view_.status.status_visible = false;
  EXPECT_EQ(window_frame().rgb, capacity.rgb);

  console_lines_of([&] { switch_radio_model(world_.network, RadioModel::kIndoor); });
  view_.switches.map_layer = kSinrLayer;
  dispatch_.on_control(ID_MAP_LAYER);
  EXPECT_EQ(view_.switches.map_layer, kSinrLayer);
  const Frame frame = window_frame();
  const CellCheck check = expect_cells_show_the_map(frame, kSinrLayer);
  EXPECT_GT(check.checked - check.grey, 1000) << "cells served";

  const LegendBar bar = coverage_legend_bar(kWidth, kHeight);
  const int middle = bar.left + bar.width / 2;
  const int target = bar.bottom + static_cast<int>(std::floor((25.0 + 10.0) / 50.0 * bar.height));
  const auto dark = [](const Rgb& c) { return c.r < 60 && c.g < 60 && c.b < 60; };
  EXPECT_TRUE(dark(frame.at(middle, target))) << "the target across the bar";
  const int off = target - 4;
  EXPECT_TRUE(close_to(frame.at(middle, off), rgb_of(colour_at_position((off - bar.bottom + 0.5) / bar.height))));
  EXPECT_TRUE(close_to(frame.at(middle, bar.bottom), rgb_of(colour_at_position(0.0)))) << "-10 dB at the bottom";
}

// The channel and heard layers through the dispatch: refused under the basic model with their own
// reasons, the frame staying the capacity map's; under the indoor model each cell seen has its
// class's colour and the legend's key in the bar's place shows the classes, top first.
TEST_F(CoverageViewTest, ChannelAndHeardLayersShowTheirClassesUnderTheIndoorModelOnly) {
  view_.switches.show_map = true;
  const Frame capacity = window_frame();
  const LegendBar bar = coverage_legend_bar(kWidth, kHeight);
  const auto swatch_centre = [&](const Frame& frame, int index, int entries) {
    const LegendBar swatch = legend_key_swatch(bar, index, entries);
    return frame.at(swatch.left + swatch.width / 2, swatch.bottom + swatch.height / 2);
  };
  for (const MapLayer layer : {kChannelLayer, kHeardLayer}) {
    SCOPED_TRACE(std::string(map_layer_entry(layer).name));
    console_lines_of([&] { switch_radio_model(world_.network, RadioModel::kBasic); });
    view_.switches.map_layer = layer;
    dispatch_.on_control(ID_MAP_LAYER);
    EXPECT_EQ(view_.switches.map_layer, kCapacityLayer);
    EXPECT_EQ(view_.status.status_message, map_layer_entry(layer).needs_indoor_model);
    view_.status.status_visible = false;
    EXPECT_EQ(window_frame().rgb, capacity.rgb);

    console_lines_of([&] { switch_radio_model(world_.network, RadioModel::kIndoor); });
    view_.switches.map_layer = layer;
    dispatch_.on_control(ID_MAP_LAYER);
    EXPECT_EQ(view_.switches.map_layer, layer);
    const Frame frame = window_frame();
    const CellCheck check = expect_cells_show_the_map(frame, layer);
    EXPECT_GT(check.checked - check.grey, 500) << "cells of a class";
    std::vector<KeyEntry> key = heard_key();
    if (layer == kChannelLayer) {
      const std::vector<int32_t> shown = channels_shown(compute_channel_map(world_.network, map_protocol()), 0, 5);
      EXPECT_EQ(shown.size(), 2u) << "the two g access points took channels of their own";
      key = channel_key(map_protocol(), shown);
    }
    const int entries = static_cast<int>(key.size());
    for (int i = 0; i < entries; ++i) {
      EXPECT_TRUE(close_to(swatch_centre(frame, i, entries), rgb_of(key[static_cast<size_t>(i)].colour))) << i;
    }
  }
  view_.switches.map_layer = kCapacityLayer;
  console_lines_of([&] { switch_radio_model(world_.network, RadioModel::kBasic); });
  EXPECT_EQ(window_frame().rgb, capacity.rgb) << "back to the capacity layer, nothing of the others stays";
}

}  // namespace
