// Camera drags over the view. The pan moves the world under the pointer by what one pixel spans
// at the depth of the floor point it grabbed, so the grabbed point follows the pointer.
#include "panel/camera_mouse.h"

#include <cmath>

#include "view/picking.h"
#include "view/shown_view.h"

namespace {

constexpr int kRightButton = 1;
constexpr int kMiddleButton = 2;
// Where no floor lies under a pan's start: about the building's middle from the start camera.
constexpr double kPanDepthBeyondCamera = 60.0;

// The 3D view's part of the window, where the trackball's ball lies.
constexpr float kViewLeft = kLeftStripWidth;
constexpr float kViewWidth = kWindowWidth - kLeftStripWidth;
constexpr float kViewHeight = kWindowHeight - kBottomStripHeight;

}  // namespace

bool CameraMouse::on_pointer(const ViewPointerEvent& event) {
  Camera& camera = active_camera(view_);
  switch (event.kind) {
    case ViewPointerEvent::Kind::kWheel:
      // Away from the user (up) brings the building nearer.
      camera.view_translate_z -= static_cast<float>(event.button) * kWheelStep;
      return true;
    case ViewPointerEvent::Kind::kButton:
      if (event.button != kRightButton && event.button != kMiddleButton) return false;
      if (!event.down) {
        if (held_ == event.button) held_.reset();
        return true;
      }
      if (event.button == kRightButton && view_.choices.from_above) return true;  // no trackball there
      held_ = event.button;
      last_ = {event.x, event.y};
      if (event.button == kRightButton) {
        arcball_.begin(static_cast<float>(event.x) - kViewLeft, static_cast<float>(event.y), kViewWidth, kViewHeight,
                       camera.view_rotation);
      } else {
        const std::optional<PickedCell> grabbed = pick_cell(shown_camera(view_), event.x, event.y, kWindowWidth,
                                                            kWindowHeight, floors_shown(view_.choices));
        const double depth = grabbed ? grabbed->distance : camera.view_translate_z + kPanDepthBeyondCamera;
        pan_units_per_pixel_ = static_cast<float>(
            2.0 * depth * std::tan(kFieldOfViewDegrees / 2.0 * M_PI / 180.0) / kWindowHeight);
      }
      return true;
    case ViewPointerEvent::Kind::kMove:
      if (!held_) return false;
      if (*held_ == kRightButton) {
        if (!view_.choices.from_above) {
          camera.view_rotation = arcball_.drag_to(static_cast<float>(event.x) - kViewLeft, static_cast<float>(event.y));
        }
      } else {
        camera.view_translate_xy[0] += static_cast<float>(event.x - last_[0]) * pan_units_per_pixel_;
        camera.view_translate_xy[1] -= static_cast<float>(event.y - last_[1]) * pan_units_per_pixel_;
      }
      last_ = {event.x, event.y};
      return false;  // the pointer still moved: the readout follows it
    case ViewPointerEvent::Kind::kLeave:
      return false;
  }
  return false;
}
