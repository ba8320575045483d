// Reading a plan whose card list is large: the list cut into parts read side by side on threads
// of their own, all joined before the read returns. Inside the plan format only.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/result.h"
#include "files/plan_format.h"

namespace plan_json {

// Everything but the network's invariants, which the callers check.
Result<PlanRecords> read_plan(std::string_view text, std::size_t parts);

// How many parts a text of this size is read in: one per core up to a limit, each at least a
// mebibyte of text.
std::size_t parts_for(std::string_view text);

}  // namespace plan_json
