// The shipped models as start-up loads them, with real textures: no error lines, every triangle
// issued, and the router's front panel texture visible on screen.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "assets/model_drawing.h"
#include "assets/obj_reader.h"
#include "assets/texture.h"
#include "tests/core/console_capture.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/gl_test_context.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ShippedModelsGl : public ::testing::Test {
 protected:
  std::unique_ptr<ObjModel> load(const std::string& base, std::string& trace) {
    char old[4096];
    EXPECT_NE(getcwd(old, sizeof old), nullptr);
    EXPECT_EQ(chdir(ARDENET_SOURCE_DIR "/models"), 0);
    const ConsoleCapture capture;
    Result<std::unique_ptr<ObjModel>> model = read_obj_file(base, create_texture);
    trace = capture.text();
    EXPECT_EQ(chdir(old), 0);
    return model ? std::move(model).value() : nullptr;
  }
  ardenet_test::GlTestContext context_{200, 200};
};

TEST_F(ShippedModelsGl, LoadWithTexturesAndIssueEveryTriangle) {
  for (const auto& [base, scale] : {std::pair{"antenna", 20.0f}, std::pair{"wrt54g1", 18.0f}}) {
    SCOPED_TRACE(base);
    std::string trace;
    auto model = load(base, trace);
    ASSERT_TRUE(model);
    EXPECT_THAT(trace, HasSubstr("No errors detected\n"));
    for (const char* error : {"FindMaterial", "Failed to open", "not a bitmap", "Unknown bmp", "ferror"}) {
      EXPECT_THAT(trace, Not(HasSubstr(error)));
    }
    scale_model(*model, scale, scale, scale);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5, 5, -1, 9, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const auto polys = ardenet_test::polygons_of(ardenet_test::capture_feedback([&] { draw_model(*model); }));
    EXPECT_EQ(polys.size(), model->triangle_count);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
}

TEST_F(ShippedModelsGl, RouterFrontShowsItsBluePanel) {
  std::string trace;
  auto model = load("wrt54g1", trace);
  ASSERT_TRUE(model);
  scale_model(*model, 18, 18, 18);
  glViewport(0, 0, 200, 200);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-2, 2, -0.5, 3.5, -10, 10);  // looking at the front (+z) face
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const GLfloat light[4] = {0, 0, 1, 0};
  const GLfloat white[4] = {1, 1, 1, 1};
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  draw_model(*model);
  glFinish();
  // The panel spans y 0.14 to 0.79 after scaling; above the vents, at object (-1.0, 0.69), it
  // is plain blue. Window x = (-1.0 + 2) / 4 * 200 = 50, y = (0.69 + 0.5) / 4 * 200 = 59.
  uint8_t rgb[3] = {};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(50, 59, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  EXPECT_GT(rgb[2], 60) << int(rgb[0]) << "," << int(rgb[1]) << "," << int(rgb[2]);
  EXPECT_GT(rgb[2], rgb[0] + 30);
  EXPECT_GT(rgb[2], rgb[1] + 20);
  // Above the case, between the antennas, there is nothing.
  glReadPixels(100, 150, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  EXPECT_EQ(rgb[0] + rgb[1] + rgb[2], 0);
}

}  // namespace
