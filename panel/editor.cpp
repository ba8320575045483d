// The editor's clicks, drags and keys. Depends on the commands, the dispatch (for what a command's
// outcome does to the panel), the picking of cells and walls and the view state; no graphics.
#include "panel/editor.h"

#include <vector>

#include "commands/commands.h"
#include "commands/field_labels.h"
#include "core/channels.h"  // the channel a field asks for, checked before the Set
#include "core/wall_editing.h"
#include "panel/control_ids.h"
#include "view/shown_view.h"

namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;
constexpr int kLeftButton = 0;

using Kind = EditorSelection::Kind;

// Access points in SSID order, then cards in number order: the order clicks step through.
std::vector<EditorSelection> devices_in(const Network& network, const Cell& cell) {
  std::vector<EditorSelection> devices;
  const auto on_cell = [&](const auto& r) { return r.cell == cell; };
  for (size_t i = 0; i < network.access_points().size(); ++i) {
    if (on_cell(network.access_points()[i])) devices.push_back({Kind::kAccessPoint, static_cast<int32_t>(i)});
  }
  for (size_t n = 0; n < network.cards().size(); ++n) {
    if (on_cell(network.cards()[n])) devices.push_back({Kind::kCard, static_cast<int32_t>(n)});
  }
  return devices;
}

Protocol listed(int32_t list_value) { return protocol_from_list_value(list_value).value_or(kDefaultProtocol); }

}  // namespace

Editor::Editor(Session& session, PanelFields& fields, ViewState& view, ControlDispatch& dispatch)
    : session_(session), fields_(fields), view_(view), dispatch_(dispatch) {}

WallMaterial Editor::chosen_material() const {
  if (wall_material < 0 || static_cast<size_t>(wall_material) >= kNamedMaterials.size()) return WallMaterial::kConcrete;
  return kNamedMaterials[static_cast<size_t>(wall_material)];
}

std::optional<PickedCell> Editor::picked_at(int x, int y) const {
  return pick_cell(shown_camera(view_), x, y, kWindowWidth, kWindowHeight, floors_shown(view_.choices));
}

// A wall's drag stays on the floor it was pressed on, wherever else the pointer goes.
std::optional<GridCorner> Editor::corner_on_floor(int x, int y, int32_t floor) const {
  const std::optional<WorldPoint> point = point_on_floor(shown_camera(view_), x, y, kWindowWidth, kWindowHeight, floor);
  if (!point) return std::nullopt;
  return nearest_corner(*point, floor);
}

bool Editor::holds_selection(const Cell& cell) const {
  if (!selection_ || selection_->kind == Kind::kWall) return false;
  const Network& network = session_.network;
  const auto on_cell = [&](const auto& r) { return r.cell == cell; };
  if (selection_->kind == Kind::kAccessPoint) {
    return on_cell(network.access_points()[static_cast<size_t>(selection_->index)]);
  }
  return on_cell(network.cards()[static_cast<size_t>(selection_->index)]);
}

