// The scene's unchanging part kept between frames: the back buffer's colour and depth right after
// that part was drawn, copied into an offscreen framebuffer and copied back at the start of each
// frame the part has not changed in. Depends on OpenGL 3.0 framebuffer objects (Mesa has them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Everything the unchanging part's pixels follow, as words: the caller adds the scene's own inputs
// (network revision, switches, selection), append_frame_gl_state the GL state it starts from.
using LayerKey = std::vector<uint32_t>;

// Adds the matrices, the viewport and every piece of GL state the scene reads before setting it
// (current colour, normal and texture coordinate, materials, lighting, texturing, line width and
// the enables), so a layer is only reused from a frame that started exactly as this one.
void append_frame_gl_state(LayerKey& key);

class StaticLayer {
 public:
  enum class Use {
    kWhole,     // draw the whole scene: it changed since the last frame, or no layer can be kept
    kBuild,     // draw the unchanging part, then keep() it; the same key as the frame before
    kRestored,  // the back buffer holds the unchanging part of this key: draw the moving part over it
  };
  // Off: every frame draws the whole scene (tests compare the two ways).
  bool enabled = true;

  // What this frame does with the layer; on kRestored the colour and depth are in the back buffer.
  // A layer is built only once the same key comes twice in a row, so a scene that changes every
  // frame (a camera being dragged) costs no copies.
  Use start(LayerKey key);
  // After the unchanging part of a kBuild frame: keeps the back buffer's colour and depth for it.
  void keep();
  // Frames so far that started from the layer (for the benchmarks).
  uint64_t restored_frames() const { return restored_frames_; }
  // Bytes of the offscreen buffers (colour and depth of the window's size), 0 before the first.
  std::size_t bytes() const;

 private:
  bool make_buffers(int width, int height);
  bool copy(bool to_layer);

  uint32_t framebuffer_ = 0;
  uint32_t colour_ = 0;
  uint32_t depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool broken_ = false;  // the buffers could not be made or copied: whole frames from then on
  bool saved_ = false;
  LayerKey saved_key_;
  LayerKey last_key_;
  uint64_t restored_frames_ = 0;
};
