// The "Survey" row's layout: the file's name, then its button, within the Image group's width over
// it. Depends on imgui_stdlib for the name.
#include "panel/survey_file_group.h"

#include <imgui.h>
#include <imgui_stdlib.h>  // InputText on std::string for "Survey file"

#include "commands/field_labels.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/file_group.h"
#include "panel/framed_group.h"

namespace {

constexpr float kNameColumn = 80.0f;
constexpr float kNameWidth = 110.0f;

}  // namespace

void draw_survey_file_group(PanelFields& fields, const ControlCallback& on_control) {
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // The Image group's left and content edges: it starts a group's width and a spacing in.
  const float left = ImGui::GetCursorPosX() + kFileGroupWidth + spacing + kGroupPadding;
  const float right = left + kImageGroupWidth - 2.0f * kGroupPadding;
  ImGui::SetCursorPosX(left);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(kSurveyFileLabel);
  ImGui::SameLine();  // SameLine's own offset counts from the tab's group, not the window
  ImGui::SetCursorPosX(left + kNameColumn);
  ImGui::SetNextItemWidth(kNameWidth);
  const bool renamed = ImGui::InputText("##survey_file", &fields.survey_file);
  note_control_rect(kSurveyFileLabel);
  if (renamed) on_control(ID_SURVEY_FILE);
  ImGui::SameLine();
  const bool load = ImGui::Button("Load Survey", ImVec2(right - ImGui::GetCursorPosX(), 0.0f));
  note_control_rect("Load Survey");
  if (load) on_control(ID_LOAD_SURVEY);
}
