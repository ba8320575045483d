// The built frame (display lists, the ring table, repeated card parts left out) against the
// immediate-mode reference, read back pixel by pixel: shipped models, same network and counters,
// several frames in a row so the state one frame leaves to the next is compared too.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <vector>

#include "assets/obj_reader.h"
#include "assets/texture.h"
#include "commands/display_switches.h"
#include "commands/status_message.h"
#include "core/network.h"
#include "tests/core/network_builders.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/reference_frame.h"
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

Counters counters() { return {g_ap_pulse, g_card_pulse, g_ring_phase}; }
void set_counters(const Counters& c) {
  g_ap_pulse = c.ap_pulse;
  g_card_pulse = c.card_pulse;
  g_ring_phase = c.ring_phase;
}

std::unique_ptr<ObjModel> shipped_model(const char* base, float scale) {
  char old[4096];
  EXPECT_NE(getcwd(old, sizeof old), nullptr);
  EXPECT_EQ(chdir(ARDENET_SOURCE_DIR "/models"), 0);
  ::testing::internal::CaptureStdout();
  Result<std::unique_ptr<ObjModel>> read = read_obj_file(base, create_texture);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(chdir(old), 0);
  if (!read) return nullptr;
  std::unique_ptr<ObjModel> model = std::move(read).value();
  scale_model(*model, scale, scale, scale);
  return model;
}

void add_ap(int32_t x, int32_t y, int32_t floor, float power) {
  g_network.access_points.push_back(with_ssid(make_ap(x, y, floor, power), static_cast<int32_t>(g_network.access_points.size())));
}

void add_card(int32_t x, int32_t y, int32_t floor, int32_t ap) {
  WifiCard card = connected_to(make_card(x, y, floor), ap);
  if (ap >= 0) g_network.access_points[ap].connected_cards.push_back(static_cast<int32_t>(g_network.cards.size()));
  g_network.cards.push_back(card);
}

// Access points on every floor (one on floor 5, above the top slab), stacks of cards in one cell
// on one access point (repeats the built frame leaves out), on different access points, and
// unconnected; access point 0 is selected, so it and its cards pulse.
void fill_network() {
  clear_network();
  add_ap(3, 4, 0, 10.0f);
  add_ap(12, 12, 2, 100.0f);
  add_ap(8, 2, 1, 0.0f);
  add_ap(16, 16, 4, 37.0f);
  add_ap(5, 9, 5, 55.0f);
  for (int i = 0; i < 6; ++i) add_card(4, 4, 0, 0);  // highlighted, each at its own scale
  for (int i = 0; i < 5; ++i) add_card(11, 12, 2, 1);
  for (int i = 0; i < 4; ++i) add_card(11, 12, 2, 2);
  for (int i = 0; i < 3; ++i) add_card(7, 7, 3, -1);
  for (int j = 0; j < 40; ++j) add_card(1 + (j * 3) % 16, 1 + (j * 5) % 16, j % 5, j % 4 == 3 ? -1 : 1 + j % 3);
  add_card(4, 4, 0, 0);
}

class BuiltFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_gl_state();
    on_reshape(kWindowWidth, kWindowHeight);
    g_card_model = shipped_model("antenna", 20.0f);
    g_ap_model = shipped_model("wrt54g1", 18.0f);
    ASSERT_TRUE(g_card_model && g_ap_model);
    build_scene_geometry();
    fill_network();
    g_selected_ap = 0;
    g_show_text = false;
    g_solid_floors = false;
    g_status_visible = false;
    set_counters({1.0f, 1.0f, 0});
    glClear(GL_COLOR_BUFFER_BIT);
    const auto cleared = read_back();
    background_ = {cleared[0], cleared[1], cleared[2]};
  }
  void TearDown() override {
    clear_network();
    set_elapsed_clock(nullptr);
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
  static Run run(void (*draw)(), const Counters& start) {
    set_counters(start);
    reference::draw_view_frame();
    set_counters(start);
    Run r;
    for (int i = 0; i < kFramesInARow; ++i) {
      draw();
      r.frames.push_back(read_back());
    }
    r.after = counters();
    return r;
  }

  void expect_same_pixels(const Counters& start) {
    const Run expected = run(reference::draw_view_frame, start);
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
    g_show_text = c.labels;
    g_solid_floors = c.solid_floors;
    expect_same_pixels(c.start);
  }
}

TEST_F(BuiltFrameTest, SceneIsPixelIdenticalThroughAnotherCameraAndSelection) {
  g_show_text = true;
  g_view_translate_xy = {-30.0f, -40.0f};
  g_view_translate_z = 120.0f;
  g_view_rotation = {0.7f, 0.3f, -0.64f, 0.0f, 0.0f, 0.9f, 0.43f, 0.0f, 0.71f, -0.3f, 0.63f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  g_selected_ap = 1;
  expect_same_pixels({1.0f, 1.0f, 250});
  g_view_translate_xy = {5.0f, -21.5f};
  g_view_translate_z = 22.0f;
  g_view_rotation = {0.82f, 0.22f, -0.52f, 0.0f, 0.03f, 0.90f, 0.44f, 0.0f, 0.56f, -0.38f, 0.73f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
}

TEST_F(BuiltFrameTest, StatusMessageFrameIsPixelIdentical) {
  set_elapsed_clock([] { return 5000; });
  for (const char* message : {"Wrong Values! Please try again!", "Could not open file Top_~|{}.txt"}) {
    SCOPED_TRACE(message);
    g_status_message = message;
    g_status_time = 4000;
    g_status_visible = true;
    expect_same_pixels({1.0f, 1.0f, 0});
    EXPECT_TRUE(g_status_visible);
  }
}

}  // namespace
