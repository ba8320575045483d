// Command dispatch: one switch from control id to a named action. The actions read the live
// variables and call the network and file operations; only Quit ends the program.
// Depends on core/ and files/, never on the window, so the batch planner links it too.
#include "commands/dispatch.h"

#include <cstdlib>  // std::exit for Quit
#include <utility>

#include "commands/control_ids.h"
#include "commands/display_switches.h"
#include "commands/entry_checks.h"
#include "commands/live_variables.h"
#include "core/association.h"
#include "core/building.h"
#include "core/console.h"
#include "core/demo_network.h"
#include "core/network.h"
#include "core/protocol.h"
#include "core/status_message.h"
#include "files/result_report.h"
#include "files/topology_file.h"

namespace {

constexpr const char* kWrongValues = "Wrong Values! Please try again!";
constexpr int kQuitStatus = 1;

std::function<void()> g_left_panel_sync;

// The caller has already put its own group's fields back; the panel must show them at once.
void report_rejected_entry() {
  post_status_message(kWrongValues);
  if (g_left_panel_sync) {
    g_left_panel_sync();
  }
}

}  // namespace

void set_left_panel_sync(std::function<void()> sync_live) { g_left_panel_sync = std::move(sync_live); }

void command_add_access_point() {
  if (!ap_entry_accepted(g_ap_x, g_ap_y, g_ap_floor, g_ap_power)) {
    g_ap_x = kDefaultX;
    g_ap_y = kDefaultY;
    g_ap_floor = kDefaultFloor;
    g_ap_power = kDefaultPower;
    report_rejected_entry();
    return;
  }
  AccessPoint ap;
  ap.x = g_ap_x;
  ap.y = g_ap_y;
  ap.floor = g_ap_floor;
  ap.power = static_cast<float>(g_ap_power);
  ap.protocol = protocol_letter(protocol_from_list_value(g_ap_protocol).value_or(kDefaultProtocol));
  ap.max_rate = kMaxRate;
  ap.ssid = -1;
  add_access_point(g_network, std::move(ap));
}

void command_add_card() {
  if (!card_entry_accepted(g_card_x, g_card_y, g_card_floor)) {
    g_card_x = kDefaultX;
    g_card_y = kDefaultY;
    g_card_floor = kDefaultFloor;
    report_rejected_entry();
    return;
  }
  WifiCard card;
  card.x = g_card_x;
  card.y = g_card_y;
  card.floor = g_card_floor;
  card.connected_ap = -1;
  card.protocol = protocol_letter(protocol_from_list_value(g_card_protocol).value_or(kDefaultProtocol));
  add_card(g_network, std::move(card));
}

void command_toggle_text() { g_show_text = !g_show_text; }

void command_quit() { std::exit(kQuitStatus); }

void command_clear() { clear_network(); }

void command_recalculate() { recalculate(g_network); }

void command_demo_nodes() { generate_demo_network(); }

void command_toggle_solid_floors() { g_solid_floors = !g_solid_floors; }

void command_export() { export_topology(g_network); }

// The name is printed whatever the import made of it, so a failed import still says what it tried.
void command_import() {
  import_topology(g_network, g_file_name);
  console_line("%s", g_file_name.c_str());
}

// The report writer leaves its "Created file ..." text in the status message; showing it is ours.
void command_result_txt() {
  write_result_report(g_network);
  g_status_time = elapsed_ms();
  g_status_visible = true;
}

void on_control(int id) {
  switch (id) {
    case ID_ADD_AP:
      command_add_access_point();
      break;
    case ID_ADD_CARD:
      command_add_card();
      break;
    case ID_TOGGLE_TEXT:
      command_toggle_text();
      break;
    case ID_QUIT:
      command_quit();
    case ID_CLEAR:
      command_clear();
      break;
    case ID_RECALCULATE:
      command_recalculate();
      break;
    case ID_DEMO_NODES:
      command_demo_nodes();
      break;
    case ID_SOLID_FLOORS:
      command_toggle_solid_floors();
      break;
    case ID_EXPORT:
      command_export();
      break;
    case ID_IMPORT:
      command_import();
      break;
    case ID_RESULT_TXT:
      command_result_txt();
      break;
    default:
      // Fields, lists, the spinner and the view controls have no action: their live variables
      // are read when a button is pressed or by the next frame.
      break;
  }
}
