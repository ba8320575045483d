// Bounds, facet normals and scaling of a model, all in single precision.
// Depends on obj_model.h, core/vector3.h and <cmath>.
#include "assets/obj_geometry.h"

#include <algorithm>
#include <cmath>

#include "assets/obj_reader.h"  // scale_model
#include "core/vector3.h"

namespace {

// A triangle's vertex index, or 0 (the unused entry) when it names no stored vertex.
std::size_t vertex_slot(const ObjModel& model, int32_t index) {
  // Index 0 is also the fallback, so the table must hold at least one entry before the result is
  // used.
  return index > 0 && static_cast<std::size_t>(index) < model.vertices.size() ? static_cast<std::size_t>(index) : 0;
}

}  // namespace

void compute_bounds(ObjModel& model) {
  if (model.vertex_count == 0 || model.vertices.size() < 2) {
    model.bounds_min = {0, 0, 0};
    model.bounds_max = {0, 0, 0};
    model.center = {0, 0, 0};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the model lies away from it.
  model.bounds_min = model.vertices[1];
  model.bounds_max = model.vertices[1];
  // The count may exceed what is stored, so the smaller limit wins: 8 vertices in a 9-entry table
  // end at 8.
  const std::size_t last = std::min<std::size_t>(model.vertex_count, model.vertices.size() - 1);
  for (std::size_t i = 1; i <= last; ++i) {
    for (int k = 0; k < 3; ++k) {
      const float v = model.vertices[i][k];
      if (v < model.bounds_min[k]) model.bounds_min[k] = v;
      if (v > model.bounds_max[k]) model.bounds_max[k] = v;
    }
  }
  for (int k = 0; k < 3; ++k) model.center[k] = (model.bounds_min[k] + model.bounds_max[k]) * 0.5f;
}

std::array<float, 3> facet_normal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                                  const std::array<float, 3>& c) {
  // For a = (0,0,0), b = (2,0,0), c = (0,3,0) the cross product is (0,0,6), and dividing by its
  // length 6 gives (0,0,1). Swapping b and c flips the sign.
  std::array<float, 3> n = cross(subtract(b, a), subtract(c, a));
  float length = std::sqrt(dot(n, n));
  if (length == 0.0f) length = 1.0f;  // degenerate: keep the zero vector
  for (float& f : n) f /= length;
  return n;
}

void compute_facet_normals(ObjModel& model) {
  // Even an index that names no vertex reads entry 0, which an empty table lacks.
  if (model.vertices.empty()) return;
  for (ObjTriangle& t : model.triangles) {
    t.facet_normal = facet_normal(model.vertices[vertex_slot(model, t.vertex[0])],
                                  model.vertices[vertex_slot(model, t.vertex[1])],
                                  model.vertices[vertex_slot(model, t.vertex[2])]);
  }
}

void scale_model(ObjModel& model, float sx, float sy, float sz) {
  const std::array<float, 3> s{sx, sy, sz};
  for (std::size_t i = 1; i < model.vertices.size(); ++i) {
    for (int k = 0; k < 3; ++k) model.vertices[i][k] *= s[k];
  }
  // Scaling the stored box saves another pass over the vertices. This relies on factors of zero or
  // more, since a negative one would put the minimum above the maximum.
  for (int k = 0; k < 3; ++k) {
    model.bounds_min[k] *= s[k];
    model.bounds_max[k] *= s[k];
    model.center[k] *= s[k];
  }
}
