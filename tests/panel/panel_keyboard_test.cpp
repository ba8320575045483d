// Keys while the panel exists: a field being edited takes them all, Escape included; with no
// field in focus Escape still ends the program with status 0. GLUT must be initialised for the
// backend's keyboard callback, so this runs under a display.
#include <gtest/gtest.h>
#include <imgui.h>
#include <backends/imgui_impl_glut.h>
#include <GL/freeglut.h>

#include "panel/control_ids.h"
#include "panel/control_panel.h"
#include "panel/headless_panel.h"
#include "panel/input_queue.h"
#include "tests/core/console_capture.h"
#include "tests/support/gl_test_context.h"
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

void ignore(int) {}

// The panel with the window it is built for, as the program has them; the panel's GLUT glue is
// not installed (no event loop runs), only its keyboard callback is called.
struct KeyboardWorld {
  explicit KeyboardWorld(int window_id) {
    window.id = window_id;
    attach_main_window(window);
    attach_control_panel(world.panel, window);
  }
  PanelWorld world;
  SceneModels models;
  MainWindow window{world.network, world.view, models};
  HeadlessPanel panel{world.panel};
};

// The way GLUT delivers a key: down now, up after a frame.
void press_through_glut(HeadlessPanel& panel, unsigned char key) {
  on_panel_keyboard(key, 0, 0);
  panel.frame(ignore);
  ImGui_ImplGLUT_KeyboardUpFunc(key, 0, 0);
  panel.frame(ignore);
}

TEST(PanelKeyboardTest, EscapeGoesToTheFieldBeingEditedAndNotToTheWindow) {
  ardenet_test::GlTestContext context(64, 64);
  KeyboardWorld w(context.window());
  HeadlessPanel& panel = w.panel;
  panel.frame(ignore);
  panel.click("AP position X", ignore);
  press_through_glut(panel, '5');
  ASSERT_EQ(w.world.fields.ap_x, 15);
  press_through_glut(panel, 27);  // would end the program if it reached on_keyboard
  EXPECT_EQ(w.world.fields.ap_x, 1) << "Escape cancels the edit";
  EXPECT_FALSE(w.window.exit_status.has_value());
}

TEST(PanelKeyboardTest, EscapeWithNoFieldInFocusEndsTheProgramWithStatusZero) {
  ardenet_test::GlTestContext context(64, 64);
  KeyboardWorld w(context.window());
  w.panel.frame(ignore);
  on_panel_keyboard(27, 0, 0);
  EXPECT_EQ(w.window.exit_status, 0);
}

// The click into the field is still queued when Escape arrives (a slow frame): Escape must meet
// the focus the click gives, not the focus of the frame before it.
TEST(PanelKeyboardTest, EscapeBehindAQueuedClickIntoAFieldGoesToTheField) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto click_field_then_escape_then_exit_7 = [] {
    ardenet_test::GlTestContext context(64, 64);
    KeyboardWorld w(context.window());
    HeadlessPanel& panel = w.panel;
    panel.frame(ignore);
    const ControlRect r = panel.rect("AP position X");
    const int x = static_cast<int>(r.centre_x());
    const int y = static_cast<int>(r.centre_y());
    InputQueue& queue = w.world.panel.input;
    queue.push({.kind = InputEvent::Kind::kMove, .x = x, .y = y});
    queue.push({.kind = InputEvent::Kind::kButton, .x = x, .y = y, .code = 0, .down = true});
    queue.push({.kind = InputEvent::Kind::kButton, .x = x, .y = y, .code = 0, .down = false});
    on_panel_keyboard(27, 0, 0);
    for (int i = 0; i < 20; ++i) panel.frame(ignore);
    std::exit(w.window.exit_status.has_value() ? 1 : 7);
  };
  EXPECT_EXIT(click_field_then_escape_then_exit_7(), ::testing::ExitedWithCode(7), "");
}

// One access point through the panel's dispatch, as "Add AP" adds it: a step to undo.
void add_access_point_step(KeyboardWorld& w) {
  const ConsoleCapture swallowed;
  w.world.panel.dispatch.on_control(ID_ADD_AP);
  ASSERT_EQ(w.world.network.access_points().size(), 1u);
}

