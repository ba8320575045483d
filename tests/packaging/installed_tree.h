// What the packaging tests share: scratch folders in the build tree, a program run with its two
// streams read back, this build tree installed under a prefix, the project's version as
// CMakeLists.txt gives it, and the documents' example the installed programs run.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/docs/doc_examples.h"

namespace installed {

namespace fs = std::filesystem;

// Where the build puts each kind of file under the prefix (GNUInstallDirs), as configured.
inline const fs::path kConfiguredPrefix = ARDENET_INSTALL_PREFIX;
inline const fs::path kBinDir = ARDENET_BINDIR;
inline const fs::path kModelsDir = ARDENET_MODELS_DIR;
inline const fs::path kManDir = ARDENET_MANDIR;
inline const fs::path kDocDir = ARDENET_DOCDIR;
inline const fs::path kDataDir = ARDENET_DATADIR;
inline const fs::path kLibexecDir = ARDENET_LIBEXECDIR;

// A fresh folder under the build tree's scratch/, removed with the object; its path is canonical,
// as a program finds it from /proc/self/exe.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program in `work_dir`, standard input empty.
Ran run_captured(const std::string& program, const std::vector<std::string>& args, const fs::path& work_dir);

// `cmake --install` of this build tree under `prefix`.
Ran install_tree(const fs::path& prefix);

// The VERSION of CMakeLists.txt's project() line, read from the source.
std::string project_version();

// A test with this build tree installed under a scratch prefix of its own.
class InstalledPrefix : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(prefix_.path().empty());
    const Ran install = install_tree(prefix_.path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;
  }
  fs::path at(const fs::path& dir, const fs::path& name = {}) const {
    return name.empty() ? prefix_.path() / dir : prefix_.path() / dir / name;
  }

  ScratchFolder prefix_{"install"};
};

// README.md's first plan, as the documents under `doc_dir` show it; run through `program`, every
// pair of what it shows and what the run gave.
std::vector<ShownAndActual> run_first_plan(const fs::path& doc_dir, const fs::path& program);

}  // namespace installed
