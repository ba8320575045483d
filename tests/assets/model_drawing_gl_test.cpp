// draw_model in a real GL context under Xvfb: feedback mode shows the triangles, lit colours
// (three coloured directional lights turn each normal into a colour) and texture coordinates
// each group produced, and state queries show what drawing leaves behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <map>

#include "assets/model_drawing.h"
#include "assets/obj_reader.h"
#include "assets/texture.h"
#include "tests/core/console_capture.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/gl_test_context.h"

namespace {

using ardenet_test::capture_feedback;
using ardenet_test::FeedbackVertex;
using ardenet_test::GlTestContext;
using ardenet_test::polygons_of;

const char kMtl[] =
    "newmtl white\nKa 0 0 0\nKd 1 1 1\nKs 0 0 0\nNs 12.7\n"
    "newmtl grey\nKa 0 0 0\nKd 0.5 0.5 0.5\nKs 0 0 0\n"
    "newmtl skin\nKa 0 0 0\nKd 1 1 1\nKs 0 0 0\nmap_Kd skin.bmp\n";

// Groups in order: lit (v//n, white), flat (v, textured skin), textured (v/t, white), empty
// (white), then "last" with a v face and `last_material`.
std::string obj_text(const std::string& last_material) {
  return "mtllib m.mtl\n"
         "v 0 0 0\nv 0.5 0 0\nv 0 0.5 0\nv 0.5 0.5 0\n"
         "vt 0.25 0.75\nvt 1 0\nvt 0 1\n"
         "vn 1 0 0\nvn 0 1 0\nvn 0 0 1\n"
         "g lit\nusemtl white\nf 1//1 2//2 3//3\n"
         "g flat\nusemtl skin\nf 1 2 3\n"
         "g textured\nusemtl white\nf 1/1 2/2 4/3\n"
         "g empty\nusemtl white\n"
         "g last\nusemtl " + last_material + "\nf 2 4 3\n";
}

std::unique_ptr<ObjModel> model_with_last(const std::string& last_material, const TextureMaker& maker) {
  const std::map<std::string, std::string> files = {{"t.obj", obj_text(last_material)}, {"m.mtl", kMtl}};
  const FileSource source = [&files](const std::string& name) -> Result<std::string, FileError> {
    const auto it = files.find(name);
    if (it == files.end()) return FileError{FileErrorKind::kNoFile, "not among the test's files", {}};
    return it->second;
  };
  const ConsoleCapture swallowed;  // the reader's trace is not what these tests look at
  Result<std::unique_ptr<ObjModel>> r = parse_obj("t", source, maker);
  EXPECT_TRUE(r.ok()) << r.error().message;
  return r ? std::move(r).value() : nullptr;
}

class DrawModelGl : public ::testing::Test {
 protected:
  void SetUp() override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1, 1, -1, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Light i shines along axis i in colour i and nothing else lights the scene, so a unit
    // normal with non-negative components comes back as the colour (nx, ny, nz).
    const GLfloat zero[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
    for (int i = 0; i < 3; ++i) {
      GLfloat direction[4] = {0, 0, 0, 0};
      GLfloat colour[4] = {0, 0, 0, 1};
      direction[i] = 1;
      colour[i] = 1;
      glLightfv(GL_LIGHT0 + i, GL_POSITION, direction);
      glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, colour);
      glLightfv(GL_LIGHT0 + i, GL_AMBIENT, zero);
      glLightfv(GL_LIGHT0 + i, GL_SPECULAR, zero);
      glEnable(GL_LIGHT0 + i);
    }
    glEnable(GL_LIGHTING);
  }
  GlTestContext context_{200, 200};
};

void expect_colour(const FeedbackVertex& v, float r, float g, float b) {
  EXPECT_NEAR(v.color[0], r, 0.01f);
  EXPECT_NEAR(v.color[1], g, 0.01f);
  EXPECT_NEAR(v.color[2], b, 0.01f);
}

void expect_texcoord(const FeedbackVertex& v, float s, float t) {
  EXPECT_NEAR(v.texcoord[0], s, 1e-5f);
  EXPECT_NEAR(v.texcoord[1], t, 1e-5f);
}

void expect_window_position(const FeedbackVertex& v, float x, float y) {
  // glOrtho(-1, 1) over 200 pixels: object x maps to 100 + 100 x
  EXPECT_NEAR(v.position[0], 100 + 100 * x, 0.01f);
  EXPECT_NEAR(v.position[1], 100 + 100 * y, 0.01f);
}

