// The five signal rings around an access point: one closed line of 1800 vertices, drawn from one
// vertex array, less the segments that cannot reach the window. Depends on fixed-function OpenGL
// (glMultiDrawArrays from libGL) and the scene's ring phase counter.
#define GL_GLEXT_PROTOTYPES 1  // glMultiDrawArrays, OpenGL 1.4
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "view/scene_drawing.h"

namespace {

constexpr int32_t kRingPhaseWrap = 500;
constexpr int kRingCount = 5;
constexpr int kRingVertices = 360;
constexpr int kLoopVertices = kRingCount * kRingVertices;
constexpr double kDegree = 0.017453277;
// How far past the window's edge (in pixels, beyond the line's width) and past the near and far
// planes (in depth, as a share) a segment must lie to be left out: far more than float rounding
// or a line's own spread can carry a fragment back in.
constexpr double kEdgeMarginPixels = 4.0;
constexpr double kDepthMargin = 1e-3;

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

// Rows x, y, z, w of projection times modelview, for points (x, 0, z, 1) of the rings' plane.
struct ClipRows {
  std::array<std::array<double, 3>, 4> row;  // coefficients of x, z and 1
};

ClipRows current_clip_rows() {
  GLfloat modelview[16];
  GLfloat projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  ClipRows rows{};
  for (int r = 0; r < 4; ++r) {
    for (const auto [out, column] : {std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 3}}) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(projection[k * 4 + r]) * modelview[column * 4 + k];
      rows.row[r][out] = sum;
    }
  }
  return rows;
}

// Which of the six widened clip planes' outer sides a point lies on, one bit each. A segment whose
// two ends share a bit lies wholly outside that plane's half-space, which holds no point of the
// view volume, so it can light no pixel (the planes are linear in clip space: this holds for
// points behind the eye too).
struct OutsideTest {
  ClipRows clip;
  double widen_x;
  double widen_y;
  double widen_z;

  unsigned operator()(float x, float z) const {
    double c[4];
    for (int r = 0; r < 4; ++r) c[r] = clip.row[r][0] * x + clip.row[r][1] * z + clip.row[r][2];
    const double w = c[3];
    unsigned code = 0;
    code |= c[0] < -widen_x * w ? 1u : 0u;
    code |= c[0] > widen_x * w ? 2u : 0u;
    code |= c[1] < -widen_y * w ? 4u : 0u;
    code |= c[1] > widen_y * w ? 8u : 0u;
    code |= c[2] < -widen_z * w ? 16u : 0u;
    code |= c[2] > widen_z * w ? 32u : 0u;
    return code;
  }
};

OutsideTest current_outside_test() {
  GLint viewport[4] = {0, 0, 1, 1};
  GLfloat line_width = 1.0f;
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_LINE_WIDTH, &line_width);
  const double margin = kEdgeMarginPixels + line_width;
  return {current_clip_rows(), 1.0 + 2.0 * margin / std::max(viewport[2], 1), 1.0 + 2.0 * margin / std::max(viewport[3], 1),
          1.0 + kDepthMargin};
}

}  // namespace

void draw_signal_rings(SceneAnimation& animation, float power) {
  // The phase moves the radii every frame, so the vertices are refilled from the table each time;
  // each is the same double product rounded to float as when it was computed in place. On the
  // stack: GL reads a client array during the draw call, and every element is written first. The
  // first vertex comes again at the end, so the closing segment is one of the array's runs.
  std::array<GLfloat, 3 * (kLoopVertices + 1)> vertices;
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
  v[0] = vertices[0], v[1] = vertices[1], v[2] = vertices[2];

  // Most of a large building's rings lie outside the window at any time, and llvmpipe pays for
  // every segment it is handed; the rest go as runs of line strips, in the loop's order.
  const OutsideTest outside = current_outside_test();
  std::array<unsigned, kLoopVertices + 1> codes;
  for (int i = 0; i < kLoopVertices; ++i) codes[i] = outside(vertices[3 * i], vertices[3 * i + 2]);
  codes[kLoopVertices] = codes[0];
  std::array<GLint, kLoopVertices / 2 + 1> firsts;
  std::array<GLsizei, kLoopVertices / 2 + 1> counts;
  int runs = 0;
  int kept = 0;
  for (int i = 0; i < kLoopVertices; ++i) {
    if ((codes[i] & codes[i + 1]) != 0) continue;
    ++kept;
    if (runs > 0 && firsts[runs - 1] + counts[runs - 1] - 1 == i) {
      ++counts[runs - 1];
    } else {
      firsts[runs] = i;
      counts[runs] = 2;
      ++runs;
    }
  }
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices.data());
  if (kept == kLoopVertices) {
    glDrawArrays(GL_LINE_LOOP, 0, kLoopVertices);
  } else if (runs > 0) {
    glMultiDrawArrays(GL_LINE_STRIP, firsts.data(), counts.data(), runs);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_COLOR_MATERIAL);
  glPopMatrix();
}

void set_signal_rings_state() {
  glEnable(GL_COLOR_MATERIAL);
  glColor3f(0.0f, 10.0f, 0.0f);
  glDisable(GL_COLOR_MATERIAL);
}
