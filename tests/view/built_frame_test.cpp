// The built frame (display lists, the ring table, repeated card parts left out) against the
// immediate-mode reference, read back pixel by pixel: shipped models, same network and counters,
// several frames in a row so the state one frame leaves to the next is compared too.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/floor_image_editing.h"
#include "core/network.h"
#include "tests/core/network_builders.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/reference_frame.h"
#include "tests/view/shipped_models.h"
#include "tests/view/test_cameras.h"
#include "view/gl_state.h"
#include "view/main_loop.h"
#include "view/scene_drawing.h"
#include "view/scene_geometry.h"
#include "view/view_state.h"

namespace {

constexpr int kFramesInARow = 3;

struct Counters {
  float ap_pulse;
  float card_pulse;
  int32_t ring_phase;
  bool operator==(const Counters&) const = default;
};

Counters counters_of(const SceneAnimation& a) { return {a.ap_pulse, a.card_pulse, a.ring_phase}; }
void set_counters(SceneAnimation& a, const Counters& c) {
  a.ap_pulse = c.ap_pulse;
  a.card_pulse = c.card_pulse;
  a.ring_phase = c.ring_phase;
}

// Access points on every floor (one on floor 5, above the top slab), stacks of cards in one cell
// on one access point (repeats the built frame leaves out), on different access points, and
// unconnected; access point 0 is selected, so it and its cards pulse.
Network filled_network() {
  std::vector<WifiCard> cards;
  const auto add_card = [&](int32_t x, int32_t y, int32_t floor, int32_t ap) {
    cards.push_back(connected_to(make_card(x, y, floor), ap));
  };
  for (int i = 0; i < 6; ++i) add_card(4, 4, 0, 0);  // highlighted, each at its own scale
  for (int i = 0; i < 5; ++i) add_card(11, 12, 2, 1);
  for (int i = 0; i < 4; ++i) add_card(11, 12, 2, 2);
  for (int i = 0; i < 3; ++i) add_card(7, 7, 3, -1);
  for (int j = 0; j < 40; ++j) add_card(1 + (j * 3) % 16, 1 + (j * 5) % 16, j % 5, j % 4 == 3 ? -1 : 1 + j % 3);
  add_card(4, 4, 0, 0);
  return network_of({make_ap(3, 4, 0, 10.0f), make_ap(12, 12, 2, 100.0f), make_ap(8, 2, 1, 0.0f),
                     make_ap(16, 16, 4, 37.0f), make_ap(5, 9, 5, 55.0f)},
                    cards);
}

class BuiltFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_gl_state();
    on_reshape(kWindowWidth, kWindowHeight);
    models_.card_model = shipped_model("antenna", 20.0f);
    models_.ap_model = shipped_model("wrt54g1", 18.0f);
    ASSERT_TRUE(models_.card_model && models_.ap_model);
    build_scene_geometry(models_);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto cleared = read_back();
    background_ = {cleared[0], cleared[1], cleared[2]};
  }

  static std::vector<uint8_t> read_back() {
    std::vector<uint8_t> rgb(static_cast<std::size_t>(kWindowWidth) * kWindowHeight * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  }

  struct Run {
    std::vector<std::vector<uint8_t>> frames;
    Counters after;
  };

  // One reference frame first, so both runs start from the GL state that frame leaves; then
  // frames in a row from the same counters.
  Run run(void (*draw)(MainWindow&), const Counters& start) {
    SceneAnimation& animation = view_.animation;
    set_counters(animation, start);
    reference::draw_view_frame(window_);
    set_counters(animation, start);
    Run r;
    for (int i = 0; i < kFramesInARow; ++i) {
      draw(window_);
      r.frames.push_back(read_back());
    }
    r.after = counters_of(animation);
    return r;
  }

  void expect_same_pixels(const Counters& start, void (*expected_frame)(MainWindow&) = reference::draw_view_frame) {
    const Run expected = run(expected_frame, start);
    const Run actual = run(draw_view_frame, start);
    EXPECT_EQ(actual.after, expected.after) << "the counters step as before";
    for (int f = 0; f < kFramesInARow; ++f) {
      const auto& e = expected.frames[f];
      const auto& a = actual.frames[f];
      std::size_t differing = 0, first = 0, drawn = 0;
      for (std::size_t i = 0; i < e.size(); i += 3) {
        const bool same = e[i] == a[i] && e[i + 1] == a[i + 1] && e[i + 2] == a[i + 2];
        if (!same && differing++ == 0) first = i / 3;
        drawn += e[i] != background_[0] || e[i + 1] != background_[1] || e[i + 2] != background_[2];
      }
      EXPECT_GT(drawn, 1000u) << "frame " << f << " shows something";
      EXPECT_EQ(differing, 0u) << "frame " << f << ": first differing pixel at x " << first % kWindowWidth << ", y "
                               << first / kWindowWidth;
    }
  }

  ardenet_test::GlTestContext context_{kWindowWidth, kWindowHeight};
  std::array<uint8_t, 3> background_{};
  Network network_ = filled_network();
  ViewState view_;
  SceneModels models_;
  MainWindow window_{network_, view_, models_};
};

