// `cmake --install` into a scratch prefix, then the installed tree used from another folder: every
// file where the desktop and man expect it, ardenet-plan running a documents' example, both
// programs' --version without a display, the desktop entry valid, the manual pages rendering
// without warnings, and the menu's wrapper starting the program in the documents folder.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/packaging/installed_tree.h"
#include "tests/support/program_run.h"

namespace {

using namespace installed;

// The base class installs the build tree under a fresh prefix before each test, and the tests then
// start the installed programs, or tools that read the installed files, from elsewhere_. Because
// that folder is neither the source, the build nor the prefix, a program that looked for its files
// relative to the working directory would not find them by luck.
class InstalledTree : public InstalledPrefix {
 protected:
  ScratchFolder elsewhere_{"elsewhere"};  // a folder holding nothing, where the programs are started
};

// A PNG's width and height from its IHDR chunk; 0 x 0 when it is no PNG.
std::pair<int, int> png_size(const fs::path& file) {
  const std::string bytes = read_file(file);
  // The length is tested first because the fields are read at fixed places: 8 bytes of signature,
  // 4 of chunk length, the type IHDR at 12, the width at 16 and the height at 20. With 24 bytes
  // present, word never reads past the end.
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  // PNG stores its numbers with the highest byte first, so bytes 0, 0, 1, 0 give 256. The cast to
  // unsigned char keeps a byte of 128 or more from counting as negative where char is signed.
  const auto word = [&](std::size_t at) {
    int value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
    return value;
  };
  return {word(16), word(20)};
}

TEST_F(InstalledTree, PutsEveryFileWhereItIsLookedFor) {
  const struct {
    fs::path dir;
    const char* name;
  } files[] = {
      {kBinDir, "ardenet"},
      {kBinDir, "ardenet-plan"},
      {kModelsDir, "antenna.obj"},
      {kModelsDir, "antenna.mtl"},
      {kModelsDir, "antenna_label.bmp"},
      {kModelsDir, "wrt54g1.obj"},
      {kModelsDir, "wrt54g1.mtl"},
      {kModelsDir, "wrt54g1_front.bmp"},
      {kManDir / "man1", "ardenet.1"},
      {kManDir / "man1", "ardenet-plan.1"},
      {kDataDir / "applications", "ardenet.desktop"},
      {kDataDir / "icons/hicolor/scalable/apps", "ardenet.svg"},
      {kLibexecDir / "ardenet", "start-in-documents"},
      {kDocDir, "README.md"},
      {kDocDir / "docs", "window.md"},
      {kDocDir / "docs", "scripts.md"},
      {kDocDir / "docs", "screenshot.png"},
  };
  for (const auto& f : files) {
    EXPECT_TRUE(fs::is_regular_file(at(f.dir, f.name))) << f.dir / f.name;
  }
  // The bit for others is the one tested, since an installed program is mostly run by users who
  // neither own the file nor belong to its group.
  for (const fs::path program : {at(kBinDir, "ardenet"), at(kBinDir, "ardenet-plan"),
                                 at(kLibexecDir / "ardenet", "start-in-documents")}) {
    EXPECT_NE(fs::status(program).permissions() & fs::perms::others_exec, fs::perms::none) << program;
  }
  // The size is read from the picture itself, so a 32 x 32 image installed in the 48x48 folder
  // fails although its file is there.
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    EXPECT_EQ(png_size(at(kDataDir / "icons/hicolor" / square / "apps", "ardenet.png")), std::make_pair(size, size))
        << square;
  }
  // The tag is searched for anywhere in the text, as an XML declaration or a comment may stand
  // before it.
  EXPECT_NE(read_file(at(kDataDir / "icons/hicolor/scalable/apps", "ardenet.svg")).find("<svg"), std::string::npos);
  EXPECT_FALSE(fs::exists(at(kDocDir / "docs", "ardenet.1"))) << "the pages go to man1 alone";
}

TEST_F(InstalledTree, PlanRunsADocumentsExampleFromAnotherFolder) {
  // Documents and program both come from the installed tree, so the example is checked as an
  // installed copy of README.md shows it, not as the source does.
  for (const ShownAndActual& pair : run_first_plan(at(kDocDir), at(kBinDir, "ardenet-plan"))) {
    EXPECT_EQ(pair.actual, pair.shown) << pair.what;
  }
}

// One version, the project's: both programs print it, without a display (the window answers before
// GLUT starts), and no other file of the source tree spells it.
TEST_F(InstalledTree, BothProgramsPrintTheProjectsVersionWithoutADisplay) {
  const std::string version = project_version();
  ASSERT_FALSE(version.empty());
  for (const char* program : {"ardenet", "ardenet-plan"}) {
    // env -u removes DISPLAY for the child alone and leaves the test process's own environment as
    // it was.
    const Ran ran = run_captured("/usr/bin/env", {"-u", "DISPLAY", at(kBinDir, program).string(), "--version"},
                                 elsewhere_.path());
    EXPECT_EQ(ran.status, 0) << program << ran.err;
    // The whole output is compared, newline included. Both programs print the project's name, so
    // ardenet-plan is expected to begin with "ardenet " too.
    EXPECT_EQ(ran.out, "ardenet " + version + "\n") << program;
    EXPECT_EQ(ran.err, "") << program;
  }
  const Ran help = run_captured("/usr/bin/env", {"-u", "DISPLAY", at(kBinDir, "ardenet").string(), "--help"},
                                elsewhere_.path());
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
  // The path looked for is made from the configured prefix, not from the scratch prefix the tree
  // was installed under: the help is expected to keep the configured folder when --prefix moves
  // the files.
  EXPECT_NE(help.out.find((kConfiguredPrefix / kModelsDir).string() + "/"), std::string::npos)
      << "names the installed models' folder:\n" << help.out;
}

