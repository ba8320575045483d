// The status message and the wall clock it is timed with.
#include "commands/status_message.h"

#include <chrono>
#include <utility>

std::string g_status_message;
int32_t g_status_time = 0;
bool g_status_visible = false;

namespace {

// Set during static initialisation, so elapsed times count from about program start.
const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
std::function<int32_t()> g_clock;

}  // namespace

int32_t elapsed_ms() {
  // An empty function tests false and falls through to the steady clock.
  if (g_clock) return g_clock();
  const auto since = std::chrono::steady_clock::now() - g_start;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void set_elapsed_clock(std::function<int32_t()> clock) { g_clock = std::move(clock); }

void post_status_message(const std::string& text) {
  g_status_message = text;
  // Stamped through elapsed_ms, so a clock set by set_elapsed_clock also times the message.
  g_status_time = elapsed_ms();
  g_status_visible = true;
}
