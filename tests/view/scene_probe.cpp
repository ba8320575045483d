// Scene test helpers: unprojection through the test's own orthographic projection and the
// program's fixed GL state. Depends on GLU and the feedback capture of tests/support.
#include "tests/view/scene_probe.h"

#include <GL/glu.h>

#include <cmath>

#include "view/gl_state.h"
#include "view/scene_geometry.h"

namespace scene_probe {

// Feedback colours arrive clamped to 0..1, so a text colour of 10 reads as 1. White means any grey
// above 0.5: (0.8, 0.8, 0.8) is White, while (0.3, 0.3, 0.3) and a blue of 0.3 fall through to
// Other.
Tint tint_of(const FeedbackVertex& v) {
  const float r = v.color[0], g = v.color[1], b = v.color[2];
  const auto high = [](float c) { return c > 0.95f; };
  const auto zero = [](float c) { return c < 0.01f; };
  if (zero(r) && zero(g) && zero(b)) return Tint::Black;
  if (high(r) && high(g) && zero(b)) return Tint::Yellow;
  if (high(r) && zero(g) && zero(b)) return Tint::Red;
  if (zero(r) && high(g) && zero(b)) return Tint::Green;
  if (zero(r) && zero(g) && b > 0.5f) return Tint::Blue;
  if (r > 0.5f && std::fabs(r - g) < 1e-4f && std::fabs(r - b) < 1e-4f) return Tint::White;
  return Tint::Other;
}

std::unique_ptr<ObjModel> marker_model() {
  auto model = std::make_unique<ObjModel>();
  // Triangles number their vertices from 1, so entry 0 is a filler and vertex_count is 3 for four
  // entries. The group's triangle_list below counts from 0.
  model->vertices = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  model->vertex_count = 3;
  ObjTriangle triangle;
  triangle.vertex = {1, 2, 3};
  triangle.facet_normal = {0, 0, 1};
  model->triangles = {triangle};
  model->triangle_count = 1;
  ObjMaterial material;
  material.name = "default";
  model->materials = {material};
  model->material_count = 1;
  ObjGroup group;
  group.name = "default";
  group.triangle_list = {0};
  group.triangle_count = 1;
  model->groups = {group};
  model->group_count = 1;
  return model;
}

SceneContext::SceneContext(double span) {
  glViewport(0, 0, 400, 400);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-span, span, -span, span, -2.0 * span, 2.0 * span);
  // Kept so that world_of inverts exactly the projection that GL applies.
  glGetDoublev(GL_PROJECTION_MATRIX, projection_.data());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  init_gl_state();
}

// Resetting the modelview stops the transforms of one capture from reaching the next. Other GL
// state, such as the material, carries over.
std::vector<FeedbackPrimitive> SceneContext::capture(const std::function<void()>& draw) const {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  return ardenet_test::capture_feedback(draw);
}

Point SceneContext::world_of(const FeedbackVertex& v) const {
  // Using the identity and not the current modelview keeps the transforms made by the drawing
  // visible in the result.
  static const std::array<double, 16> identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Must agree with the glViewport call in the constructor. With a span of 200, window (202.5,
  // 200) at depth 0.5 comes back as (2.5, 0, 0).
  const GLint viewport[4] = {0, 0, 400, 400};
  Point p{};
  gluUnProject(v.position[0], v.position[1], v.position[2], identity.data(), projection_.data(), viewport, &p[0],
               &p[1], &p[2]);
  return p;
}

std::vector<Segment> SceneContext::segments(const std::vector<FeedbackPrimitive>& primitives) const {
  std::vector<Segment> out;
  for (const FeedbackPrimitive& p : primitives) {
    // GL reports a segment that restarts the line stipple under a token of its own, so leaving out
    // LineReset would lose segments and break the counts.
    if (p.type != FeedbackType::Line && p.type != FeedbackType::LineReset) continue;
    out.push_back({world_of(p.vertices[0]), world_of(p.vertices[1]), tint_of(p.vertices[0])});
  }
  return out;
}

std::vector<Segment> SceneContext::segments_of(const std::vector<FeedbackPrimitive>& primitives, Tint tint) const {
  std::vector<Segment> out;
  for (const Segment& s : segments(primitives)) {
    if (s.tint == tint) out.push_back(s);
  }
  return out;
}

// Needs a current GL context, because build_scene_geometry compiles the models into it; create a
// SceneContext first. A test that changes a model afterwards has to build again.
SceneWorld::SceneWorld(Network& shown) : network(shown) {
  models.ap_model = marker_model();
  models.card_model = marker_model();
  build_scene_geometry(models);
}

double distance(const Point& a, const Point& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace scene_probe
