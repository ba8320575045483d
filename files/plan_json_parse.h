// Reading a plan: nlohmann's SAX parser run over a text, its events handed to the record readers.
// Inside the plan format only. Depends on plan_format.h for the records.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/network.h"
#include "core/result.h"
#include "files/plan_format.h"

namespace plan_json {

// The whole text in one pass; its first fault is the reason given for any plan refused.
Result<PlanRecords> read_in_one_piece(std::string_view text);

// One part of the card list as a list of its own: true when it reads without a fault.
bool read_card_part(std::string_view items, std::size_t first_item, std::vector<WifiCard>& cards);

}  // namespace plan_json
