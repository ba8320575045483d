// The panel's dispatch: on_control, the one callback of every panel control. It reads the live
// variables a command needs, runs the command on the window's session and applies the outcome:
// a refused entry puts its group's fields back, a status text is posted, the "Access Point"
// spinner's range follows the network. No graphics; the window's hooks are handed in.
//
// A new control: an id in control_ids.h, the widget in the strip that passes it, and a case in
// on_control that reads the fields it needs, calls its command and shows the outcome.
#pragma once

#include <cstdint>
#include <functional>

#include "commands/command_outcome.h"
#include "commands/session.h"
#include "panel/ap_spinner.h"
#include "panel/panel_fields.h"
#include "view/view_state.h"

class ControlDispatch {
 public:
  ControlDispatch(Session& session, PanelFields& fields, ViewState& view, IntSpinner& ap_spinner)
      : session_(session), fields_(fields), view_(view), ap_spinner_(ap_spinner) {}

  // What the status message is stamped with.
  std::function<int32_t()> clock = elapsed_ms;
  // The left strip's sync_live: after a refused entry the fields show the reset values at once.
  std::function<void()> sync_left_strip;
  // Quit: ends the program with the status given (the window stops its event loop).
  std::function<void(int status)> end_program;

  // Ids without an action (fields, lists, the spinner, the view controls, any other number) do
  // nothing; ID_QUIT ends the program with status 1.
  void on_control(int id);

  // What a carried-out or refused command does to the window: its status posted, the spinner's
  // range and the editor's selection following the network.
  void apply(const CommandOutcome& outcome);

  // The spinner's range from the network as it is now; a network replaced whole starts it afresh
  // from 0 to 0 first, so its selection goes back to the first access point. After a removal the
  // spinner keeps naming the access point it named, whose SSID may have dropped by one.
  void follow_network(const CommandOutcome& outcome);
  // Told after the spinner followed the network (the editor follows its selection).
  std::function<void(const CommandOutcome& outcome)> network_followed;

 private:
  // The fields of one add group, as a refused entry puts them back (a card has no power).
  struct EntryFields {
    int32_t* x;
    int32_t* y;
    int32_t* floor;
    int32_t* power;
  };
  void show(const CommandOutcome& outcome);
  void show_entry(const CommandOutcome& outcome, const EntryFields& fields);

  Session& session_;
  PanelFields& fields_;
  ViewState& view_;
  IntSpinner& ap_spinner_;
};