// A plain TEST, without the fixture, because it reads only the source tree and needs no install.
TEST(Version, NoFileOfTheSourceButCMakeListsSpellsIt) {
  const std::string version = project_version();
  ASSERT_FALSE(version.empty());
  std::string escaped;
  // An unescaped dot would match any character: 1.4.0 becomes 1\.4\.0, so that 1x4y0 is not taken
  // for the version.
  for (const char c : version) escaped += c == '.' ? std::string("\\.") : std::string(1, c);
  const std::regex spelled("(^|[^0-9.])" + escaped + "($|[^0-9])");
  const fs::path source = ARDENET_SOURCE_DIR;
  // The iterator is kept by name rather than hidden in a range-for, because skipping a folder
  // needs disable_recursion_pending on the iterator itself.
  auto it = fs::recursive_directory_iterator(source);
  for (; it != fs::recursive_directory_iterator(); ++it) {
    const std::string name = it->path().filename().string();
    // Build trees and dot folders are passed over whole, at any depth. A build tree inside the
    // source holds generated files, CPackConfig.cmake among them, that carry the version rightly.
    if (it->is_directory() && (name.starts_with("build") || name.starts_with("."))) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string extension = it->path().extension().string();
    const bool text = extension == ".cpp" || extension == ".h" || extension == ".in" || extension == ".md" ||
                      extension == ".cmake" || extension == ".sh" || extension == ".1" || extension == ".plan" ||
                      name == "Makefile" || name == "CMakeLists.txt";
    // Only the top CMakeLists.txt is exempt; one in a subfolder is searched like the other text
    // files.
    if (!it->is_regular_file() || !text || it->path() == source / "CMakeLists.txt") continue;
    EXPECT_FALSE(std::regex_search(read_file(it->path()), spelled))
        << fs::relative(it->path(), source) << " spells the version; it belongs in CMakeLists.txt's project() alone";
  }
}

TEST_F(InstalledTree, DesktopEntryIsValidAndStartsTheInstalledWrapper) {
  const fs::path entry = at(kDataDir / "applications", "ardenet.desktop");
  const Ran validated = run_captured("/usr/bin/desktop-file-validate", {entry.string()}, elsewhere_.path());
  EXPECT_EQ(validated.status, 0);
  // The validator can print hints and warnings and still exit with 0, so the status alone would
  // let them through.
  EXPECT_EQ(validated.out + validated.err, "") << "no hint nor warning";
  const std::string text = read_file(entry);
  // The newlines on both sides make this a match of the whole line: another key ending in Exec=,
  // or further arguments after the path, would fail. The path is under the configured prefix, as
  // the entry is written for the final place.
  EXPECT_NE(text.find("\nExec=" + (kConfiguredPrefix / kLibexecDir / "ardenet/start-in-documents").string() + "\n"),
            std::string::npos)
      << text;
  // A bare name, without folder or extension, lets the desktop choose among the sizes installed in
  // the icon theme.
  EXPECT_NE(text.find("\nIcon=ardenet\n"), std::string::npos) << "the icon's name in hicolor:\n" << text;
}

TEST_F(InstalledTree, ManualPagesRenderWithoutWarnings) {
  const struct {
    const char* page;
    const char* name_line;
  } pages[] = {
      {"ardenet.1", "ardenet - plan a building's 802.11 a/b/g network in a 3D window"},
      {"ardenet-plan.1", "ardenet-plan - plan a building's 802.11 network from a script of planner commands"},
  };
  for (const auto& p : pages) {
    const fs::path page = at(kManDir / "man1", p.page);
    // With -ww groff gives all its warnings and with -z it prints no formatted page, so whatever
    // is left in the two streams is a complaint.
    const Ran groff = run_captured("/usr/bin/groff", {"-man", "-ww", "-z", page.string()}, elsewhere_.path());
    EXPECT_EQ(groff.status, 0) << p.page;
    EXPECT_EQ(groff.out + groff.err, "") << p.page;
    // The width of 200 keeps each name line unbroken for the search below; the one of ardenet-plan
    // is 81 characters before its indent and would wrap at 80 columns. With -l man reads the given
    // file instead of searching its own path.
    const Ran man = run_captured("/usr/bin/env", {"MANWIDTH=200", "MAN_KEEP_FORMATTING=", "/usr/bin/man",
                                                  "--warnings", "-l", page.string()},
                                 elsewhere_.path());
    EXPECT_EQ(man.status, 0) << p.page << man.err;
    EXPECT_EQ(man.err, "") << p.page;
    EXPECT_NE(man.out.find(p.name_line), std::string::npos) << man.out;
  }
}

