// The planner's records and the network that holds them. Readers get const access; every change
// goes through the core's network operations (association.h, network_edit.h for the core itself),
// which keep the invariants and advance the revisions the derived data follows, and record what
// undoes them while a journal is attached (network_journal.h). No graphics.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ap_index.h"
#include "core/building.h"  // kMaxRate
#include "core/cell.h"
#include "core/floor_images.h"
#include "core/channel_overlap.h"
#include "core/channel_air.h"
#include "core/protocol.h"
#include "core/radio_environment.h"
#include "core/result.h"
#include "core/survey.h"

// One candidate access point of a card, with the capacity of its last evaluation.
struct ApCandidate {
  int32_t ssid = 0;
  float capacity = 0.0f;
  bool operator==(const ApCandidate&) const = default;
};

struct WifiCard {
  Cell cell;
  int32_t connected_ap = -1;  // ssid of its access point, -1 when not connected
  Protocol protocol = kDefaultProtocol;
  std::vector<ApCandidate> candidates;  // ascending ssid, at most one per access point
};

struct AccessPoint {
  Cell cell;
  float power = 0.0f;
  std::vector<int32_t> connected_cards;  // card numbers in connection order; the count is the share
  Protocol protocol = kDefaultProtocol;
  int32_t max_rate = kMaxRate;
  int32_t ssid = -1;  // callers pass -1; adding the access point sets its position
  // Derived from its cards, as their count is: under air-time sharing the sum of their air times
  // (core/airtime.h), 0 under the other rules. The network's edits keep it; what a caller passes
  // in a record is worked out again.
  uint64_t airtime_units = 0;
  // Derived as that sum is, where the model acts on channels: the sums of the access points it
  // hears (core/channel_air.h), one per spacing of their channels from its own, so its load is
  // airtime_units plus each times its overlap. All 0 elsewhere.
  std::array<uint64_t, kOverlapSpacings> heard_airtime_units{};
  // One of its protocol's (core/channels.h); callers pass 0 for the rule a new access point
  // follows, which adding it applies.
  int32_t channel = 0;
};

class NetworkJournal;

class Network {
 public:
  const std::vector<AccessPoint>& access_points() const { return access_points_; }  // position == ssid
  const std::vector<WifiCard>& cards() const { return cards_; }                     // position == card number
  // The building's walls in the order they were added. They belong to the building: clearing or
  // replacing the devices keeps them; a plan opened brings its own.
  const std::vector<Wall>& walls() const { return walls_; }
  // The building's floor plan images, in ascending floor, one a floor at most. They belong to the
  // building as the walls do, and reach no capacity.
  const std::vector<FloorImage>& floor_images() const { return floor_images_; }
  // Floor `floor`'s image, or null.
  const FloorImage* floor_image(int32_t floor) const;
  // The radio model every capacity is computed with. It belongs to the plan, as the walls belong
  // to the building: clearing or replacing the devices keeps it; a plan opened brings its own.
  RadioModel radio_model() const { return environment_->model; }
  // The indoor model's figures fitted to the plan's survey (empty: the published ones), and the
  // survey's readings in the order they were read. Both belong to the plan; an access point's
  // readings and offset go with it, and the later ones follow the SSIDs down.
  const IndoorCalibration& calibration() const { return environment_->calibration; }
  const std::vector<SurveyReading>& survey() const { return survey_; }
  // What every capacity of this network is computed through (the walls as a lookup and the radio
  // model); shared, so the tables made from it can keep it.
  const RadioEnvironment& environment() const { return *environment_; }
  const std::shared_ptr<const RadioEnvironment>& shared_environment() const { return environment_; }

  // Each change of the records gives the network a revision no state of any network had before,
  // so derived data that remembers the revision it was made for is current exactly when it
  // matches. A copy shares its original's revisions, as it shares its records.
  //   revision: anything at all (records, connections, stored capacities, floor images);
  //   access_point_revision: the access points, their loads included;
  //   radio_revision: what the link model reads of the access points apart from their loads, the
  //   walls, the radio model and its calibration.
  uint64_t revision() const { return revision_; }
  uint64_t access_point_revision() const { return access_point_revision_; }
  uint64_t radio_revision() const { return radio_revision_; }

