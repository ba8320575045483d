// The running work's group. Depends on the strips' framed group and button.
#include "panel/long_work_group.h"

#include <imgui.h>

#include <cctype>
#include <cmath>
#include <string>

#include "core/text_format.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"
#include "panel/planning_group.h"
#include "panel/strip_widgets.h"

// Shows a running work from its shared progress values: done sets the bar, and best and bound are
// written out once either is a number. NaN stands for a value not known yet. The Cancel button is
// given ID_CANCEL_WORK and on_control.
void draw_long_work_group(const LongWork& work, const ControlCallback& on_control) {
  begin_framed_group("Planning", kPlanningGroupWidth);
  std::string doing = work.doing();
  // toupper is undefined for negative char values, hence the cast to unsigned char first.
  if (!doing.empty()) doing[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(doing[0])));
  ImGui::TextUnformatted(doing.c_str());
  const WorkProgress& progress = work.progress();
  ImGui::ProgressBar(static_cast<float>(progress.done.load()), ImVec2(width_to_content_edge(), 0.0f));
  note_control_rect("Progress");
  // Each value is loaded once, so the NaN test and the text agree even if it changes meanwhile.
  const double best = progress.best.load();
  const double bound = progress.bound.load();
  if (!std::isnan(best) || !std::isnan(bound)) {
    // A NaN best with a bound of 9 reads "best: none, bound: 9".
    const std::string known = (std::isnan(best) ? std::string("best: none") : format_text("best: %.0f", best)) +
                              (std::isnan(bound) ? std::string() : format_text(", bound: %.0f", bound));
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(known.c_str());
    ImGui::SameLine();
  }
  strip_button("Cancel", ID_CANCEL_WORK, on_control);
  end_framed_group();
}
