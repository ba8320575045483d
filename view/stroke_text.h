// Labels and the status message in GLUT's stroke font, in the x-y plane of the current frame,
// each drawn in a named style. Needs a current GL context and an initialised GLUT.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "view/font_handles.h"
#include "view/scene_layout.h"

struct StrokeTextStyle {
  float scale;       // of the font's units, about 100 to a capital letter
  float line_width;  // pixels
  float offset_x;    // where the text starts in the current frame
  float offset_y;
  std::array<float, 3> colour;
};

// Colours above 1 are meant: lit by the scene's light, text drawn in them still comes out at
// full strength whatever normal the last model left.
inline constexpr StrokeTextStyle kStatusMessageText{0.25f, 3.0f, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f}};
inline constexpr StrokeTextStyle kFloorNameText{0.015f, 2.0f, 0.0f, 0.0f, {0.0f, 0.0f, 0.0f}};
inline constexpr StrokeTextStyle kGridNumberText{0.01f, 2.0f, 0.0f, 0.0f, {10.0f, 10.0f, 0.0f}};
inline constexpr StrokeTextStyle kApIdText{0.005f, 2.0f, 0.0f, 0.0f, {10.0f, 10.0f, 0.0f}};
inline constexpr StrokeTextStyle kApCardsText{0.005f, 2.0f, 0.0f, kSecondLabelLine, {10.0f, 10.0f, 0.0f}};
inline constexpr StrokeTextStyle kCardLabelText{0.005f, 2.0f, 0.0f, 0.0f, {10.0f, 0.0f, 0.0f}};

// Compiles the font's characters into display lists of the current context; the lists live as
// long as it. Build once per context before any text is drawn (start-up does).
StrokeFont build_stroke_font();
// Draws text; its first drawn_already characters only move the pen, for a caller that knows the
// same characters stand at the same place in this frame already (they could not change a pixel).
void draw_stroke_text(const StrokeFont& font, const std::string& text, const StrokeTextStyle& style,
                      std::size_t drawn_already = 0);
// Leaves the GL state draw_stroke_text leaves, drawing nothing.
void set_stroke_text_state(const StrokeFont& font, const StrokeTextStyle& style);
