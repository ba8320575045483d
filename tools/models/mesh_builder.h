// Builds the OBJ and MTL text of a model from boxes, cylinders and textured quads, grouped by
// material. Faces are turned to face away from the centre of the part they close, so every part
// is a closed, outward-facing shell. Standard library only.
#pragma once

#include <array>
#include <string>
#include <vector>

using Vec3 = std::array<double, 3>;
using Vec2 = std::array<double, 2>;

struct MeshMaterial {
  std::string name;
  Vec3 ambient{0.2, 0.2, 0.2};
  Vec3 diffuse{0.8, 0.8, 0.8};
  Vec3 specular{0, 0, 0};
  double shininess = 0;
  std::string texture;  // BMP file name, empty for none
};

class MeshBuilder {
 public:
  // Later shapes go into this group (created on first use) with this material.
  void use_group(const std::string& group, const std::string& material);

  int vertex(const Vec3& p);
  int texcoord(const Vec2& uv);
  int normal(const Vec3& n);

  // A face of vertex indices ("f v v v"), or with texture coordinates ("f v/t"), or with
  // normals ("f v//n"). The corners are reversed if needed to face away from `inside`.
  void face(std::vector<int> v, const Vec3& inside);
  void face_textured(std::vector<int> v, std::vector<int> t, const Vec3& inside);
  void face_lit(std::vector<int> v, std::vector<int> n, const Vec3& inside);

  // An axis-aligned box. The faces named in `skip` are left out, for a caller that covers them
  // with its own (textured) face on the corners box_corner() returns.
  static constexpr unsigned kSkipTop = 1;    // the +y face
  static constexpr unsigned kSkipFront = 2;  // the +z face
  void box(const Vec3& lo, const Vec3& hi, unsigned skip = 0);
  // Corner indices of the last box: bit 0 picks x, bit 1 y, bit 2 z (0 low, 1 high).
  int box_corner(int bits) const { return last_box_[bits]; }
  // An upright cylinder with smooth side normals, flat bottom and a cone-shaped top of height
  // `tip` (0 for a flat top).
  void cylinder(const Vec3& base, double radius, double height, double tip, int segments);

  std::string obj_text(const std::string& header, const std::string& mtl_file) const;
  static std::string mtl_text(const std::string& header, const std::vector<MeshMaterial>& materials);

 private:
  struct Face {
    std::vector<int> v, t, n;
  };
  struct Group {
    std::string name, material;
    std::vector<Face> faces;
  };
  void add(Face f, const Vec3& inside);
  Group& current();

  std::vector<Vec3> vertices_;
  std::vector<Vec2> texcoords_;
  std::vector<Vec3> normals_;
  std::vector<Group> groups_;
  std::size_t current_ = 0;
  std::array<int, 8> last_box_{};
};
