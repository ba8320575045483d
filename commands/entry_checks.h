// The entries of the two add groups ("Add Access Point", "Add Wifi Card", or an ap or card line of
// a script) and the ranges they must lie in before they reach the network, and the name a plan
// file must have. The fields themselves have no limits, so an entry holds whatever was typed.
// No graphics.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/building.h"
#include "core/cell.h"
#include "core/protocol.h"
#include "core/result.h"

struct ApEntry {
  Cell cell = {kDefaultX, kDefaultY, kDefaultFloor};
  int32_t power = kDefaultPower;
  Protocol protocol = kDefaultProtocol;
};

struct CardEntry {
  Cell cell = {kDefaultX, kDefaultY, kDefaultFloor};
  Protocol protocol = kDefaultProtocol;
};

// X and Y 1 to 16, floor 0 to 5 (one more than the view draws); all a move checks, as the device
// keeps its other values. A refusal names the first field outside its range as the panel labels
// it, and the range: "Card pos X is 17; it must be 1 to 16".
Status check_ap_position(const Cell& cell);
Status check_card_position(const Cell& cell);
// A position as above, power 0 or more ("AP power is -1; it must be 0 or more").
Status check_ap_entry(const ApEntry& entry);
// As for an access point; a card has no power.
Status check_card_entry(const CardEntry& entry);

// A plan file's name ends in ".json", so a slip cannot save a plan over a report or a topology file.
inline constexpr std::string_view kPlanFileSuffix = ".json";
bool plan_file_name_accepted(std::string_view name);
