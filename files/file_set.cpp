// A set of files written together, and the one status text for them.
#include "files/file_set.h"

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

// The failed files of one reason, in the order of the first of each.
struct FailedFiles {
  std::string reason;
  std::vector<std::string> names;
};

}  // namespace

FileOutcome write_outcome(const std::string& name, const FileWriteResult& written) {
  if (written) return file_done(name);
  return file_failure(name, written.error().step, written.error().detail);
}

FileOutcome set_file_outcome(const std::string& name, const FileWriteResult& written) {
  if (written) return file_done(name);
  return file_failure(name, FileStep::kCreate, written.error().detail);
}

std::string file_set_status(const std::vector<FileOutcome>& outcomes) {
  std::vector<std::string> created;
  std::vector<FailedFiles> failed;
  for (const FileOutcome& outcome : outcomes) {
    if (outcome.result) {
      created.push_back(outcome.file_name);
      continue;
    }
    FailedFiles* same = nullptr;
    for (FailedFiles& group : failed) {
      if (group.reason == outcome.reason) same = &group;
    }
    if (same == nullptr) same = &failed.emplace_back(FailedFiles{outcome.reason, {}});
    same->names.push_back(outcome.file_name);
  }
  if (failed.empty()) return "Created " + named_files(created);
  std::string status;
  for (const FailedFiles& group : failed) {
    status += (status.empty() ? "Could not create " : "; could not create ") + named_files(group.names);
    if (!group.reason.empty()) status += ": " + group.reason;
  }
  if (!created.empty()) status += "; created " + named_files(created);
  return status;
}
