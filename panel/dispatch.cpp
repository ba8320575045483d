// The panel's dispatch: one table from control id to action. Each action reads the live variables
// its command needs, runs it on the session and applies the outcome to the panel and the view.
// Depends on the commands, never on the window.
#include "panel/dispatch.h"

#include "commands/commands.h"
#include "panel/control_ids.h"
#include "panel/editor.h"  // the selection "Remove" and "Apply fields" work on
#include "placement/channel_plan.h"
#include "placement/solver_memory.h"
#include "view/fit_view.h"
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

// A command refused, a file that failed or a file's lines refused is the alarm the banner shows in red.
void ControlDispatch::show(const CommandOutcome& outcome) {
  if (!outcome.status.empty()) view_.status.post(outcome.status, clock(), !outcome.result || outcome.input_lines_refused);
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

bool ControlDispatch::refuse_while_busy() {
  if (!long_work_.running()) return false;
  CommandOutcome busy;
  busy.result = CommandFailure::kRefused;
  busy.status = long_work_.busy_status();
  show(busy);
  return true;
}

bool ControlDispatch::finish_long_work() { return long_work_.finish_if_ended(); }

// The copy is the worker's alone; the window's network stays as it is until the plan is applied,
// and the revision tells whether anything changed it meanwhile, which would make the plan stale.
// A cancel pressed at any time before the plan is applied means nothing is placed.
void ControlDispatch::start_placement(const PlacementRequest& request) {
  const uint64_t revision = session_.network.revision();
  long_work_.start("placing access points",
                   [this, network = session_.network, request, revision](WorkProgress& progress) -> LongWork::Finish {
                     std::shared_ptr<const PlacementResult> result = plan_placement_of(network, request, &progress);
                     release_solver_memory();  // the worker ends here
                     return [this, result = std::move(result), revision] {
                       CommandOutcome outcome;
                       if (long_work_.progress().cancel) {
                         outcome.status = "Placing access points cancelled; nothing was placed";
                       } else if (session_.network.revision() != revision) {
                         outcome.result = CommandFailure::kRefused;
                         outcome.status = "The network changed while access points were being placed; nothing was placed";
                       } else {
                         outcome = command_apply_placement(session_, *result);
                       }
                       show(outcome);
                       follow_network(outcome);
                     };
                   });
}

// As placement runs: on a copy, applied only to the network it was made for and only when not
// cancelled.
void ControlDispatch::start_channel_plan(const ChannelPlanRequest& request) {
  long_work_.start("planning channels",
                   [this, network = session_.network, request](WorkProgress& progress) -> LongWork::Finish {
                     std::shared_ptr<const ChannelPlan> plan = plan_channels_of(network, request, &progress);
                     release_solver_memory();
                     return [this, plan = std::move(plan)] {
                       CommandOutcome outcome;
                       if (long_work_.progress().cancel) {
                         outcome.status = "Planning channels cancelled; no channel was changed";
                       } else {
                         outcome = command_apply_channel_plan(session_, *plan);
                       }
                       show(outcome);
                       follow_network(outcome);
                     };
                   });
}

// In the order of the ids. An action that changes the network is refused while a long work
// runs, so the plan it would apply is never stale: a new one is marked too. Result TXT is marked
// for its refresh, which rewrites the stored offers.
const ControlEntry ControlDispatch::kControls[] = {
    {ID_VIEW_TRANSLATE_XY, nullptr, false},  // and ID_FILE_NAME, read by Import
    {ID_VIEW_TRANSLATE_Z, nullptr, false},
    {ID_VIEW_ROTATION, nullptr, false},
    {ID_FIELD_X, nullptr, false},
    {ID_FIELD_Y, nullptr, false},
    {ID_FIELD_FLOOR, nullptr, false},
    {ID_FIELD_POWER, nullptr, false},
    {ID_ADD_AP, &ControlDispatch::add_access_point, true},
    {ID_ADD_CARD, &ControlDispatch::add_card, true},
    {ID_TOGGLE_TEXT, &ControlDispatch::toggle_text, false},
    {ID_QUIT, &ControlDispatch::quit, false},
    {ID_CLEAR, &ControlDispatch::clear, true},
    {ID_RECALCULATE, &ControlDispatch::recalculate, true},
    {ID_DEMO_NODES, &ControlDispatch::demo_nodes, true},
    {ID_AP_PROTOCOL, nullptr, false},
    {ID_CARD_PROTOCOL, nullptr, false},
    {ID_SOLID_FLOORS, &ControlDispatch::toggle_solid_floors, false},
    {ID_SELECT_AP, nullptr, false},
    {ID_EXPORT, &ControlDispatch::export_topology, false},
    {ID_IMPORT, &ControlDispatch::import_topology, true},
    {ID_RESULT_TXT, &ControlDispatch::result_txt, true},
    {ID_TOGGLE_MAP, &ControlDispatch::toggle_map, false},
    {ID_MAP_PROTOCOL, nullptr, false},
    {ID_SAVE_MAP, &ControlDispatch::save_map, false},
    {ID_MAP_LAYER, &ControlDispatch::choose_map_layer, false},
    {ID_MAP_FIRST_FLOOR, nullptr, false},
    {ID_MAP_LAST_FLOOR, nullptr, false},
    {ID_TARGET_RATE, nullptr, false},
    {ID_PLACE_APS, &ControlDispatch::place_access_points, true},
    {ID_PLACEMENT_TARGET, nullptr, false},
    {ID_PLACEMENT_EXACT, nullptr, false},
    {ID_CANCEL_WORK, &ControlDispatch::cancel_work, false},
    {ID_PLAN_CHANNELS, &ControlDispatch::plan_channels, true},
    {ID_CHANNELS_EXACT, nullptr, false},
    {ID_CLICK_PLACES, nullptr, false},
    {ID_REMOVE_SELECTED, &ControlDispatch::remove_selected, true},
    {ID_APPLY_FIELDS, &ControlDispatch::apply_fields, true},
    {ID_UNDO, &ControlDispatch::undo, true},
    {ID_REDO, &ControlDispatch::redo, true},
    {ID_WALL_MATERIAL, nullptr, false},
    {ID_COPY_WALLS, &ControlDispatch::copy_walls, true},
    {ID_COPY_FIRST_FLOOR, nullptr, false},
    {ID_COPY_LAST_FLOOR, nullptr, false},
    {ID_EDIT_CHANNEL, nullptr, false},
    {ID_PLAN_FILE, nullptr, false},
    {ID_SAVE_PLAN, &ControlDispatch::save_plan, false},
    {ID_OPEN_PLAN, &ControlDispatch::open_plan, true},
    {ID_FLOOR_IMAGE, nullptr, false},
    {ID_LOAD_IMAGE, &ControlDispatch::load_floor_image, true},
    {ID_REMOVE_IMAGE, &ControlDispatch::remove_floor_image, true},
    {ID_SURVEY_FILE, nullptr, false},
    {ID_LOAD_SURVEY, &ControlDispatch::load_survey, true},
    {ID_RESET_VIEW, &ControlDispatch::reset_view, false},
    {ID_FROM_ABOVE, nullptr, false},
    {ID_FLOORS_SHOWN, nullptr, false},
    {ID_LABEL_STYLE, nullptr, false},
    {ID_RINGS_SHOWN, nullptr, false},
    {ID_MESSAGE_PLACE, nullptr, false},
    {ID_FIT_VIEW, &ControlDispatch::fit_view, false},
    {ID_RADIO_MODEL, &ControlDispatch::choose_radio_model, true},
    {ID_CALIBRATE, &ControlDispatch::calibrate, true},
    {ID_RESET_CALIBRATION, &ControlDispatch::reset_calibration, true},
    {ID_SHOW_SURVEY, nullptr, false},
    {ID_SAVE_RESIDUALS, &ControlDispatch::save_residuals, false},
};

std::span<const ControlEntry> ControlDispatch::controls() { return kControls; }

const ControlEntry* ControlDispatch::control(int id) {
  for (const ControlEntry& entry : kControls) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

void ControlDispatch::on_control(int id) {
  const ControlEntry* entry = control(id);
  // Fields, lists, the spinner and the view controls have no action: their live variables are
  // read when a button is pressed or by the next frame.
  if (entry == nullptr || entry->action == nullptr) return;
  if (entry->changes_network && refuse_while_busy()) return;
  (this->*entry->action)();
}

void ControlDispatch::add_access_point() {
  const PanelFields& f = fields_;
  if (!fields_read(kApFields)) return;
  apply(command_add_access_point(session_, {{f.ap_x, f.ap_y, f.ap_floor}, f.ap_power, listed_protocol(f.ap_protocol)}));
}

void ControlDispatch::add_card() {
  const PanelFields& f = fields_;
  if (!fields_read(kCardFields)) return;
  apply(command_add_card(session_, {{f.card_x, f.card_y, f.card_floor}, listed_protocol(f.card_protocol)}));
}

void ControlDispatch::toggle_text() { show(toggle(view_.switches.show_text)); }

void ControlDispatch::toggle_solid_floors() { show(toggle(view_.switches.solid_floors)); }

void ControlDispatch::toggle_map() { show(toggle(view_.switches.show_map)); }

void ControlDispatch::clear() { apply(command_clear(session_)); }

void ControlDispatch::recalculate() { apply(command_recalculate(session_)); }

void ControlDispatch::demo_nodes() { apply(command_demo_nodes(session_)); }

// "File name" then names the file written, so an Import that follows reads it, not an earlier
// run's Top_1.txt.
void ControlDispatch::export_topology() {
  const CommandOutcome outcome = command_export(session_);
  if (outcome.result) fields_.file_name = outcome.file_written;
  apply(outcome);
}

void ControlDispatch::import_topology() { apply(command_import(session_, fields_.file_name)); }

void ControlDispatch::result_txt() { apply(command_result_txt(session_)); }

void ControlDispatch::save_map() {
  const Protocol protocol = listed_protocol(view_.switches.map_protocol);
  const FloorRange floors = map_floors(view_.switches);
  const bool has_signal = session_.network.environment().model_entry().has_signal_dbm;
  apply(command_layer_map(session_, shown_map_layer(view_.switches, has_signal), protocol, floors));
}

// The list has written its choice already; a layer of the indoor model has no meaning without it.
void ControlDispatch::choose_map_layer() {
  const MapLayerEntry& chosen = map_layer_entry(view_.switches.map_layer);
  if (!map_layer_available(chosen.layer, session_.network.environment().model_entry().has_signal_dbm)) {
    view_.switches.map_layer = kCapacityLayer;
    CommandOutcome outcome;
    outcome.result = CommandFailure::kValuesRefused;
    outcome.status = chosen.needs_indoor_model;
    show(outcome);
  }
}

void ControlDispatch::save_plan() { plan_file_outcome(command_save_plan(session_, fields_.plan_file)); }

void ControlDispatch::open_plan() { plan_file_outcome(command_open_plan(session_, fields_.plan_file)); }

void ControlDispatch::plan_file_outcome(const CommandOutcome& outcome) {
  if (outcome.result) fields_.last_plan_file = fields_.plan_file;
  apply(outcome);
}

int32_t ControlDispatch::floor_shown() const { return single_floor(view_.choices).value_or(kLowestFloor); }

void ControlDispatch::load_floor_image() {
  apply(command_load_floor_image(session_, floor_shown(), fields_.floor_image));
}

void ControlDispatch::remove_floor_image() { apply(command_remove_floor_image(session_, floor_shown())); }

void ControlDispatch::place_access_points() {
  const PanelFields& f = fields_;
  if (!fields_read({kApPowerLabel, target_field_label(f)})) return;
  // "Place APs" places with the "Add Access Point" group's power and protocol, for the
  // "Target" chosen, greedily unless "Exact" is checked.
  PlacementRequest request;
  request.protocol = listed_protocol(f.ap_protocol);
  request.power = static_cast<float>(f.ap_power);
  request.rate = f.target_rate;
  request.method = f.placement_exact ? PlacementMethod::kExact : PlacementMethod::kGreedy;
  request.target = f.placement_target == kCapacityTargetItem ? PlacementTarget::kCapacity : PlacementTarget::kCoverage;
  if (f.placement_target == kSignalTargetItem) {
    request.target = PlacementTarget::kSignal;
    request.signal_dbm = f.target_signal;
    request.rate = 0.0f;
  }
  if (long_work_off_frame) {
    if (const std::string refusal = placement_request_refusal(session_.network, request); !refusal.empty()) {
      CommandOutcome outcome;
      outcome.result = CommandFailure::kValuesRefused;
      outcome.status = refusal;
      show(outcome);
      return;
    }
    start_placement(request);
    return;
  }
  apply(command_place_access_points(session_, request));
}

void ControlDispatch::cancel_work() { long_work_.cancel(); }

// "Plan Channels": greedily unless the Channels group's "Exact" is checked, which then searches
// for the default time limit.
void ControlDispatch::plan_channels() {
  ChannelPlanRequest request;
  request.exact = fields_.channels_exact;
  if (!long_work_off_frame) {
    apply(command_plan_channels(session_, request));
    return;
  }
  if (const std::string refusal = channel_plan_refusal(session_.network, request); !refusal.empty()) {
    CommandOutcome outcome;
    outcome.result = CommandFailure::kValuesRefused;
    outcome.status = refusal;
    show(outcome);
    return;
  }
  start_channel_plan(request);
}

void ControlDispatch::choose_radio_model() {
  const RadioModel chosen = listed_radio_model(fields_.radio_model);
  if (chosen == session_.network.radio_model()) return;  // the row it already had
  apply(command_radio_model(session_, chosen));
}

void ControlDispatch::save_residuals() { apply(command_save_residuals(session_)); }

void ControlDispatch::load_survey() { apply(command_load_survey(session_, fields_.survey_file)); }

void ControlDispatch::calibrate() { apply(command_calibrate(session_)); }

void ControlDispatch::reset_calibration() { apply(command_reset_calibration(session_)); }

void ControlDispatch::undo() { apply(command_undo(session_)); }

void ControlDispatch::redo() { apply(command_redo(session_)); }

void ControlDispatch::remove_selected() {
  if (editor != nullptr) editor->remove_selected();
}

void ControlDispatch::apply_fields() {
  if (editor != nullptr) editor->apply_fields();
}

void ControlDispatch::reset_view() { reset_active_camera(view_); }

void ControlDispatch::fit_view() { ::fit_view(view_, session_.network); }

// From the floor shown: the plan view's or the one floor chosen, floor 0 while all are drawn.
void ControlDispatch::copy_walls() {
  apply(command_copy_walls(session_, floor_shown(), fields_.copy_first_floor, fields_.copy_last_floor));
}

void ControlDispatch::quit() {
  if (end_program) end_program(kQuitStatus);
}
