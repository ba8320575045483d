// The floor image commands: the entry checked, the file read before the step begins (a file that
// cannot be read is no step), then the one change as a step. Depends on the core's image
// operations and the image reader of files/.
#include <utility>

#include "commands/commands.h"
#include "core/floor_image_editing.h"
#include "files/floor_image_file.h"

namespace {

constexpr const char* kStepName = "Floor Image";

CommandOutcome refused(std::string status, CommandFailure failure) {
  CommandOutcome outcome;
  outcome.result = failure;
  outcome.status = std::move(status);
  return outcome;
}

CommandOutcome carried_out(const Status& done) {
  return done ? CommandOutcome{} : refused(done.error().message, CommandFailure::kValuesRefused);
}

}  // namespace

CommandOutcome command_load_floor_image(Session& session, int32_t floor, const std::string& file, float opacity) {
  FloorImage image{floor, file, opacity, nullptr};
  if (Status checked = check_floor_image(image); !checked) return carried_out(checked);
  if (file.empty()) return refused("A floor image needs a file name", CommandFailure::kValuesRefused);
  ImageResult read = read_floor_image(file);
  if (!read) {
    CommandOutcome outcome = refused(image_not_read_text(file, read.error()), CommandFailure::kFileFailed);
    outcome.files_not_read.push_back(file);
    return outcome;
  }
  image.pixels = std::move(*read);
  return session.history.record(kStepName, [&] { return carried_out(put_floor_image(session.network, std::move(image))); });
}

// A floor without an image is refused before any change, so no step is kept.
CommandOutcome command_remove_floor_image(Session& session, int32_t floor) {
  return session.history.record(kStepName, [&] { return carried_out(remove_floor_image(session.network, floor)); });
}
