// The "Planning" group's layout. Depends on the control ids and the strips' framed groups, fields
// and button.
#include "panel/planning_group.h"

#include <imgui.h>

#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/number_text.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

namespace {

constexpr const char* kRateUnit = "Mbit/s";

}  // namespace

void draw_planning_group(PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Planning", kPlanningGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Target rate");
  ImGui::SameLine();
  // The field takes what the label and the unit leave of the group's width.
  const float field_width =
      width_to_content_edge() - ImGui::CalcTextSize(kRateUnit).x - ImGui::GetStyle().ItemSpacing.x;
  const bool typed = decimal_number_field("##target_rate", &fields.target_rate, field_width, fields.unreadable,
                                          "Target rate");
  note_control_rect("Target rate");
  if (typed) on_control(ID_TARGET_RATE);
  ImGui::SameLine();
  ImGui::TextUnformatted(kRateUnit);

  strip_button("Place APs", ID_PLACE_APS, on_control);
  end_framed_group();
}
