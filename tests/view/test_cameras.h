// A camera the tests look through besides the start-up one: turned and tilted so no grid line
// lies along a window axis, and nearer than at start. Header-only.
#pragma once

#include <array>

#include "view/view_state.h"  // Camera

inline constexpr std::array<float, 16> kTurnedRotation = {0.7f, 0.3f, -0.64f, 0.0f, 0.0f, 0.9f, 0.43f, 0.0f,
                                                          0.71f, -0.3f, 0.63f, 0.0f, 0.0f, 0.0f, 0.0f,  1.0f};

inline Camera turned_camera() {
  Camera camera;
  camera.view_translate_xy = {-30.0f, -40.0f};
  camera.view_translate_z = 120.0f;
  camera.view_rotation = kTurnedRotation;
  return camera;
}
