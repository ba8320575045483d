// The five signal rings around an access point: one closed line of 1800 vertices, drawn from one
// vertex array. Depends on fixed-function OpenGL and the scene's ring phase counter.
#include <GL/gl.h>

#include <array>
#include <cmath>

#include "view/scene_drawing.h"

namespace {

constexpr int32_t kRingPhaseWrap = 500;
constexpr int kRingCount = 5;
constexpr int kRingVertices = 360;
constexpr double kDegree = 0.017453277;

struct Direction {
  double cos;
  double sin;
};

// The angles are the float-rounded multiples of kDegree; their cosines and sines never change.
const std::array<Direction, kRingVertices>& ring_directions() {
  static const std::array<Direction, kRingVertices> table = [] {
    std::array<Direction, kRingVertices> t{};
    for (int i = 0; i < kRingVertices; ++i) {
      const double a = static_cast<float>(i * kDegree);
      t[i] = {std::cos(a), std::sin(a)};
    }
    return t;
  }();
  return table;
}

}  // namespace

void draw_signal_rings(SceneAnimation& animation, float power) {
  // The phase moves the radii every frame, so the vertices are refilled from the table each time;
  // each is the same double product rounded to float as when it was computed in place. On the
  // stack: GL reads a client array during the draw call, and every element is written first.
  std::array<GLfloat, 3 * kRingCount * kRingVertices> vertices;
  double r = power / 2.5;
  glPushMatrix();
  glTranslatef(0.0f, 2.0f, 0.0f);
  animation.ring_phase = animation.ring_phase + 1 > kRingPhaseWrap ? 0 : animation.ring_phase + 1;
  glEnable(GL_COLOR_MATERIAL);
  glColor3f(0.0f, 10.0f, 0.0f);
  const double offset = animation.ring_phase / 100.0;
  GLfloat* v = vertices.data();
  for (int k = 1; k <= kRingCount; ++k) {
    r += 1.0;
    const double radius = offset + r;
    for (const Direction& d : ring_directions()) {
      *v++ = static_cast<float>(d.cos * radius);
      *v++ = 0.0f;
      *v++ = static_cast<float>(d.sin * radius);
    }
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices.data());
  glDrawArrays(GL_LINE_LOOP, 0, kRingCount * kRingVertices);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_COLOR_MATERIAL);
  glPopMatrix();
}

void set_signal_rings_state() {
  glEnable(GL_COLOR_MATERIAL);
  glColor3f(0.0f, 10.0f, 0.0f);
  glDisable(GL_COLOR_MATERIAL);
}
