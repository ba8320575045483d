// The radio models a plan can compute its links with, one entry each in kRadioModels: its name,
// whether it has a signal in dBm, its reach, what one card alone gets of an access point, and how
// a card picks its access point and how an access point's cards share it. Every part of the
// program that treats the models differently asks the entry. No graphics.
#pragma once

#include <cstddef>
#include <iterator>  // std::size
#include <optional>
#include <string>
#include <string_view>

#include "core/protocol.h"

struct AccessPoint;
struct WifiCard;
struct RadioEnvironment;

// kBasic: the planner's basic model (Shannon capacity, a fixed reach of 8 cells and 2 floors).
// kIndoor: signal in dBm by ITU-R P.1238's office figures, the 802.11 rate it carries and that
// rate's throughput (core/indoor_model.h), with no fixed reach. Their order is the table's and the
// Model list's rows.
enum class RadioModel { kBasic, kIndoor };

// kFixed: a link reaches 8 cells and 2 floors (core/link_reach.h) and no further, so lookups may
// skip the pairs beyond; within it a capacity depends on the card only through its offsets from
// the access point and the walls between, so a link table away from walls holds one value per
// offset. kSignal: a link exists wherever the signal is strong enough.
enum class ModelReach { kFixed, kSignal };

// kHighestOffer: the candidate with the highest stored capacity, the earlier on a tie.
// kStrongestSignal: the candidate heard strongest now, among those whose signal carries a rate,
// the earlier on a tie; the stored capacities are not weighed.
enum class Association { kHighestOffer, kStrongestSignal };

// kEvenly: what one card alone would get, divided by the access point's connected cards (1 while
// it has none). kAirTime: every card of the access point gets the same, 1 / (the sum of 1 / T over
// them), T what each gets alone (core/airtime.h); a card not on it counted as joining.
enum class Sharing { kEvenly, kAirTime };

// Mbit/s one card alone gets from the access point through the environment's walls (and, for the
// indoor model, its calibration), before the share; 0 out of reach. The walls are asked only for
// what the model needs of them.
using AloneCapacity = float (*)(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);

// The most Mbit/s one card alone can get from an access point of the protocol, at any power and
// place: what a stored offer may hold at most. 0 for a value cast from another byte.
using MostAloneCapacity = float (*)(Protocol protocol);

struct RadioModelEntry {
  RadioModel model;
  std::string_view name;  // as scripts, plan files, the console and the Model list give it
  bool has_signal_dbm;    // the signal map, the signal target and the readout's dBm need one
  ModelReach reach;
  AloneCapacity alone_mbps;
  MostAloneCapacity most_alone_mbps;
  // Whether the model can offer a capacity that is not a number, which a plan then keeps: the
  // basic model divides 0 by 0 for a power of 0 on the access point's own cell.
  bool offers_nan;
  Association association;
  Sharing sharing;
  // The result report's line under its title, naming the model; empty for the basic model, whose
  // reports read as they always have.
  std::string_view report_line;
  // Whether the access points' channels act (hearing, interference) and the view names them; every
  // model keeps them.
  bool uses_channels = false;
};

// Shannon capacity over the bandwidth of the protocol, capped at the access point's rate
// (core/link_model.cpp).
float basic_alone_mbps(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// The throughput of the 802.11 rate the signal carries (core/indoor_model.cpp).
float indoor_alone_mbps(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment);
// Their bounds: the rate cap every access point has; the throughput of the protocol's top rate.
float basic_most_alone_mbps(Protocol protocol);
float indoor_most_alone_mbps(Protocol protocol);

// A new model is one entry here, in the order of RadioModel, with its capacity function.
inline constexpr RadioModelEntry kRadioModels[] = {
    {RadioModel::kBasic, "basic", false, ModelReach::kFixed, basic_alone_mbps, basic_most_alone_mbps, true,
     Association::kHighestOffer, Sharing::kEvenly, ""},
    {RadioModel::kIndoor, "indoor", true, ModelReach::kSignal, indoor_alone_mbps, indoor_most_alone_mbps, false,
     Association::kStrongestSignal, Sharing::kAirTime,
     "Radio model: indoor (ITU-R P.1238 office, 802.11 rate tables)", true},
};
inline constexpr size_t kRadioModelCount = std::size(kRadioModels);

static_assert([] {
  for (size_t i = 0; i < kRadioModelCount; ++i) {
    if (static_cast<size_t>(kRadioModels[i].model) != i) return false;
  }
  return true;
}(), "kRadioModels is in the order of RadioModel");

// A value outside the enumeration (only a cast makes one) is the basic model, as it always was.
constexpr const RadioModelEntry& radio_model_entry(RadioModel model) {
  const auto index = static_cast<size_t>(model);
  return index < kRadioModelCount ? kRadioModels[index] : kRadioModels[0];
}

constexpr std::string_view radio_model_name(RadioModel model) { return radio_model_entry(model).name; }

constexpr std::optional<RadioModel> radio_model_from_name(std::string_view name) {
  for (const RadioModelEntry& entry : kRadioModels) {
    if (entry.name == name) return entry.model;
  }
  return std::nullopt;
}

// Every name in the table's order, each between `quote` and `quote`, joined as a sentence lists
// them: "basic or indoor", "\"basic\" or \"indoor\"".
std::string radio_model_choices(std::string_view quote = "");

// Whether a stored offer is one the model can make for a card of the protocol: 0 up to the most one
// card alone gets (a share is never more), or not a number where the model makes that.
bool offer_the_model_makes(const RadioModelEntry& entry, Protocol protocol, float mbps);
