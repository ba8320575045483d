// The coverage map in the 3D view: every drawn floor's 256 cells as quads in their scale colours
// just under the floor's grid lines with the floors' walls as lines over them, and the colour
// bar with its labels at the view's right edge.
// Both draw nothing while the map switch is off. The map and its arrays are kept between frames.
// Another layer, when shown, draws its map's cells and its legend instead (a key for classes).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/network.h"
#include "view/view_state.h"

// Where the legend stands in the window, in pixels from its bottom left corner, as GL counts them
// (tests probe it). It keeps clear of the camera strip along the bottom edge.
struct LegendBar {
  int left;
  int bottom;
  int width;
  int height;
};
LegendBar coverage_legend_bar(int viewport_width, int viewport_height);
// A layer of classes (channel, heard) shows a key in the bar's place: swatch 0..entries-1 from the
// bar's top down, each as tall as the bar allows, at most kLegendKeyMostStep less its gap.
inline constexpr int kLegendKeyMostStep = 22;
LegendBar legend_key_swatch(const LegendBar& bar, int index, int entries);

// Where the floor list's band stands: its left edge and its last line's baseline, in GL's window
// pixels (tests probe it).
struct FloorListPlace {
  int left;
  int bottom;
};
FloorListPlace floor_list_place(int viewport_height, int floors);

// The map of the network the window shows, its cells' arrays and the legend's bar, built again
// only when the map or the viewport changed.
class CoverageDrawing {
 public:
  CoverageDrawing();
  ~CoverageDrawing();
  CoverageDrawing(CoverageDrawing&&) noexcept;
  CoverageDrawing& operator=(CoverageDrawing&&) noexcept;

  // In the world frame, before draw_floors: the grids drawn afterwards stay on top of the cells.
  // Floors 0 to 4, or only_floor's cells alone, and those floors' walls as lines over the cells
  // (view/wall_drawing.h), as the map's image draws them.
  void draw_cells(const Network& network, const DisplaySwitches& switches,
                  std::optional<int32_t> only_floor = std::nullopt);
  // After the scene, over it, in window pixels of the current viewport: the colour bar at the
  // right edge, and at the top left each floor's share of cells served, its share served at
  // `rate` or more when one is given, and its median.
  void draw_legend(const Network& network, const DisplaySwitches& switches, const StrokeFont& font,
                   std::optional<float> rate = std::nullopt);

 private:
  struct Arrays;
  std::unique_ptr<Arrays> arrays_;
};
