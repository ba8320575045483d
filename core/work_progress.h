// What a long piece of work (a placement) tells whoever waits for it while it runs, and their
// request that it stop. Written by the work's thread, read by another: atomics only. Header-only.
#pragma once

#include <atomic>
#include <limits>

struct WorkProgress {
  std::atomic<double> done{0.0};  // 0 to 1
  // For a search that proves its answer: the best count found and the bound below which none
  // exists; not a number until known.
  std::atomic<double> best{std::numeric_limits<double>::quiet_NaN()};
  std::atomic<double> bound{std::numeric_limits<double>::quiet_NaN()};
  std::atomic<bool> cancel{false};

  // For the work itself: whether it was asked to stop (null: nobody waits, nobody asks).
  static bool cancelled(const WorkProgress* progress) {
    return progress != nullptr && progress->cancel.load(std::memory_order_relaxed);
  }
};

// A stretch of the whole work, from `from` to `to` of it, that one step of the work reports in.
struct ProgressPart {
  WorkProgress* progress = nullptr;
  double from = 0.0;
  double to = 1.0;

  // `fraction` of this stretch is done.
  void at(double fraction) const {
    if (progress != nullptr) progress->done.store(from + (to - from) * fraction, std::memory_order_relaxed);
  }
  bool cancelled() const { return WorkProgress::cancelled(progress); }
  // The part of this stretch from `a` to `b` of it.
  ProgressPart part(double a, double b) const { return {progress, from + (to - from) * a, from + (to - from) * b}; }
};
