// The worker of a long work: it runs the work, keeps what applies its result and says it ended.
#include "panel/long_work.h"

#include <utility>

LongWork::~LongWork() {
  if (!running()) return;
  progress_->cancel = true;
  worker_.join();
}

void LongWork::start(std::string doing, Work work) {
  if (running()) return;
  doing_ = std::move(doing);
  progress_ = std::make_unique<WorkProgress>();
  ended_ = false;
  worker_ = std::thread([this, work = std::move(work)] {
    Finish finish = work(*progress_);
    finish_ = std::move(finish);  // read by the window's thread only after ended_ is seen
    ended_.store(true, std::memory_order_release);
  });
}

void LongWork::cancel() {
  if (running()) progress_->cancel = true;
}

bool LongWork::finish_if_ended() {
  if (!running() || !ended_.load(std::memory_order_acquire)) return false;
  worker_.join();
  Finish finish = std::move(finish_);
  finish_ = nullptr;
  if (finish) finish();
  return true;
}
