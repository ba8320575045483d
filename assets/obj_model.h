// A Wavefront OBJ model in memory: positions, normals, texture coordinates, materials, groups
// and triangles, all indexed from 1 as in the file (entry 0 of each table is unused).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ObjMaterial {
  float shininess = 0.0f;
  std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 1.0f};
  std::array<float, 4> diffuse{0.8f, 0.8f, 0.8f, 1.0f};
  std::array<float, 4> specular{0.0f, 0.0f, 0.0f, 1.0f};
  std::string name;
  std::string texture_file;
  uint32_t texture = 0;  // GL texture name made from texture_file
  bool textured = false;
};

struct ObjTriangle {
  std::array<int32_t, 3> vertex{};
  std::array<int32_t, 3> normal{};
  std::array<int32_t, 3> texcoord{};
  std::array<float, 3> facet_normal{};
  // Which indices the face that made this triangle carried; a group may mix face forms, and an
  // index its face did not carry is never read.
  bool has_normals = false;
  bool has_texcoords = false;
};

struct ObjGroup {
  std::vector<uint32_t> triangle_list;
  uint32_t triangle_count = 0;
  int32_t material = 0;
  bool has_normals = false;
  bool has_texcoords = false;
  uint32_t triangle_capacity = 0;  // room in triangle_list, grown 50 entries at a time
  std::string name;
};

struct ObjModel {
  std::vector<std::array<float, 3>> vertices;   // vertex_count + 1 entries
  std::vector<std::array<float, 3>> normals;    // normal_count + 1 entries, or empty
  std::vector<std::array<float, 2>> texcoords;  // texcoord_count + 1 entries, or empty
  std::vector<ObjMaterial> materials;           // entry 0 is "default"
  std::vector<ObjGroup> groups;                 // entry 0 is "default"
  std::vector<ObjTriangle> triangles;
  uint32_t triangle_count = 0;
  std::array<float, 3> center{};
  uint32_t vertex_count = 0;
  uint32_t normal_count = 0;
  uint32_t texcoord_count = 0;
  uint32_t group_count = 0;
  uint32_t material_count = 0;
  std::string last_mtl_name;
  std::string name;
  std::array<float, 3> bounds_min{};
  std::array<float, 3> bounds_max{};
};
