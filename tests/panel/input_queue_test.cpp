// Input that arrives while a frame is being drawn: everything the window's callbacks queue before
// the next frame (a whole click, a drag, keys typed) must reach the controls, however slow that
// frame was; and the pointer input the panel does not want reaches the view. Headless strips;
// nothing here needs GLUT.
#include <gtest/gtest.h>
#include <imgui.h>
#include <GL/freeglut.h>  // GLUT_KEY_HOME

#include <vector>

#include "panel/control_ids.h"
#include "panel/control_panel.h"
#include "panel/headless_panel.h"
#include "panel/input_queue.h"
#include "view/main_loop.h"
#include "view/view_state.h"

namespace {

constexpr int kEnoughFrames = 40;

InputEvent move(const ControlRect& r) {
  return {.kind = InputEvent::Kind::kMove, .x = static_cast<int>(r.centre_x()), .y = static_cast<int>(r.centre_y())};
}
InputEvent button(const ControlRect& r, bool down) {
  InputEvent e = move(r);
  e.kind = InputEvent::Kind::kButton;
  e.down = down;
  return e;
}
InputEvent key(int code, bool down) { return {.kind = InputEvent::Kind::kKey, .code = code, .down = down}; }

class InputQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    panel_.frame(record_);
    ids_.clear();
  }
  // A slow frame: all of these arrived while it was drawn, so the next frame starts with them all.
  void arrive_within_one_frame(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) world_.panel.input.push(e);
  }
  void run_frames() {
    for (int i = 0; i < kEnoughFrames; ++i) panel_.frame(record_);
  }

  PanelWorld world_;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

// With the window waiting for input between frames, the panel must keep asking for frames until
// a click has been fed and shown.
TEST_F(InputQueueTest, PanelAsksForFramesUntilQueuedInputIsFedAndHasSettled) {
  for (int i = 0; i < 5; ++i) panel_.frame(record_);
  EXPECT_FALSE(world_.panel.wants_frames()) << "nothing queued, nothing settling";
  const ControlRect r = panel_.rect("Result TXT");
  arrive_within_one_frame({move(r), button(r, true), button(r, false)});
  int frames = 0;
  while (world_.panel.wants_frames() && frames < kEnoughFrames) {
    panel_.frame(record_);
    ++frames;
  }
  EXPECT_EQ(ids_, std::vector<int>{ID_RESULT_TXT});
  EXPECT_TRUE(world_.panel.input.empty());
  EXPECT_EQ(frames, 3 + 3) << "one frame per queued step, then three to settle";
}

TEST_F(InputQueueTest, PressAndReleaseWithinOneFrameStillPressTheButtonOnce) {
  const ControlRect r = panel_.rect("Result TXT");
  arrive_within_one_frame({move(r), button(r, true), button(r, false)});
  run_frames();
  EXPECT_EQ(ids_, std::vector<int>{ID_RESULT_TXT});
  EXPECT_TRUE(world_.panel.input.empty());
}

TEST_F(InputQueueTest, TwoClicksWithinOneFrameAreTwoPresses) {
  const ControlRect r = panel_.rect("Toggle Text");
  arrive_within_one_frame({move(r), button(r, true), button(r, false), button(r, true), button(r, false)});
  run_frames();
  EXPECT_EQ(ids_, (std::vector<int>{ID_TOGGLE_TEXT, ID_TOGGLE_TEXT}));
}

TEST_F(InputQueueTest, KeysPressedAndReleasedWithinOneFrameAllReachTheField) {
  const ControlRect field = panel_.rect("AP position X");
  // Click in, rub out the "1" with Backspace (a key, not a character: lost if down and up share a
  // frame), then type 7.
  arrive_within_one_frame({move(field), button(field, true), button(field, false), key(8, true), key(8, false),
                           key('7', true), key('7', false)});
  run_frames();
  EXPECT_EQ(world_.fields.ap_x, 7);
}

