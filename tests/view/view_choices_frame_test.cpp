// The View tab's choices in the window's frame, read back pixel by pixel at 1024 x 768: one floor
// shows only its devices (floor 5 too), the plan view draws a device on its cell, screen labels
// keep their height at every zoom and never overlap, rings of the selected access point only, and
// the status banner leaving the scene below it as it was.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/network.h"
#include "tests/core/network_builders.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/window_frame.h"
#include "view/main_loop.h"
#include "view/screen_labels.h"
#include "view/shown_view.h"
#include "view/status_banner.h"
#include "view/view_state.h"

namespace {

using Frame = WindowFrame;

struct Box {
  int x0 = kWindowWidth, y0 = kWindowHeight, x1 = -1, y1 = -1;  // inclusive
  bool empty() const { return x1 < 0; }
  int height() const { return y1 - y0 + 1; }
  double centre_x() const { return (x0 + x1) / 2.0; }
  double centre_y() const { return (y0 + y1) / 2.0; }
};

Box differing_box(const Frame& a, const Frame& b) {
  Box box;
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) {
      if (a.same_pixel(b, x, y)) continue;
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  }
  return box;
}

// The rings' green: the green of 10 saturates, red and blue stay low.
bool ring_green(const uint8_t* p) { return p[1] > 200 && p[0] < 100 && p[2] < 100; }

// Cards with no access point, so no card is highlighted while no access point is selected.
WifiCard card_at(int32_t x, int32_t y, int32_t floor) { return make_card(x, y, floor); }

class ViewChoicesFrameTest : public WindowFrameTest {};

// Devices on every floor, 5 included, and two of them on the floor looked at.
Network devices_on_every_floor() {
  std::vector<AccessPoint> aps;
  std::vector<WifiCard> cards;
  for (int32_t floor = 0; floor <= 5; ++floor) {
    aps.push_back(make_ap(2 + 2 * floor, 3 + floor, floor, 10.0f + floor));
    cards.push_back(card_at(12 - floor, 10 + floor, floor));
    cards.push_back(card_at(4 + floor, 14 - floor, floor));
  }
  return network_of(aps, cards);
}

Network only_floor(const Network& network, int32_t floor) {
  std::vector<AccessPoint> aps;
  std::vector<WifiCard> cards;
  for (const AccessPoint& ap : network.access_points()) {
    if (ap.cell.floor == floor) aps.push_back(ap);
  }
  for (const WifiCard& card : network.cards()) {
    if (card.cell.floor == floor) cards.push_back(card);
  }
  return network_of(aps, cards);
}

// The frame of one floor is the frame of a network holding only that floor's devices, and they
// are in it: nothing of another floor is drawn, whatever view looks at it.
TEST_F(ViewChoicesFrameTest, OneFloorShowsOnlyItsDevices) {
  const Network network = devices_on_every_floor();
  for (const bool from_above : {false, true}) {
    for (const int32_t floor : {0, 2, 5}) {
      SCOPED_TRACE(testing::Message() << "from above " << from_above << ", floor " << floor);
      view_.choices = {.floor = floor, .from_above = from_above};
      const Frame shown = frame(network);
      EXPECT_EQ(differing_pixels(shown, frame(only_floor(network, floor))), 0);
      EXPECT_GT(differing_pixels(shown, frame(Network{})), 100) << "its own devices are drawn";
    }
  }
  // From above with all floors chosen, floor 0 alone.
  view_.choices = {.from_above = true};
  EXPECT_EQ(differing_pixels(frame(network), frame(only_floor(network, 0))), 0);
}

