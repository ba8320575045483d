// Plan files: what a save writes and says, an opened plan equal to the saved network, and every
// way a save or an open can fail: the earlier file or the network stays as it was, one console
// line says why and the status names the step.
#include "files/plan_file.h"

#include <sys/stat.h>  // mkfifo
#include <unistd.h>    // truncate

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/floor_image_editing.h"
#include "files/floor_image_file.h"
#include "files/plan_format.h"
#include "tests/core/console_capture.h"
#include "tests/files/full_disk.h"
#include "tests/files/plan_networks.h"
#include "tests/files/scratch_dir.h"
#include "tests/support/test_images.h"

namespace {

using Lines = std::vector<std::string>;

// File names in these tests are bare and relative, so all of them resolve in the working folder.
// The full-disk test counts the entries of that folder, so the base class has to hand each test an
// empty one.
class PlanFileTest : public ScratchDirTest {
 protected:
  // The generator is built anew from the same seed on each call, so the draws repeat and two calls
  // can stand for one network.
  static Network some_network() {
    std::mt19937 random(3);
    Network network;
    // A new Network is empty, so the loop draws at least once. The lower limits give the tests a
    // cards[0] to damage and access points to count in a message.
    while (network.cards().size() < 3 || network.access_points().size() < 2)
      network = random_plan_network(random, 4, 8);
    return network;
  }
};

TEST_F(PlanFileTest, SaveWritesThePlanTextQuietly) {
  const Network network = some_network();
  FileOutcome outcome;
  // The capture returns the lines printed while the lambda runs; an empty list means that a
  // successful save prints nothing and tells its result only through the outcome.
  EXPECT_EQ(console_lines_of([&] { outcome = save_plan(network, "office.json"); }), Lines{});
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.file_name, "office.json");
  EXPECT_EQ(outcome.status, "Saved plan office.json");
  EXPECT_EQ(read_text("office.json"), encode_plan(network));
}

TEST_F(PlanFileTest, SaveReplacesAnOlderFile) {
  // 5000 bytes are far more than the 85 bytes of an empty plan, so a save that overwrote the start
  // without dropping the rest would leave a tail of x characters here.
  write_bytes("office.json", std::vector<uint8_t>(5000, 'x'));
  console_lines_of([&] { save_plan(Network{}, "office.json"); });
  EXPECT_EQ(read_text("office.json"), encode_plan(Network{}));
}

TEST_F(PlanFileTest, OpenedPlanIsTheSavedNetworkBitForBit) {
  const Network saved = some_network();
  console_lines_of([&] { save_plan(saved, "office.json"); });
  Network network;
  // Taken before the open, because the new records must move the revision on; equal records alone
  // would not tell dependants to recompute.
  const uint64_t revision = network.revision();
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = open_plan(network, "office.json"); }), Lines{});
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Opened plan office.json");
  EXPECT_EQ(describe_network(network), describe_network(saved));
  EXPECT_NE(network.revision(), revision) << "derived data must follow the new records";
}

// The kinds of failure a name can meet before any text is read.
TEST_F(PlanFileTest, NameThatCannotBeOpenedOrIsNoFileLeavesTheNetwork) {
  std::filesystem::create_directory("folder.json");
  // A blocking open of a FIFO for reading waits until some process opens it for writing. None does
  // here, so an open that did not refuse the pipe without waiting would hang the test.
  ASSERT_EQ(mkfifo("pipe.json", 0600), 0);
  write_bytes("huge.json", {});
  // truncate only resizes a file that exists, hence the empty write before it. One byte past
  // kMaxPlanBytes puts the size just over the limit.
  ASSERT_EQ(truncate("huge.json", static_cast<off_t>(kMaxPlanBytes) + 1), 0);  // sparse: no disk used
  // Each case has two wordings of one reason: the console line begins with Error and the status
  // with Could not. Only gone.json fails at opening; the other four are reported as failures of
  // reading.
  const struct {
    const char* file_name;
    const char* line;
    const char* status;
  } cases[] = {
      {"gone.json", "Error opening file gone.json: No such file or directory",
       "Could not open file gone.json: No such file or directory"},
      {"folder.json", "Error reading file folder.json: it is a directory, not a regular file",
       "Could not read file folder.json: it is a directory, not a regular file"},
      {"pipe.json", "Error reading file pipe.json: it is a FIFO, not a regular file",
       "Could not read file pipe.json: it is a FIFO, not a regular file"},
      {"/dev/zero", "Error reading file /dev/zero: it is a character device, not a regular file",
       "Could not read file /dev/zero: it is a character device, not a regular file"},
      {"huge.json", "Error reading file huge.json: it is larger than 256 MiB",
       "Could not read file huge.json: it is larger than 256 MiB"},
  };
  const Network before = some_network();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    // Each case starts from its own copy. The copy carries the revision of the original, which is
    // what lets the revision check below detect a network that was touched and then put back.
    Network network = before;
    FileOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = open_plan(network, c.file_name); }), Lines{c.line});
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(describe_network(network), describe_network(before));
    EXPECT_EQ(network.revision(), before.revision());
  }
}

