// The panel's dispatch: one switch from control id to command. Each case reads the live variables
// its command needs, runs it on g_network and applies the outcome to the panel. Quit is the one
// control that ends the program. Depends on the commands, never on the window.
#include "commands/dispatch.h"

#include <cstdlib>  // std::exit for Quit
#include <utility>

#include "commands/commands.h"
#include "commands/control_ids.h"
#include "commands/display_switches.h"
#include "commands/live_variables.h"
#include "commands/status_message.h"
#include "core/network.h"

namespace {

constexpr int kQuitStatus = 1;

std::function<void()> g_left_panel_sync;

// The fields of one add group, as a refused entry puts them back (a card has no power).
struct EntryFields {
  int32_t* x;
  int32_t* y;
  int32_t* floor;
  int32_t* power;
};
constexpr EntryFields kApFields{&g_ap_x, &g_ap_y, &g_ap_floor, &g_ap_power};
constexpr EntryFields kCardFields{&g_card_x, &g_card_y, &g_card_floor, nullptr};

// The lists hold only 1 to 3; anything else is taken as the default.
Protocol listed_protocol(int32_t list_value) {
  return protocol_from_list_value(list_value).value_or(kDefaultProtocol);
}

ApEntry ap_entry() { return {g_ap_x, g_ap_y, g_ap_floor, g_ap_power, listed_protocol(g_ap_protocol)}; }

CardEntry card_entry() { return {g_card_x, g_card_y, g_card_floor, listed_protocol(g_card_protocol)}; }

// "Place APs" places greedily with the "Add Access Point" group's power and protocol.
PlacementRequest placement_request() {
  PlacementRequest request;
  request.protocol = protocol_letter(listed_protocol(g_ap_protocol));
  request.power = static_cast<float>(g_ap_power);
  request.rate = g_target_rate;
  request.method = PlacementMethod::kGreedy;
  return request;
}

void show(const CommandOutcome& outcome) {
  if (!outcome.status.empty()) post_status_message(outcome.status);
}

// The protocol list keeps its choice.
void put_back(const EntryFields& fields) {
  *fields.x = kDefaultX;
  *fields.y = kDefaultY;
  *fields.floor = kDefaultFloor;
  if (fields.power != nullptr) *fields.power = kDefaultPower;
}

// A refused entry puts its own group's fields back before the message is posted; the strip must
// show them at once, even in a field being edited.
void show_entry(const CommandOutcome& outcome, const EntryFields& fields) {
  if (!outcome.accepted) put_back(fields);
  show(outcome);
  if (!outcome.accepted && g_left_panel_sync) g_left_panel_sync();
}

}  // namespace

void set_left_panel_sync(std::function<void()> sync_live) { g_left_panel_sync = std::move(sync_live); }

void on_control(int id) {
  switch (id) {
    case ID_ADD_AP:
      show_entry(command_add_access_point(g_network, ap_entry()), kApFields);
      break;
    case ID_ADD_CARD:
      show_entry(command_add_card(g_network, card_entry()), kCardFields);
      break;
    case ID_TOGGLE_TEXT:
      show(command_toggle(g_show_text));
      break;
    case ID_SOLID_FLOORS:
      show(command_toggle(g_solid_floors));
      break;
    case ID_TOGGLE_MAP:
      show(command_toggle(g_show_map));
      break;
    case ID_CLEAR:
      show(command_clear(g_network));
      break;
    case ID_RECALCULATE:
      show(command_recalculate(g_network));
      break;
    case ID_DEMO_NODES:
      show(command_demo_nodes(g_network));
      break;
    case ID_EXPORT:
      show(command_export(g_network));
      break;
    case ID_IMPORT:
      show(command_import(g_network, g_file_name));
      break;
    case ID_RESULT_TXT:
      show(command_result_txt(g_network));
      break;
    case ID_PLACE_APS:
      show(command_place_access_points(g_network, placement_request()));
      break;
    case ID_QUIT:
      std::exit(kQuitStatus);  // ends the program here
    default:
      // Fields, lists, the spinner and the view controls have no action: their live variables
      // are read when a button is pressed or by the next frame.
      break;
  }
}
