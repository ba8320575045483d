// The "Model" tab's layout: one framed group holding the "Radio model" list.
#include "panel/model_group.h"

#include <imgui.h>

#include <array>

#include "panel/control_ids.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

namespace {

// One row per entry of the radio model table, in its order, which is RadioModel's: a row's index
// is the model's value. Each name is a literal, so its data ends in a null.
constexpr std::array<const char*, kRadioModelCount> kModelItems = [] {
  std::array<const char*, kRadioModelCount> items{};
  for (size_t i = 0; i < kRadioModelCount; ++i) items[i] = kRadioModels[i].name.data();
  return items;
}();
constexpr float kModelListColumn = 95.0f;

}  // namespace

void draw_model_tab(RadioModel current, PanelFields& fields, const ControlCallback& on_control) {
  begin_framed_group("Radio", kModelGroupWidth);
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted("Radio model");
  ImGui::SameLine(kModelListColumn);
  // The network's model, not the last row chosen: an undo or a plan opened changes it too.
  int32_t row = static_cast<int32_t>(current);
  choice_list("Model/Radio model", kModelItems, &row, ID_RADIO_MODEL, [&](int id) {
    fields.radio_model = row;
    on_control(id);
  });
  end_framed_group();
}
