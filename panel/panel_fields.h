// The live variables of the panel's editing controls in one struct the program owns: the strips
// write them as the user types and chooses, the dispatch reads them when a button is pressed
// and puts a refused group's fields back. The batch planner never has them: its commands take
// their entries from the script.
#pragma once

#include <cstdint>
#include <string>

#include "core/building.h"
#include "core/protocol.h"

struct PanelFields {
  int32_t ap_x = kDefaultX;
  int32_t ap_y = kDefaultY;
  int32_t ap_floor = kDefaultFloor;
  int32_t ap_power = kDefaultPower;
  int32_t ap_protocol = protocol_list_value(kDefaultProtocol);  // 1 'a', 2 'b', 3 'g'
  int32_t card_x = kDefaultX;
  int32_t card_y = kDefaultY;
  int32_t card_floor = kDefaultFloor;
  int32_t card_protocol = protocol_list_value(kDefaultProtocol);  // 1 'a', 2 'b', 3 'g'
  std::string file_name = "Top_1.txt";
  float target_rate = 1.0f;  // Mbit/s, the "Planning" group's "Target rate"
  int32_t placement_target = 0;  // the "Target" list: 0 coverage, 1 capacity
  bool placement_exact = false;  // the "Exact" check: the exact method instead of greedy
};
