// "Labels: screen": each device's label drawn flat on the window in GLUT's 8 x 13 bitmap font, on a
// dark band whose lower left corner stands at the label's anchor (where the scene's stroke label
// starts), so it keeps its size at any distance. A label that would overlap one placed before it
// is left out; the selected device's label is placed first, so it is always drawn. Collecting and
// placing are plain maths (tests check them without GL); drawing needs a current GL context.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/network.h"
#include "view/camera.h"
#include "view/font_handles.h"
#include "view/view_state.h"

// Pixels of a line of the font (its glyphs' full height), and of one of its characters.
inline constexpr int kLabelLineHeight = 13;
inline constexpr int kLabelCharWidth = 8;
// The band around the text.
inline constexpr int kLabelPadX = 3;
inline constexpr int kLabelPadY = 2;

// In GL's window pixels, from the bottom left.
struct LabelBox {
  int left = 0;
  int bottom = 0;
  int width = 0;
  int height = 0;
  bool overlaps(const LabelBox& other) const;
};

struct ScreenLabel {
  WorldPoint anchor;
  char lines[3][32];  // an access point's two lines (three where the model uses channels), a card's one
  int line_count = 1;
  bool access_point = false;
  bool selected = false;  // placed whatever it overlaps
};

struct PlacedLabel {
  LabelBox box;
  std::size_t label;  // index into the labels placed
};

// The labels of the devices the frame draws, as the scene's labels read: access points in SSID
// order, then cards; the selected card's (else the highlighted access point's) first. With one
// floor shown, only that floor's devices.
std::vector<ScreenLabel> screen_labels_of(const Network& network, const ViewState& view);
// Where each label goes through the camera in a window of that size, in order; a label whose anchor
// is behind the eye or outside the 3D view (off the window or under a strip) is left out, as is
// one that is not selected and overlaps a label placed before it.
std::vector<PlacedLabel> place_screen_labels(std::span<const ScreenLabel> labels, const Camera& camera, int width,
                                             int height);
LabelBox label_box(const ScreenLabel& label, int left, int bottom);

// Reads the font's glyphs into a texture of the current context, by drawing them into a corner of
// its back buffer (the next frame clears it). Start-up does, with the scene's display lists; in a
// viewport too small for them there is no texture.
LabelFont build_label_font();
// Over the scene, in window pixels of the current viewport; leaves the state it found.
void draw_screen_labels(const LabelFont& font, std::span<const ScreenLabel> labels, std::span<const PlacedLabel> placed);
