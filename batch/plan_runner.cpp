// Runs planning commands: each kind of script line has its run rule, which calls its command on
// the plan's session; the outcome's status goes to the status stream. Depends on the commands
// library, never on the window.
#include "batch/plan_runner.h"

#include <algorithm>
#include <variant>

#include "commands/commands.h"
#include "core/console.h"
#include "core/network.h"
#include "placement/channel_plan.h"

namespace {

// One run rule per line struct, each the one place its command's function is called.
CommandOutcome run(Session& session, const AddApLine& ap) {
  // The parser has only made sure of whole numbers and a protocol letter. A value out of range,
  // such as a cell's X of 17, shows up when the command runs and comes back in the outcome.
  return command_add_access_point(session, {ap.cell, ap.power, ap.protocol});
}

CommandOutcome run(Session& session, const CardLine& card) {
  return command_add_card(session, {card.cell, card.protocol});
}

CommandOutcome run(Session& session, const MoveApLine& move) {
  // The parser only refuses a negative SSID. Whether the access point exists depends on the lines
  // run before this one.
  return command_move_access_point(session, move.ssid, move.cell);
}

CommandOutcome run(Session& session, const MoveCardLine& move) {
  return command_move_card(session, move.number, move.cell);
}

CommandOutcome run(Session& session, const SetApLine& set) {
  return command_set_access_point(session, set.ssid, {set.cell, set.power, set.protocol});
}

CommandOutcome run(Session& session, const SetCardLine& set) {
  return command_set_card(session, set.number, {set.cell, set.protocol});
}

CommandOutcome run(Session& session, const ChannelLine& line) {
  // Which channels are allowed depends on the protocol the access point has at this point of the
  // run, so the parser passes on any whole number.
  return command_set_channel(session, line.ssid, line.channel);
}

CommandOutcome run(Session& session, const RemoveApLine& remove) {
  // Later SSIDs drop by one, so the lines that follow must use the new numbers: "remove ap 2"
  // twice removes the access points that were 2 and 3.
  return command_remove_access_point(session, remove.ssid);
}

CommandOutcome run(Session& session, const RemoveCardLine& remove) {
  return command_remove_card(session, remove.number);
}

CommandOutcome run(Session& session, const WallLine& line) { return command_add_wall(session, line.wall); }

CommandOutcome run(Session& session, const RoomLine& line) { return command_add_room(session, line.room); }

CommandOutcome run(Session& session, const CopyWallsLine& line) {
  // With TO2 left out the parser sets last to first, so "copy walls 1 3" copies to floor 3 alone.
  return command_copy_walls(session, line.from, line.first, line.last);
}

CommandOutcome run(Session& session, const RemoveWallLine& remove) {
  return command_remove_wall(session, remove.number);
}

CommandOutcome run(Session& session, const ImageLine& line) {
  // For "image 2 none" the parser leaves the word "none" in line.file, so this test must come
  // before the load, which would take it for a file name.
  if (line.remove) return command_remove_floor_image(session, line.floor);
  return command_load_floor_image(session, line.floor, line.file, line.opacity);
}

CommandOutcome run(Session& session, const ModelLine& line) { return command_radio_model(session, line.model); }

CommandOutcome run(Session& session, const RecalculateLine&) { return command_recalculate(session); }

CommandOutcome run(Session& session, const DemoLine&) { return command_demo_nodes(session); }

CommandOutcome run(Session& session, const ClearLine&) { return command_clear(session); }

CommandOutcome run(Session& session, const ExportLine&) { return command_export(session); }

CommandOutcome run(Session& session, const ImportLine& import) { return command_import(session, import.name); }

CommandOutcome run(Session& session, const SavePlanLine& save) { return command_save_plan(session, save.name); }

CommandOutcome run(Session& session, const OpenPlanLine& open) { return command_open_plan(session, open.name); }

CommandOutcome run(Session& session, const ReportLine&) { return command_result_txt(session); }

CommandOutcome run(Session& session, const MapLine& map) {
  // Only the capacity layer uses a rate. A line that names another layer has none, as the name
  // stands in the rate's place.
  if (map.layer != kCapacityLayer) return command_layer_map(session, map.layer, map.protocol, map.floors);
  return command_coverage_map(session, map.protocol, map.rate, map.floors);
}

CommandOutcome run(Session& session, const TablesLine&) { return command_report_tables(session); }

CommandOutcome run(Session& session, const SurveyLine& survey) { return command_load_survey(session, survey.name); }

CommandOutcome run(Session& session, const ResidualsLine&) { return command_save_residuals(session); }

CommandOutcome run(Session& session, const CalibrateLine&) { return command_calibrate(session); }

// Turns the line's flags into the request's method and target. The parser has already refused a
// power below the lowest for placement.
CommandOutcome run(Session& session, const PlaceLine& place) {
  PlacementRequest request;
  request.protocol = place.protocol;
  request.power = static_cast<float>(place.power);
  request.rate = place.rate;
  request.method = place.exact ? PlacementMethod::kExact : PlacementMethod::kGreedy;
  request.target = place.capacity ? PlacementTarget::kCapacity : PlacementTarget::kCoverage;
  // This must follow the choice of target above, which gives kCoverage for a signal line. Such a
  // line carries its dBm in place.rate: "place g 20 -67 signal" gives signal_dbm -67 and a rate of
  // 0.
  if (place.signal) {
    request.target = PlacementTarget::kSignal;
    request.signal_dbm = place.rate;
    request.rate = 0.0f;
  }
  return command_place_access_points(session, request);
}

CommandOutcome run(Session& session, const ChannelsLine& line) {
  // The seconds matter only with exact; the parser sets them only then, from the line or the
  // default limit.
  return command_plan_channels(session, {line.exact, line.seconds});
}

// "Nothing to undo" is a status like any other, no failure.
CommandOutcome run(Session& session, const UndoLine&) { return command_undo(session); }

CommandOutcome run(Session& session, const RedoLine&) { return command_redo(session); }

}  // namespace

