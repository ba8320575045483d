// Plan file format: the whole network as JSON text a person can read and diff, and back, every
// field kept exactly. Text only: no file access and no network changes, so tests and the fuzzer
// feed text directly. Depends on core/network.h for the records and their invariants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/network.h"
#include "core/result.h"
#include "core/view_choices.h"

inline constexpr std::string_view kPlanFormatName = "ardenet-plan";
// Stays 1 while members are only added: a reader of version 1 refuses members it does not know,
// so an addition is a new optional member, read by the readers that know it.
inline constexpr int64_t kPlanFormatVersion = 1;

// The "view" member: {"floors": "all" or a floor 0 to 5, "from_above": true or false, "labels":
// "scene" or "screen", "rings": "all", "selected" or "none", "messages": "in_place" or "over"}. A
// member left out keeps its default; an unknown or repeated one is refused, naming it.
//
// The "radio_model" member: a name of the radio model table (core/radio_models.h), "basic" or
// "indoor"; absent means "basic".
//
// An access point's "channel" member: a whole number of 1 or more, one of its protocol's channels
// (check_network_records); absent means the channel the rule for a new access point gives it when
// the plan's access points are added in SSID order (core/channels.h), which replace_network fills
// in, so the records parse_plan returns hold 0 for it.
// The "floor_images" member: [{"floor": 0 to 5, "file": a name, "opacity": 0.1 to 1}], one image a
// floor; "opacity" may be left out (0.6). The file is named as the plan's writer was told to name
// it (files/plan_file.h: relative to the plan's folder).
// The "survey" member: the survey's readings as rows [floor, x_m, y_m, ap, rssi_dbm]; absent, none.
// The "calibration" member: the indoor model's fitted bands by "2.4" and "5", each {"n",
// "first_floor_db", "further_floor_db", "common_offset_db", "offsets_db": [[ssid, dB], ...],
// "cells", and "held_out_rms_db" and "defaults_rms_db" when the fit held half out}; absent, the
// published figures.
//
// What a plan holds. Optional members join here.
struct PlanRecords {
  std::vector<AccessPoint> access_points;
  std::vector<WifiCard> cards;
  std::vector<Wall> walls;  // "walls", absent when there are none
  ViewChoices view;  // the optional "view" member; the defaults when the plan has none
  bool has_view = false;  // the plan has a "view" member
  RadioModel radio_model = RadioModel::kBasic;  // the optional "radio_model" member
  std::vector<SurveyReading> survey;  // "survey", absent when there are none
  IndoorCalibration calibration;      // "calibration", absent when no band is fitted
  std::vector<FloorImage> floor_images;  // "floor_images", absent when there are none; no pixels
};

// The network as a plan: format and version, then one line per access point and per card.
// Floats have the shortest text that reads back as the same 32-bit value; a capacity that is not
// a finite number is the string "nan", "-nan", "inf" or "-inf" (a NaN keeps its sign, not its
// payload). Negative zero is written "-0.0", so it is read as a float and not as the integer 0.
// The view's choices follow the version as one "view" line, only when one differs from its
// default: a plan saved with the defaults is the text it was before the view had choices. The
// network's radio model follows as a "radio_model" line only when it is the indoor one, and an
// access point's "channel" only when it differs from the one an absent member gives, for the same
// reason; the survey, the calibration and then the floor images come last, each only when the plan
// has one, each image's file named as `image_name` names it (as the network holds it when none is
// given).
using ImageNaming = std::function<std::string(const std::string& file)>;
std::string encode_plan(const Network& network, const ViewChoices& view = {}, const ImageNaming& image_name = {});

// Checks the whole text before keeping anything: JSON syntax, the format name and version, every
// member's name and type, the values the records hold (32-bit whole numbers, powers finite and 0
// or more, a max_rate of kMaxRate, protocols a, b or g), each stored capacity as one the plan's
// radio model can make (offer_the_model_makes) and the network's invariants
// (check_network_records). The records, or the error naming where and what: "cards[12].connected_ap
// is 7, but there are 5 access points", "access_points[0].power is -5; it must be 0 or more",
// "cards[1].candidates[0][1] is 999; it must be 0 to 54 for protocol g in the basic model".
// A large card list is read in parts on threads of its own (all joined before it returns).
Result<PlanRecords> parse_plan(std::string_view text);

// The same with the card list cut into at most `parts` parts (1: one pass, no thread): every
// count gives the same records or the same error, which is the one pass's.
Result<PlanRecords> parse_plan_in_parts(std::string_view text, std::size_t parts);

// Opening a plan held in memory: the network becomes the plan's, or, refused with parse_plan's
// error, stays as it was. The invariants are checked once, by replace_network. When `view` is
// given it becomes the plan's choices (the defaults for a plan without them, or, with
// `keep_view_without_member`, what it held), only on success.
// The floor images are the plan's, their pixels filled in by `load_images` once the plan is found
// sound and before the network changes (none without it: the names alone).
using ImageLoading = std::function<void(std::vector<FloorImage>& images)>;
Status replace_network_from_plan(Network& network, std::string_view text, ViewChoices* view = nullptr,
                                 bool keep_view_without_member = false, const ImageLoading& load_images = {});
