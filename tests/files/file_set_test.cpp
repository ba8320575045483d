// Files written as a set: a write's outcome with its reason, and the one status text that says
// what was and was not made, the failures first and grouped by their reason.
#include "files/file_set.h"

#include <gtest/gtest.h>

#include "tests/core/console_capture.h"

namespace {

using Lines = std::vector<std::string>;

// The outcome of a file that could not be made, as file_failure gives it.
FileOutcome failed(const std::string& name, const std::string& reason = "") {
  FileOutcome outcome;
  console_lines_of([&] { outcome = file_failure(name, FileStep::kCreate, reason); });
  return outcome;
}

TEST(FileSetTest, AWriteThatFailedSaysWhyOnTheConsoleAndInTheStatus) {
  const struct {
    FileWriteError error;
    bool in_a_set;
    const char* line;
    const char* status;
  } cases[] = {
      {{FileStep::kWrite, "No space left on device"}, false, "Error writing file Top_2.txt: No space left on device",
       "Could not write file Top_2.txt: No space left on device"},
      {{FileStep::kCreate, "Permission denied"}, false, "Error creating file Top_2.txt: Permission denied",
       "Could not create file Top_2.txt: Permission denied"},
      // In a set the name was not made into the file asked for, whichever step failed.
      {{FileStep::kWrite, "No space left on device"}, true, "Error creating file Top_2.txt: No space left on device",
       "Could not create file Top_2.txt: No space left on device"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const FileWriteResult written = c.error;
    FileOutcome outcome;
    const Lines console = console_lines_of([&] {
      outcome = c.in_a_set ? set_file_outcome("Top_2.txt", written) : write_outcome("Top_2.txt", written);
    });
    EXPECT_EQ(console, Lines{c.line});
    EXPECT_EQ(outcome.status, c.status);
  }
  FileOutcome done;
  EXPECT_TRUE(console_lines_of([&] { done = write_outcome("Top_2.txt", {}); }).empty());
  EXPECT_TRUE(done.result.ok());
  EXPECT_EQ(done.status, "");
}

TEST(FileSetStatusTest, NamesWhatWasCreatedAndFailuresFirstWithTheirReasons) {
  const FileOutcome png_ok = file_done("map_1.png");
  const FileOutcome csv_ok = file_done("map_1.csv");
  const FileOutcome png_failed = failed("map_1.png");
  const FileOutcome csv_failed = failed("map_1.csv");
  const FileOutcome png_full = failed("map_1.png", "No space left on device");
  const FileOutcome csv_full = failed("map_1.csv", "No space left on device");
  const FileOutcome csv_denied = failed("map_1.csv", "Permission denied");
  const struct {
    std::vector<FileOutcome> outcomes;
    const char* status;
  } cases[] = {
      {{png_ok, csv_ok}, "Created files map_1.png and map_1.csv"},
      {{png_failed, csv_ok}, "Could not create file map_1.png; created file map_1.csv"},
      {{png_ok, csv_failed}, "Could not create file map_1.csv; created file map_1.png"},
      {{png_failed, csv_failed}, "Could not create files map_1.png and map_1.csv"},
      {{png_ok}, "Created file map_1.png"},
      {{png_ok, csv_ok, file_done("aps_1.csv")}, "Created files map_1.png, map_1.csv and aps_1.csv"},
      {{png_full, csv_ok}, "Could not create file map_1.png: No space left on device; created file map_1.csv"},
      {{png_full, csv_full}, "Could not create files map_1.png and map_1.csv: No space left on device"},
      {{png_full, csv_denied},
       "Could not create file map_1.png: No space left on device; could not create file map_1.csv: Permission denied"},
  };
  for (const auto& c : cases) EXPECT_EQ(file_set_status(c.outcomes), c.status);
}

}  // namespace
