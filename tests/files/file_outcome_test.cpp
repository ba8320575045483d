// File failures: each step's console line and status text, and a failed outcome whose error says
// what the window says.
#include "files/file_outcome.h"

#include <gtest/gtest.h>

#include "tests/core/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(FileFailureTest, EveryStepHasItsConsoleLineAndStatus) {
  const struct {
    FileStep step;
    const char* detail;
    const char* line;
    const char* status;
  } cases[] = {
      {FileStep::kCreate, "", "Error creating file a.txt", "Could not create file a.txt"},
      {FileStep::kWrite, "", "Error writing file a.txt", "Could not write file a.txt"},
      {FileStep::kOpen, "", "Error opening file a.txt", "Could not open file a.txt"},
      {FileStep::kRead, "", "Error reading file a.txt", "Could not read file a.txt"},
      {FileStep::kCreate, "Is a directory", "Error creating file a.txt: Is a directory", "Could not create file a.txt"},
      {FileStep::kRead, "cards[0] has no member \"x\"", "Error reading file a.txt: cards[0] has no member \"x\"",
       "Could not read file a.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    FileOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = file_failure("a.txt", c.step, c.detail); }), Lines{c.line});
    EXPECT_EQ(outcome.file_name, "a.txt");
    ASSERT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.result.error().message, c.status);
    EXPECT_EQ(outcome.status, c.status);
  }
}

}  // namespace
