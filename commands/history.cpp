// The undo and redo lists of a session and the bound on their memory. Depends on the core's
// journal; no window.
#include "commands/history.h"

#include <utility>

namespace {

// A short name lives inside the string itself.
size_t heap_of(const std::string& text) {
  // A data pointer within the string object's own bytes means no heap block. Otherwise the block
  // is counted with its terminator: a capacity of 30 counts as 31.
  const char* const self = reinterpret_cast<const char*>(&text);
  const bool inside = text.data() >= self && text.data() < self + sizeof text;
  return inside ? 0 : text.capacity() + 1;
}

}  // namespace

History::History(Network& network, size_t byte_limit)
    : network_(network), byte_limit_(byte_limit), revision_(network.revision()) {}

// The journal is shrunk before it is measured. The size stored here is the one later subtracted
// from bytes_, so it must not change while the step is kept.
History::Step History::make_step(std::string name, NetworkJournal journal) {
  journal.shrink();
  Step step{std::move(name), std::move(journal), 0};
  step.bytes = sizeof(Step) + heap_of(step.name) + step.journal.bytes();
  return step;
}

void History::forget_if_changed_elsewhere() {
  if (network_.revision() != revision_) clear();
}

void History::clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void History::drop_redo() {
  for (const Step& step : redo_) bytes_ -= step.bytes;
  redo_.clear();
}

// With a limit of 100, steps of 60 and then 50 lose the 60. A step that alone exceeds the limit is
// dropped too, and cannot be undone.
void History::keep_within_limit() {
  while (bytes_ > byte_limit_ && !undo_.empty()) {
    bytes_ -= undo_.front().bytes;
    undo_.pop_front();
  }
  while (bytes_ > byte_limit_ && !redo_.empty()) {
    bytes_ -= redo_.front().bytes;
    redo_.pop_front();
  }
}

// While off, record leaves revision_ behind; taking it afresh here lets recording resume from the
// network as it now stands.
void History::set_keeping_steps(bool keeping) {
  keeping_steps_ = keeping;
  clear();
  revision_ = network_.revision();
}

CommandOutcome History::record(const std::string& name, const std::function<CommandOutcome()>& command) {
  if (!keeping_steps_) return command();
  NetworkJournal journal;
  CommandOutcome outcome;
  {
    // The inner scope ends the recording before the journal is moved into a step.
    JournalRecording recording(network_, journal);
    if (!recording.records()) return command();  // part of the step under way
    forget_if_changed_elsewhere();
    outcome = command();
  }
  if (outcome.result || !journal.empty()) {
    drop_redo();
    Step step = make_step(name, std::move(journal));
    bytes_ += step.bytes;
    undo_.push_back(std::move(step));
    keep_within_limit();
  }
  revision_ = network_.revision();
  return outcome;
}

std::optional<History::Undone> History::move_step(std::deque<Step>& from, std::deque<Step>& to) {
  forget_if_changed_elsewhere();
  if (from.empty()) return std::nullopt;
  Step step = std::move(from.back());
  from.pop_back();
  bytes_ -= step.bytes;
  // The name and the flag are read first, because the next line moves both the name and the
  // journal away.
  const Undone undone{step.name, step.journal.renumbers()};
  Step back = make_step(std::move(step.name), rewind(network_, std::move(step.journal)));
  bytes_ += back.bytes;
  to.push_back(std::move(back));
  revision_ = network_.revision();
  keep_within_limit();
  return undone;
}

std::optional<History::Undone> History::undo() { return move_step(undo_, redo_); }

std::optional<History::Undone> History::redo() { return move_step(redo_, undo_); }