void Editor::on_pointer(const ViewPointerEvent& event) {
  if (event.kind == ViewPointerEvent::Kind::kLeave) {
    view_.editor.pointer.reset();
    view_.editor.ghost.reset();
    return;
  }
  view_.editor.pointer = std::array<int, 2>{event.x, event.y};
  const std::optional<PickedCell> picked = picked_at(event.x, event.y);
  std::optional<Cell> cell;
  if (picked) cell = picked->cell;
  if (event.kind == ViewPointerEvent::Kind::kMove) {
    view_.editor.ghost.reset();
    if (press_ && press_->on_selected && cell && cell != press_->cell) {
      view_.editor.ghost = EditorView::Ghost{*cell, selection_->kind == Kind::kAccessPoint};
    }
    // Off the floor's plane the preview keeps where it last was.
    if (press_ && press_->wall_from && corner_on_floor(event.x, event.y, press_->wall_from->floor)) {
      if (click_places == static_cast<int32_t>(ClickPlaces::kRoom)) {
        const std::optional<Room> room = drawn_room(*press_->wall_from, event.x, event.y);
        view_.editor.room_preview = room ? room_walls(*room) : std::vector<Wall>{};
      } else {
        view_.editor.wall_preview = drawn_wall(*press_->wall_from, event.x, event.y);
      }
    }
    return;
  }
  if (event.kind != ViewPointerEvent::Kind::kButton || event.button != kLeftButton) return;
  if (event.down) {
    const auto places = static_cast<ClickPlaces>(click_places);
    std::optional<GridCorner> wall_from;
    if (draws_walls()) {
      wall_from = pick_corner(shown_camera(view_), event.x, event.y, kWindowWidth, kWindowHeight,
                              floors_shown(view_.choices));
    }
    press_ = Press{cell, places == ClickPlaces::kNothing && cell && holds_selection(*cell), wall_from};
    view_.editor.wall_preview.reset();
    view_.editor.room_preview.clear();
    return;
  }
  if (!press_) return;  // a release of a press the view never heard
  const Press press = *press_;
  press_.reset();
  view_.editor.ghost.reset();
  view_.editor.wall_preview.reset();
  view_.editor.room_preview.clear();
  if (click_places == static_cast<int32_t>(ClickPlaces::kWall)) {
    if (press.wall_from) add_drawn_wall(*press.wall_from, event.x, event.y);
  } else if (click_places == static_cast<int32_t>(ClickPlaces::kRoom)) {
    if (press.wall_from) add_drawn_room(*press.wall_from, event.x, event.y);
  } else if (cell == press.cell) {
    click(picked);
  } else if (press.on_selected && cell) {
    move_selected(*cell);
  }
  // Released elsewhere than it was pressed, not dragging the selection, or off the grid: nothing.
}

void Editor::click(const std::optional<PickedCell>& picked) {
  if (!picked) return;
  if (click_places != static_cast<int32_t>(ClickPlaces::kNothing)) {
    place(picked->cell);
  } else if (!select_wall_at(*picked)) {
    select_in(picked->cell);
  }
}

// The wall from the corner pressed, snapped to the axis dragged furthest, in the chosen
// material; none while it has no length or the pointer is off the floor's plane.
std::optional<Wall> Editor::drawn_wall(const GridCorner& from, int x, int y) const {
  const std::optional<GridCorner> to = corner_on_floor(x, y, from.floor);
  if (!to) return std::nullopt;
  const Wall line = snapped_wall(from, *to);
  if (line.x1 == line.x2 && line.y1 == line.y2) return std::nullopt;
  return wall_of(chosen_material(), line.floor, line.x1, line.y1, line.x2, line.y2);
}

// Exactly "Add Wall" with the wall drawn; a release back on the corner pressed adds nothing.
void Editor::add_drawn_wall(const GridCorner& from, int x, int y) {
  const std::optional<Wall> wall = drawn_wall(from, x, y);
  if (!wall || dispatch_.refuse_while_busy()) return;
  dispatch_.apply(command_add_wall(session_, *wall));
}

bool Editor::draws_walls() const {
  const auto places = static_cast<ClickPlaces>(click_places);
  return places == ClickPlaces::kWall || places == ClickPlaces::kRoom;
}

// The rectangle from the corner pressed to the corner under the pointer, unsnapped; none while it
// has no walls (the corner pressed) or the pointer is off the floor's plane. A corner on the same
// grid line makes a line: its one wall.
std::optional<Room> Editor::drawn_room(const GridCorner& from, int x, int y) const {
  const std::optional<GridCorner> to = corner_on_floor(x, y, from.floor);
  if (!to) return std::nullopt;
  const Room room = room_of(chosen_material(), from.floor, from.x, from.y, to->x, to->y);
  if (room_walls(room).empty()) return std::nullopt;
  return room;
}

