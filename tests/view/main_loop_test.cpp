// The main window's callbacks: Escape's exit status, reshape's fixed size and height-0 guard,
// the frames a drawn frame asks for next, and the due frame's choice of window.
#include <GL/freeglut.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "core/network.h"
#include "tests/core/network_builders.h"
#include "tests/support/gl_test_context.h"
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

using ardenet_test::GlTestContext;

// A window with nothing in it, attached to the callbacks.
struct EmptyWindow {
  // The id is stored before attaching, so the callbacks find a window that already names its GL
  // window. The object stays attached by reference, so each test declares it after the GL context
  // and keeps it alive while it calls callbacks.
  explicit EmptyWindow(int id) {
    window.id = id;
    attach_main_window(window);
  }
  Network network;
  ViewState view;
  SceneModels models;
  // Holds references to the three members above, so a test changes the network or view directly
  // and the next callback sees it. They must be declared first to exist when this one is built.
  MainWindow window{network, view, models};
};

// The loop is left and main returns the status: the end-of-run steps still run.
TEST(MainLoopTest, EscapeEndsTheProgramWithStatusZeroAndOtherKeysOnlyAskForARedraw) {
  GlTestContext context(64, 64);
  EmptyWindow empty(context.window());
  // The int{} wrappers give the list a single element type. 255 is the largest value an unsigned
  // char key can carry.
  for (const int key : {int{'q'}, int{'x'}, 13, 32, 26, 127, 255}) on_keyboard(static_cast<unsigned char>(key), 0, 0);
  EXPECT_FALSE(empty.window.exit_status.has_value());
  on_keyboard(27, 0, 0);
  EXPECT_EQ(empty.window.exit_status, 0);
  end_program(1);
  EXPECT_EQ(empty.window.exit_status, 0) << "the first end asked for is the one the program takes";
}

TEST(MainLoopTest, ReshapeWithHeightZeroUsesHeightOne) {
  GlTestContext context(64, 64);
  // Dividing the width by a height of 0 would give no usable aspect ratio. With height 1 the ratio
  // is 800 / 1 = 800, the value passed to gluPerspective below.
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
  // The actual matrix has been read out by now, so the projection can be overwritten to build the
  // expected one. This relies on the projection mode checked above: in another mode both reads
  // would return the same untouched matrix and the comparison would prove nothing.
  glLoadIdentity();
  gluPerspective(60.0, 800.0, 1.0, 1000.0);
  std::array<double, 16> expected{};
  glGetDoublev(GL_PROJECTION_MATRIX, expected.data());
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "element " << i;
}

TEST(MainLoopTest, ReshapePutsTheWindowBackTo1024x768) {
  GlTestContext context(640, 480);
  on_reshape(640, 480);
  // A resize takes effect only as window events are handled, so events are pumped until the width
  // arrives. The limit of 20 rounds makes a missing resize fail the test and not hang it.
  for (int i = 0; i < 20 && glutGet(GLUT_WINDOW_WIDTH) != kWindowWidth; ++i) GlTestContext::process_events();
  EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), 1024);
  EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 768);
}

// The frames on_display asks for next, with the status message's clock driven.
class FrameRequestTest : public ::testing::Test {
 protected:
  // The lambda reads now_ at each call, so a test moves time just by assigning to it.
  void SetUp() override { empty_.window.clock = [this] { return now_; }; }
  int32_t now_ = 10000;
  // Declared before empty_, whose initialiser needs this context's window id.
  GlTestContext context_{64, 64};
  EmptyWindow empty_{context_.window()};
};

TEST_F(FrameRequestTest, EmptyNetworkWaitsForInputAndInputGetsTheNextFreeSlot) {
  on_display();
  EXPECT_FALSE(pending_frame_time().has_value()) << "nothing moves: no frame until asked";
  now_ += 5;
  // Asked for at 10005, but the slot of the frame drawn at 10000 lasts until 10016.67, so the
  // request waits for that time.
  request_frame();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 1000.0 / 60, 1e-6);
  // At 10105 the slot is long past. Drawing answers the request, and with nothing moving no new
  // one takes its place.
  now_ += 100;
  on_display();
  EXPECT_FALSE(pending_frame_time().has_value());
}

