// Plan files: save through whole_file, open through the whole-file read and plan_format, put back
// with replace_network; failures are reported through file_outcome.
#include "files/plan_file.h"

#include "files/plan_format.h"
#include "files/file_set.h"  // write_outcome
#include "files/whole_file.h"

namespace {

std::string size_text(std::size_t bytes) {
  constexpr std::size_t kMebibyte = std::size_t{1024} * 1024;
  return bytes % kMebibyte == 0 ? std::to_string(bytes / kMebibyte) + " MiB" : std::to_string(bytes) + " bytes";
}

}  // namespace

FileOutcome save_plan(const Network& network, const std::string& file_name, std::size_t max_bytes) {
  return save_plan(network, ViewChoices{}, file_name, max_bytes);
}

FileOutcome save_plan(const Network& network, const ViewChoices& view, const std::string& file_name,
                      std::size_t max_bytes) {
  const std::string text = encode_plan(network, view);
  if (text.size() > max_bytes) {
    return file_failure(file_name, FileStep::kWrite,
                        "the plan takes " + std::to_string(text.size()) + " bytes, more than the " +
                            size_text(max_bytes) + " a plan file may hold");
  }
  const FileWriteResult written = write_whole_file(file_name, text);
  if (!written) return write_outcome(file_name, written);
  return file_done(file_name, "Saved plan " + file_name);
}

FileOutcome open_plan(Network& network, const std::string& file_name) {
  ViewChoices ignored;
  return open_plan(network, ignored, file_name);
}

FileOutcome open_plan(Network& network, ViewChoices& view, const std::string& file_name,
                      bool keep_view_without_member) {
  const Result<std::string, FileError> file = read_file_bytes(file_name, kMaxPlanBytes);
  if (!file && file.error().kind == FileErrorKind::kNoFile)
    return file_failure(file_name, FileStep::kOpen, file.error().message);
  if (!file) return file_failure(file_name, FileStep::kRead, file.error().message);
  if (Status opened = replace_network_from_plan(network, *file, &view, keep_view_without_member); !opened)
    return file_failure(file_name, FileStep::kRead, opened.error().message);
  return file_done(file_name, "Opened plan " + file_name);
}
