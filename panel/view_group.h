// The bottom strip's "View" tab: "Reset View" and "From above" with the "Floors shown" list, and
// the lists of how labels, signal rings and status messages are drawn. It writes the view's
// choices, which the frame reads. Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "view/view_state.h"

// The two groups' outer widths; with the camera groups they fill about 900 of the strip's 1024.
inline constexpr float kViewCameraGroupWidth = 210.0f;
inline constexpr float kViewShownGroupWidth = 330.0f;
inline constexpr float kViewFitGroupWidth = 100.0f;

// Inside the bottom strip's window, where its cursor stands.
void draw_view_tab(ViewState& view, const ControlCallback& on_control);