// Ctrl+Z undoes and Ctrl+Y redoes when no field is being edited, as GLUT delivers them (26, 25);
// Ctrl+Shift+Z, the same character with Shift, redoes too, also when it waits in the queue.
TEST(PanelKeyboardTest, CtrlZUndoesAndCtrlYOrCtrlShiftZRedoesWhenNoFieldIsBeingEdited) {
  ardenet_test::GlTestContext context(64, 64);
  KeyboardWorld w(context.window());
  HeadlessPanel& panel = w.panel;
  panel.frame(ignore);
  add_access_point_step(w);
  press_through_glut(panel, 26);
  EXPECT_TRUE(w.world.network.access_points().empty());
  EXPECT_EQ(w.world.view.status.status_message, "Undid: Add AP");
  press_through_glut(panel, 25);
  EXPECT_EQ(w.world.network.access_points().size(), 1u);
  EXPECT_EQ(w.world.view.status.status_message, "Redid: Add AP");

  press_through_glut(panel, 26);
  w.world.panel.input.push(
      {.kind = InputEvent::Kind::kKey, .code = 26, .down = true, .ctrl = true, .shift = true, .offer_to_view = true});
  panel.frame(ignore);
  EXPECT_EQ(w.world.network.access_points().size(), 1u);
  EXPECT_EQ(w.world.view.status.status_message, "Redid: Add AP");
  EXPECT_FALSE(w.window.exit_status.has_value());
}

TEST(PanelKeyboardTest, CtrlZGoesToTheFieldBeingEditedAndUndoesNothing) {
  ardenet_test::GlTestContext context(64, 64);
  KeyboardWorld w(context.window());
  HeadlessPanel& panel = w.panel;
  panel.frame(ignore);
  add_access_point_step(w);
  panel.click("AP position X", ignore);
  press_through_glut(panel, 26);
  EXPECT_EQ(w.world.network.access_points().size(), 1u);
  EXPECT_FALSE(w.world.view.status.status_visible);
}

// A still window draws no frames; a key must not wait for one, or the panel would never take it.
TEST(PanelKeyboardTest, KeyReachingAStillWindowAsksForAFrame) {
  ardenet_test::GlTestContext context(64, 64);
  KeyboardWorld w(context.window());
  HeadlessPanel& panel = w.panel;
  panel.frame(ignore);
  on_display();
  ASSERT_FALSE(pending_frame_time().has_value());
  on_panel_keyboard('5', 0, 0);
  EXPECT_TRUE(pending_frame_time().has_value());
  EXPECT_FALSE(w.world.panel.input.empty());
  press_through_glut(panel, '5');  // the key's release, and the frames that take both
  EXPECT_TRUE(w.world.panel.input.empty());
}

// Home is Reset View while no field is being edited; in a field it moves the cursor, and the
// camera stays where it is, even when Home arrives while the click into the field is still queued.
TEST(PanelKeyboardTest, HomeResetsTheViewOnlyWhileNoFieldIsBeingEdited) {
  ardenet_test::GlTestContext context(64, 64);
  KeyboardWorld w(context.window());
  HeadlessPanel& panel = w.panel;
  Camera& camera = w.world.view.camera;
  panel.frame(ignore);
  camera.view_translate_z = 300.0f;
  on_panel_special_key(GLUT_KEY_HOME, 0, 0);
  EXPECT_EQ(camera.view_translate_z, Camera{}.view_translate_z);
  for (int i = 0; i < 4; ++i) panel.frame(ignore);

  camera.view_translate_z = 300.0f;
  panel.click("AP position X", ignore);
  on_panel_special_key(GLUT_KEY_HOME, 0, 0);
  for (int i = 0; i < 4; ++i) panel.frame(ignore);
  EXPECT_EQ(camera.view_translate_z, 300.0f) << "the field took it";
  press_through_glut(panel, 13);  // Enter: the edit ends

  const ControlRect r = panel.rect("AP position Y");
  InputQueue& queue = w.world.panel.input;
  const int x = static_cast<int>(r.centre_x());
  const int y = static_cast<int>(r.centre_y());
  queue.push({.kind = InputEvent::Kind::kMove, .x = x, .y = y});
  queue.push({.kind = InputEvent::Kind::kButton, .x = x, .y = y, .code = 0, .down = true});
  queue.push({.kind = InputEvent::Kind::kButton, .x = x, .y = y, .code = 0, .down = false});
  on_panel_special_key(GLUT_KEY_HOME, 0, 0);
  for (int i = 0; i < 20; ++i) panel.frame(ignore);
  EXPECT_EQ(camera.view_translate_z, 300.0f) << "Home met the focus the queued click gave";
}

}  // namespace
