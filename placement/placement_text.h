// The console texts of a placement: one line per placed access point, the summary, and the
// cards that cannot be served. Depends on core/network and the placement result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/network.h"
#include "placement/access_point_placement.h"

// "Placed AP: SSID=5 (3,4,1) Power=20 Protocol=g", in the style of the import's lines.
std::string placed_access_point_line(int32_t ssid, const AccessPoint& ap);

// The summary, saying what holds; `getting_rate` is cards_getting_rate and `lowest` lowest_figure
// after the placement.
// Coverage: "Placed 3 access points: 118 of 120 cards of protocol g can be offered 0.5 Mbit/s
// before sharing; the lowest is offered 0.731 Mbit/s; 2 cannot be served; with the present
// connections 40 get 0.5 Mbit/s or more". Capacity: "Placed 4 access points: all 120 cards of
// protocol g get 0.5 Mbit/s or more with the planned connections; the lowest gets 0.706 Mbit/s",
// or "118 of 120 cards ...; the lowest gets ...; 2 cannot be served". The lowest part only when
// there is a figure; the "cannot be served" part only when some cannot. Then, for the exact
// method, "; optimum proven: 3", or "; time limit reached, best found: 4, lower bound: 3", or for
// a capacity program too large to run "; too large to solve exactly, best found: 4, lower bound:
// 3 (coverage)". Where the model acts on channels, capacity's counts and lowest are measured with
// them and "; with the channels 2 of the 40 planned cards fall below 0.5 Mbit/s" follows the
// lowest: the plan itself was made before channels. Without cards of the protocol: "Placed 0 access points: no cards of protocol g".
// Signal: "Placed 3 access points: 118 of 120 cards of protocol g hear an access point at -67 dBm
// or more; the weakest hears -61.9 dBm; 2 cannot be served; with the present connections 40 hear
// their access point at -67 dBm or more", then the exact part.
std::string placement_summary(const PlacementResult& result, int32_t getting_rate, std::optional<double> lowest);

// A figure as the summary shows it, rounded down so that it holds: three significant digits of
// Mbit/s ("0.706", "54"), a tenth of a dB of signal ("-61.9"). A figure a float's rounding below
// a shown one (3.5999999 for 3.6) is taken as it.
std::string lowest_figure_text(double figure, PlacementTarget target);

// Cards named on the unservable line; a line for a whole floor out of reach stays readable.
inline constexpr size_t kNamedUnservableCards = 10;

// "Cannot be served at 0.5 Mbit/s: WC 3, WC 17" ("at -67 dBm" for the signal target), the first
// kNamedUnservableCards of them, then
// " and 5 more" for the rest; empty when every card can be served.
std::string unservable_cards_line(const PlacementResult& result);
