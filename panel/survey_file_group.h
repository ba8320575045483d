// The bottom strip's "File" tab, in a row under the "Image" group (the strip has no room beside
// the Plan and Image groups): the "Survey file" field and "Load Survey". Dear ImGui only.
#pragma once

#include "panel/control_strips.h"
#include "panel/panel_fields.h"

// Inside the bottom strip's window, on the line under the tab's groups.
void draw_survey_file_group(PanelFields& fields, const ControlCallback& on_control);
