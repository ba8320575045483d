// Input that arrives while a frame is being drawn: everything the window's callbacks queue before
// the next frame (a whole click, a drag, keys typed) must reach the controls, however slow that
// frame was. Headless strips; nothing here needs GLUT.
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "commands/control_ids.h"
#include "commands/live_variables.h"
#include "panel/control_panel.h"
#include "panel/headless_panel.h"
#include "panel/input_queue.h"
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
    g_ap_x = 1;
    g_view_translate_xy = {5.0f, -21.5f};
    panel_.frame(record_);
    ids_.clear();
  }
  // A slow frame: all of these arrived while it was drawn, so the next frame starts with them all.
  void arrive_within_one_frame(const std::vector<InputEvent>& events) {
    for (const InputEvent& e : events) g_input_queue.push(e);
  }
  void run_frames() {
    for (int i = 0; i < kEnoughFrames; ++i) panel_.frame(record_);
  }

  HeadlessPanel panel_;
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

// With the window waiting for input between frames, the panel must keep asking for frames until
// a click has been fed and shown.
TEST_F(InputQueueTest, PanelAsksForFramesUntilQueuedInputIsFedAndHasSettled) {
  for (int i = 0; i < 5; ++i) panel_.frame(record_);
  EXPECT_FALSE(panel_wants_frames()) << "nothing queued, nothing settling";
  const ControlRect r = panel_.rect("Result TXT");
  arrive_within_one_frame({move(r), button(r, true), button(r, false)});
  int frames = 0;
  while (panel_wants_frames() && frames < kEnoughFrames) {
    panel_.frame(record_);
    ++frames;
  }
  EXPECT_EQ(ids_, std::vector<int>{ID_RESULT_TXT});
  EXPECT_TRUE(g_input_queue.empty());
  EXPECT_EQ(frames, 3 + 3) << "one frame per queued step, then three to settle";
}

TEST_F(InputQueueTest, PressAndReleaseWithinOneFrameStillPressTheButtonOnce) {
  const ControlRect r = panel_.rect("Result TXT");
  arrive_within_one_frame({move(r), button(r, true), button(r, false)});
  run_frames();
  EXPECT_EQ(ids_, std::vector<int>{ID_RESULT_TXT});
  EXPECT_TRUE(g_input_queue.empty());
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
  EXPECT_EQ(g_ap_x, 7);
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
  EXPECT_FLOAT_EQ(g_view_translate_xy[0], 5.0f + 40 * 0.5f) << "all 40 pixels at the strip's speed";
  EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);
}

}  // namespace
