// The view's choices applied to floors and cameras. Depends on the camera's maths and the
// building's numbers only.
#include "view/shown_view.h"

#include "core/building.h"

std::optional<int32_t> single_floor(const ViewChoices& choices) {
  if (choices.floor) return choices.floor;
  if (choices.from_above) return kLowestFloor;
  return std::nullopt;
}

FloorsShown floors_shown(const ViewChoices& choices) {
  if (const std::optional<int32_t> floor = single_floor(choices)) return {*floor, *floor};
  return {};
}

Camera& active_camera(ViewState& view) { return view.choices.from_above ? view.plan_camera : view.camera; }

const Camera& active_camera(const ViewState& view) {
  return view.choices.from_above ? view.plan_camera : view.camera;
}

void reset_active_camera(ViewState& view) {
  active_camera(view) = view.choices.from_above ? plan_view_start_camera() : Camera{};
}

Camera shown_camera(const ViewState& view) {
  Camera camera = active_camera(view);
  const std::optional<int32_t> floor = single_floor(view.choices);
  if (!floor || *floor == 0) return camera;  // the spec's matrix as it is, so the frame stays the same
  // The rotation then the lowering by 25 floor: the rotation's fourth column gains its y column
  // times -25 floor (what the controls write leaves that column at 0).
  const float lowered = -static_cast<float>(kFloorUnits) * static_cast<float>(*floor);
  std::array<float, 16>& m = camera.view_rotation;
  for (int row = 0; row < 3; ++row) m[12 + row] += m[4 + row] * lowered;
  return camera;
}

bool status_hides_scene(const ViewState& view) {
  return view.status.status_visible && view.choices.messages == MessagePlace::kInPlaceOfView;
}
