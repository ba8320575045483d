// The camera where people expect it, over the 3D view: the wheel zooms (the "Translation Z"
// value), a right-button drag turns the building (the "Rotation" trackball), a middle-button drag
// pans ("Translation XY"). It writes the same camera variables the bottom strip's controls write,
// so they follow: the camera in use (view/shown_view.h). The plan view does not turn: there the
// right button does nothing. No graphics.
#pragma once

#include <array>
#include <optional>

#include "panel/arcball.h"
#include "view/pointer_event.h"
#include "view/view_state.h"

// World units one notch of the wheel moves the camera.
inline constexpr float kWheelStep = 5.0f;

class CameraMouse {
 public:
  explicit CameraMouse(ViewState& view) : view_(view) {}
  // True when the event was the camera's (the wheel, or the right or middle button).
  bool on_pointer(const ViewPointerEvent& event);

 private:
  ViewState& view_;
  Arcball arcball_;
  std::optional<int> held_;  // the button of a drag in progress: 1 right, 2 middle
  std::array<int, 2> last_{};
  float pan_units_per_pixel_ = 0.0f;
};
