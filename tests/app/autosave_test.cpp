// The autosave without a window: a change copied in slices and written whole by the worker, the
// copy begun again after a change during it, nothing written before it is started, the last state
// at the end, a full disk that leaves the earlier autosave whole, a failure and the recovery handed
// back to the window's thread, and what the last session left.
#include "app/autosave.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "core/association.h"
#include "core/floor_image_editing.h"
#include "files/floor_image_file.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "files/plan_file.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/full_disk.h"
#include "tests/files/scratch_dir.h"
#include "tests/support/test_images.h"

namespace {

using Lines = std::vector<std::string>;

// A network of `cards` cards, more than one step's slice when it is large.
Network building(int cards) {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(4, 4, 1, 60));
    add_access_point(network, make_ap(12, 12, 2, 60, 'a'));
    for (int i = 0; i < cards; ++i) add_card(network, make_card(1 + i % 16, 1 + (i / 16) % 16, i % 4, "ga"[i % 2]));
  });
  return network;
}

// The steps a window's timer would take, until the copy is handed over; how many it took.
int steps_until_handed(Autosave& autosave, const Network& network) {
  int steps = 1;
  while (autosave.step(network)) ++steps;
  return steps;
}

Network opened(const std::string& file) {
  Network network;
  EXPECT_TRUE(console_lines_of([&] { EXPECT_TRUE(open_plan(network, file).result.ok()); }).empty());
  return network;
}

class AutosaveTest : public ScratchDirTest {};

TEST_F(AutosaveTest, AChangeIsCopiedASliceAStepAndWrittenWhole) {
  Network network = building(2500);
  Autosave autosave(".");
  autosave.start_with(network);
  EXPECT_FALSE(autosave.step(network)) << "nothing changed since the start";
  console_lines_of([&] { add_card(network, make_card(3, 3, 1)); });
  EXPECT_EQ(steps_until_handed(autosave, network), 3) << "2501 cards, 1000 a step";
  autosave.wait_until_written();
  EXPECT_TRUE(autosave.last_write_ok());
  expect_same_network(opened(kAutosaveFile), network);
  EXPECT_FALSE(autosave.step(network)) << "written: nothing more to do";
}

TEST_F(AutosaveTest, AChangeDuringTheCopyBeginsItAgainSoTheNewestStateIsWritten) {
  Network network = building(2500);
  Autosave autosave(".");
  autosave.start_with(Network{});
  EXPECT_TRUE(autosave.step(network));
  console_lines_of([&] { add_card(network, make_card(9, 9, 2)); });
  EXPECT_EQ(steps_until_handed(autosave, network), 3) << "the copy began again";
  autosave.wait_until_written();
  expect_same_network(opened(kAutosaveFile), network);
}

TEST_F(AutosaveTest, BeforeItIsStartedNothingIsWrittenNotEvenAtTheEnd) {
  Network network = building(10);
  {
    Autosave autosave(".");
    EXPECT_FALSE(autosave.step(network));
    autosave.finish(network);
  }
  EXPECT_FALSE(std::filesystem::exists(kAutosaveFile));
}

TEST_F(AutosaveTest, TheEndOfTheRunWritesTheLastStateAtOnce) {
  Network network = building(3000);
  Autosave autosave(".");
  autosave.start_with(network);
  console_lines_of([&] { ASSERT_TRUE(remove_card(network, 7)); });
  EXPECT_TRUE(autosave.step(network)) << "part way through the copy";
  autosave.finish(network);
  expect_same_network(opened(kAutosaveFile), network);
}

// In a child whose files cannot grow past a few kilobytes: the second, larger autosave fails and
// the first stays as it was, whole.
TEST_F(AutosaveTest, AFullDiskLeavesTheEarlierAutosaveWhole) {
  const Network small = building(3);
  const Network large = building(3000);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    Autosave autosave(".");
    autosave.start_with(Network{});
    steps_until_handed(autosave, small);
    autosave.wait_until_written();
    const bool first = autosave.last_write_ok();
    steps_until_handed(autosave, large);
    autosave.wait_until_written();
    _exit(first && !autosave.last_write_ok() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the first write worked and the second did not";
  expect_same_network(opened(kAutosaveFile), small);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1)
      << "no fragment left beside it";
}

// The worker's outcome comes back to the window's thread: a write that fails (the name taken by a
// folder, then a full disk) is a red notice with the console's line and reason, and the first that
// works again a black one. The wall clock is driven; the time is read in UTC.
TEST_F(AutosaveTest, AFailedWriteComesBackAsANoticeAndSoDoesTheRecovery) {
  setenv("TZ", "UTC", 1);
  tzset();
  std::time_t now = 1798209780;  // 2026-12-25 14:43 UTC
  Network network = building(3);
  Autosave autosave("", [&now] { return now; });
  autosave.start_with(Network{});
  std::filesystem::create_directory(kAutosaveFile);
  const auto written = [&] {
    steps_until_handed(autosave, network);
    autosave.wait_until_written();
  };
  std::optional<AutosaveNotice> notice;
  const Lines console = console_lines_of([&] {
    written();
    EXPECT_TRUE(autosave.writes_under_way()) << "until its end is taken, so the window looks in again";
    notice = autosave.take_notice(1000);
  });
  EXPECT_FALSE(autosave.writes_under_way());
  EXPECT_EQ(console, Lines{"Error creating file ardenet-autosave.json: Is a directory"});
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->text,
            "Autosave failed: Error creating file ardenet-autosave.json (Is a directory); changes since 14:43 are not "
            "saved");
  EXPECT_TRUE(notice->alarm);
  EXPECT_FALSE(autosave.take_notice(1001).has_value()) << "each write's end is taken once";

  std::filesystem::remove(kAutosaveFile);
  now += 120;
  console_lines_of([&] { add_card(network, make_card(2, 2, 1)); });
  written();
  notice = autosave.take_notice(2000);
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->text, "Autosave works again");
  EXPECT_FALSE(notice->alarm);

  now += 60;  // 14:46: the changes since the write that worked, at 14:45, are lost
  console_lines_of([&] { add_card(network, make_card(3, 3, 1)); });
  {
    const ScopedFullDisk full(16);
    console_lines_of(written);
  }
  notice = autosave.take_notice(3000);
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->text,
            "Autosave failed: Error writing file ardenet-autosave.json (File too large); changes since 14:45 are not "
            "saved");
  unsetenv("TZ");
  tzset();
}

