// The packaging tests' shared helpers: scratch folders, captured runs, the install, the version.
#include "tests/packaging/installed_tree.h"

#include <stdlib.h>  // mkdtemp

#include <regex>

#include "tests/support/program_run.h"

namespace installed {

ScratchFolder::ScratchFolder(const std::string& name) {
  const fs::path scratch = fs::path(ARDENET_BUILD_DIR) / "scratch";
  fs::create_directories(scratch);
  // canonical needs an existing path, hence the create_directories before it. The string is not
  // const because mkdtemp writes the chosen name over the six X's in place.
  std::string pattern = (fs::canonical(scratch) / (name + "-XXXXXX")).string();
  // On failure path_ stays empty, which the fixtures test before they use the folder.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  if (!path_.empty()) fs::remove_all(path_, ignored);
}

Ran run_captured(const std::string& program, const std::vector<std::string>& args, const fs::path& work_dir) {
  // The folder goes when this function returns, so both streams are read into ran before that.
  const ScratchFolder streams("streams");
  Ran ran;
  ran.status = run_program(program, args, work_dir, "/dev/null", streams.path() / "out", streams.path() / "err");
  ran.out = read_file(streams.path() / "out");
  ran.err = read_file(streams.path() / "err");
  return ran;
}

Ran install_tree(const fs::path& prefix) {
  return run_captured(ARDENET_CMAKE, {"--install", ARDENET_BUILD_DIR, "--prefix", prefix.string()}, prefix);
}

std::string project_version() {
  const std::string lists = read_file(fs::path(ARDENET_SOURCE_DIR) / "CMakeLists.txt");
  std::smatch m;
  // From "project(ardenet VERSION 1.4.0" this takes 1.4.0; an empty result means that no such text
  // was found.
  if (!std::regex_search(lists, m, std::regex(R"(project\(ardenet VERSION ([0-9.]+))"))) return "";
  return m[1];
}

std::vector<ShownAndActual> run_first_plan(const fs::path& doc_dir, const fs::path& program) {
  for (const DocExample& example : examples_of_documents(doc_dir).examples) {
    if (example.document == "README.md" && example.name == "first_plan") {
      return run_doc_example(example, doc_dir, program.string());
    }
  }
  // A missing example gives one pair that cannot match, so a caller's loop fails instead of
  // passing over an empty list.
  return {{"README.md's example 'first_plan' under " + doc_dir.string(), "(the example)", "(not found)"}};
}

}  // namespace installed
