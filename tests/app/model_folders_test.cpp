// The folders the window looks for its models in, and the choice among them: the working folder
// first, then beside the program, then the installed folder, each once; the first holding both
// models wins, and found nowhere the line names every folder tried.
#include "app/model_folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The expected lists can be plain strings because shown_folder writes the empty path as ./ and the
// others with a slash at the end.
std::vector<std::string> shown(const std::vector<fs::path>& folders) {
  std::vector<std::string> out;
  for (const fs::path& folder : folders) out.push_back(shown_folder(folder));
  return out;
}

// A scratch folder made the working directory for the test's length.
class InScratch : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so the pattern has to be a writable
    // string.
    std::string pattern = (fs::temp_directory_path() / "ardenet-folders-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The temporary folder may be reached through a symbolic link. Resolving it makes root_ agree
    // with what the working directory reports when paths are compared.
    root_ = fs::canonical(pattern);
    old_ = fs::current_path();
    fs::current_path(root_);
  }
  void TearDown() override {
    // The folder is left before it is deleted, or the process would stay in a working directory
    // that is gone and later relative paths would fail.
    fs::current_path(old_);
    fs::remove_all(root_);
  }
  void holding(const fs::path& folder, std::initializer_list<const char*> models) const {
    fs::create_directories(folder);
    for (const char* model : models) std::ofstream(folder / (std::string(model) + ".obj")) << "v 0 0 0\n";
  }
  fs::path root_;
  fs::path old_;
};

TEST_F(InScratch, FoldersAreTheWorkingOneBesideTheProgramAndTheInstalledOneEachOnce) {
  const fs::path installed = "/usr/share/ardenet/models/";
  const struct {
    const char* name;
    fs::path program;
    std::vector<std::string> folders;
  } cases[] = {
      {"elsewhere", "/opt/ardenet/bin/ardenet", {"./", "/opt/ardenet/share/ardenet/models/", "/usr/share/ardenet/models/"}},
      {"installed beside", "/usr/bin/ardenet", {"./", "/usr/share/ardenet/models/"}},
      {"through another name", "/usr/lib/../bin/ardenet", {"./", "/usr/share/ardenet/models/"}},
      {"program unknown", "", {"./", "/usr/share/ardenet/models/"}},
      {"beside is where it is started", root_ / "share/ardenet/models/../../../bin/ardenet",
       {"./", "/usr/share/ardenet/models/"}},
  };
  // This serves the last case: its program path comes down to root_/bin/ardenet, whose
  // neighbouring folder is root_/share/ardenet/models. As the working folder, that is already
  // listed as ./ and must not appear twice.
  fs::create_directories(root_ / "share/ardenet/models");
  fs::current_path(root_ / "share/ardenet/models");
  for (const auto& c : cases) {
    EXPECT_EQ(shown(model_folders(c.program, installed)), c.folders) << c.name;
  }
}

TEST_F(InScratch, TheFirstFolderHoldingBothModelsIsChosen) {
  holding(root_ / "one", {"antenna"});
  holding(root_ / "both", {"antenna", "wrt54g1"});
  holding(root_ / "also", {"antenna", "wrt54g1"});
  // The name wrt54g1.obj exists here but is a folder. It stands before root_/both in the list, so
  // a check for mere existence would choose it.
  fs::create_directories(root_ / "folder_named_like_a_model/wrt54g1.obj");
  holding(root_ / "folder_named_like_a_model", {"antenna"});
  const std::vector<fs::path> folders = {"", root_ / "one", root_ / "folder_named_like_a_model", root_ / "both",
                                         root_ / "also"};
  const ModelFolderChoice choice = choose_model_folder(folders, {"antenna", "wrt54g1"});
  EXPECT_EQ(choice.folder, root_ / "both");
  EXPECT_EQ(choice.looked_for, "");

  // The list is the same, but the empty path at its head now holds both models and so wins over
  // root_/both.
  holding(root_, {"antenna", "wrt54g1"});
  const ModelFolderChoice here = choose_model_folder(folders, {"antenna", "wrt54g1"});
  EXPECT_EQ(here.folder, fs::path()) << "the working folder first, as before";
  EXPECT_EQ(here.looked_for, "");
}

TEST_F(InScratch, FoundNowhereTheWorkingFolderIsReadAndTheLineNamesEveryFolderTried) {
  // Each model exists, but in a different folder. Halves of the set are not combined, so the
  // choice falls back to the empty path and looked_for is filled.
  holding(root_, {"antenna"});
  holding(root_ / "beside", {"wrt54g1"});
  const ModelFolderChoice choice =
      choose_model_folder({"", root_ / "beside", "/nowhere/models/"}, {"antenna", "wrt54g1"});
  EXPECT_EQ(choice.folder, fs::path());
  EXPECT_EQ(choice.looked_for, "Models looked for in: ./, " + (root_ / "beside").string() + "/, /nowhere/models/");
}

}  // namespace
