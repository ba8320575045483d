// The status message's timing and the wall clock it is timed with; the plan view's start camera;
// which map layer is shown.
#include "view/view_state.h"

#include <chrono>

namespace {

const std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();

}  // namespace

int32_t elapsed_ms() {
  const auto since = std::chrono::steady_clock::now() - g_start;
  return static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

FloorRange map_floors(const DisplaySwitches& switches) { return {switches.map_first_floor, switches.map_last_floor}; }

MapLayer shown_map_layer(const DisplaySwitches& switches, bool model_has_signal) {
  if (!map_layer_available(switches.map_layer, model_has_signal)) return kCapacityLayer;
  return map_layer_entry(switches.map_layer).layer;
}

Camera plan_view_start_camera() {
  Camera camera;
  // At 117 units above the floor, the floor and the numbers and name in front of it take about
  // 500 of the view's 618 pixel rows, from just below the coverage map's floor list (six lines at
  // the view's top) to the bottom strip, centred across the view.
  camera.view_translate_xy = {-18.8f, -52.1f};
  camera.view_translate_z = 117.0f;
  camera.view_rotation = {
      1.0f, 0.0f, 0.0f,  0.0f,  // x stays x
      0.0f, 0.0f, 1.0f,  0.0f,  // up comes towards the eye
      0.0f, -1.0f, 0.0f, 0.0f,  // -z, towards row 16, goes up the window
      0.0f, 0.0f, 0.0f,  1.0f,
  };
  return camera;
}

void StatusMessage::post(const std::string& text, int32_t now, bool alarm_text) {
  status_message = text;
  status_time = now;
  status_visible = true;
  alarm = alarm_text;
}

bool StatusMessage::shown_at(int32_t now) {
  if (status_visible && now - status_time < kStatusDurationMs) return true;
  status_visible = false;
  return false;
}
