// The commands: entries checked and turned into records, the network and file operations called
// (each command that changes the network as one step of the session's history), their results
// turned into outcomes. Depends on core/, files/ and placement/.
#include "commands/commands.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <utility>

#include "core/association.h"
#include "core/building.h"
#include "core/channels.h"
#include "core/console.h"
#include "core/demo_network.h"
#include "core/floor_image_editing.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "core/text_format.h"
#include "core/wall_editing.h"
#include "files/floor_image_file.h"
#include "files/plan_file.h"
#include "files/result_report.h"
#include "files/topology_file.h"
#include "placement/access_point_placement.h"
#include "placement/placement_text.h"

namespace {

CommandOutcome refused(std::string status, CommandFailure failure = CommandFailure::kRefused) {
  CommandOutcome outcome;
  outcome.result = failure;
  outcome.status = std::move(status);
  return outcome;
}

// An entry or a device number the command cannot take: refused for its values.
CommandOutcome refused_values(const Status& problem) {
  return refused(problem.error().message, CommandFailure::kValuesRefused);
}

// A change carried out shows nothing: its console lines say what happened.
CommandOutcome changed(const Status& done) { return done ? CommandOutcome{} : refused_values(done); }

// The cell and the protocol both kinds of record take from their entry alike.
template <typename Record, typename Entry>
Record record_at(const Entry& entry) {
  Record record;
  record.cell = entry.cell;
  record.protocol = entry.protocol;
  return record;
}

// The placement's entries come from two groups, so the refusal says which value is wrong; empty
// when the request can be planned.
std::string placement_request_problem(const PlacementRequest& request) {
  if (!is_known_protocol(request.protocol)) return "Protocol must be a, b or g";
  if (!(request.power >= kLowestPlacementPower) || !std::isfinite(request.power)) return "AP power must be 1 or more";
  if (request.target == PlacementTarget::kSignal) {
    if (!(request.signal_dbm >= kWeakestTargetSignalDbm && request.signal_dbm <= kStrongestTargetSignalDbm)) {
      return "Target signal must be -120 to 0 dBm";
    }
    return {};
  }
  if (!(request.rate >= 0.0f) || !std::isfinite(request.rate)) return "Target rate must be 0 or more";
  return {};
}

// The model comes before the values: a signal target means nothing without it.
std::string placement_problem(const Network& network, const PlacementRequest& request) {
  if (request.target == PlacementTarget::kSignal && !network.environment().model_entry().has_signal_dbm) {
    return kSignalTargetNeedsIndoorModel;
  }
  return placement_request_problem(request);
}

CommandOutcome refused_plan_file_name(const std::string& file_name) {
  return refused("A plan file's name must end in " + std::string(kPlanFileSuffix) + ": " + file_name);
}

// What every file command takes over from its file's outcome.
CommandOutcome file_command_outcome(const FileOutcome& file) {
  CommandOutcome outcome;
  if (!file.result) outcome.result = CommandFailure::kFileFailed;
  outcome.status = file.status;
  return outcome;
}

// A file command that writes: the file it wrote, or the one it could not.
CommandOutcome written_file_outcome(const FileOutcome& file) {
  CommandOutcome outcome = file_command_outcome(file);
  if (file.result.ok()) {
    outcome.file_written = file.file_name;
  } else {
    outcome.files_not_written.push_back(file.file_name);
  }
  return outcome;
}

// "Place APs", once the request is found sound.
CommandOutcome apply_planned_placement(Session& session, const PlacementResult& result) {
  CommandOutcome outcome;
  if (Status applied = apply_placement(session.network, result); !applied) return refused(applied.error().message);
  outcome.status =
      placement_summary(result, cards_getting_rate(session.network, result), lowest_figure(session.network, result));
  console_line("%s", outcome.status.c_str());
  const std::string unservable = unservable_cards_line(result);
  if (!unservable.empty()) console_line("%s", unservable.c_str());
  // The batch planner's standard output already carries the summary.
  outcome.status_repeats_console = true;
  return outcome;
}

// What undoing or redoing one step tells the front ends: its name, and, when devices were
// inserted or erased before the end of their lists, that numbers now name other devices, as
// after a network replaced whole.
CommandOutcome stepped(const std::optional<History::Undone>& step, const char* done, const char* nothing) {
  CommandOutcome outcome;
  if (!step) {
    outcome.status = nothing;
    return outcome;
  }
  outcome.status = done + step->name;
  outcome.network_replaced = step->renumbers;
  return outcome;
}

}  // namespace

