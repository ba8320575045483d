// Numbered files: a set takes the first number at which all its names are free, so a folder an
// earlier run wrote in keeps its files and an empty one is numbered from 1 as before; a name
// another run takes while a set is written moves the whole set on; runs writing at the same time
// never share a number; and a failed file still uses up its number.
#include "files/numbered_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/files/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Writes its number, so a file shows which number it was written for.
bool number_text(std::FILE* file, int32_t number) { return std::fprintf(file, "#%d\n", number) > 0; }

const NumberedFile kReport{"res_", ".txt", number_text, ""};
const NumberedFile kPng{"map_", ".png", number_text, ""};
const NumberedFile kCsv{"map_", ".csv", number_text, ""};

std::vector<std::string> names_here() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class NumberedFilesTest : public ScratchDirTest {};

TEST_F(NumberedFilesTest, AnEmptyFolderIsNumberedFromOneAndTheNumbersGoOn) {
  int32_t next = 1;
  for (int32_t expected = 1; expected <= 3; ++expected) {
    const NumberedWrite written = write_numbered_files(next, {&kReport, 1});
    EXPECT_EQ(written.number, expected);
    ASSERT_EQ(written.names, std::vector<std::string>{"res_" + std::to_string(expected) + ".txt"});
    EXPECT_TRUE(written.results.front().ok());
    EXPECT_EQ(next, expected + 1);
  }
  EXPECT_EQ(read_text("res_3.txt"), "#3\n");
  EXPECT_EQ(names_here(), (std::vector<std::string>{"res_1.txt", "res_2.txt", "res_3.txt"}));
}

// What an earlier run left, in any form, is passed over and left as it was.
TEST_F(NumberedFilesTest, NamesThatExistArePassedOverAndKept) {
  write_bytes("res_1.txt", {'9', '3', '%'});
  fs::create_symlink("nowhere", "res_2.txt");
  block_file_name("res_4.txt");
  int32_t next = 1;
  std::vector<int32_t> numbers;
  for (int i = 0; i < 3; ++i) numbers.push_back(write_numbered_files(next, {&kReport, 1}).number);
  EXPECT_EQ(numbers, (std::vector<int32_t>{3, 5, 6}));
  EXPECT_EQ(read_text("res_1.txt"), "93%");
  EXPECT_TRUE(fs::is_symlink("res_2.txt"));
  EXPECT_TRUE(fs::is_directory("res_4.txt"));
  EXPECT_EQ(read_text("res_3.txt"), "#3\n");
  EXPECT_EQ(read_text("res_6.txt"), "#6\n");
}

// The numbers only go up: a file removed behind the run does not bring its number back.
TEST_F(NumberedFilesTest, ANumberGivenOutIsNotGivenAgain) {
  int32_t next = 1;
  write_numbered_files(next, {&kReport, 1});
  fs::remove("res_1.txt");
  EXPECT_EQ(write_numbered_files(next, {&kReport, 1}).number, 2);
}

TEST_F(NumberedFilesTest, APairTakesTheFirstNumberFreeForBoth) {
  write_bytes("map_1.png", {'o', 'l', 'd'});
  write_bytes("map_2.csv", {'o', 'l', 'd'});
  const NumberedFile pair[] = {kPng, kCsv};
  int32_t next = 1;
  const NumberedWrite written = write_numbered_files(next, pair);
  EXPECT_EQ(written.number, 3);
  EXPECT_EQ(written.names, (std::vector<std::string>{"map_3.png", "map_3.csv"}));
  EXPECT_EQ(next, 4);
  EXPECT_EQ(names_here(), (std::vector<std::string>{"map_1.png", "map_2.csv", "map_3.csv", "map_3.png"}));
}

// Another run claims the name while this one writes: its file stays, and this set, the part it
// had written under that number included, moves on to the next.
TEST_F(NumberedFilesTest, ANameTakenWhileTheSetIsWrittenMovesTheWholeSetOn) {
  bool other_run_wrote = false;
  NumberedFile csv = kCsv;
  csv.write_content = [&](std::FILE* file, int32_t number) {
    if (!other_run_wrote) {
      other_run_wrote = true;
      write_bytes("map_1.csv", {'o', 't', 'h', 'e', 'r'});
    }
    return number_text(file, number);
  };
  const NumberedFile pair[] = {kPng, csv};
  int32_t next = 1;
  const NumberedWrite written = write_numbered_files(next, pair);
  EXPECT_EQ(written.number, 2);
  EXPECT_TRUE(written.results[0].ok() && written.results[1].ok());
  EXPECT_EQ(read_text("map_1.csv"), "other");
  EXPECT_EQ(names_here(), (std::vector<std::string>{"map_1.csv", "map_2.csv", "map_2.png"}))
      << "this run's map_1.png is gone with the number it gave up";
  EXPECT_EQ(read_text("map_2.png"), "#2\n");
}

// Runs in one folder at the same time: every file is one writer's, whole, and none is lost.
TEST_F(NumberedFilesTest, WritersAtTheSameTimeNeverShareANumber) {
  constexpr int kWriters = 4;
  constexpr int kEach = 25;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([w] {
      int32_t next = 1;  // each a run of its own
      for (int i = 0; i < kEach; ++i) {
        const std::string text = "writer " + std::to_string(w) + " file " + std::to_string(i) + "\n";
        const NumberedFile file{"res_", ".txt", numbered_bytes(bytes_of(text)), ""};
        if (!write_numbered_files(next, {&file, 1}).results.front()) std::abort();
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  std::set<std::string> texts;
  for (int n = 1; n <= kWriters * kEach; ++n) texts.insert(read_text("res_" + std::to_string(n) + ".txt"));
  EXPECT_EQ(texts.size(), static_cast<std::size_t>(kWriters * kEach));
  EXPECT_EQ(texts.count(""), 0u);
  EXPECT_EQ(names_here().size(), static_cast<std::size_t>(kWriters * kEach)) << "no temporary file left";
}

// A file that fails keeps its failure, the other is still written, and the number is used up.
TEST_F(NumberedFilesTest, AFailedFileUsesUpItsNumberAndTheOtherIsStillWritten) {
  NumberedFile png = kPng;
  png.write_content = [](std::FILE*, int32_t) { return false; };
  NumberedFile undrawn = kPng;
  undrawn.cannot_write = "cairo could not draw the image";
  for (const NumberedFile& first : {png, undrawn}) {
    const NumberedFile pair[] = {first, kCsv};
    int32_t next = 1;
    fs::remove("map_1.csv");
    const NumberedWrite written = write_numbered_files(next, pair);
    EXPECT_EQ(written.number, 1);
    EXPECT_EQ(next, 2);
    ASSERT_FALSE(written.results[0].ok());
    EXPECT_FALSE(written.results[0].error().name_taken);
    EXPECT_TRUE(written.results[1].ok());
    EXPECT_EQ(names_here(), std::vector<std::string>{"map_1.csv"});
  }
  NumberedFile held = kPng;
  held.cannot_write = "cairo could not draw the image";
  write_bytes("map_2.png", {'o', 'l', 'd'});
  const NumberedFile pair[] = {held, kCsv};
  int32_t next = 2;
  EXPECT_EQ(write_numbered_files(next, pair).number, 3) << "a name not written is still kept free for the number";
}

}  // namespace
