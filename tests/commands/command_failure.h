// A command outcome's failure as one value the tests compare: none when the command did what it
// was asked. Header-only.
#pragma once

#include <optional>

#include "commands/command_outcome.h"

inline std::optional<CommandFailure> failure_of(const CommandOutcome& outcome) {
  if (outcome.result) return std::nullopt;
  return outcome.result.error();
}

inline constexpr std::optional<CommandFailure> kDone = std::nullopt;
