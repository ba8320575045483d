// The editor over the 3D view: a left click places a device (when "Click places" says so) or
// selects a wall or a device, a drag moves the selected device or, with "wall" chosen, draws a
// wall along a grid line (with "room", the four walls of a rectangle), and the Editing tab's buttons and the keys remove the selection or set
// a device from its "Add" group's fields. Every change runs the same command as its
// script line, through the dispatch, which posts its status and keeps the spinner on the network.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "commands/command_outcome.h"
#include "core/wall_sets.h"
#include "panel/dispatch.h"
#include "view/camera.h"
#include "view/picking.h"
#include "view/pointer_event.h"
#include "view/view_state.h"
#include "view/wall_picking.h"

// The "Click places" list: 0 nothing (selecting instead), 1 an access point, 2 a card, 3 a wall
// (a drag from corner to corner), 4 a room (a drag from one corner of a rectangle to the other).
enum class ClickPlaces : int32_t { kNothing = 0, kAccessPoint = 1, kCard = 2, kWall = 3, kRoom = 4 };

// The "Material" list: kNamedMaterials in their order, concrete at start.
inline constexpr int32_t kDefaultWallMaterial = 4;

struct EditorSelection {
  enum class Kind { kAccessPoint, kCard, kWall };
  Kind kind = Kind::kAccessPoint;
  int32_t index = 0;  // its SSID, card number or wall number
  bool operator==(const EditorSelection&) const = default;
};

class Editor {
 public:
  Editor(Session& session, PanelFields& fields, ViewState& view, ControlDispatch& dispatch);

  // The lists' live variables.
  int32_t click_places = static_cast<int32_t>(ClickPlaces::kNothing);
  int32_t wall_material = kDefaultWallMaterial;
  // The material the list names (concrete when it names none).
  WallMaterial chosen_material() const;

  // Left-button input over the view, and the pointer's place for the readout.
  void on_pointer(const ViewPointerEvent& event);
  // Escape clears a selection, Delete removes it; true when the key was used.
  bool on_key(unsigned char key);
  // The Editing tab's buttons.
  void remove_selected();
  void apply_fields();

  const std::optional<EditorSelection>& selection() const { return selection_; }
  // "Selected: AP 3", "Selected: WC 12", "Selected: wall 2" or "Selected: none".
  std::string selection_text() const;
  // After a command: a network replaced whole, or one without the device, drops a device's
  // selection; after another device's removal it keeps naming the same device, its number
  // renumbered. A wall's selection follows an earlier wall's removal and goes when its number
  // no longer names the same wall (removed, undone, a plan opened).
  void follow_network(const CommandOutcome& outcome);

 private:
  struct Press {
    std::optional<Cell> cell;
    bool on_selected = false;             // the press started a drag of the selected device
    std::optional<GridCorner> wall_from;  // the press started a wall there
  };

  std::optional<PickedCell> picked_at(int x, int y) const;
  std::optional<GridCorner> corner_on_floor(int x, int y, int32_t floor) const;
  bool holds_selection(const Cell& cell) const;
  void click(const std::optional<PickedCell>& picked);
  void place(const Cell& cell);
  bool select_wall_at(const PickedCell& picked);
  void select_in(const Cell& cell);
  void select(std::optional<EditorSelection> selection);
  void move_selected(const Cell& cell);
  std::optional<Wall> drawn_wall(const GridCorner& from, int x, int y) const;
  void add_drawn_wall(const GridCorner& from, int x, int y);
  std::optional<Room> drawn_room(const GridCorner& from, int x, int y) const;
  void add_drawn_room(const GridCorner& from, int x, int y);
  bool draws_walls() const;
  void follow_walls(const CommandOutcome& outcome);

  Session& session_;
  PanelFields& fields_;
  ViewState& view_;
  ControlDispatch& dispatch_;
  std::optional<EditorSelection> selection_;
  Wall selected_wall_;  // what a wall selection's number named when it was made
  std::optional<Press> press_;
};
