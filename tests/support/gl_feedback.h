// Runs drawing code under GL feedback mode and returns the primitives GL produced, so GUI tests
// can check geometry, lit colour and texture coordinates without reading pixels. Needs a current
// GL context (see gl_test_context.h); depends on OpenGL only.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace ardenet_test {

// One vertex as feedback reports it with GL_3D_COLOR_TEXTURE in RGBA mode: window coordinates
// (x, y, depth), the colour after lighting (r, g, b, a) and the texture coordinates after
// generation and the texture matrix (s, t, r, q).
struct FeedbackVertex {
  std::array<float, 3> position{};
  std::array<float, 4> color{};
  std::array<float, 4> texcoord{};
};

enum class FeedbackType { Point, Line, LineReset, Polygon, Bitmap, DrawPixel, CopyPixel, PassThrough };

struct FeedbackPrimitive {
  FeedbackType type = FeedbackType::Polygon;
  std::vector<FeedbackVertex> vertices;  // a polygon's corners, a line's two ends, ...
  float pass_through = 0.0f;             // the glPassThrough value of a PassThrough token
};

// Calls draw() between glRenderMode(GL_FEEDBACK) and glRenderMode(GL_RENDER) and parses the
// buffer. Triangles arrive as Polygon primitives of three vertices, in issue order; culled or
// clipped-away primitives do not appear. glPassThrough(v) inside draw() marks a place in the
// stream. Fails the current test (and returns what was parsed) when the buffer overflows.
std::vector<FeedbackPrimitive> capture_feedback(const std::function<void()>& draw,
                                                std::size_t buffer_floats = 1u << 20);

// The Polygon primitives of a capture, in order.
std::vector<FeedbackPrimitive> polygons_of(const std::vector<FeedbackPrimitive>& primitives);

}  // namespace ardenet_test
