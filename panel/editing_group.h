// The bottom strip's "Editing" tab: the "Click places" list with the "Material" list beside it,
// what the editor has selected with the "Channel" field, "Remove" and "Apply fields" for it, and "Undo" and "Redo"; right
// of them the "Copy walls" group.
// Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/editor.h"
#include "panel/panel_fields.h"

inline constexpr float kEditingGroupWidth = 420.0f;
inline constexpr float kCopyWallsGroupWidth = 180.0f;

// Inside the bottom strip's window, where its cursor stands.
// The "Channel" field stands right of the selection's name.
void draw_editing_group(Editor& editor, PanelFields& fields, const ControlCallback& on_control);
// Beside it: "Copy walls to floors", which copies the walls of the floor the View tab shows (floor
// 0 while all are drawn), and the floors to copy to.
void draw_copy_walls_group(PanelFields& fields, const ControlCallback& on_control);
