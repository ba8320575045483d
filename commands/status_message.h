// The status message: the one text the window shows in place of the scene for a while. The
// panel's dispatch posts a command's status here; the frame reads it. No graphics.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

inline constexpr int32_t kStatusDurationMs = 2000;

extern std::string g_status_message;
extern int32_t g_status_time;  // elapsed ms at which it was posted
extern bool g_status_visible;

// Milliseconds of wall-clock time since the program started (steady, not processor time).
int32_t elapsed_ms();
// Tests drive the clock; an empty function restores the real one.
void set_elapsed_clock(std::function<int32_t()> clock);

// Sets the text, stamps the time and makes it visible; a new post restarts the 2000 ms.
void post_status_message(const std::string& text);
