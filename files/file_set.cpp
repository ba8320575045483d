// A set of files written together, and the one status text for them.
#include "files/file_set.h"

#include "files/whole_file.h"

namespace {

// "file A", "files A and B", "files A, B and C".
std::string named_files(const std::vector<std::string>& names) {
  std::string text = names.size() == 1 ? "file " : "files ";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

}  // namespace

std::vector<FileOutcome> write_file_set(const std::vector<FileToWrite>& files) {
  std::vector<FileOutcome> outcomes;
  for (const FileToWrite& file : files) {
    const FileWriteResult written = write_whole_file(file.name, file.bytes);
    if (written) {
      outcomes.push_back({file.name, {}, ""});
    } else {
      // The name was not made into the file asked for, whichever step failed.
      outcomes.push_back(file_failure(file.name, FileStep::kCreate, written.error().detail));
    }
  }
  return outcomes;
}

std::string file_set_status(const std::vector<FileOutcome>& outcomes) {
  std::vector<std::string> created;
  std::vector<std::string> failed;
  for (const FileOutcome& outcome : outcomes) (outcome.result ? created : failed).push_back(outcome.file_name);
  if (failed.empty()) return "Created " + named_files(created);
  std::string status = "Could not create " + named_files(failed);
  if (!created.empty()) status += "; created " + named_files(created);
  return status;
}
