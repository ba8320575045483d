// The main window's callbacks: Escape's exit status, reshape's fixed size and height-0 guard,
// the frames a drawn frame asks for next, and the due frame's choice of window.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "commands/status_message.h"
#include "core/network.h"
#include "tests/support/gl_test_context.h"
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

using ardenet_test::GlTestContext;

// Children run in a fresh process: exit handlers in a fork that shares the parent's X
// connection would tear that connection down.
TEST(MainLoopTest, EscapeExitsWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(on_keyboard(27, 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST(MainLoopTest, OtherKeysOnlyAskForARedraw) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto press_other_keys_then_exit_7 = [] {
    GlTestContext context(64, 64);
    g_main_window = context.window();
    for (const int key : {int{'q'}, int{'x'}, 13, 32, 26, 127, 255}) on_keyboard(static_cast<unsigned char>(key), 0, 0);
    std::exit(7);
  };
  EXPECT_EXIT(press_other_keys_then_exit_7(), ::testing::ExitedWithCode(7), "");
}

TEST(MainLoopTest, ReshapeWithHeightZeroUsesHeightOne) {
  GlTestContext context(64, 64);
  on_reshape(800, 0);
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 800);
  EXPECT_EQ(viewport[3], 1);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION);
  std::array<double, 16> actual{};
  glGetDoublev(GL_PROJECTION_MATRIX, actual.data());
  glLoadIdentity();
  gluPerspective(60.0, 800.0, 1.0, 1000.0);
  std::array<double, 16> expected{};
  glGetDoublev(GL_PROJECTION_MATRIX, expected.data());
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "element " << i;
}

TEST(MainLoopTest, ReshapePutsTheWindowBackTo1024x768) {
  GlTestContext context(640, 480);
  on_reshape(640, 480);
  for (int i = 0; i < 20 && glutGet(GLUT_WINDOW_WIDTH) != kWindowWidth; ++i) GlTestContext::process_events();
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1024);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 768);
}

// The frames on_display asks for next, with the status message's clock driven.
class FrameRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_main_window = context_.window();
    clear_network();
    g_status_visible = false;
    set_elapsed_clock([this] { return now_; });
    set_frame_demand(nullptr);
  }
  void TearDown() override {
    set_elapsed_clock(nullptr);
    clear_network();
  }
  int32_t now_ = 10000;
  GlTestContext context_{64, 64};
};

TEST_F(FrameRequestTest, EmptyNetworkWaitsForInputAndInputGetsTheNextFreeSlot) {
  on_display();
  EXPECT_FALSE(pending_frame_time().has_value()) << "nothing moves: no frame until asked";
  now_ += 5;
  request_frame();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 1000.0 / 60, 1e-6);
  now_ += 100;
  on_display();
  EXPECT_FALSE(pending_frame_time().has_value());
}

TEST_F(FrameRequestTest, AccessPointOrPanelDemandKeepsFramesComingAtSixtyASecond) {
  set_frame_demand([] { return true; });
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 1000.0 / 60, 1e-6);
  set_frame_demand(nullptr);
  g_network.access_points.push_back(AccessPoint{});
  now_ += 17;
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 2000.0 / 60, 1e-6);
}

TEST_F(FrameRequestTest, StatusMessageFrameAsksOnlyForTheFrameThatRetiresIt) {
  g_network.access_points.push_back(AccessPoint{});  // would move, but the message hides the scene
  post_status_message("Created file res_1.txt");
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_EQ(*pending_frame_time(), 12000.0);
  now_ = 12000;
  on_display();
  EXPECT_FALSE(g_status_visible);
  ASSERT_TRUE(pending_frame_time().has_value()) << "the scene is back and moves";
  EXPECT_NEAR(*pending_frame_time(), 12000 + 1000.0 / 60, 1e-6);
}

TEST(MainLoopTest, DueFrameMakesTheMainWindowCurrent) {
  GlTestContext main_window(64, 64);
  GlTestContext other(64, 64);
  g_main_window = main_window.window();
  other.make_current();
  on_frame_due();
  EXPECT_EQ(glutGetWindow(), main_window.window());
}

}  // namespace
