// The strips' layout: the controls, order, labels, groups and ids of the panel (the headless
// tests pin where each one stands), on Dear ImGui widgets. Depends on imgui_stdlib.
#include "panel/control_strips.h"

#include <imgui.h>
#include <imgui_internal.h>  // ClearActiveID, GetInputTextState: dropping a field's edit buffer
#include <imgui_stdlib.h>    // InputText on std::string for "File name"

#include <string>

#include "commands/field_labels.h"
#include "panel/calibration_group.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/coverage_map_group.h"
#include "panel/editing_group.h"
#include "panel/file_group.h"
#include "panel/framed_group.h"
#include "panel/int_field.h"
#include "panel/long_work_group.h"
#include "panel/model_group.h"
#include "panel/planning_group.h"
#include "panel/strip_widgets.h"
#include "panel/survey_file_group.h"
#include "panel/view_controls.h"
#include "panel/view_group.h"
#include "view/shown_view.h"

namespace {

// Builds two ImGui windows each frame, one down the left edge and one along the bottom, whose
// widgets write the program's live fields and report through ids passed to on_control. That
// callback runs in the middle of drawing, so controls drawn later in the same frame can already
// show what it changed. Rectangles are recorded widget by widget into the layout made current at
// the start of the frame. A sync request arrives as a flag, which the next left strip to be drawn
// consumes.
constexpr ImGuiWindowFlags kStripFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
constexpr float kViewArea = 100.0f;
constexpr float kViewSpeed = 0.5f;

// While a text field is active, ImGui shows its own edit buffer and not the live variable, so the
// field has to lose its active state before a new value can appear. The flag is cleared first, so
// one request drops at most one edit. An active item without text state, such as a held button, is
// left alone.
void drop_stale_edit(Strips& strips) {
  if (!strips.left_sync_pending) return;
  strips.left_sync_pending = false;
  const ImGuiID active = ImGui::GetActiveID();
  if (active != 0 && ImGui::GetInputTextState(active) != nullptr) ImGui::ClearActiveID();
}

void labelled_int_field(const char* label, int32_t* live, UnreadableTexts& unreadable, int id,
                        const ControlCallback& on_control) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::SameLine(kLabelColumn);
  // Each row names its widget "##field", so the pushed label is what gives it an ImGui id of its
  // own; two rows in this window with equal labels would clash.
  ImGui::PushID(label);
  const bool changed = whole_number_field("##field", live, width_to_content_edge(), unreadable, label);
  ImGui::PopID();
  // Reads the last item drawn, so no other widget may come between the field and this call.
  note_control_rect(label);
  if (changed) on_control(id);
}

void draw_left_strip(Strips& strips, const ControlCallback& on_control) {
  PanelFields& f = strips.fields;
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0.0f, 0.0f));
  // Stops where the bottom strip begins, so the two windows do not overlap.
  ImGui::SetNextWindowSize(ImVec2(kLeftStripWidth, display.y - kBottomStripHeight));
  ImGui::Begin("##left", nullptr, kStripFlags);
  // Has to come before the fields, so that they are drawn from their live variables in this same
  // frame.
  drop_stale_edit(strips);
  const float width = ImGui::GetContentRegionAvail().x;

  begin_framed_group("Add Access Point", width);
  labelled_int_field(kApXLabel, &f.ap_x, f.unreadable, ID_FIELD_X, on_control);
  labelled_int_field(kApYLabel, &f.ap_y, f.unreadable, ID_FIELD_Y, on_control);
  labelled_int_field(kApFloorLabel, &f.ap_floor, f.unreadable, ID_FIELD_FLOOR, on_control);
  labelled_int_field(kApPowerLabel, &f.ap_power, f.unreadable, ID_FIELD_POWER, on_control);
  protocol_list("Add Access Point", &f.ap_protocol, ID_AP_PROTOCOL, on_control);
  strip_button("Add AP", ID_ADD_AP, on_control);
  end_framed_group();

  begin_framed_group("Add Wifi Card", width);
  // These rows send the same ids as the X, Y and floor rows of the group above, so the id alone
  // does not tell on_control which group was edited.
  labelled_int_field(kCardXLabel, &f.card_x, f.unreadable, ID_FIELD_X, on_control);
  labelled_int_field(kCardYLabel, &f.card_y, f.unreadable, ID_FIELD_Y, on_control);
  labelled_int_field(kCardFloorLabel, &f.card_floor, f.unreadable, ID_FIELD_FLOOR, on_control);
  protocol_list("Add Wifi Card", &f.card_protocol, ID_CARD_PROTOCOL, on_control);
  strip_button("Add Wifi Card", ID_ADD_CARD, on_control);
  end_framed_group();

  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Access Point");
  ImGui::SameLine(kLabelColumn);
  if (int_spinner("Access Point", strips.ap_spinner, width_to_content_edge(), f.unreadable)) on_control(ID_SELECT_AP);

  ImGui::Separator();
  if (ImGui::CollapsingHeader("Import / Export")) {
    // Noted in both branches, ahead of the group's contents, because after them the last item
    // would no longer be the header.
    note_control_rect("Import / Export");
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("File name");
    ImGui::SameLine(kLabelColumn);
    ImGui::SetNextItemWidth(width_to_content_edge());
    // Returns true in each frame the text changed, so ID_FILE_NAME goes out while the user types,
    // not only on Enter.
    const bool renamed = ImGui::InputText("##file_name", &f.file_name);
    note_control_rect("File name");
    if (renamed) on_control(ID_FILE_NAME);
    strip_button("Import", ID_IMPORT, on_control);
    strip_button("Export", ID_EXPORT, on_control);
  } else {
    note_control_rect("Import / Export");
  }
  ImGui::Separator();

  strip_button("Recalculate", ID_RECALCULATE, on_control);
  strip_button("Demo Nodes", ID_DEMO_NODES, on_control);
  strip_button("Clear", ID_CLEAR, on_control);
  strip_button("Toggle Text", ID_TOGGLE_TEXT, on_control);
  strip_button("Solid Floors?", ID_SOLID_FLOORS, on_control);
  strip_button("Result TXT", ID_RESULT_TXT, on_control);
  strip_button("Quit", ID_QUIT, on_control);
  ImGui::End();
}

