// OBJ/MTL text for the generated models, written with fixed decimals so the output is the same
// on every run. Standard library and core/vector3.h only.
#include "tools/models/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "core/vector3.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Prints four decimals, then trims: 0.012 is printed as 0.0120 and comes back as 0.012.
std::string num(double v) {
  char buf[32];
  // Values that would round to zero become a plain 0; otherwise the tiny negative remainder of a
  // cosine at 90 degrees would print as -0.0000.
  std::snprintf(buf, sizeof buf, "%.4f", std::abs(v) < 5e-5 ? 0.0 : v);
  std::string s = buf;
  // Trim trailing zeros to keep the files small and readable.
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  // The decimal point stops the trimming loop, so 10.0000 shrinks to "10." and then to "10",
  // keeping the zero of the whole number.
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string nums(std::initializer_list<double> values) {
  std::string s;
  for (double v : values) s += " " + num(v);
  return s;
}

}  // namespace

// Naming an earlier group again makes it current and appends to it. Its material is fixed at first
// use, and a different one throws.
void MeshBuilder::use_group(const std::string& group, const std::string& material) {
  for (std::size_t i = 0; i < groups_.size(); ++i) {
    if (groups_[i].name == group) {
      if (groups_[i].material != material) throw std::logic_error("group " + group + " has one material");
      current_ = i;
      return;
    }
  }
  groups_.push_back({group, material, {}});
  current_ = groups_.size() - 1;
}

// The reference points into groups_, so it must not be held across a use_group() call, which can
// reallocate the vector.
MeshBuilder::Group& MeshBuilder::current() {
  if (groups_.empty()) throw std::logic_error("use_group first");
  return groups_[current_];
}

// The size after the push is the new vertex's index, since OBJ counts from 1. Equal points are not
// merged; each call adds an entry.
int MeshBuilder::vertex(const Vec3& p) {
  vertices_.push_back(p);
  return static_cast<int>(vertices_.size());
}

int MeshBuilder::texcoord(const Vec2& uv) {
  texcoords_.push_back(uv);
  return static_cast<int>(texcoords_.size());
}

// Scales to unit length, so callers may pass a direction of any length except zero, which would
// divide by zero.
int MeshBuilder::normal(const Vec3& n) {
  const double len = std::sqrt(dot(n, n));
  normals_.push_back({n[0] / len, n[1] / len, n[2] / len});
  return static_cast<int>(normals_.size());
}

// The first three corners decide which way the face looks, so they must not lie on one line. For a
// box's top listed as corners 2, 3, 7, 6, the cross product points down while a - inside points
// up; the dot product is negative and the order is reversed.
void MeshBuilder::add(Face f, const Vec3& inside) {
  const Vec3& a = vertices_[f.v[0] - 1];
  const Vec3& b = vertices_[f.v[1] - 1];
  const Vec3& c = vertices_[f.v[2] - 1];
  const Vec3 n = cross(subtract(b, a), subtract(c, a));
  if (dot(n, subtract(a, inside)) < 0) {
    // All three lists turn together so that each corner keeps its own texture coordinate and
    // normal; an empty list stays empty.
    std::reverse(f.v.begin(), f.v.end());
    std::reverse(f.t.begin(), f.t.end());
    std::reverse(f.n.begin(), f.n.end());
  }
  current().faces.push_back(std::move(f));
}

void MeshBuilder::face(std::vector<int> v, const Vec3& inside) { add({std::move(v), {}, {}}, inside); }

void MeshBuilder::face_textured(std::vector<int> v, std::vector<int> t, const Vec3& inside) {
  add({std::move(v), std::move(t), {}}, inside);
}

void MeshBuilder::face_lit(std::vector<int> v, std::vector<int> n, const Vec3& inside) {
  add({std::move(v), {}, std::move(n)}, inside);
}