// A device on cell (x, y) is drawn inside the plan view's cell (x, y): the square the camera
// shows that cell as, with row 16 at the top and cell (1,1) at the lower left.
TEST_F(ViewChoicesFrameTest, FromAboveADeviceIsDrawnOnItsCell) {
  view_.choices = {.from_above = true, .rings = RingsShown::kNone};
  // The same device far off the grid, drawn after the one looked at and out of sight, leaves the
  // frame the texture state the model leaves, as the frame without it then has it too.
  const auto devices = [](bool access_point, std::vector<std::array<int32_t, 3>> cells) {
    std::vector<AccessPoint> aps;
    std::vector<WifiCard> cards;
    for (const auto& [x, y, floor] : cells) {
      if (access_point) aps.push_back(make_ap(x, y, floor, 10.0f));
      if (!access_point) cards.push_back(card_at(x, y, floor));
    }
    return network_of(aps, cards);
  };
  for (const int32_t floor : {0, 3}) {
    if (floor != 0) view_.choices.floor = floor;
    for (const auto& [x, y] : {std::pair{1, 1}, std::pair{16, 1}, std::pair{1, 16}, std::pair{9, 4}, std::pair{12, 13}}) {
      for (const bool access_point : {true, false}) {
        SCOPED_TRACE(testing::Message() << "floor " << floor << ", cell (" << x << "," << y << ")"
                                        << (access_point ? ", access point" : ", card"));
        const Frame without = frame(devices(access_point, {{300, 300, floor}}));
        const Box drawn = differing_box(frame(devices(access_point, {{x, y, floor}, {300, 300, floor}})), without);
        ASSERT_FALSE(drawn.empty());
        const WorldPoint near_left = cell_corner({x, y, floor});
        const auto a = gl_pixel(near_left);
        const auto b = gl_pixel({near_left[0] + kCellUnits, near_left[1], near_left[2] - kCellUnits});
        EXPECT_GT(drawn.centre_x(), a[0]);
        EXPECT_LT(drawn.centre_x(), b[0]);
        EXPECT_GT(drawn.centre_y(), a[1]) << "the far edge of the cell is higher up the window";
        EXPECT_LT(drawn.centre_y(), b[1]);
      }
    }
  }
  const auto lower_left = gl_pixel(cell_centre({1, 1, 3}));
  const auto upper_right = gl_pixel(cell_centre({16, 16, 3}));
  EXPECT_LT(lower_left[0], upper_right[0]);
  EXPECT_LT(lower_left[1], upper_right[1]);
}

// The band of a screen label is as high at every zoom; the scene's stroke label shrinks.
TEST_F(ViewChoicesFrameTest, ScreenLabelHasTheSamePixelHeightAtEveryZoom) {
  const Network network = network_of({make_ap(8, 8, 0, 10.0f)});
  view_.choices = {.from_above = true, .rings = RingsShown::kNone};
  std::vector<int> screen_heights;
  std::vector<int> scene_heights;
  for (const float distance : {50.0f, 100.0f, 200.0f}) {
    view_.plan_camera.view_translate_z = distance;
    view_.switches.show_text = false;
    const Frame unlabelled = frame(network);
    view_.switches.show_text = true;
    view_.choices.labels = LabelStyle::kScreen;
    screen_heights.push_back(differing_box(frame(network), unlabelled).height());
    view_.choices.labels = LabelStyle::kScene;
    scene_heights.push_back(differing_box(frame(network), unlabelled).height());
  }
  const int two_lines = 2 * kLabelLineHeight + 2 * kLabelPadY;
  EXPECT_EQ(screen_heights, (std::vector<int>{two_lines, two_lines, two_lines}));
  EXPECT_GT(scene_heights[0], 2 * scene_heights[2]) << "the stroke label is four times as far";
}

// In the indoor model an access point's screen label gains its channel as a third line; in the
// basic one it keeps its two.
TEST_F(ViewChoicesFrameTest, InTheIndoorModelAnAccessPointsScreenLabelNamesItsChannel) {
  view_.choices = {.from_above = true, .labels = LabelStyle::kScreen, .rings = RingsShown::kNone};
  for (const RadioModel model : {RadioModel::kBasic, RadioModel::kIndoor}) {
    SCOPED_TRACE(radio_model_name(model));
    Network network;
    AccessPoint ap = with_ssid(make_ap(8, 8, 0, 10.0f), 0);
    ap.channel = 11;
    ASSERT_TRUE(replace_network(network, {ap}, {}, {}, model));
    view_.switches.show_text = false;
    const Frame unlabelled = frame(network);
    view_.switches.show_text = true;
    const int lines = model == RadioModel::kIndoor ? 3 : 2;
    EXPECT_EQ(differing_box(frame(network), unlabelled).height(), lines * kLabelLineHeight + 2 * kLabelPadY);
    const std::vector<ScreenLabel> labels = screen_labels_of(network, view_);
    ASSERT_EQ(labels.size(), 1u);
    ASSERT_EQ(labels[0].line_count, lines);
    if (lines == 3) EXPECT_STREQ(labels[0].lines[2], "Channel: 11");
  }
}

