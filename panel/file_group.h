// The bottom strip's "File" tab: the "Plan file" field and "Save Plan" and "Open Plan"; beside them
// the "Floor image" field and "Load Image" and "Remove Image". Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/panel_fields.h"

inline constexpr float kFileGroupWidth = 300.0f;
inline constexpr float kImageGroupWidth = 300.0f;

// Inside the bottom strip's window, where its cursor stands.
void draw_file_group(PanelFields& fields, const ControlCallback& on_control);