  // Derived from the access points as they are now (built again after a radio change): every
  // access point's LinkTable by SSID, and the access points a card's floor and protocol reach.
  const std::vector<LinkTable>& link_tables() const;
  const std::vector<ApIndex::Reach>& reachable(const WifiCard& card) const;
  // Which access points hear each other and what interference the others' cells add, kept with
  // the connections by the network's edits (inactive unless the model acts on channels).
  const ChannelAir& channel_air() const { return channel_air_; }

 private:
  friend class NetworkEdit;
  friend class JournalRecording;
  friend NetworkJournal rewind(Network& network, NetworkJournal journal);

  // The journal changes are recorded in, if any. It belongs to this network object alone, not to
  // its records: a copy starts without one, and an assignment keeps the one it had.
  struct JournalSlot {
    JournalSlot() = default;
    JournalSlot(const JournalSlot&) {}
    JournalSlot& operator=(const JournalSlot&) { return *this; }
    NetworkJournal* journal = nullptr;
  };

  const ApIndex& current_index() const;
  // One environment without walls in the basic model, shared by every network so.
  static const std::shared_ptr<const RadioEnvironment>& plain_environment();

  std::vector<AccessPoint> access_points_;
  std::vector<WifiCard> cards_;
  std::vector<Wall> walls_;
  std::vector<SurveyReading> survey_;
  std::vector<FloorImage> floor_images_;
  std::shared_ptr<const RadioEnvironment> environment_ = plain_environment();
  uint64_t revision_ = 0;
  uint64_t access_point_revision_ = 0;
  uint64_t radio_revision_ = 0;
  mutable ApIndex index_;  // filled as readers ask; follows radio_revision_
  ChannelAir channel_air_;  // kept by NetworkEdit with every radio and connection change
  JournalSlot journal_;
};

// Empties both lists, and with them the survey's readings and the calibration's offsets of access
// points; nothing else (the walls, the model and its band figures stay; file numbers live with the
// front end's session).
void clear_network(Network& network);

// The "Access Point" spinner's range: 0 to the highest SSID, 0 to 0 without access points.
struct ApRange {
  int32_t low = 0;
  int32_t high = 0;
  bool operator==(const ApRange&) const = default;
};
ApRange access_point_range(const Network& network);

// What every network the operations leave holds: SSIDs and card numbers equal positions, each
// connection named on both sides (a card once in its access point's list, in no other), and
// candidates in ascending SSID of existing access points of the card's protocol, and each channel
// one of its access point's protocol or 0 (the rule's, given on replace). The error names
// the first field that breaks it, as a path: "cards[12].connected_ap is 7, but there are 5 access
// points".
Status check_network_records(const std::vector<AccessPoint>& access_points, const std::vector<WifiCard>& cards);

// Replaces every record at once (a network put back, a plan opened): refused with the problem
// check_network_records finds, leaving the network as it was; console lines none. Access points of
// channel 0 take the rule's channel in SSID order (assign_missing_channels).
Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards);
// The walls as the walls of a plan must be; the error names the first wrong one, "walls[2] is
// diagonal: (2,3) to (5,7)".
Status check_walls(const std::vector<Wall>& walls);
// The devices and the walls at once: the walls checked as well. The radio model stays.
Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards,
                       std::vector<Wall> walls);
// The devices, the walls and the radio model at once (a plan opened, whose stored offers were
// computed with its own model).
Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards,
                       std::vector<Wall> walls, RadioModel model);
// The survey's readings and the calibration as a plan must hold them: each reading on a floor 0 to
// 5, inside the building, a finite signal, of an access point there is; each offset of one, in
// ascending SSID; every figure finite. The error names the first wrong one: "survey[3] names
// access point 7, but there are 5 access points".
Status check_survey(const std::vector<SurveyReading>& survey, size_t access_points);
Status check_calibration(const IndoorCalibration& calibration, size_t access_points);
// The plan's survey becomes `readings`, refused with check_survey's problem (the network as it was).
Status replace_survey(Network& network, std::vector<SurveyReading> readings);
// Everything a plan holds at once, the survey and the calibration checked too.
Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards,
                       std::vector<Wall> walls, RadioModel model, std::vector<SurveyReading> survey,
                       IndoorCalibration calibration);
