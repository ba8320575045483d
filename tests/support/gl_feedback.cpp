// Parses the GL_3D_COLOR_TEXTURE feedback stream into primitives.
// Depends on OpenGL and GoogleTest (an overflow or an unknown token fails the running test).
#include "tests/support/gl_feedback.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace ardenet_test {
namespace {

// Records what GL emits while a callback draws, then reads the floats front to back: a token picks
// the primitive type and how much data follows, and a bounds-checked cursor copies it out. A
// vertex is 11 floats (3 position, 4 colour, 4 texture coordinates), so this constant must match
// the format given to glFeedbackBuffer. Overflow yields an empty list; an unknown token or a
// cut-off primitive ends parsing, and the primitives completed before it are returned.
constexpr std::size_t kFloatsPerVertex = 3 + 4 + 4;

// Holds a reference, so the buffer must outlive the reader. next() checks no bounds; callers ask
// has() first.
class StreamReader {
 public:
  StreamReader(const std::vector<GLfloat>& buffer, std::size_t size) : buffer_(buffer), size_(size) {}
  bool has(std::size_t n) const { return pos_ + n <= size_; }
  float next() { return buffer_[pos_++]; }
  bool vertex(FeedbackVertex& v) {
    // Checking all 11 floats at once lets the reads below run unchecked.
    if (!has(kFloatsPerVertex)) return false;
    for (float& f : v.position) f = next();
    for (float& f : v.color) f = next();
    for (float& f : v.texcoord) f = next();
    return true;
  }
  bool vertices(std::size_t n, FeedbackPrimitive& p) {
    p.vertices.resize(n);
    for (auto& v : p.vertices) {
      if (!vertex(v)) return false;
    }
    return true;
  }
  bool done() const { return pos_ >= size_; }

 private:
  const std::vector<GLfloat>& buffer_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<FeedbackPrimitive> capture_feedback(const std::function<void()>& draw, std::size_t buffer_floats) {
  std::vector<GLfloat> buffer(buffer_floats);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  // Leaving feedback mode returns the number of floats written, or a negative value on overflow,
  // so the count must be taken from this call.
  const GLint count = glRenderMode(GL_RENDER);
  std::vector<FeedbackPrimitive> out;
  if (count < 0) {
    ADD_FAILURE() << "feedback buffer of " << buffer_floats << " floats overflowed";
    return out;
  }
  StreamReader in(buffer, static_cast<std::size_t>(count));
  while (!in.done()) {
    FeedbackPrimitive p;
    const GLint token = static_cast<GLint>(in.next());
    bool ok = true;
    switch (token) {
      case GL_POINT_TOKEN: p.type = FeedbackType::Point; ok = in.vertices(1, p); break;
      case GL_LINE_TOKEN: p.type = FeedbackType::Line; ok = in.vertices(2, p); break;
      case GL_LINE_RESET_TOKEN: p.type = FeedbackType::LineReset; ok = in.vertices(2, p); break;
      case GL_BITMAP_TOKEN: p.type = FeedbackType::Bitmap; ok = in.vertices(1, p); break;
      case GL_DRAW_PIXEL_TOKEN: p.type = FeedbackType::DrawPixel; ok = in.vertices(1, p); break;
      case GL_COPY_PIXEL_TOKEN: p.type = FeedbackType::CopyPixel; ok = in.vertices(1, p); break;
      case GL_PASS_THROUGH_TOKEN:
        p.type = FeedbackType::PassThrough;
        ok = in.has(1);
        if (ok) p.pass_through = in.next();
        break;
      case GL_POLYGON_TOKEN: {
        p.type = FeedbackType::Polygon;
        ok = in.has(1);
        // A polygon carries its corner count before the vertices: a triangle is token, 3, then 33
        // floats, 35 in all.
        if (ok) ok = in.vertices(static_cast<std::size_t>(in.next()), p);
        break;
      }
      default:
        ADD_FAILURE() << "unknown feedback token " << token;
        return out;
    }
    if (!ok) {
      ADD_FAILURE() << "feedback stream ends inside a primitive";
      return out;
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::vector<FeedbackPrimitive> polygons_of(const std::vector<FeedbackPrimitive>& primitives) {
  std::vector<FeedbackPrimitive> out;
  for (const auto& p : primitives) {
    if (p.type == FeedbackType::Polygon) out.push_back(p);
  }
  return out;
}

}  // namespace ardenet_test
