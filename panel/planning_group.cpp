// The "Planning" group's layout. Depends on the live variables, the control ids and the strips'
// framed groups and fields.
#include "panel/planning_group.h"

#include <imgui.h>

#include "commands/control_ids.h"
#include "commands/live_variables.h"
#include "panel/control_rects.h"
#include "panel/decimal_field.h"
#include "panel/framed_group.h"

namespace {

constexpr const char* kRateUnit = "Mbit/s";

}  // namespace

void draw_planning_group(const ControlCallback& on_control) {
  begin_framed_group("Planning", kPlanningGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Target rate");
  ImGui::SameLine();
  // The field takes what the label and the unit leave of the group's width.
  const float field_width =
      width_to_content_edge() - ImGui::CalcTextSize(kRateUnit).x - ImGui::GetStyle().ItemSpacing.x;
  const bool typed = decimal_field("##target_rate", &g_target_rate, field_width);
  note_control_rect("Target rate");
  if (typed) on_control(ID_TARGET_RATE);
  ImGui::SameLine();
  ImGui::TextUnformatted(kRateUnit);

  const bool pressed = ImGui::Button("Place APs", ImVec2(width_to_content_edge(), 0.0f));
  note_control_rect("Place APs");
  if (pressed) on_control(ID_PLACE_APS);
  end_framed_group();
}