CommandOutcome command_add_access_point(Session& session, const ApEntry& entry) {
  return session.history.record("Add AP", [&] {
    if (Status checked = check_ap_entry(entry); !checked) return refused_values(checked);
    AccessPoint ap = record_at<AccessPoint>(entry);
    ap.power = static_cast<float>(entry.power);
    ap.max_rate = kMaxRate;
    ap.ssid = -1;
    add_access_point(session.network, std::move(ap));
    return CommandOutcome{};
  });
}

CommandOutcome command_add_card(Session& session, const CardEntry& entry) {
  return session.history.record("Add Wifi Card", [&] {
    if (Status checked = check_card_entry(entry); !checked) return refused_values(checked);
    WifiCard card = record_at<WifiCard>(entry);
    card.connected_ap = -1;
    add_card(session.network, std::move(card), session.scratch);
    return CommandOutcome{};
  });
}

// A device that does not exist is told before any fault of the entry.
CommandOutcome command_move_access_point(Session& session, int32_t ssid, const Cell& cell) {
  return session.history.record("Move", [&] {
    if (Status found = access_point_exists(session.network, ssid); !found) return refused_values(found);
    if (Status checked = check_ap_position(cell); !checked) return refused_values(checked);
    const AccessPoint& ap = session.network.access_points()[static_cast<size_t>(ssid)];
    const float power = ap.power;
    const Protocol protocol = ap.protocol;
    return changed(set_access_point(session.network, ssid, cell, power, protocol));
  });
}

CommandOutcome command_move_card(Session& session, int32_t number, const Cell& cell) {
  return session.history.record("Move", [&] {
    if (Status found = card_exists(session.network, number); !found) return refused_values(found);
    if (Status checked = check_card_position(cell); !checked) return refused_values(checked);
    const Protocol protocol = session.network.cards()[static_cast<size_t>(number)].protocol;
    return changed(set_card(session.network, number, cell, protocol));
  });
}

CommandOutcome command_set_access_point(Session& session, int32_t ssid, const ApEntry& entry) {
  return session.history.record("Set", [&] {
    if (Status found = access_point_exists(session.network, ssid); !found) return refused_values(found);
    if (Status checked = check_ap_entry(entry); !checked) return refused_values(checked);
    return changed(
        set_access_point(session.network, ssid, entry.cell, static_cast<float>(entry.power), entry.protocol));
  });
}

CommandOutcome command_set_channel(Session& session, int32_t ssid, int32_t channel) {
  return session.history.record(
      "Set Channel", [&] { return changed(set_access_point_channel(session.network, ssid, channel)); });
}

CommandOutcome command_set_card(Session& session, int32_t number, const CardEntry& entry) {
  return session.history.record("Set", [&] {
    if (Status found = card_exists(session.network, number); !found) return refused_values(found);
    if (Status checked = check_card_entry(entry); !checked) return refused_values(checked);
    return changed(set_card(session.network, number, entry.cell, entry.protocol));
  });
}

CommandOutcome command_remove_access_point(Session& session, int32_t ssid) {
  return session.history.record("Remove", [&] {
    CommandOutcome outcome = changed(remove_access_point(session.network, ssid));
    if (outcome.result) outcome.removed_access_point = ssid;
    return outcome;
  });
}

CommandOutcome command_remove_card(Session& session, int32_t number) {
  return session.history.record("Remove", [&] {
    CommandOutcome outcome = changed(remove_card(session.network, number));
    if (outcome.result) outcome.removed_card = number;
    return outcome;
  });
}

CommandOutcome command_add_wall(Session& session, const Wall& wall) {
  return session.history.record("Add Wall", [&] { return changed(add_wall(session.network, wall)); });
}

CommandOutcome command_remove_wall(Session& session, int32_t number) {
  return session.history.record("Remove Wall", [&] {
    CommandOutcome outcome = changed(remove_wall(session.network, number));
    if (outcome.result) outcome.removed_wall = number;
    return outcome;
  });
}

