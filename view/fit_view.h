// Fit View: the camera in use moved, not turned, so the floors in use fill the 3D view clear of
// the strips, in the building view and from above. Camera maths only; no GL.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/network.h"
#include "view/camera.h"
#include "view/view_state.h"

// The share of the view's width or height the framed box may take: a margin all round.
inline constexpr double kFitShare = 0.9;

// What Fit View frames, as world points: each framed floor's grid (x 0 to 80, z -20 to -100) from
// its plane to the height its devices, labels and walls stand to. One floor shown (or the plan
// view's floor) is framed alone; the building view frames the floors in use, or floors 0 to 4 when
// none is.
std::vector<WorldPoint> fit_view_corners(const ViewState& view, const Network& network);

// The camera in use, its rotation kept, translated so that every point lies in the 3D view's part
// of the window (right of the left strip, above the bottom strip), centred there, as large as
// kFitShare of it allows along the tighter direction.
Camera fitted_camera(const ViewState& view, std::span<const WorldPoint> points);
// Fit View: the camera in use becomes the fitted one.
void fit_view(ViewState& view, const Network& network);
