// The "Coverage Map" group: its button flips the map's display switch through on_control, its
// list writes the map's protocol, which the view reads every frame.
#include "panel/coverage_map_group.h"

#include <imgui.h>

#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

void draw_map_tab(DisplaySwitches& switches, const ControlCallback& on_control) {
  draw_coverage_map_group(switches, on_control);
  ImGui::SameLine();
  const bool pressed = ImGui::Button("Save Map");
  note_control_rect("Save Map");
  if (pressed) on_control(ID_SAVE_MAP);
}

void draw_coverage_map_group(DisplaySwitches& switches, const ControlCallback& on_control) {
  begin_framed_group("Coverage Map", kCoverageMapGroupWidth);
  strip_button("Toggle Map", ID_TOGGLE_MAP, on_control);
  protocol_list("Coverage Map", &switches.map_protocol, ID_MAP_PROTOCOL, on_control);
  end_framed_group();
}
