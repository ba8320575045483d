// Placement texts, formatted with printf conventions like the rest of the console trace (%g for
// powers and rates). Depends on the placement result only.
#include "placement/placement_text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

std::string format(const char* pattern, ...) {
  va_list args;
  va_start(args, pattern);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, pattern, args);
  va_end(args);
  std::string text(static_cast<size_t>(length > 0 ? length : 0), '\0');
  std::vsnprintf(text.data(), text.size() + 1, pattern, again);
  va_end(again);
  return text;
}

}  // namespace

std::string placed_access_point_line(int32_t ssid, const AccessPoint& ap) {
  return format("Placed AP: SSID=%d (%d,%d,%d) Power=%g Protocol=%c", ssid, ap.x, ap.y, ap.floor,
                static_cast<double>(ap.power), ap.protocol);
}

std::string placement_summary(const PlacementResult& result) {
  const size_t placed = result.placed.size();
  std::string text = format("Placed %zu access point%s: ", placed, placed == 1 ? "" : "s");
  const char protocol = result.request.protocol;
  if (result.cards_of_protocol == 0) return text + format("no cards of protocol %c", protocol);

  text += format("%d of %d cards of protocol %c served at %g Mbit/s or more; %zu cannot be served", result.served(),
                 result.cards_of_protocol, protocol, static_cast<double>(result.request.rate),
                 result.unservable.size());
  if (result.request.method == PlacementMethod::kGreedy) return text;
  if (result.optimum_proven) return text + format("; optimum proven: %zu", placed);
  return text + format("; time limit reached, best found: %zu, lower bound: %d", placed, result.lower_bound);
}

std::string unservable_cards_line(const PlacementResult& result) {
  if (result.unservable.empty()) return "";
  std::string text = format("Cannot be served at %g Mbit/s:", static_cast<double>(result.request.rate));
  const size_t named = std::min(result.unservable.size(), kNamedUnservableCards);
  for (size_t i = 0; i < named; ++i) text += format("%s WC %d", i == 0 ? "" : ",", result.unservable[i]);
  if (named < result.unservable.size()) text += format(" and %zu more", result.unservable.size() - named);
  return text;
}
