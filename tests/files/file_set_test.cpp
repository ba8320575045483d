// Files written as a set: every one is tried whatever became of the others, a failed one gets
// its console line and keeps the old file, and the one status text says what was and was not made.
#include "files/file_set.h"

#include <gtest/gtest.h>

#include "tests/core/console_capture.h"
#include "tests/files/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// The outcome of a file that could not be made, as file_failure gives it.
FileOutcome failed(const std::string& name) {
  const std::string status = "Could not create file " + name;
  return {name, Error{status}, status};
}

class FileSetTest : public ScratchDirTest {};

TEST_F(FileSetTest, AFailedFileKeepsItsOldContentAndTheOthersAreStillWritten) {
  const std::string first = "first\n";
  const std::string second = "second\n";
  const std::string third = "third\n";
  block_file_name("b.csv");
  write_bytes("a.csv", {'o', 'l', 'd'});
  std::vector<FileOutcome> outcomes;
  const Lines console = console_lines_of([&] {
    outcomes = write_file_set({{"a.csv", bytes_of(first)}, {"b.csv", bytes_of(second)}, {"c.csv", bytes_of(third)}});
  });
  EXPECT_EQ(console, Lines{"Error creating file b.csv: Is a directory"});
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[0].result.ok());
  EXPECT_FALSE(outcomes[1].result.ok());
  EXPECT_EQ(outcomes[1].file_name, "b.csv");
  EXPECT_TRUE(outcomes[2].result.ok());
  EXPECT_EQ(read_text("a.csv"), first) << "an older file is replaced";
  EXPECT_EQ(read_text("c.csv"), third) << "the file after a failed one is still written";
  EXPECT_TRUE(std::filesystem::is_directory("b.csv"));
}

TEST(FileSetStatusTest, NamesWhatWasCreatedAndFailuresFirst) {
  const FileOutcome png_ok{"map_1.png", {}, ""};
  const FileOutcome csv_ok{"map_1.csv", {}, ""};
  const FileOutcome png_failed = failed("map_1.png");
  const FileOutcome csv_failed = failed("map_1.csv");
  const struct {
    std::vector<FileOutcome> outcomes;
    const char* status;
  } cases[] = {
      {{png_ok, csv_ok}, "Created files map_1.png and map_1.csv"},
      {{png_failed, csv_ok}, "Could not create file map_1.png; created file map_1.csv"},
      {{png_ok, csv_failed}, "Could not create file map_1.csv; created file map_1.png"},
      {{png_failed, csv_failed}, "Could not create files map_1.png and map_1.csv"},
      {{png_ok}, "Created file map_1.png"},
      {{png_ok, csv_ok, {"aps_1.csv", {}, ""}}, "Created files map_1.png, map_1.csv and aps_1.csv"},
  };
  for (const auto& c : cases) EXPECT_EQ(file_set_status(c.outcomes), c.status);
}

}  // namespace
