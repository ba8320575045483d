// The status message in lines that fit the window: a message wider than the room it has is
// broken at spaces, so a long summary is read whole instead of running off the right edge. A
// message that fits stays one line (frame_test pins both). No GL; the caller measures the text.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Words stay in order and whole; a word wider than the room alone stands on a line of its own. A
// message of several lines (a survey's refused lines and its summary) keeps each apart.
std::vector<std::string> status_lines(const std::string& text, float room,
                                      const std::function<float(const std::string&)>& width_of);
