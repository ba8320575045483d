// The network's derived data, clearing, the spinner's range and the check of the invariants every
// network holds. The edits that keep the derived data current are in network_edit.cpp.
#include "core/network.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/building.h"
#include "core/channels.h"
#include "core/link_table.h"
#include "core/network_edit.h"

namespace {

// Builds the path that error messages open with: at("cards", 3, "connected_ap") gives
// "cards[3].connected_ap".
std::string at(const char* list, size_t index, const char* field) {
  return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

}  // namespace

// The index is rebuilt lazily: edits leave it alone as far as this check goes, and the first
// reader after radio_revision_ has moved on pays for the rebuild. Code that needs the index should
// come through here, or it may read one made for an earlier revision.
const ApIndex& Network::current_index() const {
  if (index_.revision() != radio_revision_) index_.rebuild(access_points_, environment_, radio_revision_);
  return index_;
}

// Made on the first call and then shared by all callers. The reference stays valid for the rest of
// the run because it names a static, and the environment is const, so no holder can change it for
// the others.
const std::shared_ptr<const RadioEnvironment>& Network::plain_environment() {
  static const std::shared_ptr<const RadioEnvironment> plain = std::make_shared<const RadioEnvironment>();
  return plain;
}

// Gives the first image of the floor, or null when there is none. The pointer leads into
// floor_images_, so it must not be kept across a change of that list.
const FloorImage* Network::floor_image(int32_t floor) const {
  for (const FloorImage& image : floor_images_) {
    if (image.floor == floor) return &image;
  }
  return nullptr;
}

const std::vector<LinkTable>& Network::link_tables() const { return current_index().tables(); }

const std::vector<ApIndex::Reach>& Network::reachable(const WifiCard& card) const {
  // Called for the rebuild alone, its result unused. Without it, the lookup below could answer
  // from an index of an earlier revision.
  current_index();
  return index_.reachable(access_points_, card.cell, card.protocol);
}

void clear_network(Network& network) {
  NetworkEdit edit(network);
  // Readings name access points by number, and after the replacement by empty lists there is none
  // left for them to name.
  edit.drop_device_readings();
  edit.replace({}, {});
}

ApRange access_point_range(const Network& network) {
  const size_t count = network.access_points().size();
  // An empty network gives 0 to 0, the same as a network of one access point, so a caller that
  // must tell them apart has to look at the count. Zero is tested first because count - 1 would
  // wrap in the unsigned type.
  return {0, count == 0 ? 0 : static_cast<int32_t>(count - 1)};
}

// Works in two passes and stops at the first error. The access points are checked first and fill
// named_by; the cards are then compared with it, so both sides of each connection must agree. If
// access point 2 lists card 5, named_by[5] is 2 and that card's connected_ap must be 2 as well.
Status check_network_records(const std::vector<AccessPoint>& access_points, const std::vector<WifiCard>& cards) {
  const auto ap_count = static_cast<int64_t>(access_points.size());
  const auto card_count = static_cast<int64_t>(cards.size());
  // How often each card is named by an access point, to match against the card's own side.
  std::vector<int32_t> named_by(cards.size(), -1);
  for (size_t k = 0; k < access_points.size(); ++k) {
    const AccessPoint& ap = access_points[k];
    // Other code uses an ssid directly as an index into the list, so a gap or a swapped pair would
    // make cards refer to the wrong access point.
    if (ap.ssid != static_cast<int64_t>(k)) {
      return Error{at("access_points", k, "ssid") + " is " + std::to_string(ap.ssid) + ", but it must be its position " +
                   std::to_string(k)};
    }
    // Channel 0 passes as not yet assigned; replace_network fills such channels in after this
    // check.
    if (ap.channel != 0 && !is_channel_of(ap.protocol, ap.channel)) {
      return Error{at("access_points", k, "channel") + " is " + std::to_string(ap.channel) +
                   ", but it must be a channel of protocol " + protocol_letter(ap.protocol) + ": " +
                   channel_range_text(ap.protocol)};
    }
    for (size_t j = 0; j < ap.connected_cards.size(); ++j) {
      const int32_t number = ap.connected_cards[j];
      // Named only when it is wrong: a plan of 20,000 cards checks every entry.
      const auto field = [&] { return at("access_points", k, "connected_cards") + "[" + std::to_string(j) + "]"; };
      // Has to come before the test below, which uses the number as an index into named_by.
      if (number < 0 || number >= card_count) {
        return Error{field() + " is " + std::to_string(number) + ", but there are " + std::to_string(card_count) +
                     " cards"};
      }
      // Catches a card listed by two access points and also one listed twice by the same access
      // point, in which case the message names that access point itself.
      if (named_by[static_cast<size_t>(number)] != -1) {
        return Error{field() + " is " + std::to_string(number) + ", which access point " +
                     std::to_string(named_by[static_cast<size_t>(number)]) + " names already"};
      }
      named_by[static_cast<size_t>(number)] = static_cast<int32_t>(k);
    }
  }
  for (size_t n = 0; n < cards.size(); ++n) {
    const WifiCard& card = cards[n];
    if (card.connected_ap < -1 || card.connected_ap >= ap_count) {
      return Error{at("cards", n, "connected_ap") + " is " + std::to_string(card.connected_ap) + ", but there are " +
                   std::to_string(ap_count) + " access points"};
    }
    // -1 means no access point on both sides, so this one comparison finds a card that claims a
    // connection nobody lists, one that is listed but claims none, and one whose two sides name
    // different access points.
    if (card.connected_ap != named_by[n]) {
      const std::string named = named_by[n] == -1 ? "no access point lists it" : "access point " +
                                                                                     std::to_string(named_by[n]) +
                                                                                     " lists it";
      return Error{at("cards", n, "connected_ap") + " is " + std::to_string(card.connected_ap) + ", but " + named};
    }
    int64_t previous = -1;
    for (size_t j = 0; j < card.candidates.size(); ++j) {
      const int32_t ssid = card.candidates[j].ssid;
      const auto field = [&] { return at("cards", n, "candidates") + "[" + std::to_string(j) + "]"; };
      if (ssid < 0 || ssid >= ap_count) {
        return Error{field() + " names access point " + std::to_string(ssid) + ", but there are " +
                     std::to_string(ap_count) + " access points"};
      }
      // Refuses duplicates as well as a wrong order: 1, 3, 3 fails at the second 3. The first
      // candidate passes because previous starts at -1 and negative numbers are already refused.
      if (ssid <= previous) {
        return Error{field() + " names access point " + std::to_string(ssid) + " after " + std::to_string(previous) +
                     "; candidates go in ascending order"};
      }
      if (access_points[static_cast<size_t>(ssid)].protocol != card.protocol) {
        return Error{field() + " names access point " + std::to_string(ssid) + " of protocol " +
                     protocol_letter(access_points[static_cast<size_t>(ssid)].protocol) +
                     ", but the card's protocol is " + protocol_letter(card.protocol)};
      }
      previous = ssid;
    }
  }
  return {};
}

// Nothing in the network is touched until the records have passed. Missing channels are then
// filled in on the local list, under the environment the network already has, before that list is
// moved in.
Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards) {
  if (Status checked = check_network_records(access_points, cards); !checked) return checked;
  assign_missing_channels(network.environment(), access_points);
  NetworkEdit(network).replace(std::move(access_points), std::move(cards));
  return {};
}