// Exactly the script's `room` line: one step, "Add Room".
void Editor::add_drawn_room(const GridCorner& from, int x, int y) {
  const std::optional<Room> room = drawn_room(from, x, y);
  if (!room || dispatch_.refuse_while_busy()) return;
  dispatch_.apply(command_add_room(session_, *room));
}

// Exactly "Add AP" or "Add Wifi Card" with the group's X, Y and floor set to the cell.
void Editor::place(const Cell& cell) {
  if (dispatch_.refuse_while_busy()) return;  // before the fields take the cell
  const bool access_point = click_places == static_cast<int32_t>(ClickPlaces::kAccessPoint);
  if (access_point) {
    fields_.ap_x = cell.x;
    fields_.ap_y = cell.y;
    fields_.ap_floor = cell.floor;
  } else {
    fields_.card_x = cell.x;
    fields_.card_y = cell.y;
    fields_.card_floor = cell.floor;
  }
  // The cell's numbers replace whatever those fields held, read or not.
  static constexpr const char* kApCell[] = {kApXLabel, kApYLabel, kApFloorLabel};
  static constexpr const char* kCardCell[] = {kCardXLabel, kCardYLabel, kCardFloorLabel};
  for (const char* label : access_point ? kApCell : kCardCell) fields_.unreadable.erase(label);
  if (dispatch_.sync_left_strip) dispatch_.sync_left_strip();
  dispatch_.on_control(access_point ? ID_ADD_AP : ID_ADD_CARD);
}

// The wall nearest the click, or the next one there after a wall selected there; false when no
// wall is near enough.
bool Editor::select_wall_at(const PickedCell& picked) {
  const std::vector<int32_t> near = walls_near(session_.network.walls(), picked.point, picked.cell.floor);
  if (near.empty()) return false;
  size_t next = 0;
  for (size_t i = 0; i < near.size(); ++i) {
    if (selection_ == EditorSelection{Kind::kWall, near[i]}) next = (i + 1) % near.size();
  }
  select(EditorSelection{Kind::kWall, near[next]});
  return true;
}

// The cell's first device, or the one after the selection when the selection stands there.
void Editor::select_in(const Cell& cell) {
  const std::vector<EditorSelection> devices = devices_in(session_.network, cell);
  if (devices.empty()) {
    select(std::nullopt);
    return;
  }
  size_t next = 0;
  for (size_t i = 0; i < devices.size(); ++i) {
    if (selection_ == devices[i]) next = (i + 1) % devices.size();
  }
  select(devices[next]);
}

void Editor::select(std::optional<EditorSelection> selection) {
  selection_ = selection;
  view_.editor.selected_card.reset();
  view_.editor.selected_wall.reset();
  if (!selection_) return;
  switch (selection_->kind) {
    case Kind::kAccessPoint:
      view_.selected_ap = selection_->index;  // the spinner names it, so it is highlighted
      break;
    case Kind::kCard:
      view_.editor.selected_card = selection_->index;
      break;
    case Kind::kWall:
      view_.editor.selected_wall = selection_->index;
      selected_wall_ = session_.network.walls()[static_cast<size_t>(selection_->index)];
      break;
  }
}

void Editor::move_selected(const Cell& cell) {
  if (dispatch_.refuse_while_busy()) return;
  const EditorSelection moved = *selection_;
  dispatch_.apply(moved.kind == Kind::kAccessPoint
                      ? command_move_access_point(session_, moved.index, cell)
                      : command_move_card(session_, moved.index, cell));
}

void Editor::remove_selected() {
  if (!selection_ || dispatch_.refuse_while_busy()) return;
  const EditorSelection removed = *selection_;
  select(std::nullopt);
  switch (removed.kind) {
    case Kind::kAccessPoint:
      dispatch_.apply(command_remove_access_point(session_, removed.index));
      break;
    case Kind::kCard:
      dispatch_.apply(command_remove_card(session_, removed.index));
      break;
    case Kind::kWall:
      dispatch_.apply(command_remove_wall(session_, removed.index));
      break;
  }
}