TEST_F(PlanFileTest, DamagedPlanSaysWhereAndWhatAndLeavesTheNetwork) {
  const Network before = some_network();
  std::string text = encode_plan(before);
  // The searched text is 16 characters long: the name of 12, two quotes, a colon and a space.
  // Adding 16 to its position gives the first character of the value, and since find takes the
  // first match, the value is that of cards[0].
  const size_t value = text.find("\"connected_ap\": ") + 16;
  // Replaces everything up to the next comma, so an old value of -1 or 0 is exchanged whole. The 7
  // is out of range only while the network has at most 7 access points, so a larger some_network()
  // would need a larger number.
  text.replace(value, text.find(',', value) - value, "7");
  write_bytes("office.json", std::vector<uint8_t>(text.begin(), text.end()));
  Network network = before;
  FileOutcome outcome;
  const std::string why = "cards[0].connected_ap is 7, but there are " +
                          std::to_string(before.access_points().size()) + " access points";
  EXPECT_EQ(console_lines_of([&] { outcome = open_plan(network, "office.json"); }),
            Lines{"Error reading file office.json: " + why});
  EXPECT_EQ(outcome.status, "Could not read file office.json: " + why);
  EXPECT_EQ(describe_network(network), describe_network(before));
  EXPECT_EQ(network.revision(), before.revision());
}

TEST_F(PlanFileTest, SaveThatCannotCreateItsFileIsReported) {
  // The expected reason, Is a directory, shows how the name is blocked: a folder already has it,
  // so no file can be created or put in its place.
  block_file_name("office.json");
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = save_plan(some_network(), "office.json"); }),
            Lines{"Error creating file office.json: Is a directory"});
  EXPECT_FALSE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Could not create file office.json: Is a directory");
  // The folder in the way must still be there and hold nothing, so the failed save has neither
  // replaced it nor left a file inside it.
  EXPECT_TRUE(std::filesystem::is_empty("office.json"));
}

TEST_F(PlanFileTest, SaveThatCannotWriteIsReported) {
  // Writes to /dev/full fail with ENOSPC, which gives a full disk without filling one. Systems
  // without that device skip the test and do not fail it.
  if (!make_name_full("office.json")) GTEST_SKIP() << "no /dev/full";
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = save_plan(some_network(), "office.json"); }),
            Lines{"Error writing file office.json: No space left on device"});
  EXPECT_FALSE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Could not write file office.json: No space left on device");
}

