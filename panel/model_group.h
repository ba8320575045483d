// The bottom strip's "Model" tab: the "Radio model" list, which shows the plan's radio model and,
// when another row is chosen, asks for the switch. Dear ImGui only.
#pragma once

#include "core/radio_models.h"
#include "panel/control_strips.h"
#include "panel/panel_fields.h"

inline constexpr float kModelGroupWidth = 260.0f;

// Inside the bottom strip's window, where its cursor stands. The list shows `current`; a row
// chosen is written to fields.radio_model before ID_RADIO_MODEL goes to on_control.
void draw_model_tab(RadioModel current, PanelFields& fields, const ControlCallback& on_control);
