// How the user chose to see the network: the floors shown, the plan view, how labels, signal rings
// and status messages are drawn. Plain values with the defaults of the building view; the window's
// view state holds them and a plan file's "view" member keeps them. No graphics.
#pragma once

#include <cstdint>
#include <optional>

enum class LabelStyle : int32_t { kScene = 0, kScreen = 1 };  // stroke text in the scene, or a screen font
enum class RingsShown : int32_t { kAll = 0, kSelected = 1, kNone = 2 };  // kSelected: the selected access point's
enum class MessagePlace : int32_t { kInPlaceOfView = 0, kOverView = 1 };  // kOverView: a banner, the scene under it

struct ViewChoices {
  // One floor, kLowestFloor to kHighestFloor (core/building.h); none: every floor the building
  // view draws (0 to 4).
  std::optional<int32_t> floor = std::nullopt;
  // Straight down on one floor: the floor shown, or floor 0 while all are.
  bool from_above = false;
  LabelStyle labels = LabelStyle::kScene;
  RingsShown rings = RingsShown::kAll;
  MessagePlace messages = MessagePlace::kInPlaceOfView;

  bool operator==(const ViewChoices&) const = default;
};
