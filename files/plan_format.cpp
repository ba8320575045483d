// Plan file format: the reading that checks the network's invariants, over the parts in
// plan_writer.cpp (the text written), plan_json_values.cpp (the values read), plan_record_readers.cpp
// (one reader per kind of container), plan_json_parse.cpp (the parser's events handed to them) and
// plan_parallel_read.cpp (a large card list read in parts). Nothing here touches files.
#include "files/plan_format.h"

#include <utility>

#include "files/plan_parallel_read.h"

using plan_json::parts_for;
using plan_json::read_plan;

Result<PlanRecords> parse_plan_in_parts(std::string_view text, std::size_t parts) {
  Result<PlanRecords> records = read_plan(text, parts);
  if (!records) return records;
  if (Status checked = check_network_records(records->access_points, records->cards); !checked) return checked.error();
  return records;
}

Result<PlanRecords> parse_plan(std::string_view text) { return parse_plan_in_parts(text, parts_for(text)); }

Status replace_network_from_plan(Network& network, std::string_view text, ViewChoices* view) {
  Result<PlanRecords> records = read_plan(text, parts_for(text));
  if (!records) return records.error();
  // replace_network checks the invariants, once.
  Status replaced = replace_network(network, std::move(records->access_points), std::move(records->cards),
                                    std::move(records->walls), records->radio_model);
  if (replaced && view != nullptr) *view = records->view;
  return replaced;
}