TEST_F(InputQueueTest, ADragWithinOneFrameMovesTheViewByTheWholeDrag) {
  const ControlRect area = panel_.rect("Translation XY");
  InputEvent start = move(area);
  InputEvent end = start;
  end.x += 40;
  InputEvent press = start;
  press.kind = InputEvent::Kind::kButton;
  press.down = true;
  InputEvent release = end;
  release.kind = InputEvent::Kind::kButton;
  release.down = false;
  arrive_within_one_frame({start, press, end, release});
  run_frames();
  EXPECT_FLOAT_EQ(world_.view.camera.view_translate_xy[0], 5.0f + 40 * 0.5f) << "all 40 pixels at the strip's speed";
  EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);
}

// The window's pointer handler hears what the panel does not take: a click over the 3D view
// arrives there whole, a click on a strip's button does not arrive at all.
TEST_F(InputQueueTest, PointerInputOverTheViewReachesTheViewAndInputOnTheStripsDoesNot) {
  SceneModels models;
  MainWindow window(world_.network, world_.view, models);
  std::vector<ViewPointerEvent> heard;
  window.on_pointer = [&](const ViewPointerEvent& e) { heard.push_back(e); };
  attach_main_window(window);

  const ControlRect r = panel_.rect("Toggle Text");
  arrive_within_one_frame({move(r), button(r, true), button(r, false)});
  run_frames();
  EXPECT_EQ(ids_, std::vector<int>{ID_TOGGLE_TEXT});
  EXPECT_TRUE(heard.empty()) << "the panel took all of it";

  InputEvent over_view{.kind = InputEvent::Kind::kMove, .x = 600, .y = 300};
  InputEvent press = over_view;
  press.kind = InputEvent::Kind::kButton;
  press.down = true;
  InputEvent release = press;
  release.down = false;
  arrive_within_one_frame({over_view, press, release});
  run_frames();
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[0].kind, ViewPointerEvent::Kind::kMove);
  EXPECT_EQ(heard[1].kind, ViewPointerEvent::Kind::kButton);
  EXPECT_TRUE(heard[1].down);
  EXPECT_EQ(heard[1].x, 600);
  EXPECT_EQ(heard[1].y, 300);
  EXPECT_EQ(heard[2].kind, ViewPointerEvent::Kind::kButton);
  EXPECT_FALSE(heard[2].down);
  EXPECT_EQ(ids_, std::vector<int>{ID_TOGGLE_TEXT}) << "no control under the view";

  // A drag that starts over the view and ends over a strip: the view hears its end.
  heard.clear();
  InputEvent on_strip = move(r);
  InputEvent let_go = button(r, false);
  arrive_within_one_frame({over_view, press, on_strip, let_go});
  run_frames();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back().kind, ViewPointerEvent::Kind::kButton);
  EXPECT_FALSE(heard.back().down);
  EXPECT_EQ(ids_, std::vector<int>{ID_TOGGLE_TEXT}) << "the strip's button was not pressed";
}

// A special key queued behind other input (Home) reaches the view when the panel takes it, unless
// a field has the keyboard by then.
TEST_F(InputQueueTest, AQueuedSpecialKeyIsOfferedToTheViewUnlessAFieldTakesIt) {
  InputQueue queue;
  std::vector<int> offered;
  const auto offer = [&](int code) { offered.push_back(code); };
  const InputEvent home{.kind = InputEvent::Kind::kSpecialKey, .code = GLUT_KEY_HOME, .down = true,
                        .offer_to_view = true};
  queue.push(home);
  queue.feed_next_frame([](unsigned char, bool) {}, offer);
  EXPECT_EQ(offered, std::vector<int>{GLUT_KEY_HOME});

  panel_.click("AP position X", record_);
  ASSERT_TRUE(ImGui::GetIO().WantCaptureKeyboard);
  queue.push(home);
  queue.feed_next_frame([](unsigned char, bool) {}, offer);
  EXPECT_EQ(offered.size(), 1u) << "the field takes it";
}

}  // namespace
