// One frame of the main window in a real GL context: the status message alone for 2000 ms of
// the driven clock, then the scene through the camera, with the selected access point's highlight.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/network.h"
#include "tests/core/network_builders.h"
#include "tests/view/scene_probe.h"
#include "view/main_loop.h"
#include "view/scene_drawing.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

namespace {

using scene_probe::Point;
using scene_probe::Segment;
using scene_probe::Tint;

constexpr const char* kMessage = "Wrong Values! Please try again!";

// The column comes from the ssid, 0 giving column 2 and 1 giving column 3, so access points with
// different ssids never share a cell.
AccessPoint ap_with_ssid(int32_t ssid) { return with_ssid(make_ap(2 + ssid, 3, 0, 5.0f), ssid); }

// Every card stands on the same cell, so the tests tell cards apart by their index and by
// connected_ap alone; -1 stands for a card on no access point.
WifiCard card_on(int32_t connected_ap) { return connected_to(make_card(5, 5, 0), connected_ap); }

// View state lives as long as one test: pulses, ring phase and status carry over from each
// captured frame to the next, so the expected values depend on how many frames were drawn before.
class FrameTest : public ::testing::Test {
 protected:
  // The lambda reads now_ at each call, so a test moves time just by assigning now_ before it
  // captures a frame.
  void SetUp() override { world_.window.clock = [this] { return now_; }; }

  bool near(const Point& a, const Point& b) const { return scene_probe::distance(a, b) < 1e-2; }
  // Nothing is drawn here: the frame runs when capture calls the returned function, and each run
  // may step the animation or retire the message.
  std::function<void()> frame() {
    return [this] { draw_view_frame(world_.window); };
  }

  // Members are built in this order and destroyed in reverse, so the context outlives world_, and
  // view_ can bind to a world_ that already exists.
  scene_probe::SceneContext scene_{1000.0};  // the message stands 500 units in front of the eye
  scene_probe::SceneWorld world_;
  ViewState& view_ = world_.view;
  int32_t now_ = 0;
};

// A placement's summary is far wider than the window: it comes in lines, the first where a short
// message stands, every one inside the window's right edge at the message's depth.
TEST_F(FrameTest, ALongStatusMessageIsBrokenIntoLinesThatFitTheWindow) {
  const std::string summary =
      "Placed 3 access points: 118 of 120 cards of protocol g served at 0.5 Mbit/s or more; 2 cannot be served";
  view_.status.post(summary, now_);
  const auto segments = scene_.segments_of(scene_.capture(frame()), Tint::Red);
  ASSERT_FALSE(segments.empty());
  // 500 units in front of the eye, the 60 degree view of a 4:3 window reaches this far right.
  const double right_edge = 500.0 * std::tan(30.0 * M_PI / 180.0) * kWindowWidth / kWindowHeight;
  double left = 1e9;
  double lowest = 1e9;
  double highest = -1e9;
  for (const Segment& s : segments) {
    for (const Point& p : {s.a, s.b}) {
      // The edge is 500 * 0.577 * 4/3, about 384.9; with lines starting near -220, that leaves
      // each about 605 units of width.
      EXPECT_LT(p[0], right_edge);
      left = std::min(left, p[0]);
      lowest = std::min(lowest, p[1]);
      highest = std::max(highest, p[1]);
    }
  }
  EXPECT_NEAR(left, -220.0, 10.0) << "the lines start where every message starts";
  EXPECT_GT(highest - lowest, 2 * 40.0) << "three lines at least, one under the other";
  // The bottom strip covers the window's lowest 150 of 768 pixels; the lines stay above it.
  const double top_edge = 500.0 * std::tan(30.0 * M_PI / 180.0);
  // The window's height spans 2 * top_edge, so the strip takes 300/768 of top_edge off the bottom:
  // the limit is -288.7 * 0.609, about -175.9.
  EXPECT_GT(lowest, -top_edge * (1.0 - 2.0 * 150.0 / kWindowHeight));
  EXPECT_LT(highest, top_edge);
}

TEST_F(FrameTest, StatusFrameDrawsOnlyTheMessageInRedUntil2000msHavePassed) {
  // The network must not be empty: with a device to draw, finding no polygons and an unmoved ring
  // phase shows that the scene was skipped.
  world_.network = network_of({ap_with_ssid(0)}, {card_on(0)});
  now_ = 1000;
  view_.status.post(kMessage, now_);
  // The expected strokes come from drawing the text directly, which leaves the message's timer and
  // the animation untouched.
  const auto reference = scene_.segments(scene_.capture([&] {
    glTranslatef(-220.0f, 0.0f, -500.0f);
    draw_stroke_text(world_.models.font, kMessage, StrokeTextStyle{0.25f, 3.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f}});
  }));
  ASSERT_FALSE(reference.empty());

