// The "Coverage Map" group: its button flips the map's display switch through on_control, its
// list writes the map's protocol, which the view reads every frame; beside it Save Map and the
// layer list.
#include "panel/coverage_map_group.h"

#include <imgui.h>

#include <array>
#include <iterator>

#include "core/map_layers.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

namespace {

// The layer table's names, in its order, as the list's values are its values.
const std::array<const char*, std::size(kMapLayers)> kLayerItems = [] {
  std::array<const char*, std::size(kMapLayers)> items{};
  for (size_t i = 0; i < items.size(); ++i) items[i] = kMapLayers[i].name.data();
  return items;
}();
constexpr float kLayerListWidth = 90.0f;

}  // namespace

// Save Map and, under it, the layer list: the group keeps its place and its height. The survey's
// check and button stand to their right.
void draw_map_tab(DisplaySwitches& switches, const ControlCallback& on_control) {
  draw_coverage_map_group(switches, on_control);
  ImGui::SameLine();
  ImGui::BeginGroup();
  const bool pressed = ImGui::Button("Save Map");
  note_control_rect("Save Map");
  if (pressed) on_control(ID_SAVE_MAP);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Layer");
  ImGui::SameLine();
  choice_list("Layer", kLayerItems, &switches.map_layer, ID_MAP_LAYER, on_control, kLayerListWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Floors");
  ImGui::SameLine();
  floor_range_lists("Map floors", &switches.map_first_floor, &switches.map_last_floor, ID_MAP_FIRST_FLOOR,
                    ID_MAP_LAST_FLOOR, on_control);
  ImGui::EndGroup();
  // The survey beside them: its discs shown or not, and its residuals saved.
  ImGui::SameLine();
  ImGui::BeginGroup();
  const bool checked = ImGui::Checkbox("Survey", &switches.show_survey);
  note_control_rect("Survey");
  if (checked) on_control(ID_SHOW_SURVEY);
  const bool residuals = ImGui::Button("Save Residuals");
  note_control_rect("Save Residuals");
  ImGui::EndGroup();
  if (residuals) on_control(ID_SAVE_RESIDUALS);
}

void draw_coverage_map_group(DisplaySwitches& switches, const ControlCallback& on_control) {
  begin_framed_group("Coverage Map", kCoverageMapGroupWidth);
  strip_button("Toggle Map", ID_TOGGLE_MAP, on_control);
  protocol_list("Coverage Map", &switches.map_protocol, ID_MAP_PROTOCOL, on_control);
  end_framed_group();
}
