// The "Survey" group's layout: the file's name above its button, as the "Plan" group lays out its
// own. Depends on imgui_stdlib for the name.
#include "panel/survey_file_group.h"

#include <imgui.h>
#include <imgui_stdlib.h>  // InputText on std::string for "Survey file"

#include "commands/field_labels.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"

namespace {

constexpr float kNameColumn = 90.0f;

}  // namespace

void draw_survey_file_group(PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Survey", kSurveyFileGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(kSurveyFileLabel);
  ImGui::SameLine(kNameColumn);
  ImGui::SetNextItemWidth(width_to_content_edge());
  const bool renamed = ImGui::InputText("##survey_file", &fields.survey_file);
  note_control_rect(kSurveyFileLabel);
  if (renamed) on_control(ID_SURVEY_FILE);
  const bool load = ImGui::Button("Load Survey", ImVec2(width_to_content_edge(), 0.0f));
  note_control_rect("Load Survey");
  end_framed_group();
  if (load) on_control(ID_LOAD_SURVEY);
}