// Looks through the whole script before anything runs, since an undo on the last line needs the
// steps of the lines before it. An empty script gives false.
bool script_undoes(const std::vector<PlanCommand>& commands) {
  return std::any_of(commands.begin(), commands.end(), [](const PlanCommand& command) {
    return std::holds_alternative<UndoLine>(command.command) || std::holds_alternative<RedoLine>(command.command);
  });
}

// Runs the commands in order on one session that lasts for this call. A refused line or a failed
// file does not stop the loop; it is only noted in the result.
PlanRun run_plan(const std::vector<PlanCommand>& commands, std::ostream& status_out, std::string_view source,
                 unsigned seed, UndoSteps undo_steps) {
  Session session;
  session.seed_draws(seed);
  // A step nothing can undo is only time and memory: at 200,000 cards a step per card and the
  // report's every stored offer.
  session.history.set_keeping_steps(undo_steps == UndoSteps::kAlways || script_undoes(commands));
  PlanRun run_so_far;
  for (const PlanCommand& command : commands) {
    // The visit picks the run overload for the struct the line holds, so a new line struct without
    // its own run rule does not compile.
    const CommandOutcome outcome = std::visit([&](const auto& line) { return run(session, line); }, command.command);
    if (!outcome.status.empty() && !outcome.status_repeats_console) {
      flush_console();  // the console lines before it come first, also when both streams are one
      // Only a refusal of the line's own values gets the prefix, such as "plan.txt:7: ". The
      // script's name is escaped so that control bytes in it cannot reach the terminal.
      if (outcome.values_refused()) status_out << escape_control_bytes(source) << ":" << command.line << ": ";
      status_out << outcome.status << std::endl;
    }
    // Once true it stays true, so one refused line among many still shows in the result. This
    // stands outside the status test above, so an outcome with no status printed counts too.
    run_so_far.values_refused = run_so_far.values_refused || outcome.values_refused() || outcome.input_lines_refused;
    run_so_far.files_not_written.insert(run_so_far.files_not_written.end(), outcome.files_not_written.begin(),
                                        outcome.files_not_written.end());
    run_so_far.files_not_read.insert(run_so_far.files_not_read.end(), outcome.files_not_read.begin(),
                                     outcome.files_not_read.end());
  }
  // Console lines written since the last printed status have not been flushed by the loop.
  flush_console();
  return run_so_far;
}
