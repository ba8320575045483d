// What one command did, for the front end that ran it. The panel's dispatch posts the status and
// leaves a refused group's fields as typed; the batch planner prints the status on standard error.
// A new command returns one of these and both front ends already know what to do with it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/result.h"

// Why a command did not do what it was asked. The batch planner's exit status tells a refused
// value from the rest.
enum class CommandFailure {
  kValuesRefused,  // an entry outside its range or a device that does not exist
  kFileFailed,     // a file could not be written, opened or read
  kRefused,        // anything else: a plan file's name, a placement that no longer applies, work under way
};

struct CommandOutcome {
  // Failed when the command refused its entry or its file failed. A refused entry and a failed
  // import leave the network as it was; a failed report or export still uses up its number.
  Result<void, CommandFailure> result;
  // The status message's text; empty when the command has nothing to show.
  std::string status;
  // The status only repeats what the command has already written on the console (a failed
  // export, save or open, a placement's summary; not an import that did not open, whose console
  // line does not say why). The window shows it, its console being out of
  // sight; the batch planner, whose standard output is that console, does not print it again.
  bool status_repeats_console = false;
  // The file the command wrote (the first, when it writes several), or empty.
  std::string file_written;
  // The files the command was asked to write and could not: the batch planner's exit status
  // tells the shell about them.
  std::vector<std::string> files_not_written;
  // The files the command was asked to read (an import, an open, a survey) and could not: the batch
  // planner's exit status tells the shell about them too.
  std::vector<std::string> files_not_read;
  // Lines of a file read that the command refused and went on without, which its status names
  // ("survey.csv:12: ap 31 is not an access point of the plan"): the window shows the status as an
  // alarm, the batch planner's exit status tells the shell as for a value refused.
  bool input_lines_refused = false;
  // The network's records were replaced whole (a clear, an import), not only added to.
  bool network_replaced = false;
  // The SSID or card number a removal took out of its list, -1 when none: every later one dropped
  // by one, so a front end that holds one (the spinner, a selection) can follow its device.
  int32_t removed_access_point = -1;
  int32_t removed_card = -1;
  int32_t removed_wall = -1;

  // Refused for its values: the batch planner's exit status tells the shell about them.
  bool values_refused() const { return !result && result.error() == CommandFailure::kValuesRefused; }
};