struct SwitchCase {
  const char* name;
  bool labels;
  bool solid_floors;
  Counters start;
};

TEST_F(BuiltFrameTest, SceneIsPixelIdenticalToTheImmediateFrameWithEverySwitch) {
  const SwitchCase cases[] = {
      {"labels on", true, false, {1.0f, 1.0f, 0}},
      {"labels off", false, false, {1.0f, 1.0f, 0}},
      {"solid floors, labels on", true, true, {1.0f, 1.0f, 0}},
      {"solid floors, labels off", false, true, {1.0f, 1.0f, 0}},
      // the pulses collapse past 2 within these frames and the ring phase passes 500
      {"counters about to wrap", true, false, {1.9f, 1.96f, 490}},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    view_.switches.show_text = c.labels;
    view_.switches.solid_floors = c.solid_floors;
    expect_same_pixels(c.start);
  }
}

TEST_F(BuiltFrameTest, SceneIsPixelIdenticalThroughAnotherCameraAndSelection) {
  view_.switches.show_text = true;
  view_.camera.view_translate_xy = {-30.0f, -40.0f};
  view_.camera.view_translate_z = 120.0f;
  view_.camera.view_rotation = {0.7f, 0.3f, -0.64f, 0.0f, 0.0f, 0.9f, 0.43f, 0.0f, 0.71f, -0.3f, 0.63f, 0.0f,
                                0.0f, 0.0f, 0.0f, 1.0f};
  view_.selected_ap = 1;
  expect_same_pixels({1.0f, 1.0f, 250});
}

// The rings are handed to GL less the segments that cannot reach the window: cameras that cut
// them at the window's edges and put the eye among them (segments behind it and through the near
// plane), each against the whole loop of the immediate frame, the phase moving.
TEST_F(BuiltFrameTest, RingsCutByTheWindowAndTheNearPlaneArePixelIdentical) {
  struct CameraCase {
    const char* name;
    std::array<float, 2> translate_xy;
    float translate_z;
    bool turned;
  };
  const CameraCase cases[] = {
      {"close over floor 2, rings past every edge", {-55.0f, -45.0f}, 40.0f, false},
      {"the eye among the rings of floor 2", {-60.0f, -52.0f}, -35.0f, false},
      {"turned, close", {-70.0f, -60.0f}, 30.0f, true},
  };
  view_.switches.show_text = true;
  view_.selected_ap = 1;
  for (const CameraCase& c : cases) {
    SCOPED_TRACE(c.name);
    view_.camera = Camera{};
    view_.camera.view_rotation = c.turned ? kTurnedRotation : std::array<float, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    view_.camera.view_translate_xy = c.translate_xy;
    view_.camera.view_translate_z = c.translate_z;
    expect_same_pixels({1.0f, 1.0f, 250});
  }
}

// The frame with the unchanging layer off: the whole scene every frame.
void draw_whole_frame(MainWindow& window) {
  window.layer.enabled = false;
  draw_view_frame(window);
  window.layer.enabled = true;
}

