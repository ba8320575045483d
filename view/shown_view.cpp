// The view's choices applied to floors and cameras. Depends on the camera's maths and the
// building's numbers only.
#include "view/shown_view.h"

#include "core/building.h"

namespace {

// Eye units added to the building view's camera while it shows one floor.
constexpr std::array<float, 2> kOneFloorStepAside{6.0f, 1.0f};
constexpr float kOneFloorStepBack = 18.0f;

}  // namespace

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
  if (!floor) return camera;  // the building view's matrices as they are, so its frame stays the same
  if (!view.choices.from_above) {
    // The start camera shows floor 0 partly under the strips; this far back and aside it shows a
    // floor whole, its numbers and name included, whichever floor it is.
    camera.view_translate_xy[0] += kOneFloorStepAside[0];
    camera.view_translate_xy[1] += kOneFloorStepAside[1];
    camera.view_translate_z += kOneFloorStepBack;
  }
  if (*floor == 0) return camera;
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
