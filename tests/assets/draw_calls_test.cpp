// The exact GL calls draw_model issues, in order. The test program defines the GL entry points
// draw_model uses, so its calls land here and are recorded instead of reaching a driver; no
// context is needed.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "assets/model_drawing.h"

namespace {

std::vector<std::string> g_calls;

// Every argument as a double: whole values as integers (enums, ints), others to float
// precision, so a recorded 0.1f and an expected 0.1 print alike.
std::string format_call(const char* name, std::initializer_list<double> args) {
  std::ostringstream s;
  s << std::setprecision(7) << name << "(";
  const char* sep = "";
  for (double a : args) {
    s << sep;
    if (a == std::floor(a) && std::abs(a) < 1e15) {
      s << static_cast<long long>(a);
    } else {
      s << a;
    }
    sep = ", ";
  }
  s << ")";
  return s.str();
}

template <typename... Args>
void record(const char* name, Args... args) {
  g_calls.push_back(format_call(name, {static_cast<double>(args)...}));
}

}  // namespace

extern "C" {
void GLAPIENTRY glEnable(GLenum cap) { record("glEnable", cap); }
void GLAPIENTRY glDisable(GLenum cap) { record("glDisable", cap); }
void GLAPIENTRY glBindTexture(GLenum target, GLuint texture) { record("glBindTexture", target, texture); }
void GLAPIENTRY glMaterialfv(GLenum face, GLenum pname, const GLfloat* p) {
  record("glMaterialfv", face, pname, p[0], p[1], p[2], p[3]);
}
void GLAPIENTRY glMateriali(GLenum face, GLenum pname, GLint v) { record("glMateriali", face, pname, v); }
void GLAPIENTRY glTexGeni(GLenum coord, GLenum pname, GLint v) { record("glTexGeni", coord, pname, v); }
void GLAPIENTRY glBegin(GLenum mode) { record("glBegin", mode); }
void GLAPIENTRY glEnd() { record("glEnd"); }
void GLAPIENTRY glNormal3f(GLfloat x, GLfloat y, GLfloat z) { record("glNormal3f", x, y, z); }
void GLAPIENTRY glTexCoord2f(GLfloat s, GLfloat t) { record("glTexCoord2f", s, t); }
void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) { record("glVertex3f", x, y, z); }
}

