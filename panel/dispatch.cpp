// The panel's dispatch: one switch from control id to command. Each case reads the live variables
// its command needs, runs it on the session and applies the outcome to the panel and the view.
// Depends on the commands, never on the window.
#include "panel/dispatch.h"

#include "commands/commands.h"
#include "panel/control_ids.h"

namespace {

constexpr int kQuitStatus = 1;

// The lists hold only 1 to 3; anything else is taken as the default.
Protocol listed_protocol(int32_t list_value) {
  return protocol_from_list_value(list_value).value_or(kDefaultProtocol);
}

CommandOutcome toggle(bool& display_switch) {
  display_switch = !display_switch;
  return {};
}

}  // namespace

void ControlDispatch::show(const CommandOutcome& outcome) {
  if (!outcome.status.empty()) view_.status.post(outcome.status, clock());
}

// A refused entry puts its own group's fields back before the message is posted (the protocol
// list keeps its choice); the strip must show them at once, even in a field being edited.
void ControlDispatch::show_entry(const CommandOutcome& outcome, const EntryFields& fields) {
  if (!outcome.accepted) {
    *fields.x = kDefaultX;
    *fields.y = kDefaultY;
    *fields.floor = kDefaultFloor;
    if (fields.power != nullptr) *fields.power = kDefaultPower;
  }
  show(outcome);
  if (!outcome.accepted && sync_left_strip) sync_left_strip();
}

void ControlDispatch::follow_network(const CommandOutcome& outcome) {
  if (outcome.network_replaced) ap_spinner_.set_int_limits(0, 0);
  const int32_t removed = outcome.removed_access_point;
  if (removed >= 0 && view_.selected_ap > removed) --view_.selected_ap;
  const ApRange range = access_point_range(session_.network);
  ap_spinner_.set_int_limits(range.low, range.high);
  if (network_followed) network_followed(outcome);
}

void ControlDispatch::apply(const CommandOutcome& outcome) {
  show(outcome);
  follow_network(outcome);
}

void ControlDispatch::on_control(int id) {
  PanelFields& f = fields_;
  CommandOutcome outcome;
  switch (id) {
    case ID_ADD_AP:
      outcome = command_add_access_point(session_, {f.ap_x, f.ap_y, f.ap_floor, f.ap_power, listed_protocol(f.ap_protocol)});
      show_entry(outcome, {&f.ap_x, &f.ap_y, &f.ap_floor, &f.ap_power});
      break;
    case ID_ADD_CARD:
      outcome = command_add_card(session_, {f.card_x, f.card_y, f.card_floor, listed_protocol(f.card_protocol)});
      show_entry(outcome, {&f.card_x, &f.card_y, &f.card_floor, nullptr});
      break;
    case ID_TOGGLE_TEXT:
      show(toggle(view_.switches.show_text));
      return;
    case ID_SOLID_FLOORS:
      show(toggle(view_.switches.solid_floors));
      return;
    case ID_TOGGLE_MAP:
      show(toggle(view_.switches.show_map));
      return;
    case ID_CLEAR:
      show(outcome = command_clear(session_));
      break;
    case ID_RECALCULATE:
      show(outcome = command_recalculate(session_));
      break;
    case ID_DEMO_NODES:
      show(outcome = command_demo_nodes(session_));
      break;
    case ID_EXPORT:
      show(outcome = command_export(session_));
      break;
    case ID_IMPORT:
      show(outcome = command_import(session_, f.file_name));
      break;
    case ID_RESULT_TXT:
      show(outcome = command_result_txt(session_));
      break;
    case ID_PLACE_APS: {
      // "Place APs" places with the "Add Access Point" group's power and protocol, for the
      // "Target" chosen, greedily unless "Exact" is checked.
      PlacementRequest request;
      request.protocol = protocol_letter(listed_protocol(f.ap_protocol));
      request.power = static_cast<float>(f.ap_power);
      request.rate = f.target_rate;
      request.method = f.placement_exact ? PlacementMethod::kExact : PlacementMethod::kGreedy;
      request.target = f.placement_target == 1 ? PlacementTarget::kCapacity : PlacementTarget::kCoverage;
      show(outcome = command_place_access_points(session_, request));
      break;
    }
    case ID_QUIT:
      if (end_program) end_program(kQuitStatus);
      return;
    default:
      // Fields, lists, the spinner and the view controls have no action: their live variables
      // are read when a button is pressed or by the next frame.
      return;
  }
  follow_network(outcome);
}
