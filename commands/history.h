// The steps a session can undo and redo: each command that changes the network runs as one step,
// named by its button, whose journal (core/network_journal.h) undoes it exactly; undoing records
// the journal that redoes it. The memory the steps hold is bounded, the oldest going first. No
// window; the file counters and everything outside the network are no part of a step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_outcome.h"
#include "core/network.h"
#include "core/network_journal.h"

class History {
 public:
  static constexpr size_t kByteLimit = size_t{256} << 20;

  explicit History(Network& network, size_t byte_limit = kByteLimit);
  // The steps describe one network object: a copy would undo them on the same network twice.
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // Runs a command as one step named `name` and returns its outcome. The step is kept when the
  // command was carried out: its outcome accepted, or the network changed all the same (a report
  // that refreshed the offers and then failed to write). A command refused before it changed
  // anything is no step and leaves what could be redone; a step drops it. Inside another step's
  // command the changes belong to that step.
  CommandOutcome record(const std::string& name, const std::function<CommandOutcome()>& command);
  // Off, record runs the command and keeps no step, for a run that can never undo (a script with
  // no undo or redo line). Either way the steps kept so far go.
  void set_keeping_steps(bool keeping);

  // The newest step undone (or the last undone redone), the network put back exactly; the step's
  // name, or none when there is nothing to undo (to redo).
  struct Undone {
    std::string name;
    bool renumbers = false;  // devices were inserted or erased before the end of their lists
  };
  std::optional<Undone> undo();
  std::optional<Undone> redo();

  size_t undo_steps() const { return undo_.size(); }
  size_t redo_steps() const { return redo_.size(); }
  // The memory the steps hold, as their journals count it, with each step's own; and the newest's.
  size_t bytes() const { return bytes_; }
  size_t newest_step_bytes() const { return undo_.empty() ? 0 : undo_.back().bytes; }
  size_t byte_limit() const { return byte_limit_; }

 private:
  struct Step {
    std::string name;
    NetworkJournal journal;
    size_t bytes = 0;
  };

  static Step make_step(std::string name, NetworkJournal journal);
  // A network changed outside the steps (a test, a tool) no longer matches what they undo.
  void forget_if_changed_elsewhere();
  void clear();
  void drop_redo();
  // The oldest steps go until the rest fit, then the redo steps furthest away.
  void keep_within_limit();
  std::optional<Undone> move_step(std::deque<Step>& from, std::deque<Step>& to);

  Network& network_;
  size_t byte_limit_;
  std::deque<Step> undo_;  // oldest first
  std::deque<Step> redo_;  // the next to redo last
  size_t bytes_ = 0;
  uint64_t revision_;  // of the network as the steps left it
  bool keeping_steps_ = true;
};
