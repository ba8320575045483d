// Floor plan images in the 3D view: each image one texture, uploaded when the window first shows
// its pixels and kept while the network holds them, drawn as one quad over its floor's slab (or
// just under a bare grid), under the grid lines and the map's cells, at its opacity. Without images
// it draws nothing and changes no GL state. Fixed-function OpenGL; needs the window's context.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/building.h"
#include "core/network.h"
#include "view/view_state.h"

class FloorImageDrawing {
 public:
  FloorImageDrawing() = default;
  // Lets its textures go when the context they were made in is the current one (a window that is
  // gone took them with it).
  ~FloorImageDrawing();
  FloorImageDrawing(const FloorImageDrawing&) = delete;
  FloorImageDrawing& operator=(const FloorImageDrawing&) = delete;

  // In the world frame, after the devices (so they show through an image that is not opaque) and
  // before the walls: the images of the floors draw_floors draws. The first call after an image
  // changed uploads its texture, or lets the old one go.
  void draw(const Network& network, const DisplaySwitches& switches, std::optional<int32_t> only_floor);

  // For tests: how many textures it holds (one per image with pixels), and floor `floor`'s (0: none).
  int textures() const;
  uint32_t texture_of(int32_t floor) const { return textures_[static_cast<size_t>(floor)].name; }

 private:
  struct Texture {
    std::shared_ptr<const ImagePixels> pixels;  // kept, so no other pixels can take their address
    uint32_t name = 0;                          // 0: none, or the upload failed
  };
  void follow(const Network& network);

  std::array<Texture, kHighestFloor + 1> textures_{};
  int window_ = 0;  // the GLUT window whose context made them
};