Status check_walls(const std::vector<Wall>& walls) {
  for (size_t i = 0; i < walls.size(); ++i) {
    // The item's name is passed along so that a message can tell which wall of the list is wrong.
    if (Status checked = check_wall(walls[i], "walls[" + std::to_string(i) + "]"); !checked) return checked;
  }
  return {};
}

Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards,
                       std::vector<Wall> walls) {
  // Passing on the present model keeps the radio model as it is while the devices and walls are
  // replaced.
  const RadioModel model = network.radio_model();
  return replace_network(network, std::move(access_points), std::move(cards), std::move(walls), model);
}

Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards,
                       std::vector<Wall> walls, RadioModel model) {
  // New devices: the readings and offsets of the ones they replace would name others.
  return replace_network(network, std::move(access_points), std::move(cards), std::move(walls), model, {},
                         calibration_without_offsets(network.calibration()));
}

// The count is a parameter rather than read from a network, because a survey may arrive together
// with the access points it names, before they are in place.
Status check_survey(const std::vector<SurveyReading>& survey, size_t access_points) {
  for (size_t i = 0; i < survey.size(); ++i) {
    const SurveyReading& reading = survey[i];
    const std::string item = "survey[" + std::to_string(i) + "]";
    if (reading.floor < kLowestFloor || reading.floor > kHighestFloor) {
      return Error{item + " is on floor " + std::to_string(reading.floor) + ", but floors are " +
                   std::to_string(kLowestFloor) + " to " + std::to_string(kHighestFloor)};
    }
    if (!survey_cell_of(reading.x_m) || !survey_cell_of(reading.y_m)) {
      return Error{item + " stands outside the building (0 to 80 m)"};
    }
    if (!std::isfinite(reading.rssi_dbm)) return Error{item + " has a signal that is not a finite number"};
    if (reading.ap < 0 || static_cast<size_t>(reading.ap) >= access_points) {
      return Error{item + " names access point " + std::to_string(reading.ap) + ", but there are " +
                   std::to_string(access_points) + " access points"};
    }
  }
  return {};
}

