// Where every control of the strips stood before the bottom strip gained groups of its own:
// new groups must leave them all exactly there, with the rollout closed and open.
// Header-only; a headless panel and GoogleTest.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "panel/headless_panel.h"

namespace earlier_layout {

struct PlacedControl {
  const char* key;
  ControlRect rect;
};

// Rollout closed, then what opening it adds and moves (the rest stays).
inline const PlacedControl kClosedRollout[] = {
    {"AP floor", {120, 77, 210, 96}},
    {"AP position X", {120, 31, 210, 50}},
    {"AP position Y", {120, 54, 210, 73}},
    {"AP power", {120, 100, 210, 119}},
    {"Access Point", {112, 319, 170, 338}},
    {"Access Point/down", {174, 319, 193, 338}},
    {"Access Point/up", {197, 319, 216, 338}},
    {"Add AP", {14, 146, 210, 165}},
    {"Add Access Point/Protocol", {120, 123, 210, 142}},
    {"Add Wifi Card", {14, 290, 210, 309}},
    {"Add Wifi Card/Protocol", {120, 267, 210, 286}},
    {"Card floor", {120, 244, 210, 263}},
    {"Card pos X", {120, 198, 210, 217}},
    {"Card pos Y", {120, 221, 210, 240}},
    {"Clear", {8, 419, 216, 438}},
    {"Demo Nodes", {8, 396, 216, 415}},
    {"Import / Export", {5, 346, 220, 365}},
    {"Quit", {8, 511, 216, 530}},
    {"Recalculate", {8, 373, 216, 392}},
    {"Result TXT", {8, 488, 216, 507}},
    {"Rotation", {242, 632, 342, 732}},
    {"Solid Floors?", {8, 465, 216, 484}},
    {"Toggle Text", {8, 442, 216, 461}},
    {"Translation XY", {14, 632, 114, 732}},
    {"Translation Z", {122, 632, 222, 732}},
};
inline const PlacedControl kMovedByOpenRollout[] = {
    {"Clear", {8, 488, 216, 507}},
    {"Demo Nodes", {8, 465, 216, 484}},
    {"Export", {8, 415, 216, 434}},
    {"File name", {112, 369, 216, 388}},
    {"Import", {8, 392, 216, 411}},
    {"Quit", {8, 580, 216, 599}},
    {"Recalculate", {8, 442, 216, 461}},
    {"Result TXT", {8, 557, 216, 576}},
    {"Solid Floors?", {8, 534, 216, 553}},
    {"Toggle Text", {8, 511, 216, 530}},
};

inline void expect_in_place(const std::vector<PlacedControl>& placed) {
  ASSERT_FALSE(placed.empty());
  for (const PlacedControl& c : placed) {
    ASSERT_EQ(control_rects().count(c.key), 1u) << c.key;
    const ControlRect r = control_rects().at(c.key);
    EXPECT_EQ(r.x0, c.rect.x0) << c.key;
    EXPECT_EQ(r.y0, c.rect.y0) << c.key;
    EXPECT_EQ(r.x1, c.rect.x1) << c.key;
    EXPECT_EQ(r.y1, c.rect.y1) << c.key;
  }
}

}  // namespace earlier_layout

// Checks the layout of the last frame, then opens the rollout and checks again.
inline void expect_every_earlier_control_in_place(HeadlessPanel& panel, const ControlCallback& on_control) {
  using namespace earlier_layout;
  expect_in_place({std::begin(kClosedRollout), std::end(kClosedRollout)});
  panel.click("Import / Export", on_control);
  std::vector<PlacedControl> open;
  for (const PlacedControl& c : kClosedRollout) {
    const bool moved = std::any_of(std::begin(kMovedByOpenRollout), std::end(kMovedByOpenRollout),
                                   [&](const PlacedControl& m) { return std::string(m.key) == c.key; });
    if (!moved) open.push_back(c);
  }
  open.insert(open.end(), std::begin(kMovedByOpenRollout), std::end(kMovedByOpenRollout));
  expect_in_place(open);
}
