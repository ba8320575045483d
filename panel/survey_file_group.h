// The bottom strip's "File" tab, beside the "Plan" group: the "Survey file" field and "Load
// Survey". Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/panel_fields.h"

inline constexpr float kSurveyFileGroupWidth = 300.0f;

// Inside the bottom strip's window, where its cursor stands.
void draw_survey_file_group(PanelFields& fields, const ControlCallback& on_control);
