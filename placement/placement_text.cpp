// Placement texts, formatted with printf conventions like the rest of the console trace (%g for
// powers and rates). Depends on the placement result and core/text_format.
#include "placement/placement_text.h"

#include <algorithm>
#include <cmath>

#include "core/text_format.h"

namespace {

// What the planned cards get, and what holds of it: every one, or a count of the cards.
std::string capacity_clause(const PlacementResult& result, int32_t getting_rate) {
  const Protocol protocol = result.request.protocol;
  const double rate = static_cast<double>(result.request.rate);
  // A lone card takes the other wording, "1 of 1 cards", because "all 1 cards" would read badly;
  // so does a count of zero.
  if (getting_rate == result.cards_of_protocol && getting_rate > 1) {
    return format_text("all %d cards of protocol %c get %g Mbit/s or more with the planned connections", getting_rate,
                       protocol_letter(protocol), rate);
  }
  return format_text("%d of %d cards of protocol %c get %g Mbit/s or more with the planned connections", getting_rate,
                     result.cards_of_protocol, protocol_letter(protocol), rate);
}

// "; the lowest gets 0.706 Mbit/s", or nothing without a figure to show.
std::string lowest_clause(const PlacementResult& result, std::optional<double> lowest) {
  // Infinity has to stop here: lowest_figure_text would compute a scale of 0 for it and multiply
  // the two into NaN.
  if (!lowest || !std::isfinite(*lowest)) return "";
  const std::string figure = lowest_figure_text(*lowest, result.request.target);
  switch (result.request.target) {
    case PlacementTarget::kCapacity: return "; the lowest gets " + figure + " Mbit/s";
    case PlacementTarget::kCoverage: return "; the lowest is offered " + figure + " Mbit/s";
    case PlacementTarget::kSignal: return "; the weakest hears " + figure + " dBm";
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return "";
}

// The first test that holds decides the text, so the order matters: a program that was not built
// comes before any claim of proof, and a proven optimum before either lower bound. What is left is
// reported as a time limit.
std::string exact_clause(const PlacementResult& result) {
  const size_t placed = result.placed.size();
  if (result.request.method == PlacementMethod::kGreedy) return "";
  if (result.exact_not_built) return format_text("; no exact program in this radio model, best found: %zu", placed);
  if (result.optimum_proven) return format_text("; optimum proven: %zu", placed);
  if (result.bound_from_coverage) {
    return format_text("; too large to solve exactly, best found: %zu, lower bound: %d (coverage)", placed,
                       result.lower_bound);
  }
  return format_text("; time limit reached, best found: %zu, lower bound: %d", placed, result.lower_bound);
}

}  // namespace

std::string placed_access_point_line(int32_t ssid, const AccessPoint& ap) {
  return format_text("Placed AP: SSID=%d (%d,%d,%d) Power=%g Protocol=%c", ssid, ap.cell.x, ap.cell.y, ap.cell.floor,
                     static_cast<double>(ap.power), protocol_letter(ap.protocol));
}

std::string placement_summary(const PlacementResult& result, int32_t getting_rate, std::optional<double> lowest) {
  const size_t placed = result.placed.size();
  std::string text = format_text("Placed %zu access point%s: ", placed, placed == 1 ? "" : "s");
  const Protocol protocol = result.request.protocol;
  // Returns before any other clause, so the exact method's outcome is not mentioned here either.
  if (result.cards_of_protocol == 0) return text + format_text("no cards of protocol %c", protocol_letter(protocol));

  const double rate = static_cast<double>(result.request.rate);
  const std::string unservable =
      result.unservable.empty() ? "" : format_text("; %zu cannot be served", result.unservable.size());
  // For capacity getting_rate is the headline count itself, so no closing part about the present
  // connections follows, unlike the two targets below.
  if (result.request.target == PlacementTarget::kCapacity) {
    return text + capacity_clause(result, getting_rate) + lowest_clause(result, lowest) + unservable +
           exact_clause(result);
  }
  // Two different counts appear here: served() opens the sentence, while getting_rate only fills
  // the part about the present connections.
  if (result.request.target == PlacementTarget::kSignal) {
    const double dbm = static_cast<double>(result.request.signal_dbm);
    text += format_text("%d of %d cards of protocol %c hear an access point at %g dBm or more", result.served(),
                        result.cards_of_protocol, protocol_letter(protocol), dbm);
    text += lowest_clause(result, lowest);
    text += unservable;
    text += format_text("; with the present connections %d hear%s their access point at %g dBm or more",
                        getting_rate, getting_rate == 1 ? "s" : "", dbm);
    return text + exact_clause(result);
  }
  text += format_text("%d of %d cards of protocol %c can be offered %g Mbit/s before sharing", result.served(),
                      result.cards_of_protocol, protocol_letter(protocol), rate);
  text += lowest_clause(result, lowest);
  text += unservable;
  text += format_text("; with the present connections %d get%s %g Mbit/s or more", getting_rate,
                      getting_rate == 1 ? "s" : "", rate);
  return text + exact_clause(result);
}

// Rounds down by scaling the figure, taking the floor and scaling back; %g then leaves out
// trailing zeros.
std::string lowest_figure_text(double figure, PlacementTarget target) {
  // The slack is a ten-thousandth of the last digit shown: far above a float's rounding at three
  // digits, far below anything a reader could take for a difference.
  constexpr double kSlack = 1e-4;
  // Floor goes towards minus infinity, so a negative level is shown weaker, not stronger: -61.87
  // becomes -618.7, then -619, and prints as -61.9.
  if (target == PlacementTarget::kSignal) return format_text("%g", std::floor(figure * 10.0 + kSlack) / 10.0);
  // Written as a negation so that NaN lands here too; the logarithm below needs a figure above
  // zero.
  if (!(figure > 0.0)) return "0";
  // The scale leaves three digits before the decimal point. For 0.70678 the exponent is -1 and the
  // scale 1000, so 706.78 becomes 706 and prints as 0.706. For 3.5999999 the scale is 100, and the
  // slack lifts 359.99999 past 360, giving 3.6.
  const double scale = std::pow(10.0, 2.0 - std::floor(std::log10(figure)));
  return format_text("%g", std::floor(figure * scale + kSlack) / scale);
}

std::string unservable_cards_line(const PlacementResult& result) {
  if (result.unservable.empty()) return "";
  std::string text = result.request.target == PlacementTarget::kSignal
                         ? format_text("Cannot be served at %g dBm:", static_cast<double>(result.request.signal_dbm))
                         : format_text("Cannot be served at %g Mbit/s:", static_cast<double>(result.request.rate));
  // With 15 cards, 10 are named and the line ends in " and 5 more"; with exactly 10 there is no
  // such ending.
  const size_t named = std::min(result.unservable.size(), kNamedUnservableCards);
  for (size_t i = 0; i < named; ++i) text += format_text("%s WC %d", i == 0 ? "" : ",", result.unservable[i]);
  if (named < result.unservable.size()) text += format_text(" and %zu more", result.unservable.size() - named);
  return text;
}
