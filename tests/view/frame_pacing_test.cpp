// The frame grid with a driven clock: 60 frames a second while the scene moves, no catching up
// after a slow frame, no frames while nothing changes, one when the status message runs out,
// and input served at the next free slot.
#include <gtest/gtest.h>

#include <cmath>

#include "view/frame_pacing.h"

namespace {

FrameNeeds moving() { return {.moving = true}; }

TEST(FramePacingTest, MovingSceneGetsSixtyFramesASecondWhenTheTimerFiresLate) {
  FramePacer pacer;
  pacer.frame_drawn(0);
  int frames = 1;
  double due = *pacer.next_frame(moving());
  // A timer counts whole milliseconds and fires at or after its time: 17, 34, 50, ...
  while (std::ceil(due) < 1000.0) {
    pacer.frame_drawn(static_cast<int32_t>(std::ceil(due)));
    ++frames;
    due = *pacer.next_frame(moving());
  }
  EXPECT_EQ(frames, 60);
  EXPECT_NEAR(due, 1000.0, 1e-6) << "the grid has not drifted";
}

TEST(FramePacingTest, SlowFrameStartsTheGridAgainWithoutCatchingUp) {
  FramePacer pacer;
  pacer.frame_drawn(0);
  pacer.frame_drawn(50);  // due at 16.7, drawn at 50
  EXPECT_NEAR(*pacer.next_frame(moving()), 50 + kFramePeriodMs, 1e-9);
}

TEST(FramePacingTest, TimerFiringAMillisecondEarlyKeepsTheGrid) {
  FramePacer pacer;
  pacer.frame_drawn(100);
  pacer.frame_drawn(116);  // due at 116.7
  EXPECT_NEAR(*pacer.next_frame(moving()), 100 + 2 * kFramePeriodMs, 1e-9);
}

TEST(FramePacingTest, StillFrameAsksForNothingAndStatusMessageForTheFrameThatRetiresIt) {
  FramePacer pacer;
  pacer.frame_drawn(1000);
  EXPECT_FALSE(pacer.next_frame({}).has_value());
  const FrameNeeds message{.status_visible = true, .status_time = 1000};
  EXPECT_NEAR(*pacer.next_frame(message), 3000.0, 1e-9);
  // A message posted a moment ago still waits for its 2000 ms; one about to end still waits a period.
  pacer.frame_drawn(2995);
  EXPECT_NEAR(*pacer.next_frame(message), 2995 + kFramePeriodMs, 1e-9);
  EXPECT_NEAR(*pacer.next_frame(moving()), 2995 + kFramePeriodMs, 1e-9);
}

TEST(FramePacingTest, AskedForFrameComesAtOnceOrAtTheNextFreeSlot) {
  FramePacer pacer;
  EXPECT_EQ(pacer.earliest_frame(5), 5.0) << "no frame drawn yet";
  pacer.frame_drawn(100);
  EXPECT_NEAR(pacer.earliest_frame(105), 100 + kFramePeriodMs, 1e-9);
  EXPECT_EQ(pacer.earliest_frame(400), 400.0);
}

}  // namespace
