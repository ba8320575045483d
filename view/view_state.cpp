// The status message's timing and the wall clock it is timed with.
#include "view/view_state.h"

#include <chrono>

namespace {

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

}  // namespace

int32_t elapsed_ms() {
  const auto since = std::chrono::steady_clock::now() - g_start;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void StatusMessage::post(const std::string& text, int32_t now) {
  status_message = text;
  status_time = now;
  status_visible = true;
}

bool StatusMessage::shown_at(int32_t now) {
  if (status_visible && now - status_time < kStatusDurationMs) return true;
  status_visible = false;
  return false;
}