  // Ages 0 and 1999 ms: the first and last whole milliseconds at which the message still shows.
  for (const int32_t now : {1000, 2999}) {
    now_ = now;
    const auto primitives = scene_.capture(frame());
    const auto segments = scene_.segments(primitives);
    EXPECT_TRUE(ardenet_test::polygons_of(primitives).empty()) << "no models in a status frame";
    ASSERT_EQ(segments.size(), reference.size()) << "at " << now << " ms";
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].tint, Tint::Red);
      EXPECT_TRUE(near(segments[i].a, reference[i].a) && near(segments[i].b, reference[i].b));
    }
    EXPECT_TRUE(view_.status.status_visible);
  }
  EXPECT_EQ(view_.animation.ring_phase, 0) << "no access point drawn";

  now_ = 3000;
  const auto scene = scene_.capture(frame());
  EXPECT_FALSE(view_.status.status_visible) << "the first frame at 2000 ms retires the message";
  EXPECT_GE(scene_.segments_of(scene, Tint::White).size(), 170u);
  EXPECT_TRUE(scene_.segments_of(scene, Tint::Red).empty());
  EXPECT_EQ(view_.animation.ring_phase, 1);
}

TEST_F(FrameTest, NewMessageRestartsThe2000ms) {
  now_ = 0;
  view_.status.post("Created file res_1.txt", now_);
  now_ = 1500;
  view_.status.post("Created file res_2.txt", now_);
  // 3400 ms after the first post but only 1900 after the second, so a timer still counting from
  // the first would have ended.
  now_ = 3400;
  scene_.capture(frame());
  EXPECT_TRUE(view_.status.status_visible);
  EXPECT_EQ(view_.status.status_message, "Created file res_2.txt");
  now_ = 3500;
  scene_.capture(frame());
  EXPECT_FALSE(view_.status.status_visible);
}

TEST_F(FrameTest, CameraTurnsTheWorldAboutItsOriginThenMovesIt) {
  const auto white = scene_.segments_of(scene_.capture(frame()), Tint::White);
  const auto& r = view_.camera.view_rotation;
  const auto to_eye = [&](const Point& p) {
    Point e{};
    // The matrix is stored by columns: r[0..2] scales x, r[4..6] y and r[8..10] z. The start
    // camera's offset is added afterwards, unrotated.
    for (int row = 0; row < 3; ++row) e[row] = r[row] * p[0] + r[4 + row] * p[1] + r[8 + row] * p[2];
    return Point{e[0] + 5.0, e[1] - 21.5, e[2] - 22.0};
  };
  const Point corners[] = {{0, 0, -100}, {80, 0, -20}, {0, 100, -20}, {80, 100, -100}};
  for (const Point& corner : corners) {
    const Point expected = to_eye(corner);
    // A corner may be either end of a grid line, so both ends are tried.
    const bool found = std::any_of(white.begin(), white.end(),
                                   [&](const Segment& s) { return near(s.a, expected) || near(s.b, expected); });
    EXPECT_TRUE(found) << "grid corner " << corner[0] << "," << corner[1] << "," << corner[2];
  }
}

TEST_F(FrameTest, SelectedAccessPointAndEveryCardOnItAreHighlighted) {
  world_.network = network_of({ap_with_ssid(0), ap_with_ssid(1)}, {card_on(1), card_on(0), card_on(-1), card_on(1)});

  view_.selected_ap = 1;
  scene_.capture(frame());
  // Pulses start at 1: the access point's grows 0.05 a frame, the cards' 0.01 for each of cards 0
  // and 3.
  EXPECT_FLOAT_EQ(view_.animation.ap_pulse, 1.05f);
  EXPECT_FLOAT_EQ(view_.animation.card_pulse, 1.02f) << "one step per highlighted card";
  EXPECT_EQ(view_.animation.ring_phase, 2) << "one step per access point";

  view_.selected_ap = 0;
  scene_.capture(frame());
  // The pulses go on from the last frame although the selection changed: 1.05 + 0.05, and 1.02 +
  // 0.01 for card 1 alone.
  EXPECT_FLOAT_EQ(view_.animation.ap_pulse, 1.1f);
  EXPECT_FLOAT_EQ(view_.animation.card_pulse, 1.03f);

  // The editor's selected card is highlighted too, connected or not.
  view_.editor.selected_card = 2;
  scene_.capture(frame());
  EXPECT_FLOAT_EQ(view_.animation.card_pulse, 1.05f) << "card 1 on AP 0 and the selected card 2";
}

}  // namespace
