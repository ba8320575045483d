// The panel's dispatch: one switch from control id to command. Each case reads the live variables
// its command needs, runs it on the session and applies the outcome to the panel and the view.
// Depends on the commands, never on the window.
#include "panel/dispatch.h"

#include "commands/commands.h"
#include "panel/control_ids.h"
#include "view/shown_view.h"

namespace {

constexpr int kQuitStatus = 1;

// The lists hold only 1 to 3; anything else is taken as the default.
Protocol listed_protocol(int32_t list_value) {
  return protocol_from_list_value(list_value).value_or(kDefaultProtocol);
}

// The Model list's rows are the radio model table's entries; a row it does not hold is the basic
// model.
RadioModel listed_radio_model(int32_t row) {
  const bool listed = row >= 0 && static_cast<size_t>(row) < kRadioModelCount;
  return listed ? kRadioModels[static_cast<size_t>(row)].model : RadioModel::kBasic;
}

CommandOutcome toggle(bool& display_switch) {
  display_switch = !display_switch;
  return {};
}

}  // namespace

// A command refused or a file that failed is the alarm the banner shows in red.
void ControlDispatch::show(const CommandOutcome& outcome) {
  if (!outcome.status.empty()) view_.status.post(outcome.status, clock(), !outcome.accepted);
}

bool ControlDispatch::fields_read(std::initializer_list<const char*> labels) {
  const std::string problem = unreadable_field_problem(fields_, labels);
  if (problem.empty()) return true;
  view_.status.post(problem, clock(), true);
  return false;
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

bool ControlDispatch::changes_network(int id) {
  switch (id) {
    case ID_ADD_AP:
    case ID_ADD_CARD:
    case ID_CLEAR:
    case ID_RECALCULATE:
    case ID_DEMO_NODES:
    case ID_IMPORT:
    case ID_RESULT_TXT:  // its refresh rewrites the stored offers
    case ID_PLACE_APS:
    case ID_OPEN_PLAN:
    case ID_UNDO:
    case ID_REDO:
    case ID_REMOVE_SELECTED:
    case ID_APPLY_FIELDS:
    case ID_RADIO_MODEL:
      return true;
    default:
      return false;
  }
}

bool ControlDispatch::refuse_while_busy() {
  if (!long_work_.running()) return false;
  CommandOutcome busy;
  busy.accepted = false;
  busy.status = long_work_.busy_status();
  show(busy);
  return true;
}

void ControlDispatch::finish_long_work() { long_work_.finish_if_ended(); }

// The copy is the worker's alone; the window's network stays as it is until the plan is applied,
// and the revision tells whether anything changed it meanwhile, which would make the plan stale.
// A cancel pressed at any time before the plan is applied means nothing is placed.
void ControlDispatch::start_placement(const PlacementRequest& request) {
  const uint64_t revision = session_.network.revision();
  long_work_.start("placing access points",
                   [this, network = session_.network, request, revision](WorkProgress& progress) -> LongWork::Finish {
                     std::shared_ptr<const PlacementResult> result = plan_placement_of(network, request, &progress);
                     return [this, result = std::move(result), revision] {
                       CommandOutcome outcome;
                       if (long_work_.progress().cancel) {
                         outcome.status = "Placing access points cancelled; nothing was placed";
                       } else if (session_.network.revision() != revision) {
                         outcome.accepted = false;
                         outcome.status = "The network changed while access points were being placed; nothing was placed";
                       } else {
                         outcome = command_apply_placement(session_, *result);
                       }
                       show(outcome);
                       follow_network(outcome);
                     };
                   });
}

void ControlDispatch::on_control(int id) {
  PanelFields& f = fields_;
  CommandOutcome outcome;
  if (id == ID_CANCEL_WORK) {
    long_work_.cancel();
    return;
  }
  if (changes_network(id) && refuse_while_busy()) return;
  switch (id) {
    case ID_ADD_AP:
      if (!fields_read(kApFields)) return;
      show(outcome = command_add_access_point(session_, {f.ap_x, f.ap_y, f.ap_floor, f.ap_power,
                                                         listed_protocol(f.ap_protocol)}));
      break;
    case ID_ADD_CARD:
      if (!fields_read(kCardFields)) return;
      show(outcome = command_add_card(session_, {f.card_x, f.card_y, f.card_floor, listed_protocol(f.card_protocol)}));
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
    case ID_SAVE_MAP:
      if (signal_layer_shown(view_.switches, session_.network.environment().model_entry().has_signal_dbm)) {
        show(outcome = command_signal_map(session_, listed_protocol(view_.switches.map_protocol)));
      } else {
        show(outcome = command_coverage_map(session_, listed_protocol(view_.switches.map_protocol)));
      }
      break;
    case ID_MAP_LAYER:
      // The list has written its choice already; the signal map has no meaning without the model.
      if (view_.switches.map_layer == kSignalLayer && !session_.network.environment().model_entry().has_signal_dbm) {
        view_.switches.map_layer = kCapacityLayer;
        outcome.accepted = false;
        outcome.status = kSignalMapNeedsIndoorModel;
        show(outcome);
      }
      return;
    case ID_SAVE_PLAN:
      show(outcome = command_save_plan(session_, f.plan_file));
      break;
    case ID_OPEN_PLAN:
      show(outcome = command_open_plan(session_, f.plan_file));
      break;
    case ID_PLACE_APS: {
      if (!fields_read({kApPowerLabel, kTargetRateLabel})) return;
      // "Place APs" places with the "Add Access Point" group's power and protocol, for the
      // "Target" chosen, greedily unless "Exact" is checked.
      PlacementRequest request;
      request.protocol = protocol_letter(listed_protocol(f.ap_protocol));
      request.power = static_cast<float>(f.ap_power);
      request.rate = f.target_rate;
      request.method = f.placement_exact ? PlacementMethod::kExact : PlacementMethod::kGreedy;
      request.target = f.placement_target == kCapacityTargetItem ? PlacementTarget::kCapacity : PlacementTarget::kCoverage;
      if (f.placement_target == kSignalTargetItem) {  // the field holds the signal in dBm then
        request.target = PlacementTarget::kSignal;
        request.signal_dbm = f.target_rate;
        request.rate = 0.0f;
      }
      if (long_work_off_frame) {
        if (const std::string refusal = placement_request_refusal(session_.network, request); !refusal.empty()) {
          outcome.accepted = false;
          outcome.status = refusal;
          show(outcome);
          return;
        }
        start_placement(request);
        return;
      }
      show(outcome = command_place_access_points(session_, request));
      break;
    }
    case ID_RADIO_MODEL: {
      const RadioModel chosen = listed_radio_model(f.radio_model);
      if (chosen == session_.network.radio_model()) return;  // the row it already had
      show(outcome = command_radio_model(session_, chosen));
      break;
    }
    case ID_UNDO:
      show(outcome = command_undo(session_));
      break;
    case ID_REDO:
      show(outcome = command_redo(session_));
      break;
    case ID_RESET_VIEW:
      reset_active_camera(view_);
      return;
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
