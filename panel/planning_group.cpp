// The "Planning" group's layout. Depends on the control ids and the strips' framed groups, fields
// and button.
#include "panel/planning_group.h"

#include <imgui.h>

#include "commands/field_labels.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/number_text.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

namespace {

constexpr const char* kRateUnit = "Mbit/s";
constexpr const char* kSignalUnit = "dBm";
constexpr const char* kTargetItems[] = {"coverage", "capacity", "signal"};
constexpr const char* kExactLabel = "Exact";

}  // namespace

void draw_planning_group(PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Planning", kPlanningGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(kTargetRateLabel);
  ImGui::SameLine();
  // The field takes what the label and the unit leave of the group's width (the wider unit's, so
  // the field stays put when the target changes).
  const bool signal = fields.placement_target == kSignalTargetItem;
  const char* unit = signal ? kSignalUnit : kRateUnit;
  const float field_width =
      width_to_content_edge() - ImGui::CalcTextSize(kRateUnit).x - ImGui::GetStyle().ItemSpacing.x;
  // Each kind keeps its own value and its own text as typed; a field id each, so an edit of one
  // never carries over to the other.
  float* const value = signal ? &fields.target_signal : &fields.target_rate;
  const bool typed = decimal_number_field(signal ? "##target_signal" : "##target_rate", value, field_width,
                                          fields.unreadable, target_field_label(fields));
  note_control_rect(kTargetRateLabel);
  if (typed) on_control(ID_TARGET_RATE);
  ImGui::SameLine();
  ImGui::TextUnformatted(unit);

  // The list and the check share a row, so the group keeps the height of the strip's others.
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Target");
  ImGui::SameLine();
  const ImGuiStyle& style = ImGui::GetStyle();
  const float check_width = ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(kExactLabel).x;
  choice_list("Target", kTargetItems, &fields.placement_target, ID_PLACEMENT_TARGET, on_control,
              width_to_content_edge() - check_width - style.ItemSpacing.x);
  ImGui::SameLine();
  const bool checked = ImGui::Checkbox(kExactLabel, &fields.placement_exact);
  note_control_rect(kExactLabel);
  if (checked) on_control(ID_PLACEMENT_EXACT);

  strip_button("Place APs", ID_PLACE_APS, on_control);
  end_framed_group();
}

void draw_channels_group(PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Channels", kChannelsGroupWidth);
  // Its own id, as the Planning group's check has the same label.
  const bool checked = ImGui::Checkbox("Exact##channels", &fields.channels_exact);
  note_control_rect("Channels/Exact");
  if (checked) on_control(ID_CHANNELS_EXACT);
  strip_button("Plan Channels", ID_PLAN_CHANNELS, on_control);
  end_framed_group();
}
