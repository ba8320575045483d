// The "Coverage Map" group: its button flips the map's display switch through on_control, its
// list writes the map's protocol, which the view reads every frame. Depends on the live variables.
#include "panel/coverage_map_group.h"

#include "commands/control_ids.h"
#include "commands/live_variables.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

void draw_coverage_map_group(const ControlCallback& on_control) {
  begin_framed_group("Coverage Map", kCoverageMapGroupWidth);
  strip_button("Toggle Map", ID_TOGGLE_MAP, on_control);
  protocol_list("Coverage Map", &g_map_protocol, ID_MAP_PROTOCOL, on_control);
  end_framed_group();
}
