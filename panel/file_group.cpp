// The "File" group's layout: the name above its two buttons. Depends on imgui_stdlib for the name.
#include "panel/file_group.h"

#include <imgui.h>
#include <imgui_stdlib.h>  // InputText on std::string for "Plan file"

#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"

namespace {

constexpr float kNameColumn = 80.0f;

}  // namespace

void draw_file_group(PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Plan", kFileGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Plan file");
  ImGui::SameLine(kNameColumn);
  ImGui::SetNextItemWidth(width_to_content_edge());
  const bool renamed = ImGui::InputText("##plan_file", &fields.plan_file);
  note_control_rect("Plan file");
  if (renamed) on_control(ID_PLAN_FILE);

  const float half = (width_to_content_edge() - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
  const bool save = ImGui::Button("Save Plan", ImVec2(half, 0.0f));
  note_control_rect("Save Plan");
  ImGui::SameLine();
  const bool open = ImGui::Button("Open Plan", ImVec2(half, 0.0f));
  note_control_rect("Open Plan");
  end_framed_group();
  if (save) on_control(ID_SAVE_PLAN);
  if (open) on_control(ID_OPEN_PLAN);
}
