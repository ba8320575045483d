// The bottom strip's "Coverage Map" group: the "Toggle Map" button and the map's protocol list.
// Drawn right of the camera controls; a further group goes on the same line after it.
#pragma once

#include "panel/control_strips.h"
#include "view/view_state.h"

inline constexpr float kCoverageMapGroupWidth = 200.0f;

// Inside the bottom strip's window, where its cursor stands.
void draw_coverage_map_group(DisplaySwitches& switches, const ControlCallback& on_control);
// The Map tab: the group, and beside it "Save Map" with the "Layer" list (core/map_layers.h) under
// it and under that the "Floors" the map shows, from and to; then the "Survey" check with "Save
// Residuals" under it.
void draw_map_tab(DisplaySwitches& switches, const ControlCallback& on_control);
