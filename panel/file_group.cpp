// The "File" tab's layout: each group's name above its two buttons. Depends on imgui_stdlib for the names.
#include "panel/file_group.h"

#include <imgui.h>
#include <imgui_stdlib.h>  // InputText on std::string for "Plan file" and "Floor image"

#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"

namespace {

constexpr float kNameColumn = 80.0f;
constexpr float kImageNameColumn = 86.0f;

// The plan's group and the image's: a named file above two buttons.
struct FileGroup {
  const char* title;
  float width;
  const char* label;  // the field's, as the control rects name it
  const char* field_id;
  float name_column;
  std::string& name;
  int name_control;
  const char* left;
  int left_control;
  const char* right;
  int right_control;
};

void draw_group(const FileGroup& g, const ControlCallback& on_control) {
  begin_framed_group(g.title, g.width);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(g.label);
  ImGui::SameLine(g.name_column);
  ImGui::SetNextItemWidth(width_to_content_edge());
  const bool renamed = ImGui::InputText(g.field_id, &g.name);
  note_control_rect(g.label);
  if (renamed) on_control(g.name_control);

  const float half = (width_to_content_edge() - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
  const bool left = ImGui::Button(g.left, ImVec2(half, 0.0f));
  note_control_rect(g.left);
  ImGui::SameLine();
  const bool right = ImGui::Button(g.right, ImVec2(half, 0.0f));
  note_control_rect(g.right);
  end_framed_group();
  if (left) on_control(g.left_control);
  if (right) on_control(g.right_control);
}

}  // namespace

void draw_file_group(PanelFields& fields, const ControlCallback& on_control) {
  draw_group({"Plan", kFileGroupWidth, "Plan file", "##plan_file", kNameColumn, fields.plan_file, ID_PLAN_FILE,
              "Save Plan", ID_SAVE_PLAN, "Open Plan", ID_OPEN_PLAN},
             on_control);
  ImGui::SameLine();
  draw_group({"Image", kImageGroupWidth, "Floor image", "##floor_image", kImageNameColumn, fields.floor_image,
              ID_FLOOR_IMAGE, "Load Image", ID_LOAD_IMAGE, "Remove Image", ID_REMOVE_IMAGE},
             on_control);
}
