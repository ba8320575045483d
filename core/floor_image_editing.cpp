// The floor image operations: checked, then one edit each.
#include "core/floor_image_editing.h"

#include <utility>

#include "core/console.h"
#include "core/network_edit.h"

Status put_floor_image(Network& network, FloorImage image) {
  if (Status checked = check_floor_image(image); !checked) return checked;
  const int32_t floor = image.floor;
  const std::string described = describe_floor_image(image);
  NetworkEdit(network).set_floor_image(floor, std::move(image));
  console_line("Floor %d image: %s", floor, described.c_str());
  return {};
}

Status remove_floor_image(Network& network, int32_t floor) {
  if (network.floor_image(floor) == nullptr) return Error{"Floor " + std::to_string(floor) + " has no image"};
  NetworkEdit(network).set_floor_image(floor, std::nullopt);
  console_line("Floor %d image removed", floor);
  return {};
}

Status replace_floor_images(Network& network, std::vector<FloorImage> images) {
  if (Status checked = check_floor_images(images); !checked) return checked;
  // Nothing to undo for a plan that brings the images there were (none, most often).
  if (images != network.floor_images()) NetworkEdit(network).replace_floor_images(std::move(images));
  return {};
}
