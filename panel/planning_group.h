// The bottom strip's "Planning" group: the "Target rate" field, the "Target" list (coverage or
// capacity) with the "Exact" check, and the "Place APs" button, which places access points with
// the "Add Access Point" group's power and protocol. Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/panel_fields.h"

// The group's outer width; the strip is 1024 wide and the camera groups take about 350. Wide
// enough for "Target", the list showing "capacity" and the "Exact" check in one row.
inline constexpr float kPlanningGroupWidth = 220.0f;

// Draws the group where the cursor is, inside the bottom strip's window.
// Writes the fields' target_rate or target_signal, placement_target and placement_exact.
void draw_planning_group(PanelFields& fields, const ControlCallback& on_control);

// The "Channels" group, right of the Planning group: its "Exact" check (the control key
// "Channels/Exact") and the "Plan Channels" button. Writes the fields' channels_exact.
inline constexpr float kChannelsGroupWidth = 130.0f;
void draw_channels_group(PanelFields& fields, const ControlCallback& on_control);
