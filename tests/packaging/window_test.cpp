// The installed window started in a folder without models, on a private Xvfb: it finds both models
// beside the program, names that folder, reads their MTL and BMP files from it and opens; and
// with the models gone from there too it ends after naming every folder it looked in.
#include <gtest/gtest.h>

#include <string>

#include "tests/packaging/installed_tree.h"
#include "tests/view/running_program.h"

namespace {

using namespace installed;
using ardenet_test::RunningProgram;
using ardenet_test::StartIn;

class InstalledWindow : public InstalledPrefix {
 protected:
  fs::path program() const { return at(kBinDir, "ardenet"); }
  std::string beside() const { return at(kModelsDir).string() + "/"; }
};

std::size_t count_of(const std::string& text, const std::string& line) {
  std::size_t n = 0;
  for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
  return n;
}

TEST_F(InstalledWindow, FindsBothModelsBesideTheProgramAndOpens) {
  RunningProgram window(program().string(), StartIn{.copy_models = false});
  ASSERT_TRUE(window.has_window()) << window.console();
  const std::string console = window.console();
  EXPECT_EQ(console.rfind("Models read from " + beside() + "\n", 0), 0u) << console;
  EXPECT_EQ(count_of(console, "\nModel has "), 2u) << "both models read:\n" << console;
  EXPECT_EQ(count_of(console, "loadmtl antenna.mtl\n"), 1u) << console;
  EXPECT_EQ(count_of(console, "loadmtl wrt54g1.mtl\n"), 1u) << console;
  EXPECT_EQ(count_of(console, "No errors detected\n"), 2u) << "both textures read:\n" << console;
  EXPECT_EQ(console.find("Failed to open the file"), std::string::npos) << console;
  EXPECT_FALSE(fs::exists(window.dir() / "antenna.obj")) << "nothing copied where it was started";
  window.key("Escape");
  EXPECT_EQ(window.wait_for_exit(), 0);
}

TEST_F(InstalledWindow, ModelsFoundNowhereEndTheProgramAfterTheFoldersTried) {
  const fs::path installed_models = kConfiguredPrefix / kModelsDir;
  if (fs::exists(installed_models / "antenna.obj")) GTEST_SKIP() << "this machine has the models installed";
  fs::remove_all(at(kModelsDir));
  const ScratchFolder elsewhere("elsewhere");
  const Ran ran = run_captured(program().string(), {}, elsewhere.path());
  EXPECT_EQ(ran.status, 1);
  const std::string expected = "File antenna is corrupt or does not exist.\nModels looked for in: ./, " + beside() +
                               ", " + installed_models.string() + "/\n";
  EXPECT_EQ(ran.out, expected) << ran.err;
}

}  // namespace
