// Plan files: the whole network saved as a JSON plan under a name the user gives, and opened
// back exactly as it was saved.
#pragma once

#include <cstddef>
#include <string>

#include "core/file_bytes.h"
#include "core/network.h"
#include "core/view_choices.h"
#include "files/file_outcome.h"

// The largest plan opened, and so the largest saved: a plan that could not be opened is not written.
inline constexpr std::size_t kMaxPlanBytes = kMaxFileBytes;

// Writes the network whole (temporary file, sync, rename): a failure leaves an older file of that
// name as it was, writes the console line "Error creating file NAME: why" or "Error writing file
// NAME: why" and has the status "Could not create file NAME: why" or "Could not write file NAME:
// why". Success writes no console line and has the status "Saved plan NAME".
FileOutcome save_plan(const Network& network, const std::string& file_name, std::size_t max_bytes = kMaxPlanBytes);
// The same with the view's choices, in the plan's "view" member when one differs from its default.
FileOutcome save_plan(const Network& network, const ViewChoices& view, const std::string& file_name,
                      std::size_t max_bytes = kMaxPlanBytes);

// Replaces the network with the plan's records, connections and stored capacities as saved. The
// whole file is checked first: a name that does not open, is no regular file or is larger than
// kMaxPlanBytes, and a plan that fails parse_plan, leave the network as it was, with the console
// line "Error opening file NAME: why" or "Error reading file NAME: what is wrong" and the status
// "Could not open file NAME: why" or "Could not read file NAME: what is wrong". Success writes no
// console line and has the status "Opened plan NAME".
FileOutcome open_plan(Network& network, const std::string& file_name);
// The same, the view's choices becoming the plan's (the defaults for a plan without a "view"
// member, or, with `keep_view_without_member`, what they were); a plan refused leaves them as
// they were.
FileOutcome open_plan(Network& network, ViewChoices& view, const std::string& file_name,
                      bool keep_view_without_member = false);
