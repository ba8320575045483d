// Whole-file writes: the new content replaces the old only once all of it is written; a failed
// write (a full disk, a name taken by a folder) leaves the old file as it was and no stray
// temporary file behind; a new file never replaces anything that holds its name.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#include "files/whole_file.h"
#include "tests/files/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs write_whole_file and write_new_file against real files, links, folders and a device, then
// looks at what is left on disk. Content comes either as a string or from a callback that writes
// to a FILE* and returns false to report failure. A failed result carries the step that failed
// (kCreate before anything is open, kWrite after), a reason text and whether the name was taken.
// Tests that replace something start from kOld, so an unchanged file can be told from a new or
// half-written one.
const std::string kOld = "the good report of yesterday\n";

class WholeFileTest : public ScratchDirTest {
 protected:
  // Lists every entry of the current directory, links and folders included, so a leftover
  // temporary file shows up under whatever name it has. The sort is needed because
  // directory_iterator gives no fixed order.
  static std::vector<std::string> names_here() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(WholeFileTest, WritesANewFileAndReplacesAnOldOneLeavingNothingElse) {
  ASSERT_TRUE(write_whole_file("res_1.txt", kOld).ok());
  EXPECT_EQ(read_text("res_1.txt"), kOld);
  const FileWriteResult again = write_whole_file("res_1.txt", std::string("new\n"));
  EXPECT_TRUE(again.ok()) << again.error().detail;
  EXPECT_EQ(read_text("res_1.txt"), "new\n");
  EXPECT_EQ(names_here(), std::vector<std::string>{"res_1.txt"});
  // The mask leaves only the owner's read bit, so the other permission bits do not affect this
  // check.
  EXPECT_EQ(fs::status("res_1.txt").permissions() & fs::perms::owner_read, fs::perms::owner_read);
}

TEST_F(WholeFileTest, AWriterThatFailsHalfWayLeavesTheOldFileUntouched) {
  write_bytes("Top_1.txt", {kOld.begin(), kOld.end()});
  // The bytes go out without trouble; the false return alone marks the write as failed. The detail
  // must still hold some text, though the callback gives no reason.
  const FileWriteResult result = write_whole_file("Top_1.txt", [](std::FILE* file) {
    std::fputs("half of the new", file);
    return false;
  });
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().step, FileStep::kWrite) << "the temporary file was made";
  EXPECT_FALSE(result.error().detail.empty());
  EXPECT_EQ(read_text("Top_1.txt"), kOld);
  EXPECT_EQ(names_here(), std::vector<std::string>{"Top_1.txt"});
}

// The disk fills up after a few bytes: the file size limit makes the kernel refuse the rest, as
// a full disk would. Run in a child so the limit stays there.
TEST_F(WholeFileTest, ADiskThatFillsUpLeavesTheOldFileUntouchedAndSaysWhy) {
  write_bytes("res_1.txt", {kOld.begin(), kOld.end()});
  const pid_t child = fork();
  if (child == 0) {
    // Going over the file size limit raises SIGXFSZ, which kills the process by default. With the
    // signal ignored, the write fails with EFBIG instead, and the child lives to report it.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    const FileWriteResult result = write_whole_file("res_1.txt", std::string(100000, 'x'));
    // _exit ends the child at once; a return or exit() would carry on into the test runner's code
    // or flush output buffers copied from the parent. The exit code is the child's only report: 0
    // for the expected error, 1 for a false success, 2 for a wrong reason or step.
    if (result.ok()) _exit(1);
    _exit(result.error().detail == std::strerror(EFBIG) && result.error().step == FileStep::kWrite ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so a child killed by a signal has to
  // fail here first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success; 2: reported another reason or no file made";
  EXPECT_EQ(read_text("res_1.txt"), kOld);
  EXPECT_EQ(names_here(), std::vector<std::string>{"res_1.txt"});
}

// Renaming a finished file onto the link's own name would turn the link into a plain file and
// leave the report old. The write therefore has to land on the link's target.
TEST_F(WholeFileTest, ALinkKeepsPointingAtTheFileItNames) {
  fs::create_directory("kept");
  write_bytes("kept/report.txt", {kOld.begin(), kOld.end()});
  fs::create_symlink("kept/report.txt", "res_1.txt");
  ASSERT_TRUE(write_whole_file("res_1.txt", std::string("new\n")).ok());
  EXPECT_TRUE(fs::is_symlink("res_1.txt"));
  EXPECT_EQ(read_text("kept/report.txt"), "new\n");
}

TEST_F(WholeFileTest, NamesThatCannotBeWrittenFailWithTheReason) {
  block_file_name("res_1.txt");
  const struct {
    const char* name;
    int error;
  } cases[] = {{"res_1.txt", EISDIR}, {"missing/res_1.txt", ENOENT}};
  // A folder in the way gives EISDIR, and a missing parent folder gives ENOENT. The listing after
  // the loop also shows that the missing folder was not created.
  for (const auto& c : cases) {
    const FileWriteResult result = write_whole_file(c.name, kOld);
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error().detail, std::strerror(c.error)) << c.name;
    EXPECT_EQ(result.error().step, FileStep::kCreate) << c.name << ": nothing could be opened";
  }
  EXPECT_TRUE(fs::is_directory("res_1.txt"));
  EXPECT_EQ(names_here(), std::vector<std::string>{"res_1.txt"});
}

TEST_F(WholeFileTest, ADeviceIsWrittenInPlaceAndItsFailureReported) {
  // /dev/full opens normally but refuses each write with ENOSPC, so the expected step is kWrite
  // and not kCreate.
  if (!make_name_full("res_1.txt")) GTEST_SKIP() << "no /dev/full here";
  const FileWriteResult result = write_whole_file("res_1.txt", std::string(100000, 'x'));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error().detail, std::strerror(ENOSPC));
  EXPECT_EQ(result.error().step, FileStep::kWrite) << "the device opened; writing it failed";
  EXPECT_TRUE(fs::is_symlink("res_1.txt")) << "a device is not replaced by a file";
}

