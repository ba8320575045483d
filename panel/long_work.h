// Work that takes longer than a frame (placing access points), run on a worker thread of its own
// so the view keeps drawing at its pace. The worker reads its own copy of what it needs and
// changes nothing the window holds; what it found is applied on the window's thread, in one step,
// when it ends. While it runs the window refuses input that would change the network, with
// busy_status(). No graphics.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/work_progress.h"

class LongWork {
 public:
  // Run on the window's thread once the work has ended, cancelled or not.
  using Finish = std::function<void()>;
  // Run on the worker; it checks progress.cancel now and then and returns what applies its result.
  using Work = std::function<Finish(WorkProgress& progress)>;

  LongWork() = default;
  ~LongWork();  // asks a running work to stop and waits for it; its Finish is not run
  LongWork(const LongWork&) = delete;
  LongWork& operator=(const LongWork&) = delete;

  // Started and not yet finished by finish_if_ended (it may have ended already).
  bool running() const { return worker_.joinable(); }
  // The worker is done; finish_if_ended will apply it.
  bool ended() const { return running() && ended_.load(std::memory_order_acquire); }
  // "Busy: placing access points".
  std::string busy_status() const { return "Busy: " + doing_; }
  const std::string& doing() const { return doing_; }
  const WorkProgress& progress() const { return *progress_; }

  // `doing` names it ("placing access points"). Only when none is running.
  void start(std::string doing, Work work);
  // Asks the running work to stop; it ends at its next check.
  void cancel();
  // Called by the window every frame: when the work has ended, the worker is joined and its
  // Finish runs here. True when it did.
  bool finish_if_ended();

 private:
  std::string doing_;
  std::unique_ptr<WorkProgress> progress_ = std::make_unique<WorkProgress>();
  std::atomic<bool> ended_{false};
  Finish finish_;
  std::thread worker_;
};
