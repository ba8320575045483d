// The live variables of the panel's editing controls in one struct the program owns: the strips
// write them as the user types and chooses, the dispatch reads them when a button is pressed
// and leaves a refused group's fields as typed. The batch planner never has them: its commands take
// their entries from the script.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

#include "core/building.h"
#include "core/protocol.h"

// The "Target" list's items in order.
enum PlacementTargetItem : int32_t { kCoverageTargetItem = 0, kCapacityTargetItem = 1, kSignalTargetItem = 2 };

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
  std::string plan_file = "plan.json";  // the "File" tab's "Plan file"
  std::string last_plan_file;           // the plan file last saved or opened; empty before any
  std::string floor_image;              // the "File" tab's "Floor image", empty at start
  // The "Copy walls" group's floors, 1 to 5 at start: from floor 0, shown at start, to the rest.
  // The "Editing" tab's "Channel": what "Apply fields" gives the selected access point; 0 (at
  // start) leaves its channel as "Set" leaves it.
  int32_t ap_channel = 0;
  int32_t copy_first_floor = 1;
  int32_t copy_last_floor = 5;
  std::string survey_file = "survey.csv";  // the "File" tab's "Survey file"
  // The "Planning" group's "Target rate" field keeps one value per kind and shows the one of the
  // target chosen, so a rate never stands as a signal: Mbit/s for coverage and capacity, dBm for
  // signal (the design target at start).
  float target_rate = 1.0f;
  float target_signal = -67.0f;
  int32_t placement_target = 0;  // the "Target" list: 0 coverage, 1 capacity, 2 signal
  bool placement_exact = false;  // the "Exact" check: the exact method instead of greedy
  bool channels_exact = false;   // the "Channels" group's "Exact" check
  int32_t radio_model = 0;  // the "Model" tab's row last chosen: 0 basic, 1 indoor

  // A number field's text, by the field's label, while it is not a number the field can hold
  // ("1,5", "2.5" in a whole-number field): shown as typed and marked, its live variable keeping
  // the last number it held, and refused by every button that reads it. A field that holds a
  // number is not here.
  std::map<std::string, std::string> unreadable;
};

// The label the "Target rate" field's text is kept and refused under for the target chosen.
const char* target_field_label(const PanelFields& fields);

// "AP power: '2.5' is not a whole number" for the first of these fields that holds no number, in
// their order; empty when all of them do.
std::string unreadable_field_problem(const PanelFields& fields, std::initializer_list<const char*> labels);
