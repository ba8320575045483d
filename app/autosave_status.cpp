// The autosave's notices for the window: the rule of when to post, and their texts. Standard
// library only (strftime for the local time).
#include "app/autosave_status.h"

namespace {

std::string local_hours_minutes(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[16] = "";
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

}  // namespace

void AutosaveStatus::handed(std::time_t when) {
  if (!first_unsaved_) first_unsaved_ = when;
}

std::optional<AutosaveNotice> AutosaveStatus::written(bool ok, const std::string& failure, std::time_t when,
                                                      int64_t now_ms) {
  if (ok) {
    last_saved_ = when;
    first_unsaved_.reset();
    if (!failing_) return std::nullopt;
    failing_ = false;
    return AutosaveNotice{"Autosave works again", false};
  }
  // While failures go on, the red status would otherwise come back at every change.
  if (failing_ && now_ms - failure_posted_ms_ < kRepeatMs) return std::nullopt;
  failing_ = true;
  failure_posted_ms_ = now_ms;
  const std::time_t since = last_saved_ ? *last_saved_ : first_unsaved_.value_or(when);
  return AutosaveNotice{"Autosave failed: " + failure + "; changes since " + local_hours_minutes(since) + " are not saved",
                        true};
}
