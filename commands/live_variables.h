// Live variables of the editing controls: the panel writes them before it calls on_control, the
// dispatch reads them when a button is pressed and writes some back after a refused entry. The
// batch planner never touches them: its commands take their entries from the script.
#pragma once

#include <cstdint>
#include <string>

extern int32_t g_ap_x;
extern int32_t g_ap_y;
extern int32_t g_ap_floor;
extern int32_t g_ap_power;
extern int32_t g_ap_protocol;  // 1 'a', 2 'b', 3 'g'
extern int32_t g_card_x;
extern int32_t g_card_y;
extern int32_t g_card_floor;
extern int32_t g_card_protocol;  // 1 'a', 2 'b', 3 'g'
extern std::string g_file_name;
extern int32_t g_map_protocol;  // the coverage map's protocol list: 1 'a', 2 'b', 3 'g'
extern float g_target_rate;  // Mbit/s, the "Planning" group's "Target rate"