// A full disk part-way through: the earlier plan of that name stays whole and nothing else is left.
TEST_F(PlanFileTest, FullDiskLeavesTheEarlierPlanAsItWas) {
  const std::string earlier = encode_plan(Network{});
  write_bytes("office.json", std::vector<uint8_t>(earlier.begin(), earlier.end()));
  const Network network = some_network();
  // File too large is the text of EFBIG, the error of a write past a file size limit, so this
  // failure comes by another route than the ENOSPC of /dev/full.
  EXPECT_EQ(console_lines_on_a_full_disk([&] { save_plan(network, "office.json"); }),
            Lines{"Error writing file office.json: File too large"});
  EXPECT_EQ(read_text("office.json"), earlier);
  // Iterating a folder leaves out the dot entries, so a count of 1 means office.json alone: a
  // temporary file left by the failed save would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

// A plan too large to be opened again is not written: the older file stays.
TEST_F(PlanFileTest, PlanLargerThanAnOpenTakesIsNotWritten) {
  write_bytes("office.json", {'o', 'l', 'd'});
  const Network network = some_network();
  // The limit is derived from the plan's own size, so size - 1 is exceeded by exactly one byte and
  // size is met exactly, whatever the network's text comes to.
  const size_t size = encode_plan(network).size();
  FileOutcome outcome;
  const std::string why = "the plan takes " + std::to_string(size) + " bytes, more than the " +
                          std::to_string(size - 1) + " bytes a plan file may hold";
  // The third argument replaces the usual limit, so the refusal can be tested without building a
  // plan of hundreds of megabytes.
  EXPECT_EQ(console_lines_of([&] { outcome = save_plan(network, "office.json", size - 1); }),
            Lines{"Error writing file office.json: " + why});
  EXPECT_EQ(outcome.status, "Could not write file office.json: " + why);
  EXPECT_EQ(read_text("office.json"), "old");
  EXPECT_TRUE(save_plan(network, "office.json", size).result.ok()) << "the limit itself fits";
}

// Floor images in plan files: named relative to the plan's folder, read from it on open, and a
// plan whose image cannot be read opens all the same, saying which.
class PlanImagesTest : public PlanFileTest {
 protected:
  // Floor `floor` of `network` takes the image file `name` (written here first, quadrants of `width`).
  static void give_image(Network& network, int32_t floor, const std::string& name, int width = 8, float opacity = 0.6f) {
    // The image goes to disk and is decoded from there, so the network holds the pixels an open
    // will later read from the same file.
    ardenet_test::write_file(name, ardenet_test::png_bytes(ardenet_test::quadrant_image(width, 4)));
    ImageResult pixels = read_floor_image(name);
    // A failed ASSERT returns only from the function it stands in, here give_image; the calling
    // test goes on with a network that lacks the image.
    ASSERT_TRUE(pixels);
    console_lines_of([&] { ASSERT_TRUE(put_floor_image(network, {floor, name, opacity, std::move(*pixels)})); });
  }

  // The images are the last member, so the result runs to the end of the text, closing brackets
  // included. In a text without the member, find gives npos and substr throws.
  static std::string images_member(const std::string& text) { return text.substr(text.find("\"floor_images\"")); }
};

TEST_F(PlanImagesTest, NamesAreRelativeToThePlansFolderAndComeBackFromIt) {
  std::filesystem::create_directories("drawings");
  std::filesystem::create_directories("plans/2026");
  Network network = some_network();
  // Floor 1 is given before floor 0, while the expected texts list floor 0 first: the order
  // written is by floor and not by when an image was added.
  give_image(network, 1, "drawings/office-1.png", 8);
  give_image(network, 0, "ground.png", 6, 1.0f);
  // One network is saved into three folders. drawings/office-1.png stays as it is beside
  // office.json, becomes ../../drawings/office-1.png from plans/2026 and plain office-1.png from
  // drawings.
  const struct {
    const char* plan;
    const char* expected;  // the member as written
  } cases[] = {
      {"office.json",
       "\"floor_images\": [\n    {\"floor\": 0, \"file\": \"ground.png\", \"opacity\": 1},\n"
       "    {\"floor\": 1, \"file\": \"drawings/office-1.png\", \"opacity\": 0.6}\n  ]\n}\n"},
      {"plans/2026/office.json",
       "\"floor_images\": [\n    {\"floor\": 0, \"file\": \"../../ground.png\", \"opacity\": 1},\n"
       "    {\"floor\": 1, \"file\": \"../../drawings/office-1.png\", \"opacity\": 0.6}\n  ]\n}\n"},
      {"drawings/office.json",
       "\"floor_images\": [\n    {\"floor\": 0, \"file\": \"../ground.png\", \"opacity\": 1},\n"
       "    {\"floor\": 1, \"file\": \"office-1.png\", \"opacity\": 0.6}\n  ]\n}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.plan);
    ASSERT_TRUE(save_plan(network, c.plan).result.ok());
    EXPECT_EQ(images_member(read_text(c.plan)), c.expected);
    Network back;
    FileOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = open_plan(back, c.plan); }), Lines{});
    EXPECT_EQ(outcome.status, std::string("Opened plan ") + c.plan);
    EXPECT_TRUE(outcome.files_not_read.empty());
    // The working folder's names again, and the same pixels read from the same files.
    EXPECT_EQ(describe_network(back), describe_network(network));
  }
}

