// The switch of radio model: the records kept bare, the lists emptied and the model changed in
// one edit, then the adds that make every offer and connection again.
#include "core/radio_model_editing.h"

#include <string>
#include <utility>
#include <vector>

#include "core/association.h"
#include "core/console.h"
#include "core/network_edit.h"

namespace {

// The record as an add takes it: its own fields, no connection, no candidate.
AccessPoint bare(const AccessPoint& ap) {
  AccessPoint copy;
  copy.x = ap.x;
  copy.y = ap.y;
  copy.floor = ap.floor;
  copy.power = ap.power;
  copy.protocol = ap.protocol;
  copy.max_rate = ap.max_rate;
  return copy;
}

WifiCard bare(const WifiCard& card) {
  WifiCard copy;
  copy.x = card.x;
  copy.y = card.y;
  copy.floor = card.floor;
  copy.protocol = card.protocol;
  return copy;
}

template <typename Record>
std::vector<Record> bare_list(const std::vector<Record>& records) {
  std::vector<Record> list;
  list.reserve(records.size());
  for (const Record& record : records) list.push_back(bare(record));
  return list;
}

}  // namespace

void switch_radio_model(Network& network, RadioModel model) {
  std::vector<AccessPoint> access_points = bare_list(network.access_points());
  std::vector<WifiCard> cards = bare_list(network.cards());
  {
    NetworkEdit edit(network);
    edit.replace({}, {});
    edit.set_radio_model(model);
  }
  console_line("Radio model: %s", std::string(radio_model_name(model)).c_str());
  for (AccessPoint& ap : access_points) add_access_point(network, std::move(ap));
  for (WifiCard& card : cards) add_card(network, std::move(card));
}
