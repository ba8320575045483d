// The "Model" tab's layout: one framed group holding the "Radio model" list.
#include "panel/model_group.h"

#include <imgui.h>

#include "panel/control_ids.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

namespace {

// In the order of RadioModel's values, which are the rows' indices.
constexpr const char* kModelItems[] = {"basic", "indoor"};
static_assert(static_cast<int>(RadioModel::kIndoor) == 1);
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
