// The panel's dispatch: on_control, the one callback of every panel control, and the control
// table it runs by. An action reads the live variables its command needs, runs the command on the
// window's session and applies the outcome: a status text is posted (a refused entry's names the
// field, which keeps what was typed, so the value to correct stays in sight), the "Access Point"
// spinner's range follows the network. No graphics; the window's hooks are handed in.
//
// A new control: an id in control_ids.h, the widget in the strip that passes it, and its entry in
// the control table (dispatch.cpp), with the action that reads the fields it needs, calls its
// command and shows the outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

#include "commands/command_outcome.h"
#include "commands/field_labels.h"
#include "commands/session.h"
#include "panel/ap_spinner.h"
#include "panel/long_work.h"
#include "panel/panel_fields.h"
#include "placement/placement_request.h"

struct ChannelPlanRequest;  // placement/channel_plan.h
#include "view/view_state.h"

class ControlDispatch;
class Editor;

// One control: its id, what runs it (none: a field, list or choice that a button or the frame
// reads) and whether it changes the network, so that it is refused while a long work runs.
struct ControlEntry {
  int id;
  void (ControlDispatch::*action)();
  bool changes_network;
};

class ControlDispatch {
 public:
  ControlDispatch(Session& session, PanelFields& fields, ViewState& view, IntSpinner& ap_spinner)
      : session_(session), fields_(fields), view_(view), ap_spinner_(ap_spinner) {}

  // What the status message is stamped with.
  std::function<int32_t()> clock = elapsed_ms;
  // The left strip's sync_live: fields set from elsewhere (a click that places a device) show
  // their new values at once, even the one being edited.
  std::function<void()> sync_left_strip;
  // Quit: ends the program with the status given (the window stops its event loop).
  std::function<void(int status)> end_program;
  // The editor over the view, whose selection "Remove" and "Apply fields" work on; none in a
  // dispatch of its own (tests, tools), where those two do nothing.
  Editor* editor = nullptr;

  // Runs the control's entry. Ids without an action (fields, lists, the spinner, the view controls
  // and choices, any number not in the table) do nothing; one that changes the network is refused
  // while a long work runs; ID_RESET_VIEW puts the camera in use back to its start; ID_QUIT ends
  // the program with status 1.
  void on_control(int id);

  // Every id of control_ids.h, once, in the ids' order (ID_FILE_NAME passes ID_VIEW_TRANSLATE_XY's
  // 0 and shares its entry).
  static std::span<const ControlEntry> controls();
  // The entry of `id`; null for a number no control passes.
  static const ControlEntry* control(int id);

  // What a carried-out or refused command does to the window: its status posted, the spinner's
  // range and the editor's selection following the network.
  void apply(const CommandOutcome& outcome);

  // The spinner's range from the network as it is now; a network replaced whole starts it afresh
  // from 0 to 0 first, so its selection goes back to the first access point. After a removal the
  // spinner keeps naming the access point it named, whose SSID may have dropped by one.
  void follow_network(const CommandOutcome& outcome);
  // Told after the spinner followed the network (the editor follows its selection).
  std::function<void(const CommandOutcome& outcome)> network_followed;

  // Long work off the window's thread: with this on (the window), "Place APs" plans on a worker,
  // on a copy of the network, while the view keeps drawing; the plan is applied as one step when
  // it ends. Off (tests, tools), it plans on the spot.
  bool long_work_off_frame = false;
  const LongWork& long_work() const { return long_work_; }
  // Called every frame: a long work that has ended is applied (or its cancel told); true when one
  // was.
  bool finish_long_work();
  // While a long work runs, what would change the network is refused: true, with its status
  // posted ("Busy: placing access points"); false when nothing runs.
  bool refuse_while_busy();

  // The fields a button reads, checked before its command runs: the first that holds no number
  // refuses the button with a status naming it, and nothing runs. True when all hold numbers.
  bool fields_read(std::initializer_list<const char*> labels);

  // The fields each kind of entry reads, in the order a refusal names them.
  static constexpr std::initializer_list<const char*> kApFields = {kApXLabel, kApYLabel, kApFloorLabel, kApPowerLabel};
  static constexpr std::initializer_list<const char*> kCardFields = {kCardXLabel, kCardYLabel, kCardFloorLabel};

 private:
  static const ControlEntry kControls[];

  void show(const CommandOutcome& outcome);
  // A plan saved or opened names its file as the last plan file.
  void plan_file_outcome(const CommandOutcome& outcome);
  void start_placement(const PlacementRequest& request);
  void start_channel_plan(const ChannelPlanRequest& request);
  // The floor the View tab shows, floor 0 while the building view shows them all.
  int32_t floor_shown() const;

  // The actions of the control table.
  void add_access_point();
  void add_card();
  void toggle_text();
  void toggle_solid_floors();
  void toggle_map();
  void clear();
  void recalculate();
  void demo_nodes();
  void export_topology();
  void import_topology();
  void result_txt();
  void save_map();
  void choose_map_layer();
  void save_plan();
  void open_plan();
  void load_floor_image();
  void remove_floor_image();
  void place_access_points();
  void plan_channels();
  void cancel_work();
  void choose_radio_model();
  void save_residuals();
  void load_survey();
  void calibrate();
  void reset_calibration();
  void undo();
  void redo();
  void remove_selected();
  void apply_fields();
  void reset_view();
  void fit_view();
  void copy_walls();
  void quit();

  Session& session_;
  PanelFields& fields_;
  ViewState& view_;
  IntSpinner& ap_spinner_;
  LongWork long_work_;  // last, so it stops before anything it would apply to goes
};
