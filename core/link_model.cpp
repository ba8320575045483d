// Radio link model. The float/double steps follow a fixed recipe so results match to the digit:
// 32-bit integer differences, products in double left to right, two roundings to float.
#include "core/link_model.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "core/channel_air.h"
#include "core/link_reach.h"
#include "core/protocol.h"

namespace {

constexpr double kK = 12.5663744;  // slightly above 4 pi, as the model was calibrated

}  // namespace

float card_distance(const AccessPoint& ap, const WifiCard& card) {
  const int32_t dx = wrapping_sub(ap.cell.x, card.cell.x);
  const int32_t dy = wrapping_sub(ap.cell.y, card.cell.y);
  const int32_t dz = wrapping_sub(ap.cell.floor, card.cell.floor);
  const int32_t s = wrapping_square_sum(dx, dy);
  const float t = static_cast<float>(s + 0.25 * dz * dz);
  return std::sqrt(t);
}

float attenuation_factor(const AccessPoint& ap, const WifiCard& card) {
  const double f = static_cast<double>(floor_difference(ap, card));
  return static_cast<float>(f * 2.5 * 100 + 60);
}

namespace {

double walls_between(const AccessPoint& ap, const WifiCard& card, const WallGrid& walls) {
  return walls.loss_db(ap.cell, card.cell);
}

// What one card alone gets, before the share; `wall_loss` gives W in dB, asked only for a pair
// within range.
template <typename WallLoss>
float alone_through(const AccessPoint& ap, const WifiCard& card, const WallLoss& wall_loss) {
  const float d = card_distance(ap, card);
  if (d > kMaxDistance) return 0.0f;
  if (floor_difference(ap, card) > kMaxFloorDifference) return 0.0f;

  const float l = attenuation_factor(ap, card);
  // Every reader refuses other letters, so no unknown protocol reaches here from the program; one
  // that does offers no link instead of ending the program.
  if (!is_known_protocol(ap.protocol)) return 0.0f;
  const int bandwidth = channel_bandwidth(ap.protocol);

  const double walls_db = wall_loss();
  double q;
  if (walls_db == 0.0) {
    q = ap.power / (kK * d * d * d * d * l);
  } else {
    const double w = std::pow(10.0, walls_db / 10.0);
    q = ap.power / (kK * d * d * d * d * l * w);
  }
  const float log_term = static_cast<float>(std::log(1.0 + q));
  const float c = bandwidth * log_term;
  const float r = static_cast<float>(ap.max_rate);
  return c >= r ? r : c;
}

}  // namespace

float basic_alone_mbps(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment) {
  const WallGrid& walls = environment.walls;
  return alone_through(ap, card, [&] { return walls.empty() ? 0.0 : walls_between(ap, card, walls); });
}

// The cap alone_through applies, which a card on the access point's cell reaches at any power
// above 0: every access point's max_rate is kMaxRate (a plan holding another is refused).
float basic_most_alone_mbps(Protocol protocol) {
  return is_known_protocol(protocol) ? static_cast<float>(kMaxRate) : 0.0f;
}

float link_capacity(const AccessPoint& ap, const WifiCard& card) {
  constexpr Sharing kBasicSharing = radio_model_entry(RadioModel::kBasic).sharing;
  return shared_capacity(kBasicSharing, alone_through(ap, card, [] { return 0.0; }), ap, card);
}

float link_capacity(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment) {
  const RadioModelEntry& model = environment.model_entry();
  return shared_capacity(model.sharing, model.alone_mbps(ap, card, environment), ap, card);
}

size_t cards_once_joined(const AccessPoint& ap) { return ap.connected_cards.size() + 1; }

float capacity_once_joined(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment) {
  const RadioModelEntry& model = environment.model_entry();
  const float alone = model.alone_mbps(ap, card, environment);
  switch (model.sharing) {
    case Sharing::kEvenly: return alone / static_cast<int>(cards_once_joined(ap));
    case Sharing::kAirTime: break;
  }
  // Air time counts a card not on the access point as joining it already.
  return shared_capacity(model.sharing, alone, ap, card);
}

uint64_t card_airtime_units(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment) {
  const RadioModelEntry& model = environment.model_entry();
  if (model.sharing != Sharing::kAirTime) return 0;
  return airtime_units(model.alone_mbps(ap, card, environment));
}

IndoorLink link_signal(const AccessPoint& ap, const WifiCard& card, const RadioEnvironment& environment) {
  return indoor_link(ap, card, walls_between(ap, card, environment.walls), environment.calibration);
}

IndoorLink link_signal_in(const Network& network, int32_t ssid, const WifiCard& card) {
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(ssid)];
  IndoorLink link = link_signal(ap, card, network.environment());
  const uint64_t interference = interference_at(network, ssid, card.cell);
  if (interference == 0 || !link.rssi_dbm) return link;
  const double effective = effective_signal_dbm(*link.rssi_dbm, interference);
  link.rate_mbps = indoor_rate_mbps(ap.protocol, effective);
  link.alone_mbps = indoor_throughput_mbps(ap.protocol, link.rate_mbps);
  return link;
}

namespace {

// The model's alone figure for the pair in the network, interference included.
float alone_in(const Network& network, int32_t ssid, const WifiCard& card) {
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(ssid)];
  const RadioEnvironment& environment = network.environment();
  if (interference_at(network, ssid, card.cell) == 0) return environment.model_entry().alone_mbps(ap, card, environment);
  return link_signal_in(network, ssid, card).alone_mbps;
}

}  // namespace

float capacity_once_joined(const Network& network, int32_t ssid, const WifiCard& card) {
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(ssid)];
  const RadioModelEntry& model = network.environment().model_entry();
  const float alone = alone_in(network, ssid, card);
  switch (model.sharing) {
    case Sharing::kEvenly: return alone / static_cast<int>(cards_once_joined(ap));
    case Sharing::kAirTime: break;
  }
  return shared_capacity(model.sharing, alone, ap, card);
}

float link_capacity_in(const Network& network, int32_t ssid, const WifiCard& card) {
  const AccessPoint& ap = network.access_points()[static_cast<size_t>(ssid)];
  return shared_capacity(network.environment().model_entry().sharing, alone_in(network, ssid, card), ap, card);
}
