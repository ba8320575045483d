// Runs planning commands: fills the live variables a command's panel group would hold and
// calls on_control with the button's id. Depends on the commands library, never on the window.
#include "batch/plan_runner.h"

#include "core/console.h"
#include "core/status_message.h"
#include "panel/control_ids.h"
#include "panel/dispatch.h"
#include "panel/live_variables.h"
#include "panel/protocol_choice.h"

namespace {

void fill_ap_group(const PlanCommand& command) {
  g_ap_x = command.numbers[0];
  g_ap_y = command.numbers[1];
  g_ap_floor = command.numbers[2];
  g_ap_power = command.numbers[3];
  g_ap_protocol = protocol_list_value(command.protocol);
}

void fill_card_group(const PlanCommand& command) {
  g_card_x = command.numbers[0];
  g_card_y = command.numbers[1];
  g_card_floor = command.numbers[2];
  g_card_protocol = protocol_list_value(command.protocol);
}

int button_of(const PlanCommand& command) {
  switch (command.kind) {
    case PlanCommandKind::kAccessPoint:
      fill_ap_group(command);
      return ID_ADD_AP;
    case PlanCommandKind::kCard:
      fill_card_group(command);
      return ID_ADD_CARD;
    case PlanCommandKind::kRecalculate:
      return ID_RECALCULATE;
    case PlanCommandKind::kDemo:
      return ID_DEMO_NODES;
    case PlanCommandKind::kClear:
      return ID_CLEAR;
    case PlanCommandKind::kExport:
      return ID_EXPORT;
    case PlanCommandKind::kImport:
      g_file_name = command.name;
      return ID_IMPORT;
    case PlanCommandKind::kReport:
      return ID_RESULT_TXT;
  }
  return -1;
}

}  // namespace

void run_plan(const std::vector<PlanCommand>& commands, std::ostream& status_out) {
  for (const PlanCommand& command : commands) {
    // There are no frames to retire the message, so a posted one is seen by its flag.
    g_status_visible = false;
    on_control(button_of(command));
    if (g_status_visible) {
      flush_console();  // the console lines before it come first, also when both streams are one
      status_out << g_status_message << std::endl;
    }
  }
  flush_console();
}