// Each call adds eight vertices of its own and overwrites last_box_, so a caller must read
// box_corner() before drawing the next box. Skipping a face still leaves its corners in place for
// the caller's replacement.
void MeshBuilder::box(const Vec3& lo, const Vec3& hi, unsigned skip) {
  for (int bits = 0; bits < 8; ++bits) {
    // Corner 5, binary 101, takes high x, low y and high z.
    last_box_[bits] = vertex({bits & 1 ? hi[0] : lo[0], bits & 2 ? hi[1] : lo[1], bits & 4 ? hi[2] : lo[2]});
  }
  const Vec3 centre{(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};
  const auto& k = last_box_;
  // Neighbouring entries in each list differ in one bit, so the corners go round the square
  // instead of crossing it. The direction of travel does not matter here, because add() settles
  // it.
  face({k[0], k[2], k[6], k[4]}, centre);  // -x
  face({k[1], k[3], k[7], k[5]}, centre);  // +x
  face({k[0], k[1], k[5], k[4]}, centre);  // -y
  if ((skip & kSkipTop) == 0) face({k[2], k[3], k[7], k[6]}, centre);  // +y
  face({k[0], k[1], k[3], k[2]}, centre);  // -z
  if ((skip & kSkipFront) == 0) face({k[4], k[5], k[7], k[6]}, centre);  // +z
}

// Sides, bottom and top share two rings of vertices but use separate normals, which keeps the rims
// sharp while the side looks round. At least three segments are needed for the caps to be
// polygons.
void MeshBuilder::cylinder(const Vec3& base, double radius, double height, double tip, int segments) {
  std::vector<int> bottom, top, side_normals, tip_normals;
  // The cone's side normal leans up by its slope.
  const double lean = tip > 0 ? radius / tip : 0;
  for (int i = 0; i < segments; ++i) {
    const double a = 2 * kPi * i / segments;
    const double x = std::cos(a), z = std::sin(a);
    bottom.push_back(vertex({base[0] + radius * x, base[1], base[2] + radius * z}));
    top.push_back(vertex({base[0] + radius * x, base[1] + height, base[2] + radius * z}));
    side_normals.push_back(normal({x, 0, z}));
    // A radius of 0.0045 with a tip of 0.008 gives a lean of 0.5625; normal() then scales the
    // vector to unit length.
    if (tip > 0) tip_normals.push_back(normal({x, lean, z}));
  }
  // A point on the axis at half height lies behind the sides, both caps and the cone, so one
  // reference turns them all outwards.
  const Vec3 inside{base[0], base[1] + height / 2, base[2]};
  const int down = normal({0, -1, 0});
  const int up = normal({0, 1, 0});
  for (int i = 0; i < segments; ++i) {
    // Wraps round to close the ring: with 12 segments, segment 11 joins vertex 11 to vertex 0.
    const int j = (i + 1) % segments;
    face_lit({bottom[i], bottom[j], top[j], top[i]}, {side_normals[i], side_normals[j], side_normals[j], side_normals[i]},
             inside);
  }
  face_lit(bottom, std::vector<int>(segments, down), inside);
  if (tip > 0) {
    const int apex = vertex({base[0], base[1] + height + tip, base[2]});
    for (int i = 0; i < segments; ++i) {
      const int j = (i + 1) % segments;
      // The cone's triangles share the apex and its straight-up normal, so no single side decides
      // the shading at the point.
      face_lit({top[i], top[j], apex}, {tip_normals[i], tip_normals[j], up}, inside);
    }
  } else {
    face_lit(top, std::vector<int>(segments, up), inside);
  }
}

// Vertices, texture coordinates and normals are written before the groups because face indices
// count through the whole file, not per group. Groups follow in order of first use.
std::string MeshBuilder::obj_text(const std::string& header, const std::string& mtl_file) const {
  std::string s = header + "mtllib " + mtl_file + "\n\n";
  for (const Vec3& v : vertices_) s += "v" + nums({v[0], v[1], v[2]}) + "\n";
  for (const Vec2& t : texcoords_) s += "vt" + nums({t[0], t[1]}) + "\n";
  for (const Vec3& n : normals_) s += "vn" + nums({n[0], n[1], n[2]}) + "\n";
  for (const Group& g : groups_) {
    s += "\ng " + g.name + "\nusemtl " + g.material + "\n";
    for (const Face& f : g.faces) {
      s += "f";
      for (std::size_t i = 0; i < f.v.size(); ++i) {
        s += " " + std::to_string(f.v[i]);
        // The face functions fill at most one of the two lists, so a corner reads 3, 3/1 or 3//5.
        if (!f.t.empty()) s += "/" + std::to_string(f.t[i]);
        if (!f.n.empty()) s += "//" + std::to_string(f.n[i]);
      }
      s += "\n";
    }
  }
  return s;
}

// Materials are tied to groups by name alone, and nothing here compares them: each name passed to
// use_group() needs an entry in this list.
std::string MeshBuilder::mtl_text(const std::string& header, const std::vector<MeshMaterial>& materials) {
  std::string s = header;
  for (const MeshMaterial& m : materials) {
    s += "\nnewmtl " + m.name + "\n";
    s += "Ka" + nums({m.ambient[0], m.ambient[1], m.ambient[2]}) + "\n";
    s += "Kd" + nums({m.diffuse[0], m.diffuse[1], m.diffuse[2]}) + "\n";
    s += "Ks" + nums({m.specular[0], m.specular[1], m.specular[2]}) + "\n";
    s += "Ns" + nums({m.shininess}) + "\n";
    if (!m.texture.empty()) s += "map_Kd " + m.texture + "\n";
  }
  return s;
}
