// The camera and selection variables the panel's view controls write, and the window and models
// the frame draws with. Plain globals; the panel binds them as live variables.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "assets/obj_model.h"

inline constexpr int kWindowWidth = 1024;
inline constexpr int kWindowHeight = 768;

extern std::array<float, 2> g_view_translate_xy;
extern float g_view_translate_z;       // camera distance, applied negated along z
extern std::array<float, 16> g_view_rotation;  // column order, as glMultMatrixf takes it
extern int32_t g_selected_ap;          // ssid of the highlighted access point

extern int g_main_window;
extern std::unique_ptr<ObjModel> g_card_model;  // "antenna"
extern std::unique_ptr<ObjModel> g_ap_model;    // "wrt54g1"
// Display lists the frame replays for the two models (view/scene_geometry.h); 0 draws nothing.
extern uint32_t g_card_model_list;
extern uint32_t g_ap_model_list;