// Bands without a calibration are skipped. For the others the figures, the cell count and the
// offsets are checked in turn, up to the first error.
Status check_calibration(const IndoorCalibration& calibration, size_t access_points) {
  for (size_t b = 0; b < kIndoorBands; ++b) {
    const std::optional<BandCalibration>& band = calibration.bands[b];
    if (!band) continue;
    const std::string name = "calibration \"" + std::string(band_key(static_cast<IndoorBand>(b))) + "\"";
    const BandFigures& f = band->figures;
    // The two RMS figures are optional. An absent one is replaced by 0, which is finite, so it
    // passes the test below.
    const float figures[] = {f.distance_coefficient, f.first_floor_db, f.further_floor_db, band->common_offset_db,
                             band->held_out_rms_db.value_or(0.0f), band->defaults_rms_db.value_or(0.0f)};
    for (const float figure : figures) {
      if (!std::isfinite(figure)) return Error{name + " has a figure that is not a finite number"};
    }
    if (band->cells < 0) return Error{name + " has " + std::to_string(band->cells) + " cells"};
    int64_t previous = -1;
    for (size_t k = 0; k < band->offsets.size(); ++k) {
      const ApOffset& offset = band->offsets[k];
      const std::string item = name + " offset " + std::to_string(k);
      if (offset.ssid < 0 || static_cast<size_t>(offset.ssid) >= access_points) {
        return Error{item + " names access point " + std::to_string(offset.ssid) + ", but there are " +
                     std::to_string(access_points) + " access points"};
      }
      // The same rule as for a card's candidates: strictly ascending, so an access point has at
      // most one offset in a band.
      if (offset.ssid <= previous) {
        return Error{item + " names access point " + std::to_string(offset.ssid) + " after " +
                     std::to_string(previous) + "; offsets go in ascending order"};
      }
      if (!std::isfinite(offset.db)) return Error{item + " is not a finite number"};
      previous = offset.ssid;
    }
  }
  return {};
}

Status replace_survey(Network& network, std::vector<SurveyReading> readings) {
  // Checked against the access points now in the network, since this call leaves them as they are.
  if (Status checked = check_survey(readings, network.access_points().size()); !checked) return checked;
  NetworkEdit(network).replace_survey(std::move(readings));
  return {};
}

// All four checks run before the first edit, so a refused plan leaves the network as it was. The
// survey and calibration are checked against the new access points, not those being replaced.
Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards,
                       std::vector<Wall> walls, RadioModel model, std::vector<SurveyReading> survey,
                       IndoorCalibration calibration) {
  if (Status checked = check_network_records(access_points, cards); !checked) return checked;
  if (Status checked = check_walls(walls); !checked) return checked;
  if (Status checked = check_survey(survey, access_points.size()); !checked) return checked;
  if (Status checked = check_calibration(calibration, access_points.size()); !checked) return checked;
  NetworkEdit edit(network);
  // Goes to the edit directly, not through the free replace_survey, which would check against the
  // access points still in place: a reading of access point 7 would be refused while the old
  // network holds five. Here and below, parts equal to the present ones are not edited.
  if (survey != network.survey()) edit.replace_survey(std::move(survey));
  if (walls != network.walls()) edit.replace_walls(std::move(walls));
  if (model != network.radio_model()) edit.set_radio_model(model);
  if (calibration != network.calibration()) edit.set_calibration(std::move(calibration));
  // Reads the network's environment, so it follows the edits of the walls, model and calibration.
  // Run earlier, it would choose channels by the building being replaced.
  assign_missing_channels(network.environment(), access_points);
  edit.replace(std::move(access_points), std::move(cards));
  return {};
}
