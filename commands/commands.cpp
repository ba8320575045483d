// The commands: entries checked and turned into records, the network and file operations called,
// their results turned into outcomes. Depends on core/, files/ and placement/.
#include "commands/commands.h"

#include <cmath>
#include <utility>

#include "core/association.h"
#include "core/building.h"
#include "core/console.h"
#include "core/demo_network.h"
#include "core/network_editing.h"
#include "files/plan_file.h"
#include "files/result_report.h"
#include "files/topology_file.h"
#include "placement/access_point_placement.h"
#include "placement/placement_text.h"

namespace {

CommandOutcome refused(std::string status) {
  CommandOutcome outcome;
  outcome.accepted = false;
  outcome.status = std::move(status);
  return outcome;
}

// An entry or a device number the command cannot take: refused for its values.
CommandOutcome refused_values(const Status& problem) {
  CommandOutcome outcome = refused(problem.error().message);
  outcome.values_refused = true;
  return outcome;
}

// A change carried out shows nothing: its console lines say what happened.
CommandOutcome changed(const Status& done) { return done ? CommandOutcome{} : refused_values(done); }

// The cell, floor and protocol both kinds of record take from their entry alike.
template <typename Record, typename Entry>
Record record_at(const Entry& entry) {
  Record record;
  record.x = entry.x;
  record.y = entry.y;
  record.floor = entry.floor;
  record.protocol = protocol_letter(entry.protocol);
  return record;
}

// The placement's entries come from two groups, so the refusal says which value is wrong; empty
// when the request can be planned.
std::string placement_request_problem(const PlacementRequest& request) {
  if (!protocol_from_letter(request.protocol)) return "Protocol must be a, b or g";
  if (!(request.power >= kLowestPlacementPower) || !std::isfinite(request.power)) return "AP power must be 1 or more";
  if (!(request.rate >= 0.0f) || !std::isfinite(request.rate)) return "Target rate must be 0 or more";
  return {};
}

CommandOutcome refused_plan_file_name(const std::string& file_name) {
  CommandOutcome outcome;
  outcome.accepted = false;
  outcome.status = "A plan file's name must end in " + std::string(kPlanFileSuffix) + ": " + file_name;
  return outcome;
}

// What every file command takes over from its file's outcome.
CommandOutcome file_command_outcome(const FileOutcome& file) {
  CommandOutcome outcome;
  outcome.accepted = file.ok;
  outcome.status = file.status;
  return outcome;
}

// A file command that writes: the file it wrote, or the one it could not.
CommandOutcome written_file_outcome(const FileOutcome& file) {
  CommandOutcome outcome = file_command_outcome(file);
  if (file.ok) {
    outcome.file_written = file.file_name;
  } else {
    outcome.files_not_written.push_back(file.file_name);
  }
  return outcome;
}

}  // namespace

CommandOutcome command_add_access_point(Session& session, const ApEntry& entry) {
  if (Status checked = check_ap_entry(entry); !checked) return refused_values(checked);
  AccessPoint ap = record_at<AccessPoint>(entry);
  ap.power = static_cast<float>(entry.power);
  ap.max_rate = kMaxRate;
  ap.ssid = -1;
  add_access_point(session.network, std::move(ap));
  return {};
}

CommandOutcome command_add_card(Session& session, const CardEntry& entry) {
  if (Status checked = check_card_entry(entry); !checked) return refused_values(checked);
  WifiCard card = record_at<WifiCard>(entry);
  card.connected_ap = -1;
  add_card(session.network, std::move(card));
  return {};
}

// A device that does not exist is told before any fault of the entry.
CommandOutcome command_move_access_point(Session& session, int32_t ssid, int32_t x, int32_t y, int32_t floor) {
  if (Status found = access_point_exists(session.network, ssid); !found) return refused_values(found);
  if (Status checked = check_ap_position(x, y, floor); !checked) return refused_values(checked);
  const AccessPoint& ap = session.network.access_points()[static_cast<size_t>(ssid)];
  const float power = ap.power;
  const char protocol = ap.protocol;
  return changed(set_access_point(session.network, ssid, x, y, floor, power, protocol));
}

