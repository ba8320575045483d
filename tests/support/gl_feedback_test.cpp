// Checks the feedback capture against primitives whose window coordinates, colours and texture
// coordinates are known, in a real context under Xvfb.
#include <GL/gl.h>
#include <gtest/gtest-spi.h>  // EXPECT_NONFATAL_FAILURE
#include <gtest/gtest.h>

#include "tests/support/gl_feedback.h"
#include "tests/support/gl_test_context.h"

namespace ardenet_test {
namespace {

// Draws small shapes with immediate-mode calls and compares the captured primitives with values
// worked out by hand. The fixture maps object units one to one onto window pixels, so a vertex's x
// and y come back unchanged. Each test gets its own context, built as a member before SetUp
// touches the matrices, and lighting stays at GL's default of off, so colours pass through as set.
class FeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 100, -1, 1);  // window pixels equal object units on a 100 x 100 window
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  GlTestContext context_{100, 100};
};

TEST_F(FeedbackTest, TriangleKeepsPositionColourAndTexcoordPerCorner) {
  const auto prims = capture_feedback([] {
    glBegin(GL_TRIANGLES);
    // Colour and texture coordinate are current state that glVertex picks up, so both are set
    // ahead of each corner.
    glColor4f(1, 0, 0, 1);
    glTexCoord2f(0.25f, 0.5f);
    glVertex3f(10, 20, 0);
    glColor4f(0, 1, 0, 1);
    glTexCoord2f(1, 0);
    glVertex3f(30, 20, 0);
    glColor4f(0, 0, 1, 0.5f);
    glTexCoord2f(0, 1);
    glVertex3f(10, 40, 0);
    glEnd();
  });
  ASSERT_EQ(prims.size(), 1u);
  ASSERT_EQ(prims[0].type, FeedbackType::Polygon);
  ASSERT_EQ(prims[0].vertices.size(), 3u);
  const auto& v = prims[0].vertices;
  EXPECT_FLOAT_EQ(v[0].position[0], 10);
  EXPECT_FLOAT_EQ(v[0].position[1], 20);
  EXPECT_FLOAT_EQ(v[1].position[0], 30);
  EXPECT_FLOAT_EQ(v[2].position[1], 40);
  EXPECT_FLOAT_EQ(v[0].color[0], 1);
  EXPECT_FLOAT_EQ(v[1].color[1], 1);
  EXPECT_FLOAT_EQ(v[2].color[2], 1);
  EXPECT_FLOAT_EQ(v[2].color[3], 0.5f);
  EXPECT_FLOAT_EQ(v[0].texcoord[0], 0.25f);
  EXPECT_FLOAT_EQ(v[0].texcoord[1], 0.5f);
  EXPECT_FLOAT_EQ(v[1].texcoord[0], 1);
  EXPECT_FLOAT_EQ(v[2].texcoord[1], 1);
}

TEST_F(FeedbackTest, MixedStreamKeepsOrderAndKinds) {
  const auto prims = capture_feedback([] {
    glPassThrough(7);
    glBegin(GL_LINES);
    glVertex2f(1, 1);
    glVertex2f(5, 5);
    glEnd();
    glBegin(GL_POINTS);
    glVertex2f(50, 50);
    glEnd();
    glBegin(GL_TRIANGLES);  // two triangles in one pair
    for (float x : {10.0f, 60.0f}) {
      glVertex2f(x, 10);
      glVertex2f(x + 10, 10);
      glVertex2f(x, 20);
    }
    glEnd();
  });
  // One marker, one line, one point and two triangles.
  ASSERT_EQ(prims.size(), 5u);
  EXPECT_EQ(prims[0].type, FeedbackType::PassThrough);
  EXPECT_FLOAT_EQ(prims[0].pass_through, 7);
  // GL writes the reset token when the line stipple restarts, so either kind is accepted for a
  // separate segment.
  EXPECT_TRUE(prims[1].type == FeedbackType::Line || prims[1].type == FeedbackType::LineReset);
  EXPECT_EQ(prims[2].type, FeedbackType::Point);
  EXPECT_FLOAT_EQ(prims[2].vertices[0].position[0], 50);
  const auto polys = polygons_of(prims);
  ASSERT_EQ(polys.size(), 2u);
  // Only the second triangle starts at x = 60, which shows that filtering kept the issue order.
  EXPECT_FLOAT_EQ(polys[1].vertices[0].position[0], 60);
}

TEST_F(FeedbackTest, PrimitivesOutsideTheViewAreAbsent) {
  const auto prims = capture_feedback([] {
    glBegin(GL_TRIANGLES);
    // The projection covers 0 to 100, so a triangle starting at 200 is clipped whole and GL writes
    // no token.
    glVertex2f(200, 200);
    glVertex2f(210, 200);
    glVertex2f(200, 210);
    glEnd();
  });
  EXPECT_TRUE(prims.empty());
}

TEST_F(FeedbackTest, OverflowFailsTheTest) {
  // The triangle needs 35 floats (token, count, 3 vertices of 11) and the buffer holds 8. The
  // macro expects exactly one failure, so the capture must return right after reporting the
  // overflow.
  EXPECT_NONFATAL_FAILURE(capture_feedback(
                              [] {
                                glBegin(GL_TRIANGLES);
                                glVertex2f(10, 10);
                                glVertex2f(20, 10);
                                glVertex2f(10, 20);
                                glEnd();
                              },
                              8),
                          "overflowed");
}

}  // namespace
}  // namespace ardenet_test
