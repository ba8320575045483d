// The arcball's math: points on the ball, the turn between two of them, and a rotation that
// stays proper however many drags it takes.
#include <gtest/gtest.h>

#include <cmath>

#include "panel/arcball.h"

namespace {

double determinant(const Matrix4& m) {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
}

void expect_proper_rotation(const Matrix4& m, double tolerance = 1e-5) {
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 3; ++b) {
      const double dot = m[a * 4] * m[b * 4] + m[a * 4 + 1] * m[b * 4 + 1] + m[a * 4 + 2] * m[b * 4 + 2];
      EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, tolerance) << "columns " << a << "," << b;
    }
  }
  EXPECT_NEAR(determinant(m), 1.0, tolerance);
  EXPECT_EQ(m[3], 0.0f);
  EXPECT_EQ(m[7], 0.0f);
  EXPECT_EQ(m[11], 0.0f);
  EXPECT_EQ(m[12], 0.0f);
  EXPECT_EQ(m[13], 0.0f);
  EXPECT_EQ(m[14], 0.0f);
  EXPECT_EQ(m[15], 1.0f);
}

Vector3 apply(const Matrix4& m, const Vector3& v) {
  return {m[0] * v[0] + m[4] * v[1] + m[8] * v[2], m[1] * v[0] + m[5] * v[1] + m[9] * v[2],
          m[2] * v[0] + m[6] * v[1] + m[10] * v[2]};
}

void expect_near(const Vector3& a, const Vector3& b, double tolerance = 1e-5) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], tolerance) << "component " << i;
}

// The camera's starting matrix, which is close to but not exactly a rotation.
const Matrix4 kStart{0.82f, 0.22f, -0.52f, 0, 0.03f, 0.90f, 0.44f, 0, 0.56f, -0.38f, 0.73f, 0, 0, 0, 0, 1};

TEST(ArcballTest, PixelsMapOntoTheBallOrItsRim) {
  const struct {
    float px, py;
    Vector3 expected;
  } cases[] = {
      {50, 50, {0, 0, 1}},                     // centre: nearest the viewer
      {100, 50, {1, 0, 0}},                    // right edge
      {50, 0, {0, 1, 0}},                      // top edge: y grows upwards
      {0, 0, {-M_SQRT1_2, M_SQRT1_2, 0}},      // a corner falls back to the rim
      {75, 50, {0.5, 0, std::sqrt(0.75)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
    expect_near(arcball_point(c.px, c.py, 100, 100), c.expected);
  }
}

TEST(ArcballTest, RotationBetweenTurnsFromOntoToTheShortWay) {
  const struct {
    Vector3 from, to;
  } cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, 1}, {0, 0, 1}},                    // no movement: identity
      {{1, 0, 0}, {-1, 0, 0}},                   // opposite rim points: half a turn
      {{0, 0.6, 0.8}, {0.8, 0, 0.6}},
  };
  for (const auto& c : cases) {
    const Matrix4 r = rotation_between(c.from, c.to);
    expect_proper_rotation(r);
    expect_near(apply(r, c.from), c.to);
  }
  // The axis is from x to: turning z onto x leaves y where it is.
  expect_near(apply(rotation_between({0, 0, 1}, {1, 0, 0}), {0, 1, 0}), {0, 1, 0});
}

TEST(ArcballTest, DraggingRightOrUpTurnsTheNearSideThatWay) {
  const Matrix4 identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Arcball ball;
  ball.begin(50, 50, 100, 100, identity);
  const Vector3 right = apply(ball.drag_to(80, 50), {0, 0, 1});
  EXPECT_GT(right[0], 0.5);
  EXPECT_NEAR(right[1], 0.0, 1e-6);
  const Vector3 up = apply(ball.drag_to(50, 20), {0, 0, 1});
  EXPECT_GT(up[1], 0.5);
  EXPECT_NEAR(up[0], 0.0, 1e-6);
}

TEST(ArcballTest, TurnIsAppliedInEyeSpaceOnTopOfTheStartRotation) {
  Arcball ball;
  ball.begin(50, 50, 100, 100, kStart);
  const Matrix4 turned = ball.drag_to(70, 40);
  Matrix4 start = kStart;
  orthonormalize_rotation(start);
  Matrix4 expected = multiply(rotation_between(arcball_point(50, 50, 100, 100), arcball_point(70, 40, 100, 100)), start);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(turned[i], expected[i], 1e-4) << i;
}

TEST(ArcballTest, ManyDragsKeepAProperRotation) {
  Matrix4 rotation = kStart;
  Arcball ball;
  unsigned seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<float>((seed >> 8) % 1000) / 10.0f;
  };
  for (int drag = 0; drag < 2000; ++drag) {
    ball.begin(next(), next(), 100, 100, rotation);
    rotation = ball.drag_to(next(), next());
  }
  expect_proper_rotation(rotation);
}

TEST(ArcballTest, OrthonormalizeRepairsAnAlmostRotationAndSurvivesADegenerateOne) {
  Matrix4 almost = kStart;
  orthonormalize_rotation(almost);
  expect_proper_rotation(almost);
  EXPECT_NEAR(almost[0], 0.82, 0.01);  // stays close to what it was
  EXPECT_NEAR(almost[5], 0.90, 0.01);

  Matrix4 zero{};
  orthonormalize_rotation(zero);
  expect_proper_rotation(zero);
}

}  // namespace
