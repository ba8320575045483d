// The editor's clicks, drags and keys. Depends on the commands, the dispatch (for what a command's
// outcome does to the panel), the picking and the view state; no graphics.
#include "panel/editor.h"

#include <vector>

#include "commands/commands.h"
#include "panel/control_ids.h"
#include "view/picking.h"
#include "view/shown_view.h"

namespace {

constexpr unsigned char kEscape = 27;
constexpr unsigned char kDelete = 127;
constexpr int kLeftButton = 0;

// Access points in SSID order, then cards in number order: the order clicks step through.
std::vector<EditorSelection> devices_in(const Network& network, const GridCell& cell) {
  std::vector<EditorSelection> devices;
  const auto on_cell = [&](const auto& r) { return r.x == cell.x && r.y == cell.y && r.floor == cell.floor; };
  for (size_t i = 0; i < network.access_points().size(); ++i) {
    if (on_cell(network.access_points()[i])) devices.push_back({true, static_cast<int32_t>(i)});
  }
  for (size_t n = 0; n < network.cards().size(); ++n) {
    if (on_cell(network.cards()[n])) devices.push_back({false, static_cast<int32_t>(n)});
  }
  return devices;
}

Protocol listed(int32_t list_value) { return protocol_from_list_value(list_value).value_or(kDefaultProtocol); }

}  // namespace

Editor::Editor(Session& session, PanelFields& fields, ViewState& view, ControlDispatch& dispatch)
    : session_(session), fields_(fields), view_(view), dispatch_(dispatch) {}

std::optional<GridCell> Editor::cell_at(int x, int y) const {
  const std::optional<PickedCell> picked =
      pick_cell(shown_camera(view_), x, y, kWindowWidth, kWindowHeight, floors_shown(view_.choices));
  if (!picked) return std::nullopt;
  return picked->cell;
}

bool Editor::holds_selection(const GridCell& cell) const {
  if (!selection_) return false;
  const Network& network = session_.network;
  const auto on_cell = [&](const auto& r) { return r.x == cell.x && r.y == cell.y && r.floor == cell.floor; };
  if (selection_->access_point) return on_cell(network.access_points()[static_cast<size_t>(selection_->index)]);
  return on_cell(network.cards()[static_cast<size_t>(selection_->index)]);
}

void Editor::on_pointer(const ViewPointerEvent& event) {
  if (event.kind == ViewPointerEvent::Kind::kLeave) {
    view_.editor.pointer.reset();
    view_.editor.ghost.reset();
    return;
  }
  view_.editor.pointer = std::array<int, 2>{event.x, event.y};
  const std::optional<GridCell> cell = cell_at(event.x, event.y);
  if (event.kind == ViewPointerEvent::Kind::kMove) {
    view_.editor.ghost.reset();
    if (press_ && press_->on_selected && cell && cell != press_->cell) {
      view_.editor.ghost = EditorView::Ghost{cell->x, cell->y, cell->floor, selection_->access_point};
    }
    return;
  }
  if (event.kind != ViewPointerEvent::Kind::kButton || event.button != kLeftButton) return;
  if (event.down) {
    const bool places = click_places != static_cast<int32_t>(ClickPlaces::kNothing);
    press_ = Press{cell, !places && cell && holds_selection(*cell)};
    return;
  }
  if (!press_) return;  // a release of a press the view never heard
  const Press press = *press_;
  press_.reset();
  view_.editor.ghost.reset();
  if (cell == press.cell) {
    click(cell);
  } else if (press.on_selected && cell) {
    move_selected(*cell);
  }
  // Released elsewhere than it was pressed, not dragging the selection, or off the grid: nothing.
}

void Editor::click(const std::optional<GridCell>& cell) {
  if (!cell) return;
  if (click_places != static_cast<int32_t>(ClickPlaces::kNothing)) {
    place(*cell);
  } else {
    select_in(*cell);
  }
}

// Exactly "Add AP" or "Add Wifi Card" with the group's X, Y and floor set to the cell.
void Editor::place(const GridCell& cell) {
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
  static constexpr const char* kApCell[] = {"AP position X", "AP position Y", "AP floor"};
  static constexpr const char* kCardCell[] = {"Card pos X", "Card pos Y", "Card floor"};
  for (const char* label : access_point ? kApCell : kCardCell) fields_.unreadable.erase(label);
  if (dispatch_.sync_left_strip) dispatch_.sync_left_strip();
  dispatch_.on_control(access_point ? ID_ADD_AP : ID_ADD_CARD);
}

// The cell's first device, or the one after the selection when the selection stands there.
void Editor::select_in(const GridCell& cell) {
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
  if (!selection_) return;
  if (selection_->access_point) {
    view_.selected_ap = selection_->index;  // the spinner names it, so it is highlighted
  } else {
    view_.editor.selected_card = selection_->index;
  }
}

void Editor::move_selected(const GridCell& cell) {
  if (dispatch_.refuse_while_busy()) return;
  const EditorSelection moved = *selection_;
  dispatch_.apply(moved.access_point
                      ? command_move_access_point(session_, moved.index, cell.x, cell.y, cell.floor)
                      : command_move_card(session_, moved.index, cell.x, cell.y, cell.floor));
}

void Editor::remove_selected() {
  if (!selection_ || dispatch_.refuse_while_busy()) return;
  const EditorSelection removed = *selection_;
  select(std::nullopt);
  dispatch_.apply(removed.access_point ? command_remove_access_point(session_, removed.index)
                                       : command_remove_card(session_, removed.index));
}

void Editor::apply_fields() {
  if (!selection_ || dispatch_.refuse_while_busy()) return;
  const EditorSelection set = *selection_;
  if (!dispatch_.fields_read(set.access_point ? ControlDispatch::kApFields : ControlDispatch::kCardFields)) return;
  const PanelFields& f = fields_;
  dispatch_.apply(set.access_point
                      ? command_set_access_point(session_, set.index,
                                                 {f.ap_x, f.ap_y, f.ap_floor, f.ap_power, listed(f.ap_protocol)})
                      : command_set_card(session_, set.index, {f.card_x, f.card_y, f.card_floor, listed(f.card_protocol)}));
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
  return std::string("Selected: ") + (selection_->access_point ? "AP " : "WC ") + std::to_string(selection_->index);
}

void Editor::follow_network(const CommandOutcome& outcome) {
  if (!selection_) return;
  EditorSelection followed = *selection_;
  const int32_t removed = followed.access_point ? outcome.removed_access_point : outcome.removed_card;
  if (outcome.network_replaced || removed == followed.index) {
    select(std::nullopt);
    return;
  }
  if (removed >= 0 && removed < followed.index) --followed.index;
  const size_t count = followed.access_point ? session_.network.access_points().size() : session_.network.cards().size();
  if (static_cast<size_t>(followed.index) >= count) {
    select(std::nullopt);
    return;
  }
  // An access point's own selection stays where the spinner put it (dispatch.h); a card's
  // highlight follows the card.
  selection_ = followed;
  if (!followed.access_point) view_.editor.selected_card = followed.index;
}
