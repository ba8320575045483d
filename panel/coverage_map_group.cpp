// The "Coverage Map" group: its button flips the map's display switch through on_control, its
// list writes the map's protocol, which the view reads every frame.
#include "panel/coverage_map_group.h"

#include "panel/control_ids.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

void draw_coverage_map_group(DisplaySwitches& switches, const ControlCallback& on_control) {
  begin_framed_group("Coverage Map", kCoverageMapGroupWidth);
  strip_button("Toggle Map", ID_TOGGLE_MAP, on_control);
  protocol_list("Coverage Map", &switches.map_protocol, ID_MAP_PROTOCOL, on_control);
  end_framed_group();
}
