// The strips' shared widgets on Dear ImGui. The protocol list is ImGui's combo written out
// (BeginCombo and one Selectable per item, each under its index's id, as Combo makes them), so its
// items can be noted for scripted clicks.
#include "panel/strip_widgets.h"

#include <imgui.h>

#include <iterator>
#include <string>

#include "core/building.h"

#include "panel/control_rects.h"
#include "panel/framed_group.h"

namespace {

// The order matters: protocol_list stores a row as its index plus 1, so "a" must stay first to be
// 1 and "g" third to be 3.
constexpr const char* kProtocolItems[] = {"a", "b", "g"};

}  // namespace

void strip_button(const char* label, int id, const ControlCallback& on_control) {
  const bool pressed = ImGui::Button(label, ImVec2(width_to_content_edge(), 0.0f));
  note_control_rect(label);
  if (pressed) on_control(id);
}

void choice_list(const std::string& key, std::span<const char* const> items, int32_t* index, int id,
                 const ControlCallback& on_control, float width) {
  const int count = static_cast<int>(items.size());
  // An index outside the items shows an empty list instead of reading past them; protocol_list
  // passes -1 when its live value is 0.
  const char* shown = *index >= 0 && *index < count ? items[static_cast<size_t>(*index)] : nullptr;
  ImGui::SetNextItemWidth(width > 0.0f ? width : width_to_content_edge());
  // The loop only records the choice. It is applied after EndCombo and PopID, so on_control runs
  // with ImGui's stacks balanced and *index stays put while the rows are drawn.
  int chosen = -1;
  // Every list uses the id "##list", so the key on the id stack is what keeps two lists in one
  // window apart.
  ImGui::PushID(key.c_str());
  if (ImGui::BeginCombo("##list", shown)) {
    for (int i = 0; i < count; ++i) {
      ImGui::PushID(i);
      if (ImGui::Selectable(items[static_cast<size_t>(i)], i == *index)) chosen = i;
      if (i == *index) ImGui::SetItemDefaultFocus();
      note_control_rect(key + "/" + items[static_cast<size_t>(i)]);
      ImGui::PopID();
    }
    ImGui::EndCombo();
  }
  ImGui::PopID();
  note_control_rect(key);
  // Picking the row already chosen counts as well: on_control then runs with *index unchanged.
  if (chosen >= 0) {
    *index = chosen;
    on_control(id);
  }
}

void floor_range_lists(const std::string& key, int32_t* first, int32_t* last, int first_id, int last_id,
                       const ControlCallback& on_control) {
  static constexpr const char* kFloors[] = {"0", "1", "2", "3", "4", "5"};
  static_assert(std::size(kFloors) == kHighestFloor - kLowestFloor + 1);
  constexpr float kFloorListWidth = 44.0f;
  // choice_list has written the new floor before this runs, so the other end is moved before the
  // caller's on_control sees either. With 2 to 3 shown, choosing 5 as the first gives 5 to 5. The
  // row index itself is stored as the floor.
  choice_list(key + "/first", kFloors, first, first_id, [&](int id) {
    if (*first > *last) *last = *first;
    on_control(id);
  }, kFloorListWidth);
  ImGui::SameLine();
  ImGui::TextUnformatted("to");
  ImGui::SameLine();
  choice_list(key + "/last", kFloors, last, last_id, [&](int id) {
    if (*last < *first) *first = *last;
    on_control(id);
  }, kFloorListWidth);
}

void protocol_list(const char* group, int32_t* live, int id, const ControlCallback& on_control) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Protocol");
  ImGui::SameLine(kLabelColumn);
  // A local copy, since the list counts from 0: a live value of 2 selects index 1, "b". *live is
  // written only on a choice, so drawing alone never alters it.
  int32_t index = *live - 1;  // the lists' values run from 1
  ImGui::PushID(group);
  choice_list(std::string(group) + "/Protocol", kProtocolItems, &index, id, [&](int chosen_id) {
    *live = index + 1;
    on_control(chosen_id);
  });
  ImGui::PopID();
}
