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
  const Result<std::string, FileError> whole = read_file_bytes("eight.bin", 8);
  ASSERT_TRUE(whole.ok()) << whole.error().message;
  EXPECT_EQ(*whole, std::string("\1\2\3\4\5\6\7\10", 8));

  const Result<std::string, FileError> over = read_file_bytes("eight.bin", 7);
  ASSERT_FALSE(over.ok());
  EXPECT_EQ(over.error().kind, FileErrorKind::kTooLarge);
  EXPECT_EQ(over.error().message, "it is larger than 7 bytes");
  EXPECT_TRUE(over.error().bytes_read.empty());

  write_bytes("empty.bin", {});
  const Result<std::string, FileError> empty = read_file_bytes("empty.bin");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(*empty, "");
}

TEST_F(FileBytesTest, FileAboveTheDefaultLimitIsRefused) {
  make_sparse("huge.top", static_cast<off_t>(kMaxFileBytes) + 1);
  const Result<std::string, FileError> file = read_file_bytes("huge.top");
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().kind, FileErrorKind::kTooLarge);
  EXPECT_EQ(file.error().message, "it is larger than 256 MiB");
  EXPECT_TRUE(file.error().bytes_read.empty());
}

TEST_F(FileBytesTest, NamesThatAreNoRegularFileAreRefusedOnSight) {
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);  // no writer: a blocking open or read would wait for ever
  std::filesystem::create_symlink("/dev/urandom", "random");
  const struct {
    const char* name;
    FileErrorKind kind;
    std::string message;
  } cases[] = {
      {"missing", FileErrorKind::kNoFile, std::strerror(ENOENT)},
      {"folder", FileErrorKind::kNotAFile, "it is a directory, not a regular file"},
      {"pipe", FileErrorKind::kNotAFile, "it is a FIFO, not a regular file"},
      {"/dev/zero", FileErrorKind::kNotAFile, "it is a character device, not a regular file"},
      {"random", FileErrorKind::kNotAFile, "it is a character device, not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<std::string, FileError> file = read_file_bytes(c.name);
    ASSERT_FALSE(file.ok());
    EXPECT_EQ(file.error().kind, c.kind);
    EXPECT_EQ(file.error().message, c.message);
    EXPECT_TRUE(file.error().bytes_read.empty());
  }
}

// A read that fails is told apart from a name that does not open: the topology import says
// "Could not read" for the one and "Could not open" for the other.
TEST_F(FileBytesTest, DescriptorThatCannotBeReadIsAReadFailure) {
  std::filesystem::create_directory("folder");
  const int fd = open("folder", O_RDONLY);
  ASSERT_GE(fd, 0);
  const Result<std::string, FileError> file = read_open_file(fd, 100);
  close(fd);
  ASSERT_FALSE(file.ok());
  EXPECT_EQ(file.error().kind, FileErrorKind::kReadFailed);
  EXPECT_EQ(file.error().message, std::strerror(EISDIR));
  EXPECT_TRUE(file.error().bytes_read.empty());
}

}  // namespace
