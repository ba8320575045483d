// The Debian package CPack makes of this build tree: named for the project's version and the
// machine's architecture, depending on the package of every library the programs link and on no
// development package, and, unpacked into a scratch root (dpkg -x), running from there.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/packaging/installed_tree.h"

namespace {

using namespace installed;

// Command output ends in a newline, which would otherwise end up inside the package's file name
// and the compared fields.
std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The package names of a Depends field, alternatives included, without their versions.
std::set<std::string> depended_on(const std::string& depends) {
  std::set<std::string> names;
  // A name counts only at the start of the field or after a comma or bar, so "libc6 (>= 2.34),
  // liba | libb" gives libc6, liba and libb, and the version after the bracket is left out.
  const std::regex name(R"((^|[,|]\s*)([a-z0-9][a-z0-9+.-]*))");
  for (auto it = std::sregex_iterator(depends.begin(), depends.end(), name); it != std::sregex_iterator(); ++it) {
    names.insert((*it)[2]);
  }
  return names;
}

// The Debian package of each library a program names as NEEDED, as ldd resolves it.
std::map<std::string, std::string> packages_linked(const fs::path& program, const fs::path& work) {
  std::map<std::string, std::string> packages;
  // objdump lists only the libraries the program itself names, while ldd also lists those that
  // they need in turn. So the names come from the first and only their paths from the second.
  const Ran dynamic = run_captured("/usr/bin/objdump", {"-p", program.string()}, work);
  const Ran resolved = run_captured("/usr/bin/ldd", {program.string()}, work);
  std::istringstream lines(dynamic.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, std::regex(R"(NEEDED\s+(\S+))"))) continue;
    const std::string library = m[1];
    std::smatch where;
    // The dots and plus signs of the name are escaped for use in a pattern: libstdc++.so.6 becomes
    // libstdc\+\+\.so\.6.
    if (!std::regex_search(resolved.out, where, std::regex(std::regex_replace(library, std::regex(R"([.+])"), R"(\$&)") +
                                                              R"( => (\S+))"))) {
      // The text in brackets can be no package name, so the lookup among the dependencies fails
      // and shows the reason in its message.
      packages[library] = "(not found by ldd)";
      continue;
    }
    const fs::path file = where[1].str();
    Ran owner = run_captured("/usr/bin/dpkg", {"-S", file.string()}, work);
    // dpkg knows a file by the path its package recorded. Where ldd reports it through a symbolic
    // link, such as /lib leading to /usr/lib, the first query can fail and the resolved path is
    // tried.
    if (owner.status != 0) owner = run_captured("/usr/bin/dpkg", {"-S", fs::canonical(file).string()}, work);
    // dpkg answers in the form "libcairo2:amd64: /path", of which the part before the first colon
    // is the package.
    packages[library] = owner.status == 0 ? owner.out.substr(0, owner.out.find_first_of(":")) : "(no package)";
  }
  return packages;
}

class Package : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    // -B sends the package to the scratch folder, so that each test checks the one it has just
    // made.
    const Ran made = run_captured(ARDENET_CPACK, {"-G", "DEB", "--config", ARDENET_BUILD_DIR "/CPackConfig.cmake", "-B",
                                                 scratch_.path().string()},
                                  scratch_.path());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    const std::string arch = trimmed(run_captured("/usr/bin/dpkg", {"--print-architecture"}, scratch_.path()).out);
    // Debian's file naming, package_version_architecture: version 1.4.0 on amd64 gives
    // ardenet_1.4.0_amd64.deb.
    deb_ = scratch_.path() / ("ardenet_" + project_version() + "_" + arch + ".deb");
    ASSERT_TRUE(fs::is_regular_file(deb_)) << deb_ << " not made:\n" << made.out;
  }
  // Asked for a single field, dpkg-deb prints its value without the field's name, so the result
  // can be compared directly.
  std::string field(const std::string& name) const {
    return trimmed(run_captured("/usr/bin/dpkg-deb", {"--field", deb_.string(), name}, scratch_.path()).out);
  }

  ScratchFolder scratch_{"package"};
  // Set by SetUp and lying inside scratch_, so the file lasts only as long as the fixture.
  fs::path deb_;
};

