// Putting a floor plan image under a floor and taking it away. An image changes no capacity, no
// connection and no device. Console lines as the walls' operations write them (core/console.h).
#pragma once

#include <cstdint>
#include <vector>

#include "core/floor_images.h"
#include "core/network.h"
#include "core/result.h"

// Refused with check_floor_image's message; the floor's image before goes. "Floor 1 image:
// office-1.png, 4000 x 3000 pixels, opacity 0.6".
Status put_floor_image(Network& network, FloorImage image);
// Refused with "Floor 1 has no image". "Floor 1 image removed".
Status remove_floor_image(Network& network, int32_t floor);
// Every image at once (a plan opened, an autosave written): refused with check_floor_images's
// message, leaving the network as it was; no console line.
Status replace_floor_images(Network& network, std::vector<FloorImage> images);
