// What the View tab's choices make of a frame: the floors drawn and picked, the camera in use
// (the building view's or the plan view's) and the camera a frame is drawn and picked through.
// No GL; the frame, the editor and the camera's mouse all ask here, so they agree.
#pragma once

#include <cstdint>
#include <optional>

#include "view/camera.h"
#include "view/picking.h"
#include "view/view_state.h"

// The one floor drawn, or none while the building view draws floors 0 to 4 (and every device,
// wherever it stands). The plan view always shows one: the floor chosen, or floor 0.
std::optional<int32_t> single_floor(const ViewChoices& choices);
// The floors the pointer meets.
FloorsShown floors_shown(const ViewChoices& choices);

// The camera the bottom strip's controls and the mouse move: the plan view's from above, the
// building view's otherwise.
Camera& active_camera(ViewState& view);
const Camera& active_camera(const ViewState& view);
// Reset View: the camera in use back to its start.
void reset_active_camera(ViewState& view);

// The camera in use with the world lowered so the one floor shown stands where floor 0 stands:
// every camera frames that floor as it frames floor 0, and turns it about the same corner. The
// building view showing one floor also stands a little further back, so the start camera (and
// Reset View) shows the whole floor.
Camera shown_camera(const ViewState& view);

// While a status message is shown in place of the view, nothing else is drawn.
bool status_hides_scene(const ViewState& view);
