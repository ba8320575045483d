// The whole-file read: a regular file is read whole, up to its limit; a missing name, a folder, a
// device, a FIFO and a file above the limit are refused with the reason, before a byte is read.
#include "core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/files/scratch_dir.h"

namespace {

class FileBytesTest : public ScratchDirTest {};

// A file of `size` bytes that takes no room on the disk.
void make_sparse(const std::string& name, off_t size) {
  const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(ftruncate(fd, size), 0);
  close(fd);
}

TEST_F(FileBytesTest, RegularFileIsReadWholeUpToItsLimit) {
  write_bytes("eight.bin", {1, 2, 3, 4, 5, 6, 7, 8});
  const FileBytes whole = read_file_bytes("eight.bin", 8);
  EXPECT_TRUE(whole.ok()) << whole.problem;
  EXPECT_EQ(whole.bytes, std::string("\1\2\3\4\5\6\7\10", 8));
  EXPECT_EQ(whole.problem, "");

  const FileBytes over = read_file_bytes("eight.bin", 7);
  EXPECT_EQ(over.result, FileRead::kTooLarge);
  EXPECT_EQ(over.problem, "it is larger than 7 bytes");
  EXPECT_TRUE(over.bytes.empty());

  write_bytes("empty.bin", {});
  EXPECT_TRUE(read_file_bytes("empty.bin").ok());
}

TEST_F(FileBytesTest, FileAboveTheDefaultLimitIsRefused) {
  make_sparse("huge.top", static_cast<off_t>(kMaxFileBytes) + 1);
  const FileBytes file = read_file_bytes("huge.top");
  EXPECT_EQ(file.result, FileRead::kTooLarge);
  EXPECT_EQ(file.problem, "it is larger than 256 MiB");
  EXPECT_TRUE(file.bytes.empty());
}

TEST_F(FileBytesTest, NamesThatAreNoRegularFileAreRefusedOnSight) {
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);  // no writer: a blocking open or read would wait for ever
  std::filesystem::create_symlink("/dev/urandom", "random");
  const struct {
    const char* name;
    FileRead result;
    std::string problem;
  } cases[] = {
      {"missing", FileRead::kNoFile, std::strerror(ENOENT)},
      {"folder", FileRead::kNotAFile, "it is a directory, not a regular file"},
      {"pipe", FileRead::kNotAFile, "it is a FIFO, not a regular file"},
      {"/dev/zero", FileRead::kNotAFile, "it is a character device, not a regular file"},
      {"random", FileRead::kNotAFile, "it is a character device, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FileBytes file = read_file_bytes(c.name);
    EXPECT_EQ(file.result, c.result);
    EXPECT_EQ(file.problem, c.problem);
    EXPECT_TRUE(file.bytes.empty());
  }
}

}  // namespace