// The menu's wrapper, in a tree of its own whose "program" prints where it runs and its arguments,
// with HOME and XDG_CONFIG_HOME in a scratch folder and xdg-user-dir there, missing or giving nothing.
class MenuWrapper : public InstalledTree {
 protected:
  void SetUp() override {
    InstalledTree::SetUp();
    // A failed ASSERT in the base's SetUp returns from that function only, so without this check
    // the copying below would go on with an incomplete install.
    if (HasFatalFailure()) return;
    fs::create_directories(home() / ".config");
    fs::create_directories(wrapper().parent_path());
    fs::create_directories(tree() / kBinDir);
    // The copy sits at the same place relative to kBinDir as in a real install, so the stub
    // written next stands where the installed program would.
    fs::copy_file(at(kLibexecDir / "ardenet", "start-in-documents"), wrapper());
    // Each argument is printed in brackets on a line of its own, which shows whether the wrapper
    // kept it whole: "two words" must give [two words], not [two] and [words].
    write_file(tree() / kBinDir / "ardenet", "#!/bin/sh\npwd\nfor a in \"$@\"; do echo \"[$a]\"; done\n");
    fs::permissions(tree() / kBinDir / "ardenet", fs::perms::owner_all);
    // The tools the wrapper needs besides xdg-user-dir, and apart an xdg-user-dir that gives nothing.
    fs::create_directories(tools());
    // A PATH of this folder alone offers these four tools and no xdg-user-dir, even on a machine
    // that has one.
    for (const char* tool : {"sh", "dirname", "readlink", "mkdir"}) fs::create_symlink(fs::path("/bin") / tool, tools() / tool);
    fs::create_directories(silent());
    write_file(silent() / "xdg-user-dir", "#!/bin/sh\n");
    fs::permissions(silent() / "xdg-user-dir", fs::perms::owner_all);
  }
  fs::path tree() const { return elsewhere_.path() / "tree"; }
  fs::path wrapper() const { return tree() / kLibexecDir / "ardenet/start-in-documents"; }
  fs::path home() const { return elsewhere_.path() / "home"; }
  fs::path tools() const { return elsewhere_.path() / "tools"; }
  fs::path silent() const { return elsewhere_.path() / "silent"; }

  Ran start(const fs::path& wrapper, const std::string& path, const std::vector<std::string>& args) const {
    // env -i starts from an empty environment, so the HOME and XDG settings of whoever runs the
    // tests cannot reach the wrapper. The assignments must come before the wrapper's path, since
    // env takes the first word without an equals sign as the command.
    std::vector<std::string> words = {"-i", "HOME=" + home().string(),
                                      "XDG_CONFIG_HOME=" + (home() / ".config").string(), "PATH=" + path,
                                      wrapper.string()};
    words.insert(words.end(), args.begin(), args.end());
    return run_captured("/usr/bin/env", words, elsewhere_.path());
  }
};

TEST_F(MenuWrapper, RunsTheProgramInTheDocumentsFoldersArdenetWithItsArguments) {
  const std::string system_path = "/usr/bin:/bin";
  // The last two rows still configure Dokumente but expect the folder directly under home: without
  // an answer from xdg-user-dir the wrapper falls back to HOME. In the last row the silent stub
  // comes first in PATH and the other tools after it.
  const struct {
    const char* name;
    const char* user_dirs;  // the config's user-dirs.dirs; nullptr: none
    std::string path;
    fs::path folder;
  } cases[] = {
      {"documents named by the config", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", system_path,
       home() / "Dokumente/Ardenet"},
      {"no documents folder configured", nullptr, system_path, home() / "Ardenet"},
      {"xdg-user-dir missing", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", tools().string(), home() / "Ardenet"},
      {"xdg-user-dir giving nothing", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       silent().string() + ":" + tools().string(), home() / "Ardenet"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The last three rows expect the same folder, so one left by an earlier row would satisfy the
    // check that this run made it.
    fs::remove_all(home());
    fs::create_directories(home() / ".config");
    if (c.user_dirs != nullptr) write_file(home() / ".config/user-dirs.dirs", c.user_dirs);
    const Ran ran = start(wrapper(), c.path, {"--version", "two words"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, c.folder.string() + "\n[--version]\n[two words]\n");
    EXPECT_TRUE(fs::is_directory(c.folder));
  }
}

// Here the wrapper runs from the real install and reaches the real program instead of the stub;
// --version makes that program answer without a display, which start does not pass on.
TEST_F(MenuWrapper, TheInstalledWrapperReachesTheInstalledProgram) {
  write_file(home() / ".config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
  const Ran ran = start(at(kLibexecDir / "ardenet", "start-in-documents"), "/usr/bin:/bin", {"--version"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.out, "ardenet " + project_version() + "\n");
  EXPECT_TRUE(fs::is_directory(home() / "Documents/Ardenet")) << "made when missing";
}

}  // namespace
