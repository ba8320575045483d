// The editor over the 3D view: a left click places a device (when "Click places" says so) or
// selects one, a drag moves the selected device, and the Editing tab's buttons and the keys
// remove it or set it from its "Add" group's fields. Every change runs the same command as its
// script line, through the dispatch, which posts its status and keeps the spinner on the network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/command_outcome.h"
#include "panel/dispatch.h"
#include "view/camera.h"
#include "view/pointer_event.h"
#include "view/view_state.h"

// The "Click places" list: 0 nothing (selecting instead), 1 an access point, 2 a card.
enum class ClickPlaces : int32_t { kNothing = 0, kAccessPoint = 1, kCard = 2 };

struct EditorSelection {
  bool access_point = false;  // otherwise a card
  int32_t index = 0;          // its SSID or card number
  bool operator==(const EditorSelection&) const = default;
};

class Editor {
 public:
  Editor(Session& session, PanelFields& fields, ViewState& view, ControlDispatch& dispatch);

  // The list's live variable.
  int32_t click_places = static_cast<int32_t>(ClickPlaces::kNothing);

  // Left-button input over the view, and the pointer's place for the readout.
  void on_pointer(const ViewPointerEvent& event);
  // Escape clears a selection, Delete removes the selected device; true when the key was used.
  bool on_key(unsigned char key);
  // The Editing tab's buttons.
  void remove_selected();
  void apply_fields();

  const std::optional<EditorSelection>& selection() const { return selection_; }
  // "Selected: AP 3", "Selected: WC 12" or "Selected: none".
  std::string selection_text() const;
  // After a command: a network replaced whole, or one without the device, drops the selection;
  // after another device's removal it keeps naming the same device, its number renumbered.
  void follow_network(const CommandOutcome& outcome);

 private:
  struct Press {
    std::optional<GridCell> cell;
    bool on_selected = false;  // the press started a drag of the selected device
  };

  std::optional<GridCell> cell_at(int x, int y) const;
  bool holds_selection(const GridCell& cell) const;
  void click(const std::optional<GridCell>& cell);
  void place(const GridCell& cell);
  void select_in(const GridCell& cell);
  void select(std::optional<EditorSelection> selection);
  void move_selected(const GridCell& cell);

  Session& session_;
  PanelFields& fields_;
  ViewState& view_;
  ControlDispatch& dispatch_;
  std::optional<EditorSelection> selection_;
  std::optional<Press> press_;
};