// Each change is one the unchanging layer must follow (a new network, camera, selection or
// choice) or one that leaves it as it was; after each, the frames in a row reach the layer (the
// third starts from it) and stay pixel for pixel the whole frame's, which the tests above and
// view_choices_frame_test hold to the immediate frame and the choices.
TEST_F(BuiltFrameTest, FramesFromTheUnchangingLayerFollowEveryChange) {
  struct Change {
    const char* name;
    void (*apply)(Network&, ViewState&);
    bool reaches_layer = true;  // screen labels and a new image leave a frame state the next frame does not start from
  };
  const Change changes[] = {
      {"nothing changed", [](Network&, ViewState&) {}},
      {"camera moved", [](Network&, ViewState& v) { v.camera.view_translate_z += 20.0f; }},
      {"a card moved", [](Network& n, ViewState&) {
         std::vector<WifiCard> cards = n.cards();
         cards[7].cell = {9, 9, 1};
         n = network_of(n.access_points(), cards);
       }},
      {"another access point selected", [](Network&, ViewState& v) { v.selected_ap = 2; }},
      {"solid floors", [](Network&, ViewState& v) { v.switches.solid_floors = true; }},
      {"labels off", [](Network&, ViewState& v) { v.switches.show_text = false; }},
      {"a card selected", [](Network&, ViewState& v) { v.editor.selected_card = 20; }},
      {"labels on the screen", [](Network&, ViewState& v) {
         v.switches.show_text = true;
         v.choices.labels = LabelStyle::kScreen;
       },
       false},
      {"labels in the scene, one floor shown", [](Network&, ViewState& v) {
         v.choices.labels = LabelStyle::kScene;
         v.choices.floor = 2;
       }},
      {"the selected access point's rings", [](Network&, ViewState& v) { v.choices.rings = RingsShown::kSelected; }},
      {"plan view", [](Network&, ViewState& v) { v.choices.from_above = true; }},
      {"a floor image loaded", [](Network& n, ViewState& v) {
         v.choices.from_above = false;
         v.choices.floor.reset();
         ImagePixels pixels{2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 0, 255}};
         ASSERT_TRUE(replace_floor_images(n, {{1, "plan.png", 0.8f, std::make_shared<const ImagePixels>(std::move(pixels))}}));
       },
       false},
      // The image's drawing ends in another material state than the frame before it had, so the
      // frames reach the layer one frame later.
      {"the floor image kept", [](Network&, ViewState&) {}},
      {"the floor image removed", [](Network& n, ViewState&) { ASSERT_TRUE(replace_floor_images(n, {})); }},
      // The survey's discs lie in the unchanging part: the readings, the Survey check and the map's
      // protocol, which picks the discs, must each reach it.
      {"a survey loaded, the Survey check off", [](Network& n, ViewState&) {
         ASSERT_TRUE(replace_survey(n, {{0, 17.5f, 17.5f, 0, -45.0f}, {2, 57.5f, 57.5f, 1, -60.0f},
                                        {1, 37.5f, 12.5f, 2, -90.0f}}));
       }},
      {"the Survey check on", [](Network&, ViewState& v) { v.switches.show_survey = true; }},
      {"the map's protocol a, which no access point has", [](Network&, ViewState& v) {
         v.switches.map_protocol = protocol_list_value(Protocol::kA);
       }},
      {"the map's protocol g again", [](Network&, ViewState& v) {
         v.switches.map_protocol = protocol_list_value(Protocol::kG);
       }},
      {"the survey replaced", [](Network& n, ViewState&) {
         ASSERT_TRUE(replace_survey(n, {{3, 77.5f, 77.5f, 3, -70.0f}, {0, 7.5f, 7.5f, 0, -50.0f}}));
       }},
      {"the Survey check off", [](Network&, ViewState& v) { v.switches.show_survey = false; }},
  };
  view_.switches.show_text = true;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply(network_, view_);
    const uint64_t restored = window_.layer.restored_frames();
    expect_same_pixels({1.0f, 1.0f, 120}, draw_whole_frame);
    if (change.reaches_layer) EXPECT_GT(window_.layer.restored_frames(), restored) << "a frame started from the layer";
  }
}

TEST_F(BuiltFrameTest, WholeFramesWhenTheLayerIsOff) {
  view_.switches.show_text = true;
  window_.layer.enabled = false;
  expect_same_pixels({1.0f, 1.0f, 0});
  EXPECT_EQ(window_.layer.restored_frames(), 0u);
  EXPECT_EQ(window_.layer.bytes(), 0u) << "no buffers made";
}

TEST_F(BuiltFrameTest, StatusMessageFrameIsPixelIdentical) {
  window_.clock = [] { return 5000; };
  for (const char* message : {"Wrong Values! Please try again!", "Could not open file Top_~|{}.txt"}) {
    SCOPED_TRACE(message);
    view_.status.post(message, 4000);
    expect_same_pixels({1.0f, 1.0f, 0});
    EXPECT_TRUE(view_.status.status_visible);
  }
}

}  // namespace
