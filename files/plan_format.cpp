// Plan file format: the reading that checks the stored offers and the network's invariants, over
// the parts in plan_writer.cpp (the text written), plan_json_values.cpp (the values read),
// plan_record_readers.cpp (one reader per kind of container), plan_json_parse.cpp (the parser's
// events handed to them) and plan_parallel_read.cpp (a large card list read in parts). Nothing
// here touches files.
#include "files/plan_format.h"

#include <string>
#include <utility>

#include "core/floor_image_editing.h"
#include "core/radio_models.h"
#include "files/plan_json_values.h"
#include "files/plan_parallel_read.h"

using plan_json::parts_for;
using plan_json::read_plan;

namespace {

// A stored capacity decides the next connection, so it must be one the plan's own model can make
// (its model may come after the cards, hence a check of the whole plan).
Status check_stored_offers(const PlanRecords& records) {
  const RadioModelEntry& model = radio_model_entry(records.radio_model);
  for (std::size_t n = 0; n < records.cards.size(); ++n) {
    const WifiCard& card = records.cards[n];
    for (std::size_t j = 0; j < card.candidates.size(); ++j) {
      const float mbps = card.candidates[j].capacity;
      if (offer_the_model_makes(model, card.protocol, mbps)) continue;
      char value[32];
      char most[32];
      using plan_json::indexed;
      return Error{indexed(indexed(indexed("cards", n) + ".candidates", j), 1) + " is " +
                   std::string(plan_json::float_text(mbps, value)) + "; it must be 0 to " +
                   std::string(plan_json::float_text(model.most_alone_mbps(card.protocol), most)) +
                   " for protocol " + protocol_letter(card.protocol) + " in the " + std::string(model.name) +
                   " model"};
    }
  }
  return {};
}

}  // namespace

Result<PlanRecords> parse_plan_in_parts(std::string_view text, std::size_t parts) {
  Result<PlanRecords> records = read_plan(text, parts);
  if (!records) return records;
  if (Status offers = check_stored_offers(*records); !offers) return offers.error();
  if (Status images = check_floor_images(records->floor_images); !images) return images.error();
  if (Status checked = check_network_records(records->access_points, records->cards); !checked) return checked.error();
  if (Status checked = check_survey(records->survey, records->access_points.size()); !checked) return checked.error();
  if (Status checked = check_calibration(records->calibration, records->access_points.size()); !checked) {
    return checked.error();
  }
  return records;
}

Result<PlanRecords> parse_plan(std::string_view text) { return parse_plan_in_parts(text, parts_for(text)); }

Status replace_network_from_plan(Network& network, std::string_view text, ViewChoices* view,
                                 bool keep_view_without_member, const ImageLoading& load_images) {
  Result<PlanRecords> records = read_plan(text, parts_for(text));
  if (!records) return records.error();
  if (Status offers = check_stored_offers(*records); !offers) return offers;
  if (Status images = check_floor_images(records->floor_images); !images) return images;
  // replace_network checks the invariants, once; the images, checked above, go in with the devices.
  if (load_images && !records->floor_images.empty()) load_images(records->floor_images);
  Status replaced = replace_network(network, std::move(records->access_points), std::move(records->cards),
                                    std::move(records->walls), records->radio_model, std::move(records->survey),
                                    std::move(records->calibration));
  if (!replaced) return replaced;
  if (Status images = replace_floor_images(network, std::move(records->floor_images)); !images) return images;
  if (view != nullptr && (records->has_view || !keep_view_without_member)) *view = records->view;
  return replaced;
}
