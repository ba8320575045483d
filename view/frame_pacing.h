// When the window draws its next frame: on a 60-a-second grid while something on it moves, once
// when the status message runs out, and otherwise not until input or a change asks for one.
// Times are elapsed_ms() values, kept as doubles so the grid does not drift. No graphics.
#pragma once

#include <cstdint>
#include <optional>

inline constexpr double kFramePeriodMs = 1000.0 / 60.0;

// What the frame just drawn shows that will change without anyone asking.
struct FrameNeeds {
  bool moving = false;          // animated scene, or a panel still taking input
  bool status_visible = false;  // the status message, shown until status_time + kStatusDurationMs
  int32_t status_time = 0;
};

class FramePacer {
 public:
  // A frame is drawn now. One drawn within a period after its slot on the grid keeps the grid (a
  // timer that fires a little late does not slow the animation); a later or an earlier one starts
  // the grid again from now.
  void frame_drawn(int32_t now);
  // When the frame after that one is due, or none while nothing changes by itself.
  std::optional<double> next_frame(const FrameNeeds& needs) const;
  // The earliest a frame asked for now may be drawn: now, unless that would be closer than a
  // period to the last frame.
  double earliest_frame(int32_t now) const;

 private:
  std::optional<double> last_slot_;
};
