// Placement texts, formatted with printf conventions like the rest of the console trace (%g for
// powers and rates). Depends on the placement result and core/text_format.
#include "placement/placement_text.h"

#include <algorithm>

#include "core/text_format.h"

std::string placed_access_point_line(int32_t ssid, const AccessPoint& ap) {
  return format_text("Placed AP: SSID=%d (%d,%d,%d) Power=%g Protocol=%c", ssid, ap.x, ap.y, ap.floor,
                     static_cast<double>(ap.power), ap.protocol);
}

std::string placement_summary(const PlacementResult& result) {
  const size_t placed = result.placed.size();
  std::string text = format_text("Placed %zu access point%s: ", placed, placed == 1 ? "" : "s");
  const char protocol = result.request.protocol;
  if (result.cards_of_protocol == 0) return text + format_text("no cards of protocol %c", protocol);

  text += format_text("%d of %d cards of protocol %c served at %g Mbit/s or more; %zu cannot be served",
                      result.served(), result.cards_of_protocol, protocol, static_cast<double>(result.request.rate),
                      result.unservable.size());
  if (result.request.method == PlacementMethod::kGreedy) return text;
  if (result.optimum_proven) return text + format_text("; optimum proven: %zu", placed);
  return text + format_text("; time limit reached, best found: %zu, lower bound: %d", placed, result.lower_bound);
}

std::string unservable_cards_line(const PlacementResult& result) {
  if (result.unservable.empty()) return "";
  std::string text = format_text("Cannot be served at %g Mbit/s:", static_cast<double>(result.request.rate));
  const size_t named = std::min(result.unservable.size(), kNamedUnservableCards);
  for (size_t i = 0; i < named; ++i) text += format_text("%s WC %d", i == 0 ? "" : ",", result.unservable[i]);
  if (named < result.unservable.size()) text += format_text(" and %zu more", result.unservable.size() - named);
  return text;
}
