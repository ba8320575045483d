// Geometry computed over a loaded model: bounding box and centre, unit facet normals, and the
// per-axis scale start-up applies (scale_model is declared in obj_reader.h). Depends on
// obj_model.h only.
#pragma once

#include <array>

#include "assets/obj_model.h"

// Smallest and largest x, y, z over vertices 1 to vertex_count, and their midpoint. A model
// without vertices gets an empty box at the origin.
void compute_bounds(ObjModel& model);

// Sets every triangle's facet_normal from its three stored corners.
void compute_facet_normals(ObjModel& model);

// Unit normal of the plane through a, b, c (counter-clockwise seen from its front); the zero
// vector when the three points do not span a plane.
std::array<float, 3> facet_normal(const std::array<float, 3>& a, const std::array<float, 3>& b,
                                  const std::array<float, 3>& c);