void Editor::apply_fields() {
  // A wall has no fields of its own.
  if (!selection_ || selection_->kind == Kind::kWall || dispatch_.refuse_while_busy()) return;
  const EditorSelection set = *selection_;
  const PanelFields& f = fields_;
  if (set.kind == Kind::kCard) {
    if (!dispatch_.fields_read(ControlDispatch::kCardFields)) return;
    dispatch_.apply(command_set_card(session_, set.index, {{f.card_x, f.card_y, f.card_floor}, listed(f.card_protocol)}));
    return;
  }
  if (!dispatch_.fields_read(ControlDispatch::kApFields) || !dispatch_.fields_read({kChannelLabel})) return;
  const Protocol protocol = listed(f.ap_protocol);
  // A channel the new protocol lacks is refused before anything changes, as the script's line is.
  if (f.ap_channel != 0) {
    if (Status checked = check_channel(protocol, f.ap_channel); !checked) {
      CommandOutcome refused;
      refused.result = CommandFailure::kValuesRefused;
      refused.status = checked.error().message;
      dispatch_.apply(refused);
      return;
    }
  }
  const CommandOutcome done =
      command_set_access_point(session_, set.index, {{f.ap_x, f.ap_y, f.ap_floor}, f.ap_power, protocol});
  dispatch_.apply(done);
  if (!done.result || f.ap_channel == 0) return;
  // Its own step, "Set Channel", as the script's `channel` line, when the channel is another.
  if (session_.network.access_points()[static_cast<size_t>(set.index)].channel != f.ap_channel) {
    dispatch_.apply(command_set_channel(session_, set.index, f.ap_channel));
  }
}

bool Editor::on_key(unsigned char key) {
  if (!selection_) return false;
  if (key == kEscape) {
    select(std::nullopt);
    return true;
  }
  if (key == kDelete) {
    remove_selected();
    return true;
  }
  return false;
}

std::string Editor::selection_text() const {
  if (!selection_) return "Selected: none";
  static constexpr const char* kNames[] = {"AP ", "WC ", "wall "};
  return std::string("Selected: ") + kNames[static_cast<int>(selection_->kind)] + std::to_string(selection_->index);
}

void Editor::follow_network(const CommandOutcome& outcome) {
  if (!selection_) return;
  EditorSelection followed = *selection_;
  if (followed.kind == Kind::kWall) {
    follow_walls(outcome);
    return;
  }
  const bool access_point = followed.kind == Kind::kAccessPoint;
  const int32_t removed = access_point ? outcome.removed_access_point : outcome.removed_card;
  if (outcome.network_replaced || removed == followed.index) {
    select(std::nullopt);
    return;
  }
  if (removed >= 0 && removed < followed.index) --followed.index;
  const size_t count = access_point ? session_.network.access_points().size() : session_.network.cards().size();
  if (static_cast<size_t>(followed.index) >= count) {
    select(std::nullopt);
    return;
  }
  // An access point's own selection stays where the spinner put it (dispatch.h); a card's
  // highlight follows the card.
  selection_ = followed;
  if (!access_point) view_.editor.selected_card = followed.index;
}

// The walls outlive a cleared or imported network, so only the wall itself tells whether the
// number still names it.
void Editor::follow_walls(const CommandOutcome& outcome) {
  int32_t number = selection_->index;
  if (outcome.removed_wall >= 0 && outcome.removed_wall < number) --number;
  const std::vector<Wall>& walls = session_.network.walls();
  if (outcome.removed_wall == selection_->index || static_cast<size_t>(number) >= walls.size() ||
      walls[static_cast<size_t>(number)] != selected_wall_) {
    select(std::nullopt);
    return;
  }
  selection_->index = number;
  view_.editor.selected_wall = number;
}