// Many cards' labels on few cells through a camera that sees them all: every pixel the labels
// change lies in a band, and the bands' pixels add up to the pixels changed, so no two overlap.
TEST_F(ViewChoicesFrameTest, NoTwoDrawnLabelsOverlap) {
  std::vector<WifiCard> cards;
  for (int n = 0; n < 60; ++n) cards.push_back(card_at(1 + (n * 5) % 16, 1 + (n * 3) % 16, n % 3));
  const Network network = network_of({}, cards);
  view_.camera.view_translate_z = 142.0f;  // the README's screenshot: the building right of the panel
  view_.camera.view_translate_xy = {20.0f, -51.5f};
  const Frame unlabelled = frame(network, &markers_);
  view_.switches.show_text = true;
  view_.choices.labels = LabelStyle::kScreen;
  const Frame labelled = frame(network, &markers_);

  const std::vector<ScreenLabel> labels = screen_labels_of(network, view_);
  const std::vector<PlacedLabel> placed = place_screen_labels(labels, shown_camera(view_), kWindowWidth, kWindowHeight);
  ASSERT_GT(placed.size(), 8u);
  EXPECT_LT(placed.size(), labels.size()) << "some were left out";
  int band_pixels = 0;
  for (const PlacedLabel& p : placed) {
    const int x1 = std::min(p.box.left + p.box.width, kWindowWidth);
    const int y1 = std::min(p.box.bottom + p.box.height, kWindowHeight);
    band_pixels += (x1 - p.box.left) * (y1 - p.box.bottom);
  }
  EXPECT_EQ(differing_pixels(labelled, unlabelled), band_pixels);
}

// The labels' text drawn from the glyph texture is the bitmap font's, pixel for pixel: the same
// frame drawn glyph by glyph (what a context too small to read the glyphs back draws) is the same.
TEST_F(ViewChoicesFrameTest, LabelsFromTheGlyphTextureAreTheBitmapFontsPixels) {
  const Network network = network_of({make_ap(3, 3, 0, 10.0f), make_ap(12, 9, 0, 10.0f)},
                                     {card_at(5, 12, 0), connected_to(card_at(14, 2, 0), 1)});
  view_.choices = {.from_above = true, .labels = LabelStyle::kScreen, .rings = RingsShown::kNone};
  view_.switches.show_text = true;
  const Frame from_texture = frame(network);
  const LabelFont built = shipped_.label_font;
  {
    const ardenet_test::GlTestContext too_small(100, 60);
    shipped_.label_font = build_label_font();
  }
  context_.make_current();
  EXPECT_EQ(shipped_.label_font.glyph_texture, 0u) << "no texture from a viewport too small for the glyphs";
  const Frame by_glyphs = frame(network);
  shipped_.label_font = built;
  EXPECT_GT(differing_pixels(from_texture, frame(Network{})), 1000) << "labels were drawn";
  EXPECT_EQ(differing_pixels(from_texture, by_glyphs), 0);
}

// Of ten cards on one cell only one label is drawn there, and with the eighth selected it is the
// eighth's; with no card selected, the highlighted access point's label goes first.
TEST_F(ViewChoicesFrameTest, TheSelectedDevicesLabelIsAlwaysDrawn) {
  std::vector<WifiCard> cards;
  for (int n = 0; n < 10; ++n) cards.push_back(connected_to(card_at(6, 6, 0), n < 7 ? -1 : 0));
  cards.push_back(card_at(6, 6, 0));
  const Network network = network_of({make_ap(6, 6, 0, 10.0f), make_ap(6, 6, 0, 10.0f)}, cards);
  view_.choices.from_above = true;  // every label of the cell on one spot
  view_.switches.show_text = true;
  view_.choices.labels = LabelStyle::kScreen;
  view_.selected_ap = 1;
  view_.editor.selected_card = 7;
  const auto placed_texts = [&] {
    const std::vector<ScreenLabel> labels = screen_labels_of(network, view_);
    std::vector<std::string> texts;
    for (const PlacedLabel& p : place_screen_labels(labels, shown_camera(view_), kWindowWidth, kWindowHeight)) {
      texts.emplace_back(labels[p.label].lines[0]);
    }
    return texts;
  };
  EXPECT_EQ(placed_texts(), std::vector<std::string>{"Connected AP: (0)"});
  view_.editor.selected_card.reset();
  EXPECT_EQ(placed_texts(), std::vector<std::string>{"Access Point ID : 1"});
  view_.selected_ap = 99;
  EXPECT_EQ(placed_texts(), std::vector<std::string>{"Access Point ID : 0"}) << "else the first in order";
}

