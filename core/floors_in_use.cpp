// The floors in use, gathered in one pass over each list.
#include "core/floors_in_use.h"

#include <array>

#include "core/building.h"

std::vector<int32_t> floors_in_use(const Network& network) {
  std::array<bool, kHighestFloor - kLowestFloor + 1> used{};
  // Imports keep positions off the grid; only the floors an entry may name count.
  const auto mark = [&](int32_t floor) {
    if (floor >= kLowestFloor && floor <= kHighestFloor) used[static_cast<size_t>(floor - kLowestFloor)] = true;
  };
  for (const AccessPoint& ap : network.access_points()) mark(ap.cell.floor);
  for (const WifiCard& card : network.cards()) mark(card.cell.floor);
  for (const Wall& wall : network.walls()) mark(wall.floor);
  std::vector<int32_t> floors;
  for (size_t i = 0; i < used.size(); ++i) {
    if (used[i]) floors.push_back(kLowestFloor + static_cast<int32_t>(i));
  }
  return floors;
}