// The radio model belongs to the plan, so a switch is a change the autosave writes, and the
// network it offers back computes with the model it had.
TEST_F(AutosaveTest, TheRadioModelIsWrittenAndComesBack) {
  Network network = building(30);
  Autosave autosave(".");
  autosave.start_with(network);
  console_lines_of([&] { switch_radio_model(network, RadioModel::kIndoor); });
  steps_until_handed(autosave, network);
  autosave.wait_until_written();
  ASSERT_TRUE(autosave.last_write_ok());
  const LastSession last = look_at_last_session(".");
  ASSERT_EQ(last.kind, LastSession::Kind::kRestorable);
  EXPECT_EQ(last.network.radio_model(), RadioModel::kIndoor);
  expect_same_network(last.network, network);

  console_lines_of([&] { add_card(network, make_card(2, 2, 5)); });
  autosave.finish(network);
  expect_same_network(opened(kAutosaveFile), network);
}

// An image change alone is a change to save; a restored session reads the images again, and one
// whose file has gone comes back with its name and nothing to draw.
TEST_F(AutosaveTest, FloorImagesAreWrittenAndComeBack) {
  std::filesystem::create_directory("drawings");
  ardenet_test::write_file("drawings/office-1.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(12, 8)));
  ardenet_test::write_file("office-2.jpg", ardenet_test::jpeg_bytes(ardenet_test::quadrant_image(16, 16)));
  Network network = building(30);
  Autosave autosave(".");
  autosave.start_with(network);
  for (const auto& [floor, file] : {std::pair{1, "drawings/office-1.png"}, std::pair{2, "office-2.jpg"}}) {
    ImageResult pixels = read_floor_image(file);
    ASSERT_TRUE(pixels);
    FloorImage image{floor, file, 0.8f, std::move(*pixels)};
    console_lines_of([&] { ASSERT_TRUE(put_floor_image(network, std::move(image))); });
  }
  EXPECT_EQ(steps_until_handed(autosave, network), 1);
  autosave.wait_until_written();
  ASSERT_TRUE(autosave.last_write_ok());
  EXPECT_NE(ScratchDirTest::read_text(kAutosaveFile).find(R"({"floor": 1, "file": "drawings/office-1.png", "opacity": 0.8})"),
            std::string::npos);
  const LastSession last = look_at_last_session(".");
  ASSERT_EQ(last.kind, LastSession::Kind::kRestorable);
  expect_same_network(last.network, network);

  std::filesystem::remove("office-2.jpg");
  const LastSession without = look_at_last_session(".");
  ASSERT_EQ(without.kind, LastSession::Kind::kRestorable);
  ASSERT_NE(without.network.floor_image(2), nullptr);
  EXPECT_EQ(without.network.floor_image(2)->pixels, nullptr);
  EXPECT_NE(without.network.floor_image(1)->pixels, nullptr);
}

TEST_F(AutosaveTest, TheLastSessionIsOfferedOnlyWhenItHoldsADevice) {
  EXPECT_EQ(look_at_last_session(".").kind, LastSession::Kind::kNothing) << "no file";

  console_lines_of([&] { save_plan(Network{}, kAutosaveFile); });
  EXPECT_EQ(look_at_last_session(".").kind, LastSession::Kind::kNothing) << "an empty network";
  EXPECT_TRUE(std::filesystem::exists(kAutosaveFile));

  const Network network = building(40);
  console_lines_of([&] { save_plan(network, kAutosaveFile); });
  const LastSession last = look_at_last_session(".");
  ASSERT_EQ(last.kind, LastSession::Kind::kRestorable);
  expect_same_network(last.network, network);
  const std::string question = last_session_question(last);
  EXPECT_EQ(question.rfind("Restore the network of the last session (2 access points, 40 cards, saved 20", 0), 0u)
      << question;
  EXPECT_EQ(question.substr(question.size() - 2), ")?");

  write_bytes(kPreviousAutosaveFile, {'o', 'l', 'd'});
  keep_last_session_aside(".");
  EXPECT_FALSE(std::filesystem::exists(kAutosaveFile));
  expect_same_network(opened(kPreviousAutosaveFile), network);
}

TEST_F(AutosaveTest, ADamagedFileIsKeptAsideAndSaysWhy) {
  const std::string damaged = "{\"format\": \"ardenet-plan\", \"version\": 9}";
  write_bytes(kAutosaveFile, {damaged.begin(), damaged.end()});
  const LastSession last = look_at_last_session(".");
  ASSERT_EQ(last.kind, LastSession::Kind::kDamaged);
  EXPECT_FALSE(std::filesystem::exists(kAutosaveFile));
  EXPECT_EQ(read_text(kDamagedAutosaveFile), damaged);
  const std::string question = last_session_question(last);
  EXPECT_NE(question.find(last.problem), std::string::npos);
  EXPECT_NE(question.find(kDamagedAutosaveFile), std::string::npos);
  EXPECT_FALSE(last.problem.empty());
}

}  // namespace
