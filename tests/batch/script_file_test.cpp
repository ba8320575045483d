// Reading a script: a file or a FIFO is read whole; a missing name, a folder and a device or a
// file beyond the limit are refused with "cannot open" or "cannot read", the name and the reason.
#include "batch/script_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/files/scratch_dir.h"

namespace {

class ScriptFileTest : public ScratchDirTest {};

TEST_F(ScriptFileTest, FileAndFifoAreReadWhole) {
  write_bytes("plan.txt", {'d', 'e', 'm', 'o', '\n'});
  Result<std::string> script = read_script("plan.txt");
  ASSERT_TRUE(script.ok()) << script.error().message;
  EXPECT_EQ(*script, "demo\n");

  // A script another program writes, e.g. through <(...): waited for and read like a file.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::thread writer([] {
    const int fd = open("pipe", O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "clear\n", 6), 6);
    close(fd);
  });
  script = read_script("pipe");
  writer.join();
  ASSERT_TRUE(script.ok()) << script.error().message;
  EXPECT_EQ(*script, "clear\n");
}

TEST_F(ScriptFileTest, NamesThatGiveNoScriptSayWhy) {
  std::filesystem::create_directory("folder");
  write_bytes("nine.txt", std::vector<uint8_t>(9, '\n'));
  const struct {
    const char* file;
    std::size_t max_bytes;
    const char* error;
  } cases[] = {
      {"missing.txt", kMaxScriptBytes, "cannot open missing.txt: No such file or directory"},
      {"folder", kMaxScriptBytes, "cannot read folder: Is a directory"},
      {"/dev/zero", kMaxScriptBytes, "cannot read /dev/zero: it is larger than 64 MiB"},
      {"nine.txt", 8, "cannot read nine.txt: it is larger than 8 bytes"},
      {"bad\x1bname", kMaxScriptBytes, "cannot open bad\\x1bname: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const Result<std::string> script = read_script(c.file, c.max_bytes);
    ASSERT_FALSE(script.ok());
    EXPECT_EQ(script.error().message, c.error);
  }
  const Result<std::string> at_limit = read_script("nine.txt", 9);
  ASSERT_TRUE(at_limit.ok()) << "the limit itself is allowed";
  EXPECT_EQ(at_limit->size(), 9u);
}

}  // namespace
