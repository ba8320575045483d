// The manual page and --help against the command table: the committed page is the one the table
// makes now, and --help, the page and docs/scripts.md each name every command of the table.
#include "batch/plan_man_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch/plan_script.h"
#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ARDENET_SOURCE_DIR;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> table_usages() {
  std::vector<std::string> usages;
  for (const PlanCommandUsage& command : plan_command_usages()) {
    std::string usage(command.word);
    if (!command.values.empty()) usage += " " + std::string(command.values);
    usages.push_back(usage);
  }
  return usages;
}

// What man shows of a line of roff text: font changes and the zero-width mark gone, escapes undone.
std::string shown_text(const std::string& roff) {
  std::string out;
  for (std::size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] != '\\' || i + 1 == roff.size()) {
      out += roff[i];
      continue;
    }
    const char next = roff[++i];
    if (next == 'f' && i + 1 < roff.size()) {
      ++i;  // \fB, \fI, \fR
    } else if (next == '-') {
      out += '-';
    } else if (next == 'e') {
      out += '\\';
    } else if (next != '&') {
      out += '\\';
      out += next;
    }
  }
  return out;
}

// The page's list of commands: the line after each .TP in the COMMANDS section.
std::vector<std::string> page_usages(const std::string& page) {
  std::vector<std::string> usages;
  const std::vector<std::string> lines = lines_of(page);
  bool in_commands = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with(".SH")) in_commands = lines[i] == ".SH COMMANDS";
    if (in_commands && lines[i] == ".TP" && i + 1 < lines.size()) usages.push_back(shown_text(lines[i + 1]));
  }
  return usages;
}

// --help's list of commands: each indented line after "Commands", up to two spaces in a row.
std::vector<std::string> help_usages(const std::string& help) {
  std::vector<std::string> usages;
  bool in_commands = false;
  for (const std::string& line : lines_of(help)) {
    if (line.starts_with("Commands")) {
      in_commands = true;
      continue;
    }
    if (!in_commands || !line.starts_with("  ") || line.starts_with("   ")) continue;
    usages.push_back(line.substr(2, line.find("  ", 2) - 2));
  }
  return usages;
}

std::string help_of_the_binary() {
  std::string pattern = (fs::temp_directory_path() / "ardenet-help-XXXXXX").string();
  EXPECT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  EXPECT_EQ(run_program(ARDENET_PLAN_PATH, {"--help"}, dir, "/dev/null", dir / "out", dir / "err"), 0);
  const std::string help = read_file(dir / "out");
  fs::remove_all(dir);
  return help;
}

TEST(PlanManPageTest, TheCommittedPageIsWhatTheTableMakes) {
  EXPECT_EQ(read_file(kSourceDir / "docs" / "ardenet-plan.1"), plan_man_page())
      << "docs/ardenet-plan.1 is out of date: cmake --build build --target man-page";
}

TEST(PlanManPageTest, HelpAndThePageListEveryCommandOfTheTable) {
  const std::vector<std::string> table = table_usages();
  ASSERT_FALSE(table.empty());
  EXPECT_EQ(help_usages(help_of_the_binary()), table) << "ardenet-plan --help";
  EXPECT_EQ(page_usages(read_file(kSourceDir / "docs" / "ardenet-plan.1")), table) << "docs/ardenet-plan.1";
}

TEST(PlanManPageTest, TheScriptsDocumentNamesEveryCommand) {
  const std::string scripts = read_file(kSourceDir / "docs" / "scripts.md");
  for (const std::string& usage : table_usages()) {
    EXPECT_NE(scripts.find("`" + usage + "`"), std::string::npos) << "docs/scripts.md lacks `" << usage << "`";
  }
}

TEST(PlanManPageTest, TextIsPrintedAsItStands) {
  struct Case {
    const char* text;
    const char* roff;
  };
  const Case cases[] = {
      {"at -67 dBm", "at \\-67 dBm"},
      {"a \\ b", "a \\e b"},
      {".json", "\\&.json"},
      {"'map g signal'", "\\&'map g signal'"},
      {"mid.dle 'quote'", "mid.dle 'quote'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(roff_text(c.text), c.roff) << c.text;
    EXPECT_EQ(shown_text(roff_text(c.text)), c.text) << c.text;
  }
}

}  // namespace