TEST_F(DrawModelGl, FeedbackShowsEachGroupsTrianglesNormalsAndTexcoords) {
  // Mesa generates coordinates only for an enabled, complete texture, so "skin" gets a real one.
  const auto model = model_with_last("grey", create_texture);
  ASSERT_TRUE(model);
  const auto polys = polygons_of(capture_feedback([&] { draw_model(*model); }));
  ASSERT_EQ(polys.size(), 4u);  // lit, flat, textured, last; the empty group adds none
  for (const auto& p : polys) ASSERT_EQ(p.vertices.size(), 3u);

  // lit: one normal per corner, (1,0,0), (0,1,0), (0,0,1), as red, green and blue
  expect_colour(polys[0].vertices[0], 1, 0, 0);
  expect_colour(polys[0].vertices[1], 0, 1, 0);
  expect_colour(polys[0].vertices[2], 0, 0, 1);
  expect_window_position(polys[0].vertices[1], 0.5f, 0);

  // flat: the facet normal +z on all corners; generated coordinates follow the object's x and y
  for (const auto& v : polys[1].vertices) expect_colour(v, 0, 0, 1);
  expect_texcoord(polys[1].vertices[0], 0, 0);
  expect_texcoord(polys[1].vertices[1], 0.5f, 0);
  expect_texcoord(polys[1].vertices[2], 0, 0.5f);

  // textured: the file's coordinates, corner by corner
  expect_texcoord(polys[2].vertices[0], 0.25f, 0.75f);
  expect_texcoord(polys[2].vertices[1], 1, 0);
  expect_texcoord(polys[2].vertices[2], 0, 1);
  expect_window_position(polys[2].vertices[2], 0.5f, 0.5f);

  // last: f 2 4 3 in that order
  expect_window_position(polys[3].vertices[0], 0.5f, 0);
  expect_window_position(polys[3].vertices[1], 0.5f, 0.5f);
  expect_window_position(polys[3].vertices[2], 0, 0.5f);
}

TEST_F(DrawModelGl, ModelScaledAtStartUpIsIssuedAtItsScaledSize) {
  auto model = model_with_last("grey", [](const std::string&) { return 0u; });
  ASSERT_TRUE(model);
  scale_model(*model, 1.5f, 1, 1);
  const auto polys = polygons_of(capture_feedback([&] { draw_model(*model); }));
  ASSERT_EQ(polys.size(), 4u);
  expect_window_position(polys[0].vertices[1], 0.75f, 0);
}

TEST_F(DrawModelGl, TexturedLastGroupLeavesItsTextureGenerationAndMaterial) {
  std::vector<std::string> asked;
  // A real texture, as start-up makes them; the file is missing, so it holds 1 x 1 white.
  const auto model = model_with_last("skin", [&asked](const std::string& name) {
    asked.push_back(name);
    return create_texture(name);
  });
  ASSERT_TRUE(model);
  ASSERT_EQ(asked, std::vector<std::string>{"skin.bmp"});
  const GLuint texture = model->materials[3].texture;
  ASSERT_NE(texture, 0u);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_TEXTURE_2D);
  draw_model(*model);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), texture);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLint mode = 0;
  glGetTexGeniv(GL_S, GL_TEXTURE_GEN_MODE, &mode);
  EXPECT_EQ(mode, GL_OBJECT_LINEAR);
  GLfloat plane[4] = {};
  glGetTexGenfv(GL_T, GL_OBJECT_PLANE, plane);  // left at its default: t follows y
  EXPECT_EQ(plane[1], 1.0f);
  for (GLenum face : {GL_FRONT, GL_BACK}) {
    GLfloat diffuse[4] = {};
    glGetMaterialfv(face, GL_DIFFUSE, diffuse);
    EXPECT_FLOAT_EQ(diffuse[0], 1.0f);
    GLfloat shininess = -1;
    glGetMaterialfv(face, GL_SHININESS, &shininess);
    EXPECT_FLOAT_EQ(shininess, 0.0f);
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(DrawModelGl, UntexturedLastGroupWithTexcoordsTurnsTexturingAndGenerationOff) {
  const auto model = model_with_last("grey", [](const std::string&) { return 0u; });
  ASSERT_TRUE(model);
  // Move the v/t group to the end: its material is untextured.
  std::swap(model->groups[3], model->groups[model->group_count - 1]);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_TEXTURE_GEN_S);
  draw_model(*model);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
  GLfloat shininess = 0;
  glGetMaterialfv(GL_BACK, GL_SHININESS, &shininess);
  EXPECT_FLOAT_EQ(shininess, 12.0f);  // the white material's 12.7, truncated
}

TEST_F(DrawModelGl, EmptyLastGroupStillAppliesItsState) {
  const auto model = model_with_last("grey", [](const std::string&) { return 0u; });
  ASSERT_TRUE(model);
  // End the table with the empty group (white, no coordinates of its own).
  std::swap(model->groups[4], model->groups[model->group_count - 1]);
  ASSERT_EQ(model->groups.back().triangle_count, 0u);
  glDisable(GL_TEXTURE_GEN_S);
  const auto polys = polygons_of(capture_feedback([&] { draw_model(*model); }));
  EXPECT_EQ(polys.size(), 4u);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
  GLfloat diffuse[4] = {};
  glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
  EXPECT_FLOAT_EQ(diffuse[1], 1.0f);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));  // the empty pair is a valid one
}

}  // namespace