CommandOutcome command_add_room(Session& session, const Room& room) {
  if (Status checked = check_room(room); !checked) return refused_values(checked);
  return session.history.record("Add Room", [&] {
    for (const Wall& wall : room_walls(room)) add_wall(session.network, wall);
    return CommandOutcome{};
  });
}

CommandOutcome command_copy_walls(Session& session, int32_t from, int32_t first, int32_t last) {
  if (Status checked = check_wall_copy(from, first, last); !checked) return refused_values(checked);
  const WallCopy copy = walls_copied(session.network.walls(), from, first, last);
  const std::string floors =
      first == last ? format_text("floor %d", first) : format_text("floors %d to %d", first, last);
  CommandOutcome outcome;
  // Said on the console too: the window's status is all a user of the window sees of it.
  outcome.status_repeats_console = true;
  if (copy.added.empty()) {
    outcome.status = copy.already_there == 0
                         ? format_text("Floor %d has no walls to copy", from)
                         : format_text("No walls copied from floor %d to %s; %d already there", from, floors.c_str(),
                                       copy.already_there);
    console_line("%s", outcome.status.c_str());
    return outcome;
  }
  return session.history.record("Copy Walls", [&] {
    for (const Wall& wall : copy.added) add_wall(session.network, wall);
    outcome.status = format_text("Copied %zu %s from floor %d to %s", copy.added.size(),
                                 copy.added.size() == 1 ? "wall" : "walls", from, floors.c_str());
    if (copy.already_there > 0) outcome.status += format_text("; %d already there", copy.already_there);
    console_line("%s", outcome.status.c_str());
    return outcome;
  });
}

CommandOutcome command_radio_model(Session& session, RadioModel model) {
  return session.history.record("Radio Model", [&] {
    switch_radio_model(session.network, model);
    return CommandOutcome{};
  });
}

// "No APs exist!" carries nothing out, so it is no step.
CommandOutcome command_recalculate(Session& session) {
  if (session.network.access_points().empty()) {
    recalculate(session.network, session.random);
    return {};
  }
  return session.history.record("Recalculate", [&] {
    recalculate(session.network, session.random);
    return CommandOutcome{};
  });
}

CommandOutcome command_demo_nodes(Session& session) {
  return session.history.record("Demo Nodes", [&] {
    generate_demo_network(session.network, session.random);
    return CommandOutcome{};
  });
}

CommandOutcome command_clear(Session& session) {
  return session.history.record("Clear", [&] {
    clear_network(session.network);
    CommandOutcome outcome;
    outcome.network_replaced = true;
    return outcome;
  });
}

// What a topology file named `file_name` cannot hold of the plan, said so; "" when nothing:
// "Walls, the indoor radio model and channels are not stored in Top_3.txt; save a plan to keep them".
std::string left_out_of_topology(const Network& network, const std::string& file_name) {
  std::vector<std::string> parts;
  if (!network.walls().empty()) parts.emplace_back("walls");
  // A topology file has no room for a model: it opens in the basic one.
  if (network.radio_model() != RadioModel::kBasic) {
    parts.push_back("the " + std::string(radio_model_name(network.radio_model())) + " radio model");
  }
  // Nor for channels: an import gives each access point the rule's.
  if (!channels_follow_the_rule(network.environment(), network.access_points())) parts.emplace_back("channels");
  if (parts.empty()) return "";
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  const bool one_thing = parts.size() == 1 && parts[0].starts_with("the ");
  return text + (one_thing ? " is" : " are") + " not stored in " + file_name + "; save a plan to keep " +
         (one_thing ? "it" : "them");
}

// The binary topology holds the devices alone: what it leaves out is said, so nobody takes it
// for the whole plan.
CommandOutcome command_export(Session& session) {
  const FileOutcome file = export_topology(session.network, session.files);
  CommandOutcome outcome = written_file_outcome(file);
  outcome.status_repeats_console = file.status_repeats_console;
  if (file.result.ok()) outcome.status = left_out_of_topology(session.network, file.file_name);
  return outcome;
}

