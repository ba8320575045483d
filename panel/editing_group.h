// The bottom strip's "Editing" tab: the "Click places" list with the "Material" list beside it,
// what the editor has selected, "Remove" and "Apply fields" for it, and "Undo" and "Redo".
// Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/editor.h"

inline constexpr float kEditingGroupWidth = 420.0f;

// Inside the bottom strip's window, where its cursor stands.
void draw_editing_group(Editor& editor, const ControlCallback& on_control);
