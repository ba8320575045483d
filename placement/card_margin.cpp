// Margins through the link model and the radio model's rules, so a model's sharing or choice of
// access point is the one the placement judges by. Depends on core/link_model.
#include "placement/card_margin.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/link_model.h"
#include "placement/cover_problem.h"  // unloaded

double link_figure(const AccessPoint& ap, const WifiCard& card, const PlacementRequest& request,
                   const RadioEnvironment& environment) {
  double figure = kNoFigure;
  switch (request.target) {
    case PlacementTarget::kCapacity: figure = link_capacity(ap, card, environment); break;
    case PlacementTarget::kCoverage:
      // A copy only where there is a load to leave out (its cards, or the cells it hears): the
      // planner asks this of every cell.
      figure = ap.connected_cards.empty() && ap.heard_airtime_units == decltype(ap.heard_airtime_units){}
                   ? link_capacity(ap, card, environment)
                                          : link_capacity(unloaded(ap), card, environment);
      break;
    case PlacementTarget::kSignal: figure = link_signal(ap, card, environment).rssi_dbm.value_or(kNoFigure); break;
  }
  return std::isnan(figure) ? kNoFigure : figure;
}

bool meets_target(double figure, const PlacementRequest& request) {
  if (request.target == PlacementTarget::kSignal) return figure >= static_cast<double>(request.signal_dbm);
  return figure > 0.0 && figure >= static_cast<double>(request.rate);
}

double chosen_figure(const RadioEnvironment& environment, const PlacementRequest& request, double a, double b) {
  if (request.target == PlacementTarget::kSignal) return std::max(a, b);
  switch (environment.model_entry().association) {
    case Association::kHighestOffer: return std::max(a, b);
  }
  return std::max(a, b);  // not reached: -Wswitch asks for a case for every rule
}