TEST_F(Package, DependsOnThePackageOfEveryLibraryTheProgramsLinkAndNoDevelopmentPackage) {
  const Ran info = run_captured("/usr/bin/dpkg-deb", {"--info", deb_.string()}, scratch_.path());
  ASSERT_EQ(info.status, 0) << info.err;
  std::smatch line;
  // The newline and single space before Depends keep Pre-Depends from matching. The match points
  // into info.out, which therefore has to outlive line.
  ASSERT_TRUE(std::regex_search(info.out, line, std::regex(R"(\n Depends: ([^\n]*))"))) << info.out;
  const std::set<std::string> depends = depended_on(line[1]);
  for (const std::string& package : depends) EXPECT_FALSE(package.ends_with("-dev")) << package;
  // Only the beginning is compared, as the package names carry a library version, such as
  // libcairo2.
  for (const std::string library : {"libglut", "libglu", "libcairo", "libglpk", "libc6"}) {
    bool named = false;
    for (const std::string& package : depends) named = named || package.starts_with(library);
    EXPECT_TRUE(named) << library << " in " << line[1];
  }

  const ScratchFolder root("root");
  ASSERT_EQ(run_captured("/usr/bin/dpkg", {"-x", deb_.string(), root.path().string()}, root.path()).status, 0);
  // relative_path drops the leading slash. Joining root with an absolute /usr would give plain
  // /usr, and the test would look at the machine's own programs instead of the unpacked ones.
  const fs::path bin = root.path() / kConfiguredPrefix.relative_path() / kBinDir;
  for (const char* program : {"ardenet", "ardenet-plan"}) {
    for (const auto& [library, package] : packages_linked(bin / program, root.path())) {
      EXPECT_TRUE(depends.count(package)) << program << " links " << library << " of " << package << ", not in "
                                          << line[1];
    }
  }
  EXPECT_EQ(field("Package"), "ardenet");
  EXPECT_EQ(field("Version"), project_version());
}

TEST_F(Package, UnpackedProgramsRunADocumentsExampleAndFindTheirModels) {
  const ScratchFolder root("root");
  // dpkg -x only unpacks the files: nothing is registered as installed and no maintainer script
  // runs, so no root rights are needed.
  ASSERT_EQ(run_captured("/usr/bin/dpkg", {"-x", deb_.string(), root.path().string()}, root.path()).status, 0);
  const fs::path prefix = root.path() / kConfiguredPrefix.relative_path();
  for (const ShownAndActual& pair : run_first_plan(prefix / kDocDir, prefix / kBinDir / "ardenet-plan")) {
    EXPECT_EQ(pair.actual, pair.shown) << pair.what;
  }
  // The working directory is the unpacked root, and the program is given by its full path, so no
  // other ardenet in PATH can answer.
  const Ran version = run_captured("/usr/bin/env", {"-u", "DISPLAY", (prefix / kBinDir / "ardenet").string(), "--version"},
                                   root.path());
  EXPECT_EQ(version.out, "ardenet " + project_version() + "\n") << version.err;
  for (const char* model : {"antenna.obj", "antenna.mtl", "antenna_label.bmp", "wrt54g1.obj", "wrt54g1.mtl",
                            "wrt54g1_front.bmp"}) {
    EXPECT_TRUE(fs::is_regular_file(prefix / kModelsDir / model)) << model;
  }
  EXPECT_TRUE(fs::is_regular_file(prefix / kDataDir / "applications/ardenet.desktop"));
  EXPECT_TRUE(fs::is_regular_file(prefix / kManDir / "man1/ardenet.1"));
}

}  // namespace
