// The names the plan's "view" member gives the view's choices, for the plan writer and the plan
// reader alike. Header-only; the standard library only.
#pragma once

#include <string_view>

namespace plan_json {

// The names the "view" member gives each choice, in the order of the enums' values.
inline constexpr std::string_view kAllFloors = "all";
inline constexpr std::string_view kLabelStyleNames[] = {"scene", "screen"};
inline constexpr std::string_view kRingsShownNames[] = {"all", "selected", "none"};
inline constexpr std::string_view kMessagePlaceNames[] = {"in_place", "over"};

}  // namespace plan_json
