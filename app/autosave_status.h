// What the window says about the autosave, so a failed one is not seen on the console alone: a red
// status at the first failure, again at a further failure once a minute has passed, and a black
// one once a write works again. Driven by the clocks it is given; no graphics, no thread.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

struct AutosaveNotice {
  std::string text;
  bool alarm = false;  // red
};

class AutosaveStatus {
 public:
  static constexpr int64_t kRepeatMs = 60 * 1000;

  // A copy of a changed network went to be written at `when` (wall clock): until a write works,
  // its changes are the unsaved ones.
  void handed(std::time_t when);
  // A write ended at `when` (wall clock) and `now_ms` (the window's steady clock); `failure` is its
  // console line with the reason ("Error writing file ardenet-autosave.json (No space left on
  // device)"). The notice to post, if any: "Autosave failed: FAILURE; changes since 14:03 are not
  // saved", the local time of the last write that worked, or of the first change handed when none
  // has; or "Autosave works again".
  std::optional<AutosaveNotice> written(bool ok, const std::string& failure, std::time_t when, int64_t now_ms);

 private:
  std::optional<std::time_t> last_saved_;
  std::optional<std::time_t> first_unsaved_;
  bool failing_ = false;
  int64_t failure_posted_ms_ = 0;
};
