// The "Editing" group's layout. Depends on the editor for its list and its selection's name.
#include "panel/editing_group.h"

#include <imgui.h>

#include "commands/field_labels.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"
#include "panel/number_text.h"
#include "panel/strip_widgets.h"

namespace {

// Draws the bottom strip's editing controls and reports presses through on_control, changing no
// network itself. Lists and the channel field write straight into the editor or the panel fields,
// and the dispatch's actions read those values when a button is pressed. The editor casts the
// chosen row to ClickPlaces, so these items must keep that enum's order.
constexpr const char* kClickPlacesItems[] = {"nothing", "access point", "card", "wall", "room"};
// kNamedMaterials' names, in its order.
constexpr const char* kMaterialItems[] = {"glass", "drywall", "wood", "brick", "concrete", "metal"};
constexpr float kListColumn = 100.0f;
constexpr float kClickPlacesWidth = 120.0f;
// Starting at 240 with a field 60 wide leaves 120 of the group's 420 for the label and gaps.
constexpr float kChannelColumn = 240.0f;
constexpr float kChannelWidth = 60.0f;

}  // namespace

// Presses are kept in locals and reported once the group is closed, so an action never runs
// halfway through the layout.
void draw_editing_group(Editor& editor, PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Editing", kEditingGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Click places");
  ImGui::SameLine(kListColumn);
  choice_list("Editing/Click places", kClickPlacesItems, &editor.click_places, ID_CLICK_PLACES, on_control,
              kClickPlacesWidth);
  ImGui::SameLine();
  ImGui::TextUnformatted("Material");
  ImGui::SameLine();
  choice_list("Editing/Material", kMaterialItems, &editor.wall_material, ID_WALL_MATERIAL, on_control);

  ImGui::TextUnformatted(editor.selection_text().c_str());
  note_control_rect("Editing/Selected");
  // On the selection's row, right of the longest name it has, and no taller than its text, so
  // nothing below it moves.
  ImGui::SameLine(kChannelColumn);
  ImGui::TextUnformatted(kChannelLabel);
  ImGui::SameLine();
  // "##field" shows no label and could collide with another field of that name; the pushed ID
  // keeps it distinct.
  ImGui::PushID(kChannelLabel);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(ImGui::GetStyle().FramePadding.x, 0.0f));
  // An unreadable entry is recorded under kChannelLabel, the same label "Apply fields" checks
  // before it runs.
  const bool channel_changed =
      whole_number_field("##field", &fields.ap_channel, kChannelWidth, fields.unreadable, kChannelLabel);
  ImGui::PopStyleVar();
  ImGui::PopID();
  note_control_rect(kChannelLabel);

  // Two buttons and the gap fill the row: 400 wide with a gap of 8 gives 196 each.
  const float half = (width_to_content_edge() - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
  const bool remove = ImGui::Button("Remove", ImVec2(half, 0.0f));
  note_control_rect("Remove");
  ImGui::SameLine();
  const bool apply = ImGui::Button("Apply fields", ImVec2(half, 0.0f));
  note_control_rect("Apply fields");
  const bool undo = ImGui::Button("Undo", ImVec2(half, 0.0f));
  note_control_rect("Undo");
  ImGui::SameLine();
  const bool redo = ImGui::Button("Redo", ImVec2(half, 0.0f));
  note_control_rect("Redo");
  end_framed_group();
  if (remove) on_control(ID_REMOVE_SELECTED);
  // The table has no action for this id; the number waits in ap_channel for "Apply fields", where
  // 0 leaves the channel alone.
  if (channel_changed) on_control(ID_EDIT_CHANNEL);
  if (apply) on_control(ID_APPLY_FIELDS);
  if (undo) on_control(ID_UNDO);
  if (redo) on_control(ID_REDO);
}

void draw_copy_walls_group(PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Copy walls", kCopyWallsGroupWidth);
  strip_button("Copy walls to floors", ID_COPY_WALLS, on_control);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Floors");
  ImGui::SameLine();
  // Both lists only store their floor; the copy reads the pair when its button is pressed.
  floor_range_lists("Copy walls", &fields.copy_first_floor, &fields.copy_last_floor, ID_COPY_FIRST_FLOOR,
                    ID_COPY_LAST_FLOOR, on_control);
  end_framed_group();
}
