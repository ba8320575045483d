// Long work on its own thread: it runs while the window goes on, reports progress, stops when
// asked, and applies its result on the window's thread only, once.
#include "panel/long_work.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// A gate the test opens when it wants the worker to go on.
class Gate {
 public:
  // The gate never closes again, so it does not matter whether open or wait comes first. The flag
  // is set under the lock, so a waiter cannot miss it between its check and its sleep.
  void open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  void wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // The condition also guards against wakeups that come without a notify.
    changed_.wait(lock, [this] { return open_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool open_ = false;
};

// Calls finish_if_ended until it returns true or a few seconds pass.
bool ends(LongWork& work) {
  // 500 tries of 10 ms are about five seconds, after which a work that does not end fails the
  // test.
  for (int i = 0; i < 500; ++i) {
    if (work.finish_if_ended()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

TEST(LongWorkTest, RunsOffTheWindowsThreadAndAppliesItsResultOnItOnce) {
  LongWork work;
  Gate halfway;
  Gate go_on;
  std::thread::id worked_on;
  std::thread::id applied_on;
  int applied = 0;
  work.start("placing access points", [&](WorkProgress& progress) -> LongWork::Finish {
    worked_on = std::this_thread::get_id();
    // Written before halfway opens, so the test's reads after halfway.wait() find both values.
    progress.done = 0.5;
    progress.best = 12;
    halfway.open();
    go_on.wait();
    // The worker only returns this function. It runs later inside finish_if_ended, on the thread
    // that calls that, as the two thread ids show.
    return [&] {
      applied_on = std::this_thread::get_id();
      ++applied;
    };
  });
  halfway.wait();
  EXPECT_TRUE(work.running());
  EXPECT_EQ(work.busy_status(), "Busy: placing access points");
  EXPECT_EQ(work.progress().done, 0.5);
  EXPECT_EQ(work.progress().best, 12);
  EXPECT_FALSE(work.finish_if_ended()) << "still running";
  EXPECT_EQ(applied, 0);
  go_on.open();
  ASSERT_TRUE(ends(work));
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(applied_on, std::this_thread::get_id());
  EXPECT_NE(worked_on, std::this_thread::get_id());
  EXPECT_FALSE(work.running());
  EXPECT_FALSE(work.finish_if_ended()) << "nothing more to apply";
  EXPECT_EQ(applied, 1);
}

TEST(LongWorkTest, CancelReachesTheWorkWhichStillEndsThroughItsFinish) {
  LongWork work;
  bool cancelled_seen = false;
  bool finished = false;
  // cancel is only a request: the work has to look at the flag and return by itself, and its
  // Finish is applied all the same.
  work.start("placing access points", [&](WorkProgress& progress) -> LongWork::Finish {
    while (!progress.cancel) std::this_thread::sleep_for(1ms);
    cancelled_seen = true;
    return [&] { finished = true; };
  });
  EXPECT_FALSE(work.finish_if_ended());
  work.cancel();
  ASSERT_TRUE(ends(work));
  EXPECT_TRUE(cancelled_seen);
  EXPECT_TRUE(finished);
}

TEST(LongWorkTest, ANewWorkStartsWithFreshProgressAndNoneStartsWhileOneRuns) {
  LongWork work;
  Gate go_on;
  int second_ran = 0;
  work.start("first", [&](WorkProgress& progress) -> LongWork::Finish {
    // Leaves done and cancel changed on purpose, so that the later work can show it does not
    // inherit them.
    progress.done = 1.0;
    progress.cancel = true;
    go_on.wait();
    // A work may return no Finish. finish_if_ended still reports its end, with nothing to apply.
    return nullptr;
  });
  // Asked for while the first is held at the gate, this start is dropped and not queued:
  // second_ran is still 0 after the first has ended.
  work.start("second", [&](WorkProgress&) -> LongWork::Finish {
    ++second_ran;
    return nullptr;
  });
  EXPECT_EQ(work.doing(), "first");
  go_on.open();
  ASSERT_TRUE(ends(work));
  EXPECT_EQ(second_ran, 0);
  work.start("second", [&](WorkProgress& progress) -> LongWork::Finish {
    ++second_ran;
    EXPECT_EQ(progress.done, 0.0);
    EXPECT_FALSE(progress.cancel);
    return nullptr;
  });
  ASSERT_TRUE(ends(work));
  EXPECT_EQ(second_ran, 1);
}

TEST(LongWorkTest, EndingTheProgramStopsARunningWorkWithoutApplyingIt) {
  // Both flags live outside the block, because the worker still writes to stopped while the
  // LongWork is being destroyed at its end.
  bool applied = false;
  bool stopped = false;
  {
    LongWork work;
    work.start("placing access points", [&](WorkProgress& progress) -> LongWork::Finish {
      while (!progress.cancel) std::this_thread::sleep_for(1ms);
      stopped = true;
      return [&] { applied = true; };
    });
  }
  EXPECT_TRUE(stopped);
  EXPECT_FALSE(applied);
}

}  // namespace