TEST_F(PlanImagesTest, AnAbsoluteNameFindsTheSameFileFromThePlansFolder) {
  std::filesystem::create_directories("plans");
  Network network;
  give_image(network, 2, (std::filesystem::current_path() / "far.png").string());
  ASSERT_TRUE(save_plan(network, "plans/a.json").result.ok());
  // The image lies in the working folder, one level above plans, so its absolute name is written
  // as ../far.png.
  EXPECT_NE(read_text("plans/a.json").find("\"file\": \"../far.png\""), std::string::npos);
  Network back;
  console_lines_of([&] { ASSERT_TRUE(open_plan(back, "plans/a.json").result.ok()); });
  ASSERT_NE(back.floor_image(2), nullptr);
  // The open joins ../far.png to the plan's folder and names the file from the working folder
  // again, so the absolute form it was given with does not come back.
  EXPECT_EQ(back.floor_image(2)->file, "far.png");
  EXPECT_NE(back.floor_image(2)->pixels, nullptr);
  // A name that is absolute inside a plan is returned unchanged and is not joined to the plan's
  // folder.
  EXPECT_EQ(image_file_of_plan("/srv/drawings/b.png", "plans/a.json"), "/srv/drawings/b.png");
}

TEST_F(PlanImagesTest, APlanWhoseImageCannotBeReadOpensAndSaysWhich) {
  std::filesystem::create_directories("plans");
  Network network = some_network();
  give_image(network, 1, "plans/office-1.png");
  give_image(network, 3, "plans/office-3.png");
  ASSERT_TRUE(save_plan(network, "plans/office.json").result.ok());
  // The two images fail differently: one file is gone, the other exists but holds no picture, so
  // both wordings are met in one open.
  std::filesystem::remove("plans/office-1.png");
  ardenet_test::write_file("plans/office-3.png", "scribbles");

  Network back;
  FileOutcome outcome;
  // The parentheses around the list are needed: the preprocessor does not see braces as grouping
  // and would split the macro's arguments at the comma between the two lines.
  EXPECT_EQ(console_lines_of([&] { outcome = open_plan(back, "plans/office.json"); }),
            (Lines{"Floor image plans/office-1.png of floor 1 is missing",
                   "Floor image plans/office-3.png of floor 3 could not be read: not a PNG or JPEG file"}));
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.status,
            "Opened plan plans/office.json; floor image plans/office-1.png of floor 1 is missing; floor image "
            "plans/office-3.png of floor 3 could not be read: not a PNG or JPEG file");
  EXPECT_EQ(outcome.files_not_read, (std::vector<std::string>{"plans/office-1.png", "plans/office-3.png"}));
  EXPECT_EQ(back.access_points().size(), network.access_points().size()) << "the network opened";
  ASSERT_EQ(back.floor_images().size(), 2u);
  // The record stays with its floor, name and opacity, and only the pixels are null. Code that
  // uses floor images has to allow for that.
  EXPECT_EQ(back.floor_images()[0].pixels, nullptr);
  // Saved again, the plan still names both, so nothing is lost while a drawing is away.
  ASSERT_TRUE(save_plan(back, "plans/again.json").result.ok());
  EXPECT_EQ(images_member(read_text("plans/again.json")), images_member(read_text("plans/office.json")));
}

TEST_F(PlanImagesTest, APlanRefusedReadsNoImageAndSaysNothingOfThem) {
  Network network;
  give_image(network, 1, "office-1.png");
  ASSERT_TRUE(save_plan(network, "office.json").result.ok());
  std::string text = read_text("office.json");
  // The 12 characters replaced are the version member itself. The text then has a cards member
  // that is a number, ahead of the real list, so it is refused.
  text.replace(text.find("\"version\": 1"), 12, "\"version\": 1, \"cards\": 3");
  write_bytes("broken.json", std::vector<uint8_t>(text.begin(), text.end()));
  // With the image gone, an open that looked for images before judging the plan would print a
  // second line and list the file as not read.
  std::filesystem::remove("office-1.png");
  Network back = some_network();
  const std::string before = describe_network(back);
  FileOutcome outcome;
  const Lines lines = console_lines_of([&] { outcome = open_plan(back, "broken.json"); });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Error reading file broken.json: ")) << lines[0];
  EXPECT_TRUE(outcome.files_not_read.empty());
  EXPECT_EQ(describe_network(back), before);
}

}  // namespace
