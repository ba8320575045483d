// Whole frames of the main window read back at 1024 x 768, for tests of what the View tab's
// choices and the walls make of a frame: the program's fixed GL state, the shipped models and
// one-triangle markers compiled in the test's own context, a frame drawn from fresh counters, and
// where the shown camera puts a world point. Header-only; needs a display.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/network.h"
#include "tests/support/gl_test_context.h"
#include "tests/view/scene_probe.h"
#include "tests/view/shipped_models.h"
#include "view/camera.h"
#include "view/gl_state.h"
#include "view/main_loop.h"
#include "view/scene_geometry.h"
#include "view/shown_view.h"
#include "view/view_state.h"

// Rows from the bottom, as GL reads them.
struct WindowFrame {
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * kWindowWidth + x) * 3]; }
  bool same_pixel(const WindowFrame& other, int x, int y) const {
    return std::equal(at(x, y), at(x, y) + 3, other.at(x, y));
  }
  int count(const std::function<bool(const uint8_t*)>& is, int x0 = 0, int y0 = 0, int x1 = kWindowWidth,
            int y1 = kWindowHeight) const {
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, kWindowHeight); ++y) {
      for (int x = std::max(x0, 0); x < std::min(x1, kWindowWidth); ++x) n += is(at(x, y));
    }
    return n;
  }
};

inline int differing_pixels(const WindowFrame& a, const WindowFrame& b) {
  int n = 0;
  for (int y = 0; y < kWindowHeight; ++y) {
    for (int x = 0; x < kWindowWidth; ++x) n += !a.same_pixel(b, x, y);
  }
  return n;
}

class WindowFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init_gl_state();
    on_reshape(kWindowWidth, kWindowHeight);
    shipped_.card_model = shipped_model("antenna", 20.0f);
    shipped_.ap_model = shipped_model("wrt54g1", 18.0f);
    ASSERT_TRUE(shipped_.card_model && shipped_.ap_model);
    build_scene_geometry(shipped_);
    markers_.card_model = scene_probe::marker_model();
    markers_.ap_model = scene_probe::marker_model();
    build_scene_geometry(markers_);
    view_.selected_ap = 99;  // none: no pulse, and the counters start afresh every frame
  }

  // One frame of the network through the view as it is now, from fresh counters, with `after`
  // drawn over it. The models leave their texture state to what is drawn after them, in the next
  // frame too: the frame is drawn twice, so it starts from the state it leaves itself.
  WindowFrame frame(const Network& network, const SceneModels* models = nullptr,
                    const std::function<void()>& after = nullptr) {
    MainWindow window{network, view_, models != nullptr ? *models : shipped_};
    window.clock = [] { return 5000; };
    for (int i = 0; i < 2; ++i) {
      view_.animation = SceneAnimation{};
      draw_view_frame(window);
      if (after) after();
    }
    WindowFrame f;
    f.rgb.resize(static_cast<size_t>(kWindowWidth) * kWindowHeight * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGB, GL_UNSIGNED_BYTE, f.rgb.data());
    return f;
  }

  // Where the shown camera puts a world point, in GL's window pixels (from the bottom left).
  std::array<double, 2> gl_pixel(const WorldPoint& point) const {
    const auto p = window_position(shown_camera(view_), point, kWindowWidth, kWindowHeight);
    EXPECT_TRUE(p.has_value());
    if (!p) return {0.0, 0.0};
    return {(*p)[0], kWindowHeight - (*p)[1]};
  }

  ardenet_test::GlTestContext context_{kWindowWidth, kWindowHeight};
  SceneModels shipped_;
  SceneModels markers_;
  ViewState view_;
};