void draw_bottom_strip(Strips& strips, const ControlCallback& on_control) {
  Camera& camera = active_camera(strips.view);
  const ImVec2 display = ImGui::GetIO().DisplaySize;
  ImGui::SetNextWindowPos(ImVec2(0.0f, display.y - kBottomStripHeight));
  ImGui::SetNextWindowSize(ImVec2(display.x, kBottomStripHeight));
  ImGui::Begin("##bottom", nullptr, kStripFlags | ImGuiWindowFlags_NoScrollbar);
  const float spacing = ImGui::GetStyle().ItemSpacing.x;

  // Room for two areas and the gap between them: with ImGui's default spacing of 8 that is 100 +
  // 100 + 8 = 208, plus the padding on both sides.
  begin_framed_group("", 2.0f * kViewArea + spacing + 2.0f * kGroupPadding);
  if (translation_xy_area("Translation XY", camera.view_translate_xy, kViewSpeed, kViewArea)) {
    on_control(ID_VIEW_TRANSLATE_XY);
  }
  ImGui::SameLine();
  if (translation_z_area("Translation Z", camera.view_translate_z, kViewSpeed, kViewArea)) {
    on_control(ID_VIEW_TRANSLATE_Z);
  }
  end_framed_group();

  ImGui::SameLine();
  begin_framed_group("", kViewArea + 2.0f * kGroupPadding);
  // Needs its EndDisabled even when the condition is false.
  ImGui::BeginDisabled(strips.view.choices.from_above);  // the plan view does not turn
  if (rotation_area("Rotation", camera.view_rotation, kViewArea)) on_control(ID_VIEW_ROTATION);
  ImGui::EndDisabled();
  end_framed_group();

  // Right of the camera controls, a tab each for the groups that came after them.
  ImGui::SameLine();
  // Inside a group new lines start at the group's left edge, which keeps the tab contents right of
  // the camera controls.
  ImGui::BeginGroup();
  if (ImGui::BeginTabBar("##groups")) {
    const auto tab = [](const char* label) {
      // The rectangle is noted for closed tabs too, so they can be found and clicked. The prefix
      // keeps a tab's key, such as "tab/View", apart from a control with the same label.
      const bool open = ImGui::BeginTabItem(label);
      note_control_rect(std::string("tab/") + label);
      return open;
    };
    if (tab("Map")) {
      draw_map_tab(strips.view.switches, on_control);
      ImGui::EndTabItem();
    }
    if (tab("Planning")) {
      // The pointer may be null, which counts as nothing running; the planning and channels groups
      // return in the first frame after the work stops.
      if (strips.long_work != nullptr && strips.long_work->running()) {
        draw_long_work_group(*strips.long_work, on_control);
      } else {
        draw_planning_group(strips.fields, on_control);
        ImGui::SameLine();
        draw_channels_group(strips.fields, on_control);
      }
      ImGui::EndTabItem();
    }
    if (tab("Editing")) {
      draw_editing_group(strips.editor, strips.fields, on_control);
      ImGui::SameLine();
      draw_copy_walls_group(strips.fields, on_control);
      ImGui::EndTabItem();
    }
    if (tab("File")) {
      draw_file_group(strips.fields, on_control);
      draw_survey_file_group(strips.fields, on_control);
      ImGui::EndTabItem();
    }
    if (tab("View")) {
      draw_view_tab(strips.view, on_control);
      ImGui::EndTabItem();
    }
    if (tab("Model")) {
      const RadioModel model = strips.network != nullptr ? strips.network->radio_model() : RadioModel::kBasic;
      draw_model_tab(model, strips.fields, on_control);
      ImGui::SameLine();
      draw_calibration_group(strips.network != nullptr ? strips.network->calibration() : IndoorCalibration{},
                             on_control);
      ImGui::EndTabItem();
    }
    // Called only when BeginTabBar returned true, whereas the window's End is always called.
    ImGui::EndTabBar();
  }
  ImGui::EndGroup();
  ImGui::End();
}

}  // namespace

void configure_panel_context() {
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 0.0f;
  style.WindowBorderSize = 1.0f;
  style.FrameBorderSize = 1.0f;
  // Follows StyleColorsLight, which writes the whole colour table and would replace this value.
  style.Colors[ImGuiCol_WindowBg].w = 1.0f;
}

// The layout is made current first, so that the clearing and the notes that follow reach this
// strip set's own table.
void draw_control_strips(Strips& strips, const ControlCallback& on_control) {
  use_strip_layout(strips.layout);
  clear_control_rects();
  draw_left_strip(strips, on_control);
  draw_bottom_strip(strips, on_control);
}

// Only sets a flag, so repeated calls before the next frame count as one, and a call from a left
// strip control waits for the following frame.
void sync_left_strip(Strips& strips) { strips.left_sync_pending = true; }