CommandOutcome command_move_card(Session& session, int32_t number, int32_t x, int32_t y, int32_t floor) {
  if (Status found = card_exists(session.network, number); !found) return refused_values(found);
  if (Status checked = check_card_position(x, y, floor); !checked) return refused_values(checked);
  const char protocol = session.network.cards()[static_cast<size_t>(number)].protocol;
  return changed(set_card(session.network, number, x, y, floor, protocol));
}

CommandOutcome command_set_access_point(Session& session, int32_t ssid, const ApEntry& entry) {
  if (Status found = access_point_exists(session.network, ssid); !found) return refused_values(found);
  if (Status checked = check_ap_entry(entry); !checked) return refused_values(checked);
  return changed(set_access_point(session.network, ssid, entry.x, entry.y, entry.floor,
                                  static_cast<float>(entry.power), protocol_letter(entry.protocol)));
}

CommandOutcome command_set_card(Session& session, int32_t number, const CardEntry& entry) {
  if (Status found = card_exists(session.network, number); !found) return refused_values(found);
  if (Status checked = check_card_entry(entry); !checked) return refused_values(checked);
  return changed(set_card(session.network, number, entry.x, entry.y, entry.floor, protocol_letter(entry.protocol)));
}

CommandOutcome command_remove_access_point(Session& session, int32_t ssid) {
  CommandOutcome outcome = changed(remove_access_point(session.network, ssid));
  if (outcome.accepted) outcome.removed_access_point = ssid;
  return outcome;
}

CommandOutcome command_remove_card(Session& session, int32_t number) {
  CommandOutcome outcome = changed(remove_card(session.network, number));
  if (outcome.accepted) outcome.removed_card = number;
  return outcome;
}

CommandOutcome command_recalculate(Session& session) {
  recalculate(session.network);
  return {};
}

CommandOutcome command_demo_nodes(Session& session) {
  generate_demo_network(session.network);
  return {};
}

CommandOutcome command_clear(Session& session) {
  clear_network(session.network);
  CommandOutcome outcome;
  outcome.network_replaced = true;
  return outcome;
}

CommandOutcome command_export(Session& session) {
  const FileOutcome file = export_topology(session.network, session.files);
  CommandOutcome outcome = written_file_outcome(file);
  outcome.status_repeats_console = !file.ok;
  return outcome;
}

// The name is printed whatever the import made of it, so a failed import still says what it tried.
CommandOutcome command_import(Session& session, const std::string& file_name) {
  const FileOutcome file = import_topology(session.network, file_name);
  console_line("%s", file_name.c_str());
  CommandOutcome outcome = file_command_outcome(file);
  outcome.status_repeats_console = !file.ok;
  outcome.network_replaced = file.ok;
  return outcome;
}

// The report speaks through the status message, success or failure, in both front ends.
CommandOutcome command_result_txt(Session& session) {
  return written_file_outcome(write_result_report(session.network, session.files));
}

CommandOutcome command_save_plan(Session& session, const std::string& file_name) {
  if (!plan_file_name_accepted(file_name)) return refused_plan_file_name(file_name);
  const FileOutcome file = save_plan(session.network, session.view, file_name);
  CommandOutcome outcome = written_file_outcome(file);
  outcome.status_repeats_console = !file.ok;
  return outcome;
}

CommandOutcome command_open_plan(Session& session, const std::string& file_name) {
  if (!plan_file_name_accepted(file_name)) return refused_plan_file_name(file_name);
  const FileOutcome file = open_plan(session.network, session.view, file_name);
  CommandOutcome outcome = file_command_outcome(file);
  outcome.status_repeats_console = !file.ok;
  outcome.network_replaced = file.ok;
  return outcome;
}

CommandOutcome command_place_access_points(Session& session, const PlacementRequest& request) {
  CommandOutcome outcome;
  outcome.status = placement_request_problem(request);
  if (!outcome.status.empty()) {
    outcome.accepted = false;
    outcome.values_refused = true;
    return outcome;
  }
  const PlacementResult result = plan_placement(session.network, request);
  apply_placement(session.network, result);
  outcome.status = placement_summary(result);
  console_line("%s", outcome.status.c_str());
  const std::string unservable = unservable_cards_line(result);
  if (!unservable.empty()) console_line("%s", unservable.c_str());
  // The batch planner's standard output already carries the summary.
  outcome.status_repeats_console = true;
  return outcome;
}
