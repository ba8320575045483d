// The wall operations: checked, then one edit each.
#include "core/wall_editing.h"

#include <string>

#include "core/console.h"
#include "core/network_edit.h"
#include "core/text_format.h"

// Checks the request first, then makes one change through a temporary NetworkEdit and writes its
// console line; a refusal returns before both. A wall's number is its position in the network's
// list.
std::string describe_wall(const Wall& wall) {
  return format_text("%s, %g dB, floor %d from (%d,%d) to (%d,%d)", std::string(material_name(wall.material)).c_str(),
                     static_cast<double>(wall.loss_db), wall.floor, wall.x1, wall.y1, wall.x2, wall.y2);
}

Status wall_exists(const Network& network, int32_t number) {
  // With three walls, 0 to 2 pass and 3 is refused; with none, every number is.
  if (number < 0 || static_cast<size_t>(number) >= network.walls().size()) {
    return Error{format_text("No wall %d", number)};
  }
  return {};
}

Status add_wall(Network& network, const Wall& wall) {
  if (Status checked = check_wall(wall); !checked) return checked;
  // Read before the insertion, the size is the position just past the last wall, so no existing
  // wall is renumbered.
  const auto number = static_cast<int32_t>(network.walls().size());
  NetworkEdit(network).insert_wall(number, wall);
  console_line("Wall %d added: %s", number, describe_wall(wall).c_str());
  return {};
}

Status remove_wall(Network& network, int32_t number) {
  if (Status found = wall_exists(network, number); !found) return found;
  NetworkEdit(network).erase_wall(number);
  console_line("Wall %d removed", number);
  return {};
}
