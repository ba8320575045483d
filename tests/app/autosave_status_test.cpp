// The autosave's notices with driven clocks: a failure is red at once and again at a further
// failure only once a minute has passed; a write that works after failures says so in black,
// and one that works after a success says nothing; the time named is the last write that worked,
// or the first change handed when none has.
#include "app/autosave_status.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kFull = "Error writing file ardenet-autosave.json (No space left on device)";

// 2026-12-25 at hh:mm UTC, as a wall clock reads it.
std::time_t at(int hours, int minutes) { return 1798156800 + hours * 3600 + minutes * 60; }

class AutosaveStatusTest : public ::testing::Test {
 protected:
  // The local times in these texts are read in UTC.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    if (tz != nullptr) old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override {
    if (old_tz_) {
      setenv("TZ", old_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_tz_;
};

struct Event {
  bool handed;  // a copy handed over at `when`; otherwise a write ended
  bool ok;
  std::time_t when;
  int64_t now_ms;
  const char* notice;  // "" for none
  bool alarm;
};

TEST_F(AutosaveStatusTest, FailuresAreRedAtMostOnceAMinuteAndTheRecoveryIsBlack) {
  const std::string failed = std::string("Autosave failed: ") + kFull;
  const struct {
    const char* name;
    std::vector<Event> events;
  } cases[] = {
      {"writes that work say nothing",
       {{true, true, at(14, 0), 0, "", false}, {false, true, at(14, 0), 100, "", false},
        {true, true, at(14, 5), 300000, "", false}, {false, true, at(14, 5), 300100, "", false}}},
      {"a failure after a write that worked names that write's time",
       {{true, true, at(14, 3), 0, "", false},
        {false, true, at(14, 3), 100, "", false},
        {true, true, at(14, 9), 360000, "", false},
        {false, false, at(14, 9), 360100, "; changes since 14:03 are not saved", true}}},
      {"with no write that worked, the first change handed",
       {{true, true, at(9, 41), 0, "", false},
        {false, false, at(9, 41), 100, "; changes since 09:41 are not saved", true},
        {true, true, at(9, 44), 180000, "", false},
        {false, false, at(9, 44), 180100, "; changes since 09:41 are not saved", true}}},
      {"further failures within the minute are not posted again",
       {{true, true, at(14, 3), 0, "", false},
        {false, false, at(14, 3), 1000, "; changes since 14:03 are not saved", true},
        {false, false, at(14, 3), 2000, "", false},
        {false, false, at(14, 4), 60999, "", false},
        {false, false, at(14, 4), 61000, "; changes since 14:03 are not saved", true},
        {false, false, at(14, 4), 62000, "", false}}},
      {"a write that works after failures says so, once",
       {{true, true, at(14, 3), 0, "", false},
        {false, false, at(14, 3), 1000, "; changes since 14:03 are not saved", true},
        {false, true, at(14, 6), 5000, "Autosave works again", false},
        {false, true, at(14, 7), 6000, "", false},
        {true, true, at(14, 8), 7000, "", false},
        {false, false, at(14, 8), 8000, "; changes since 14:07 are not saved", true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AutosaveStatus status;
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      SCOPED_TRACE(i);
      const Event& e = c.events[i];
      if (e.handed) {
        status.handed(e.when);
        continue;
      }
      const std::optional<AutosaveNotice> notice = status.written(e.ok, kFull, e.when, e.now_ms);
      const std::string expected = e.notice;
      if (expected.empty()) {
        EXPECT_FALSE(notice.has_value()) << notice->text;
        continue;
      }
      ASSERT_TRUE(notice.has_value());
      EXPECT_EQ(notice->text, expected.starts_with(";") ? failed + expected : expected);
      EXPECT_EQ(notice->alarm, e.alarm);
    }
  }
}

}  // namespace