TEST_F(WholeFileTest, ANewFileTakesTheModeTheUmaskGives) {
  // The umask belongs to the whole process, so it is put back before the first ASSERT; an early
  // return would otherwise leave 027 set for later tests. New files should get 0666 without the
  // umask's bits: 0666 & ~027 = 0640.
  const mode_t before = umask(027);
  const FileWriteResult replaced = write_whole_file("res_1.txt", kOld);
  const FileWriteResult created = write_new_file("res_2.txt", [](std::FILE* file) { return std::fputs("x", file) >= 0; });
  umask(before);
  ASSERT_TRUE(replaced.ok() && created.ok());
  for (const char* name : {"res_1.txt", "res_2.txt"}) {
    struct stat info {};
    ASSERT_EQ(stat(name, &info), 0);
    // st_mode also holds the file type; 07777 keeps just the permission bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << name;
  }
  // umask can only be read by setting it, so passing the expected value checks it and leaves it
  // unchanged.
  EXPECT_EQ(umask(before), before) << "the umask is left as it was";
}

TEST_F(WholeFileTest, ANewFileIsWrittenWholeUnderAFreeName) {
  // fputs returns a negative value on failure, so the comparison turns its result into the
  // callback's success flag.
  const FileWriteResult result = write_new_file("Top_1.txt", [](std::FILE* file) { return std::fputs("new\n", file) >= 0; });
  ASSERT_TRUE(result.ok()) << result.error().detail;
  EXPECT_EQ(read_text("Top_1.txt"), "new\n");
  EXPECT_EQ(names_here(), std::vector<std::string>{"Top_1.txt"});
}

// Whatever holds the name, a file, a link (even one to nothing) or a folder, stays as it was.
TEST_F(WholeFileTest, ANewFileNeverReplacesWhatHoldsItsName) {
  write_bytes("file.txt", {kOld.begin(), kOld.end()});
  fs::create_symlink("file.txt", "link.txt");
  // An existence check that follows links would see nothing here and call the name free. The link
  // itself holds the name, so the error must be EEXIST as for a plain file.
  fs::create_symlink("nowhere.txt", "dangling.txt");
  block_file_name("folder.txt");
  for (const char* name : {"file.txt", "link.txt", "dangling.txt", "folder.txt"}) {
    const FileWriteResult result = write_new_file(name, [](std::FILE* file) { return std::fputs("new\n", file) >= 0; });
    ASSERT_FALSE(result.ok()) << name;
    EXPECT_TRUE(result.error().name_taken) << name;
    EXPECT_EQ(result.error().step, FileStep::kCreate) << name;
    EXPECT_EQ(result.error().detail, std::strerror(EEXIST)) << name;
  }
  EXPECT_EQ(read_text("file.txt"), kOld);
  EXPECT_EQ(fs::read_symlink("dangling.txt"), "nowhere.txt");
  EXPECT_TRUE(fs::is_directory("folder.txt"));
  // The list also shows that nowhere.txt was not created through the dangling link. The outer
  // parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(names_here(), (std::vector<std::string>{"dangling.txt", "file.txt", "folder.txt", "link.txt"}))
      << "no temporary file left";
}

TEST_F(WholeFileTest, ANewFileThatCannotBeWrittenLeavesNoFile) {
  const FileWriteResult result = write_new_file("res_1.txt", [](std::FILE* file) {
    std::fputs("half", file);
    return false;
  });
  ASSERT_FALSE(result.ok());
  // Tells a failed write from a taken name: the name was free here, so name_taken stays false. The
  // empty listing then rules out both a partial res_1.txt and a temporary file.
  EXPECT_FALSE(result.error().name_taken);
  EXPECT_EQ(result.error().step, FileStep::kWrite);
  EXPECT_TRUE(names_here().empty());
}

}  // namespace