namespace {

std::string call(const char* name, std::initializer_list<double> args) { return format_call(name, args); }

// Group 0 "default": textured material 1, v/t triangle. Group 1 "lit": plain material 2 with
// per-vertex normals, no texture coordinates. Group 2 "empty": material 3, textured with name 0.
ObjModel three_group_model() {
  ObjModel m;
  m.vertex_count = 3;
  m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
  m.normal_count = 2;
  m.normals = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  m.texcoord_count = 2;
  m.texcoords = {{0, 0}, {0.5f, 0.25f}, {1, 1}};
  m.materials.resize(4);
  m.materials[0].name = "default";
  m.materials[1] = {7.9f, {0.1f, 0.2f, 0.3f, 1}, {0.4f, 0.5f, 0.6f, 1}, {0.7f, 0.8f, 0.9f, 1}, "tex", "t.bmp", 5, true};
  m.materials[2] = {-3.5f, {0, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}, "plain", "", 0, false};
  m.materials[3] = {0, {0.2f, 0.2f, 0.2f, 1}, {0.8f, 0.8f, 0.8f, 1}, {0, 0, 0, 1}, "broken", "gone.bmp", 0, true};
  m.material_count = 4;
  ObjTriangle a;
  a.vertex = {1, 2, 3};
  a.texcoord = {1, 2, 1};
  a.has_texcoords = true;
  a.facet_normal = {0, 0, 1};
  ObjTriangle b;
  b.vertex = {3, 2, 1};
  b.normal = {1, 2, 2};
  b.has_normals = true;
  b.facet_normal = {0, 0, -1};
  m.triangles = {a, b};
  m.triangle_count = 2;
  m.groups.resize(3);
  m.groups[0] = {{0}, 1, 1, false, true, 50, "default"};
  m.groups[1] = {{1}, 1, 2, true, false, 50, "lit"};
  m.groups[2] = {{}, 0, 3, false, false, 0, "empty"};
  m.group_count = 3;
  return m;
}

TEST(DrawModelCalls, GroupsIssueTextureMaterialGenerationThenTriangles) {
  g_calls.clear();
  draw_model(three_group_model());
  const double T2D = GL_TEXTURE_2D, FB = GL_FRONT_AND_BACK, GEN_S = GL_TEXTURE_GEN_S, GEN_T = GL_TEXTURE_GEN_T;
  const double MODE = GL_TEXTURE_GEN_MODE, LINEAR = GL_OBJECT_LINEAR;
  const std::vector<std::string> expected = {
      // default: bound and enabled texture, its material, no generation, a v/t triangle
      call("glBindTexture", {T2D, 5}),
      call("glEnable", {T2D}),
      call("glMaterialfv", {FB, GL_AMBIENT, 0.1, 0.2, 0.3, 1}),
      call("glMaterialfv", {FB, GL_DIFFUSE, 0.4, 0.5, 0.6, 1}),
      call("glMaterialfv", {FB, GL_SPECULAR, 0.7, 0.8, 0.9, 1}),
      call("glMateriali", {FB, GL_SHININESS, 7}),
      call("glDisable", {GEN_S}),
      call("glDisable", {GEN_T}),
      call("glBegin", {GL_TRIANGLES}),
      call("glNormal3f", {0, 0, 1}), call("glTexCoord2f", {0.5, 0.25}), call("glVertex3f", {1, 0, 0}),
      call("glNormal3f", {0, 0, 1}), call("glTexCoord2f", {1, 1}), call("glVertex3f", {0, 2, 0}),
      call("glNormal3f", {0, 0, 1}), call("glTexCoord2f", {0.5, 0.25}), call("glVertex3f", {0, 0, 3}),
      call("glEnd", {}),
      // lit: texture off, shininess truncated toward zero, object-linear generation, vertex normals
      call("glDisable", {T2D}),
      call("glMaterialfv", {FB, GL_AMBIENT, 0, 0, 0, 1}),
      call("glMaterialfv", {FB, GL_DIFFUSE, 1, 1, 1, 1}),
      call("glMaterialfv", {FB, GL_SPECULAR, 0, 0, 0, 1}),
      call("glMateriali", {FB, GL_SHININESS, -3}),
      call("glTexGeni", {GL_S, MODE, LINEAR}),
      call("glTexGeni", {GL_T, MODE, LINEAR}),
      call("glEnable", {GEN_S}),
      call("glEnable", {GEN_T}),
      call("glBegin", {GL_TRIANGLES}),
      call("glNormal3f", {1, 0, 0}), call("glVertex3f", {0, 0, 3}),
      call("glNormal3f", {0, 1, 0}), call("glVertex3f", {0, 2, 0}),
      call("glNormal3f", {0, 1, 0}), call("glVertex3f", {1, 0, 0}),
      call("glEnd", {}),
      // empty: textured with no texture name leaves texturing alone; still an empty pair
      call("glMaterialfv", {FB, GL_AMBIENT, 0.2, 0.2, 0.2, 1}),
      call("glMaterialfv", {FB, GL_DIFFUSE, 0.8, 0.8, 0.8, 1}),
      call("glMaterialfv", {FB, GL_SPECULAR, 0, 0, 0, 1}),
      call("glMateriali", {FB, GL_SHININESS, 0}),
      call("glTexGeni", {GL_S, MODE, LINEAR}),
      call("glTexGeni", {GL_T, MODE, LINEAR}),
      call("glEnable", {GEN_S}),
      call("glEnable", {GEN_T}),
      call("glBegin", {GL_TRIANGLES}),
      call("glEnd", {}),
  };
  EXPECT_EQ(g_calls, expected);
}

TEST(DrawModelCalls, MixedGroupDrawsEachTriangleWithTheIndicesItCarries) {
  ObjModel m = three_group_model();
  // One group holding the v/t triangle and the v//n one, flags as a last v/t/n face leaves them.
  m.groups = {{{0, 1}, 2, 2, true, true, 50, "mixed"}};
  m.group_count = 1;
  g_calls.clear();
  draw_model(m);
  ASSERT_EQ(g_calls.size(), 7u + 1 + 18 + 1);  // state, glBegin, two triangles, glEnd
  EXPECT_EQ(g_calls[7], call("glBegin", {GL_TRIANGLES}));
  const std::vector<std::string> triangles(g_calls.begin() + 8, g_calls.end() - 1);
  const std::vector<std::string> expected = {
      // the v/t triangle has no normal indices: its facet normal
      call("glNormal3f", {0, 0, 1}), call("glTexCoord2f", {0.5, 0.25}), call("glVertex3f", {1, 0, 0}),
      call("glNormal3f", {0, 0, 1}), call("glTexCoord2f", {1, 1}), call("glVertex3f", {0, 2, 0}),
      call("glNormal3f", {0, 0, 1}), call("glTexCoord2f", {0.5, 0.25}), call("glVertex3f", {0, 0, 3}),
      // the v//n triangle has no texture coordinates: (0, 0) rather than whatever came before
      call("glNormal3f", {1, 0, 0}), call("glTexCoord2f", {0, 0}), call("glVertex3f", {0, 0, 3}),
      call("glNormal3f", {0, 1, 0}), call("glTexCoord2f", {0, 0}), call("glVertex3f", {0, 2, 0}),
      call("glNormal3f", {0, 1, 0}), call("glTexCoord2f", {0, 0}), call("glVertex3f", {1, 0, 0}),
  };
  EXPECT_EQ(triangles, expected);
}

TEST(DrawModelCalls, ShininessNoIntHoldsIsClampedNotConverted) {
  ObjModel m = three_group_model();
  m.group_count = 1;
  const std::pair<float, GLint> cases[] = {
      {1e30f, 2147483647}, {-1e30f, -2147483647 - 1}, {std::nanf(""), 0}, {128.99f, 128}};
  for (const auto& [shininess, expected] : cases) {
    m.materials[1].shininess = shininess;
    g_calls.clear();
    draw_model(m);
    EXPECT_EQ(g_calls[5], call("glMateriali", {GL_FRONT_AND_BACK, GL_SHININESS, double(expected)})) << shininess;
  }
}

}  // namespace