TEST_F(ViewChoicesFrameTest, RingsOfTheSelectedAccessPointOnlyOrNone) {
  const Network network = network_of({make_ap(4, 4, 0, 20.0f), make_ap(13, 13, 0, 20.0f)});
  view_.choices.from_above = true;
  view_.selected_ap = 1;
  // A square around each access point as wide as its outer ring (power / 2.5 + 5 + 5 units).
  const auto near = [&](int32_t x, int32_t y) {
    const auto c = gl_pixel(cell_centre({x, y, 0}));
    const auto edge = gl_pixel({cell_centre({x, y, 0})[0] + 19.0, 0.0, cell_centre({x, y, 0})[2]});
    const int r = static_cast<int>(edge[0] - c[0]);
    return std::array<int, 4>{static_cast<int>(c[0]) - r, static_cast<int>(c[1]) - r, static_cast<int>(c[0]) + r,
                              static_cast<int>(c[1]) + r};
  };
  const auto green_in = [](const Frame& f, const std::array<int, 4>& r) {
    return f.count(ring_green, r[0], r[1], r[2], r[3]);
  };
  // Marker models, seen edge on from above: only the rings have pixels.
  const auto frame = [&](const Network& n) { return ViewChoicesFrameTest::frame(n, &markers_); };
  const Frame all = frame(network);
  EXPECT_GT(green_in(all, near(4, 4)), 200);
  EXPECT_GT(green_in(all, near(13, 13)), 200);

  view_.choices.rings = RingsShown::kSelected;
  const Frame selected = frame(network);
  EXPECT_EQ(green_in(selected, near(4, 4)), 0);
  EXPECT_GT(green_in(selected, near(13, 13)), 200);
  EXPECT_EQ(selected.count(ring_green), green_in(selected, near(13, 13))) << "no ring pixel anywhere else";

  view_.choices.rings = RingsShown::kNone;
  EXPECT_EQ(frame(network).count(ring_green), 0);
}

struct BannerCase {
  const char* text;
  bool alarm;
  int lines;
};

// Over the view the message is a banner across the top: under it every pixel of the scene is as
// it was without a message; the text is red for an alarm and the panel's black otherwise.
TEST_F(ViewChoicesFrameTest, BannerLeavesTheScenesPixelsBelowItUnchanged) {
  const Network network = devices_on_every_floor();
  view_.switches.show_text = true;
  view_.choices.messages = MessagePlace::kOverView;
  const Frame without = frame(network);
  const auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; };
  const auto black = [](const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 40; };
  const BannerCase cases[] = {
      {"Saved plan office.json", false, 1},
      {"Card pos X is 17; it must be 1 to 16", true, 1},
      {"Placed 3 access points: 118 of 120 cards of protocol g served at 0.5 Mbit/s or more; 2 cannot be served; "
       "optimum proven: 3",
       false, 2},
  };
  for (const BannerCase& c : cases) {
    SCOPED_TRACE(c.text);
    view_.status.post(c.text, 4000, c.alarm);
    const Frame with = frame(network);
    ASSERT_EQ(static_cast<int>(status_banner_lines(c.text, kWindowWidth).size()), c.lines);
    const BannerPlace banner = status_banner_place(c.lines, kWindowWidth, kWindowHeight);
    int changed_below = 0;
    for (int y = 0; y < banner.bottom; ++y) {
      for (int x = 0; x < kWindowWidth; ++x) changed_below += !with.same_pixel(without, x, y);
    }
    EXPECT_EQ(changed_below, 0);
    const Box changed = differing_box(with, without);
    EXPECT_EQ(changed.y0, banner.bottom);
    EXPECT_GE(changed.x0, banner.left);
    const int top = banner.bottom + banner.height;
    EXPECT_EQ(with.count(red, banner.left, banner.bottom, kWindowWidth, top) > 20, c.alarm);
    EXPECT_EQ(with.count(black, banner.left, banner.bottom, kWindowWidth, top) > 20, !c.alarm);
  }
  // In place of the view, as the building view always showed it: the scene is gone.
  view_.choices.messages = MessagePlace::kInPlaceOfView;
  view_.status.post("Saved plan office.json", 4000);
  EXPECT_GT(differing_pixels(frame(network), without), 10000);
}

}  // namespace
