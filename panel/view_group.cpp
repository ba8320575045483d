// The "View" tab's layout and how its lists' rows map to the view's choices.
#include "panel/view_group.h"

#include <imgui.h>

#include "core/building.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"
#include "panel/strip_widgets.h"

namespace {

// Row 0 is "all"; row f + 1 is floor f.
constexpr const char* kFloorItems[] = {"all", "0", "1", "2", "3", "4", "5"};
// Ties the rows to the floor range, one per floor plus "all": these 7 strings need a range of 6
// floors. A changed range stops the build until the number of strings follows; their texts are not
// checked.
static_assert(std::size(kFloorItems) == kHighestFloor - kLowestFloor + 2);
// In the order of the choices' values.
constexpr const char* kLabelItems[] = {"scene", "screen"};
constexpr const char* kRingItems[] = {"all", "selected access point only", "none"};
constexpr const char* kMessageItems[] = {"in place of the view", "over the view"};
constexpr float kCameraListColumn = 100.0f;
constexpr float kShownListColumn = 80.0f;

// Leaves the cursor on the label's line at `column`, so the next widget drawn is the one labelled,
// and lists given the same column line up.
void labelled(const char* label, float column) {
  ImGui::AlignTextToFramePadding();
  ImGui::TextUnformatted(label);
  ImGui::SameLine(column);
}

// A list whose rows are a choice's values.
template <typename Choice, std::size_t N>
void choice_row(const char* label, const char* const (&items)[N], Choice& choice, int id,
                const ControlCallback& on_control) {
  labelled(label, kShownListColumn);
  auto index = static_cast<int32_t>(choice);
  // The callback reads the local `index` by reference: choice_list has to write the chosen row
  // before it calls back, and call back before it returns.
  choice_list(std::string("View/") + label, items, &index, id, [&](int chosen_id) {
    choice = static_cast<Choice>(index);
    on_control(chosen_id);
  });
}

}  // namespace

void draw_view_tab(ViewState& view, const ControlCallback& on_control) {
  ViewChoices& choices = view.choices;
  begin_framed_group("Camera", kViewCameraGroupWidth);
  strip_button("Reset View", ID_RESET_VIEW, on_control);
  // Checkbox returns true only in the frame of a click, with from_above already changed. The
  // result is held so that the rectangle is noted in every frame.
  const bool above = ImGui::Checkbox("From above", &choices.from_above);
  note_control_rect("From above");
  if (above) on_control(ID_FROM_ABOVE);
  labelled("Floors shown", kCameraListColumn);
  // No floor set gives row 0. With a lowest floor of 0, floor 2 becomes row 3, and the callback's
  // 3 - 1 + 0 gives floor 2 back.
  int32_t floor_row = choices.floor ? *choices.floor - kLowestFloor + 1 : 0;
  choice_list("View/Floors shown", kFloorItems, &floor_row, ID_FLOORS_SHOWN, [&](int chosen_id) {
    choices.floor = floor_row == 0 ? std::nullopt : std::optional<int32_t>(floor_row - 1 + kLowestFloor);
    on_control(chosen_id);
  });
  end_framed_group();

  ImGui::SameLine();
  begin_framed_group("Show", kViewShownGroupWidth);
  choice_row("Labels", kLabelItems, choices.labels, ID_LABEL_STYLE, on_control);
  choice_row("Rings", kRingItems, choices.rings, ID_RINGS_SHOWN, on_control);
  choice_row("Messages", kMessageItems, choices.messages, ID_MESSAGE_PLACE, on_control);
  end_framed_group();

  ImGui::SameLine();
  begin_framed_group("Fit", kViewFitGroupWidth);
  strip_button("Fit View", ID_FIT_VIEW, on_control);
  end_framed_group();
}
