// The two fonts as one GL context holds them: what view/stroke_text.h and view/screen_labels.h
// build and draw from, kept with the scene's other display lists (SceneModels). No GL include.
#pragma once

#include <cstdint>

// The stroke font's display lists. Unbuilt (0), text draws nothing.
struct StrokeFont {
  uint32_t lists = 0;     // list of character code 0; code c is lists + c
  uint32_t advances = 0;  // the same for the advances alone
};

// The bitmap font's printable glyphs as one texture; without it (0) labels are drawn glyph by glyph.
struct LabelFont {
  uint32_t glyph_texture = 0;
};
