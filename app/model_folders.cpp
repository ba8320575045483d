// The model folders and the choice among them. Depends on the standard library's filesystem only.
#include "app/model_folders.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Two names of one folder (a symbolic link, "a/../b") count as the same folder.
fs::path comparable(const fs::path& folder) {
  std::error_code ignored;
  // The working folder is an empty path, which has to be made a real one before it can equal
  // another.
  const fs::path absolute = folder.empty() ? fs::current_path(ignored) : folder;
  fs::path canonical = fs::weakly_canonical(absolute, ignored);
  if (canonical.empty()) canonical = absolute.lexically_normal();
  // A path ending in "/" has no file name; its parent is the same folder without the slash, so
  // "/opt/models/" and "/opt/models" compare equal.
  return canonical.has_filename() ? canonical : canonical.parent_path();
}

bool holds_model(const fs::path& folder, const std::string& base_name) {
  std::error_code ignored;
  return fs::is_regular_file((folder.empty() ? fs::path(".") : folder) / (base_name + ".obj"), ignored);
}

}  // namespace

std::vector<fs::path> model_folders(const fs::path& program_file, const fs::path& installed) {
  std::vector<fs::path> candidates = {fs::path()};
  // For a program at /usr/bin/ardenet this gives /usr/share/ardenet/models/; if that is also the
  // installed folder, it is listed once.
  if (!program_file.empty()) candidates.push_back((program_file.parent_path() / "../share/ardenet/models/").lexically_normal());
  if (!installed.empty()) candidates.push_back(installed.lexically_normal());
  std::vector<fs::path> folders;
  std::vector<fs::path> seen;
  for (const fs::path& candidate : candidates) {
    const fs::path same = comparable(candidate);
    bool repeated = false;
    for (const fs::path& earlier : seen) repeated = repeated || earlier == same;
    if (repeated) continue;
    seen.push_back(same);
    // The path goes in as it was given, not in its comparable form, so the working folder stays
    // empty and is shown as "./".
    folders.push_back(candidate);
  }
  return folders;
}

fs::path running_program_file() {
  std::error_code failed;
  fs::path program = fs::read_symlink("/proc/self/exe", failed);
  return failed ? fs::path() : program;
}

// One folder must hold all the models; they are never gathered from two. On failure the folder is
// empty and looked_for is filled, which tells it from finding them in the working folder.
ModelFolderChoice choose_model_folder(const std::vector<fs::path>& folders, const std::vector<std::string>& base_names) {
  for (const fs::path& folder : folders) {
    bool holds_all = true;
    for (const std::string& base_name : base_names) holds_all = holds_all && holds_model(folder, base_name);
    if (holds_all) return {folder, ""};
  }
  std::string line = "Models looked for in:";
  for (std::size_t i = 0; i < folders.size(); ++i) line += (i == 0 ? " " : ", ") + shown_folder(folders[i]);
  return {fs::path(), line};
}

std::string shown_folder(const fs::path& folder) {
  if (folder.empty()) return "./";
  std::string shown = folder.string();
  // back() needs a string that isn't empty, which the return above ensures.
  if (shown.back() != '/') shown += '/';
  return shown;
}