TEST_F(FrameRequestTest, AccessPointOrPanelDemandKeepsFramesComingAtSixtyASecond) {
  empty_.window.demand = [] { return true; };
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 1000.0 / 60, 1e-6);
  // Dropping the demand leaves the access point as the only reason for the next frame.
  empty_.window.demand = nullptr;
  empty_.network = network_of({AccessPoint{}});
  // Drawn at 10017, a fraction after its due time of 10016.67. The next frame stays on the grid at
  // 10033.33; counting from the late frame would give 10033.67, well outside the tolerance.
  now_ += 17;
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 2000.0 / 60, 1e-6);
}

TEST_F(FrameRequestTest, StatusMessageFrameAsksOnlyForTheFrameThatRetiresIt) {
  empty_.network = network_of({AccessPoint{}});  // would move, but the message hides the scene
  empty_.view.status.post("Created file res_1.txt", now_);
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  // 10000 + 2000 ms. A request made for the moving access point would come at 10016.67 instead.
  EXPECT_EQ(*pending_frame_time(), 12000.0);
  // Exactly 2000 ms after posting the message has run out, so this same frame hides it and draws
  // the scene, and the next is due one period later.
  now_ = 12000;
  on_display();
  EXPECT_FALSE(empty_.view.status.status_visible);
  ASSERT_TRUE(pending_frame_time().has_value()) << "the scene is back and moves";
  EXPECT_NEAR(*pending_frame_time(), 12000 + 1000.0 / 60, 1e-6);
}

TEST_F(FrameRequestTest, StatusBannerOverTheViewLeavesTheSceneMoving) {
  empty_.network = network_of({AccessPoint{}});
  // The only difference in set-up from the test before: with the message over the view the scene
  // is still drawn, so the next frame is due at 10016.67 and not at 12000.
  empty_.view.choices.messages = MessagePlace::kOverView;
  empty_.view.status.post("Created file res_1.txt", now_);
  on_display();
  ASSERT_TRUE(pending_frame_time().has_value());
  EXPECT_NEAR(*pending_frame_time(), 10000 + 1000.0 / 60, 1e-6) << "the rings still grow under the banner";
  EXPECT_TRUE(empty_.view.status.status_visible);
}

TEST(MainLoopTest, HomeResetsTheCameraInUseAndOtherSpecialKeysDoNothing) {
  GlTestContext context(64, 64);
  EmptyWindow empty(context.window());
  Camera& camera = empty.view.camera;
  // Both the distance and the rotation leave their defaults, so a reset that missed either one
  // would show.
  camera.view_translate_z = 250.0f;
  camera.view_rotation[0] = -1.0f;
  on_special_key(GLUT_KEY_END, 0, 0);
  on_special_key(GLUT_KEY_F1, 0, 0);
  EXPECT_EQ(camera.view_translate_z, 250.0f);
  on_special_key(GLUT_KEY_HOME, 0, 0);
  EXPECT_EQ(camera.view_translate_z, Camera{}.view_translate_z);
  EXPECT_EQ(camera.view_rotation, Camera{}.view_rotation);

  empty.view.choices.from_above = true;
  empty.view.plan_camera.view_translate_xy = {3.0f, 4.0f};
  // The first Home put this camera back, so it is moved away again; otherwise the last check could
  // not tell an untouched camera from a reset one.
  camera.view_translate_z = 250.0f;
  on_special_key(GLUT_KEY_HOME, 0, 0);
  EXPECT_EQ(empty.view.plan_camera.view_translate_xy, plan_view_start_camera().view_translate_xy);
  EXPECT_EQ(camera.view_translate_z, 250.0f) << "from above, Home resets the plan view's camera";
}

TEST(MainLoopTest, DueFrameMakesTheMainWindowCurrent) {
  GlTestContext main_window(64, 64);
  GlTestContext other(64, 64);
  EmptyWindow empty(main_window.window());
  // Puts the wrong window in front first, so the check passes only if on_frame_due switches
  // windows itself.
  other.make_current();
  on_frame_due();
  EXPECT_EQ(glutGetWindow(), main_window.window());
}

}  // namespace
