// Runs planning commands: each script line calls its command on the plan's network and the
// outcome's status goes to the status stream. Depends on the commands library, never on the window.
#include "batch/plan_runner.h"

#include "commands/commands.h"
#include "core/console.h"
#include "core/network.h"

namespace {

PlacementRequest placement_request(const PlanCommand& command) {
  PlacementRequest request;
  request.protocol = protocol_letter(command.protocol);
  request.power = static_cast<float>(command.numbers[1]);
  request.rate = command.rate;
  request.method = command.exact ? PlacementMethod::kExact : PlacementMethod::kGreedy;
  return request;
}

CommandOutcome run_command(Network& network, const PlanCommand& command) {
  const auto& n = command.numbers;
  switch (command.kind) {
    case PlanCommandKind::kAccessPoint:
      return command_add_access_point(network, {n[0], n[1], n[2], n[3], command.protocol});
    case PlanCommandKind::kCard:
      return command_add_card(network, {n[0], n[1], n[2], command.protocol});
    case PlanCommandKind::kRecalculate:
      return command_recalculate(network);
    case PlanCommandKind::kDemo:
      return command_demo_nodes(network);
    case PlanCommandKind::kClear:
      return command_clear(network);
    case PlanCommandKind::kExport:
      return command_export(network);
    case PlanCommandKind::kImport:
      return command_import(network, command.name);
    case PlanCommandKind::kReport:
      return command_result_txt(network);
    case PlanCommandKind::kPlace:
      return command_place_access_points(network, placement_request(command));
    case PlanCommandKind::kCoverageMap:
      return command_coverage_map(network, command.protocol);
    case PlanCommandKind::kReportTables:
      return command_report_tables(network);
  }
  return {};
}

}  // namespace

std::vector<std::string> run_plan(const std::vector<PlanCommand>& commands, std::ostream& status_out) {
  Network network;
  std::vector<std::string> not_written;
  for (const PlanCommand& command : commands) {
    const CommandOutcome outcome = run_command(network, command);
    if (!outcome.status.empty() && !outcome.status_repeats_console) {
      flush_console();  // the console lines before it come first, also when both streams are one
      status_out << outcome.status << std::endl;
    }
    not_written.insert(not_written.end(), outcome.files_not_written.begin(), outcome.files_not_written.end());
  }
  flush_console();
  return not_written;
}