// The name is printed whatever the import made of it, so a failed import still says what it tried.
CommandOutcome command_import(Session& session, const std::string& file_name) {
  return session.history.record("Import", [&] {
    const FileOutcome file = import_topology(session.network, file_name);
    console_line("%s", file_name.c_str());
    CommandOutcome outcome = file_command_outcome(file);
    outcome.status_repeats_console = file.status_repeats_console;
    outcome.network_replaced = file.result.ok();
    if (!file.result.ok()) outcome.files_not_read.push_back(file_name);
    return outcome;
  });
}

// The report speaks through the status message, success or failure, in both front ends. Its
// refresh of the stored offers makes it a step, even when the file then fails to be written.
CommandOutcome command_result_txt(Session& session) {
  return session.history.record(
      "Result TXT", [&] { return written_file_outcome(write_result_report(session.network, session.files)); });
}

CommandOutcome command_save_plan(Session& session, const std::string& file_name) {
  if (!plan_file_name_accepted(file_name)) return refused_plan_file_name(file_name);
  const FileOutcome file = save_plan(session.network, session.view, file_name);
  CommandOutcome outcome = written_file_outcome(file);
  outcome.status_repeats_console = file.status_repeats_console;
  return outcome;
}

CommandOutcome command_open_plan(Session& session, const std::string& file_name) {
  if (!plan_file_name_accepted(file_name)) return refused_plan_file_name(file_name);
  return session.history.record("Open Plan", [&] {
    const FileOutcome file =
        open_plan(session.network, session.view, file_name, session.plan_without_view_keeps_choices);
    CommandOutcome outcome = file_command_outcome(file);
    outcome.status_repeats_console = file.status_repeats_console;
    outcome.network_replaced = file.result.ok();
    // An opened plan's images that could not be read: the plan opened, but not all of it.
    outcome.files_not_read.insert(outcome.files_not_read.end(), file.files_not_read.begin(), file.files_not_read.end());
    if (!file.result.ok()) outcome.files_not_read.push_back(file_name);
    return outcome;
  });
}

// The file is read before the step begins: a file that cannot be read is no step.
CommandOutcome command_load_floor_image(Session& session, int32_t floor, const std::string& file, float opacity) {
  FloorImage image{floor, file, opacity, nullptr};
  if (Status checked = check_floor_image(image); !checked) return refused_values(checked);
  if (file.empty()) return refused("A floor image needs a file name", CommandFailure::kValuesRefused);
  ImageResult read = read_floor_image(file);
  if (!read) {
    CommandOutcome outcome = refused(image_not_read_text(file, read.error()), CommandFailure::kFileFailed);
    outcome.files_not_read.push_back(file);
    return outcome;
  }
  image.pixels = std::move(*read);
  return session.history.record("Floor Image", [&] { return changed(put_floor_image(session.network, std::move(image))); });
}

// A floor without an image is refused before any change, so no step is kept.
CommandOutcome command_remove_floor_image(Session& session, int32_t floor) {
  return session.history.record("Floor Image", [&] { return changed(remove_floor_image(session.network, floor)); });
}

std::string placement_request_refusal(const PlacementRequest& request) { return placement_request_problem(request); }

std::string placement_request_refusal(const Network& network, const PlacementRequest& request) {
  return placement_problem(network, request);
}

CommandOutcome command_place_access_points(Session& session, const PlacementRequest& request) {
  return session.history.record("Place APs", [&] {
    CommandOutcome outcome;
    outcome.status = placement_problem(session.network, request);
    if (!outcome.status.empty()) {
      outcome.result = CommandFailure::kValuesRefused;
      return outcome;
    }
    return apply_planned_placement(session, plan_placement(session.network, request));
  });
}

std::shared_ptr<const PlacementResult> plan_placement_of(const Network& network, const PlacementRequest& request,
                                                         WorkProgress* progress) {
  return std::make_shared<const PlacementResult>(plan_placement(network, request, progress));
}

CommandOutcome command_apply_placement(Session& session, const PlacementResult& result) {
  return session.history.record("Place APs", [&] { return apply_planned_placement(session, result); });
}

CommandOutcome command_undo(Session& session) { return stepped(session.history.undo(), "Undid: ", "Nothing to undo"); }

CommandOutcome command_redo(Session& session) { return stepped(session.history.redo(), "Redid: ", "Nothing to redo"); }
