// The frame grid: one slot every kFramePeriodMs from the frame that started it.
#include "view/frame_pacing.h"

#include <algorithm>

#include "view/view_state.h"  // kStatusDurationMs

void FramePacer::frame_drawn(int32_t now) {
  if (last_slot_) {
    const double slot = *last_slot_ + kFramePeriodMs;
    // The timer counts whole milliseconds on a clock of its own, so it may fire up to one early.
    if (now > slot - 1.0 && now < slot + kFramePeriodMs) {
      last_slot_ = slot;
      return;
    }
  }
  last_slot_ = now;
}

std::optional<double> FramePacer::next_frame(const FrameNeeds& needs) const {
  const double after_last = last_slot_.value_or(0.0) + kFramePeriodMs;
  if (needs.moving) return after_last;
  if (needs.status_visible) return std::max(after_last, static_cast<double>(needs.status_time) + kStatusDurationMs);
  return std::nullopt;
}

double FramePacer::earliest_frame(int32_t now) const {
  return last_slot_ ? std::max(static_cast<double>(now), *last_slot_ + kFramePeriodMs) : now;
}
