// File failures: each step's console line and status text, the reason in both (or, for a line the
// original design gives alone, in the status only), and a failed outcome whose error says what
// the window says.
#include "files/file_outcome.h"

#include <gtest/gtest.h>

#include "tests/core/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(FileFailureTest, EveryStepHasItsConsoleLineAndStatusWithTheReason) {
  const struct {
    FileStep step;
    const char* reason;
    ReasonOnConsole console;
    const char* line;
    const char* status;
    bool repeats;  // the status tells no more than the console line
  } cases[] = {
      {FileStep::kCreate, "", ReasonOnConsole::kGiven, "Error creating file a.txt", "Could not create file a.txt", true},
      {FileStep::kWrite, "", ReasonOnConsole::kGiven, "Error writing file a.txt", "Could not write file a.txt", true},
      {FileStep::kOpen, "", ReasonOnConsole::kGiven, "Error opening file a.txt", "Could not open file a.txt", true},
      {FileStep::kRead, "", ReasonOnConsole::kGiven, "Error reading file a.txt", "Could not read file a.txt", true},
      {FileStep::kCreate, "Is a directory", ReasonOnConsole::kGiven, "Error creating file a.txt: Is a directory",
       "Could not create file a.txt: Is a directory", true},
      {FileStep::kWrite, "No space left on device", ReasonOnConsole::kGiven,
       "Error writing file a.txt: No space left on device", "Could not write file a.txt: No space left on device",
       true},
      {FileStep::kRead, "invalid JSON at line 46, column 58: x", ReasonOnConsole::kGiven,
       "Error reading file a.txt: invalid JSON at line 46, column 58: x",
       "Could not read file a.txt: invalid JSON at line 46, column 58: x", true},
      // The topology import's line stays as it always was; only the window's status says why.
      {FileStep::kOpen, "No such file or directory", ReasonOnConsole::kLeftOut, "Error opening file a.txt",
       "Could not open file a.txt: No such file or directory", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    FileOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = file_failure("a.txt", c.step, c.reason, c.console); }),
              Lines{c.line});
    EXPECT_EQ(outcome.file_name, "a.txt");
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error().message, c.status);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.reason, c.reason);
    EXPECT_EQ(outcome.status_repeats_console, c.repeats);
    EXPECT_EQ(std::string(c.line).rfind(outcome.failure_line, 0), 0u) << "the line starts with it";
  }
}

}  // namespace
