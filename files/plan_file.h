// Plan files: the whole network saved as a JSON plan under a name the user gives, and opened
// back exactly as it was saved.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/file_bytes.h"
#include "core/network.h"
#include "core/view_choices.h"
#include "files/file_outcome.h"

// The largest plan opened, and so the largest saved: a plan that could not be opened is not written.
inline constexpr std::size_t kMaxPlanBytes = kMaxFileBytes;

// Writes the network whole (temporary file, sync, rename): a failure leaves an older file of that
// name as it was, writes the console line "Error creating file NAME: why" or "Error writing file
// NAME: why" and has the status "Could not create file NAME: why" or "Could not write file NAME:
// why". Success writes no console line and has the status "Saved plan NAME". The floor images'
// files are named relative to the plan's folder (image_name_in_plan).
FileOutcome save_plan(const Network& network, const std::string& file_name, std::size_t max_bytes = kMaxPlanBytes);
// The same with the view's choices, in the plan's "view" member when one differs from its default.
FileOutcome save_plan(const Network& network, const ViewChoices& view, const std::string& file_name,
                      std::size_t max_bytes = kMaxPlanBytes);

// Replaces the network with the plan's records, connections and stored capacities as saved. The
// whole file is checked first: a name that does not open, is no regular file or is larger than
// kMaxPlanBytes, and a plan that fails parse_plan, leave the network as it was, with the console
// line "Error opening file NAME: why" or "Error reading file NAME: what is wrong" and the status
// "Could not open file NAME: why" or "Could not read file NAME: what is wrong". Success writes no
// console line and has the status "Opened plan NAME". Each floor image's file is read from the
// plan's folder (image_file_of_plan); one that cannot be read keeps its name and no pixels, the
// network opens all the same, and the console says "Floor image plans/office-1.png of floor 1 is
// missing" (or "... could not be read: REASON"), the status adds "; floor image
// plans/office-1.png of floor 1 is missing" and files_not_read names it.
FileOutcome open_plan(Network& network, const std::string& file_name);
// The same, the view's choices becoming the plan's (the defaults for a plan without a "view"
// member, or, with `keep_view_without_member`, what they were); a plan refused leaves them as
// they were.
FileOutcome open_plan(Network& network, ViewChoices& view, const std::string& file_name,
                      bool keep_view_without_member = false);

// An image's file, as the network names it (from the working folder), as a plan at `plan_file`
// names it: relative to the plan's folder ("office-1.png" beside it, "../drawings/office-1.png").
std::string image_name_in_plan(const std::string& image_file, const std::string& plan_file);
// The other way: a name a plan at `plan_file` holds, as the working folder finds it
// ("plans/office-1.png"); an absolute name stays as it is.
std::string image_file_of_plan(const std::string& name_in_plan, const std::string& plan_file);

// Reads the pixels of every image the plan at `plan_file` names; those that cannot be read keep
// none. What could not be read is said once the plan has opened: `problems` gets what follows
// "Floor image " in its console line ("plans/office-1.png of floor 1 is missing"),
// `files_not_read` its files.
struct PlanImagesRead {
  std::vector<std::string> problems;
  std::vector<std::string> files_not_read;
};
void read_plan_images(std::vector<FloorImage>& images, const std::string& plan_file, PlanImagesRead& read);
