// Arcball rotation math: ball points, the quaternion between two of them, orthonormalisation.
#include "panel/arcball.h"

#include <cmath>

#include "core/vector3.h"

namespace {

// Close to opposite vectors, 1 + d and the cross product both shrink towards zero, so normalising
// that quaternion would magnify rounding or divide by zero; below this margin the half-turn branch
// takes over.
constexpr double kOpposite = 1e-9;

// Returns false and leaves v unchanged when it is too short to have a usable direction.
bool normalize(Vector3& v) {
  const double length = std::sqrt(dot(v, v));
  if (length < 1e-12) return false;
  for (double& c : v) c /= length;
  return true;
}

// Any unit vector at right angles to v.
Vector3 perpendicular(const Vector3& v) {
  // The helper axis must not be nearly parallel to v, or the cross product vanishes: v = (1, 0, 0)
  // takes the y axis and gives (0, 0, 1).
  Vector3 p = std::fabs(v[0]) < 0.9 ? cross(v, {1.0, 0.0, 0.0}) : cross(v, {0.0, 1.0, 0.0});
  normalize(p);
  return p;
}

// Expects a unit quaternion; any other length would add scaling to the rotation.
Matrix4 from_quaternion(double w, double x, double y, double z) {
  Matrix4 m{};
  m[0] = static_cast<float>(1 - 2 * (y * y + z * z));
  m[1] = static_cast<float>(2 * (x * y + w * z));
  m[2] = static_cast<float>(2 * (x * z - w * y));
  m[4] = static_cast<float>(2 * (x * y - w * z));
  m[5] = static_cast<float>(1 - 2 * (x * x + z * z));
  m[6] = static_cast<float>(2 * (y * z + w * x));
  m[8] = static_cast<float>(2 * (x * z + w * y));
  m[9] = static_cast<float>(2 * (y * z - w * x));
  m[10] = static_cast<float>(1 - 2 * (x * x + y * y));
  m[15] = 1.0f;
  return m;
}

}  // namespace

Vector3 arcball_point(float px, float py, float width, float height) {
  // Each axis is scaled by its own side: in a 200 x 100 area, pixel (100, 50) gives (0, 0, 1) and
  // (200, 50) gives (1, 0, 0). Neither side may be zero.
  Vector3 p{(2.0 * px - width) / width, (height - 2.0 * py) / height, 0.0};
  const double r2 = p[0] * p[0] + p[1] * p[1];
  if (r2 > 1.0) {
    const double r = std::sqrt(r2);
    p[0] /= r;
    p[1] /= r;
  } else {
    p[2] = std::sqrt(1.0 - r2);
  }
  return p;
}

Matrix4 rotation_between(const Vector3& from, const Vector3& to) {
  const double d = dot(from, to);
  if (d < -1.0 + kOpposite) {
    // Half a turn about any axis at right angles to both.
    const Vector3 axis = perpendicular(from);
    return from_quaternion(0.0, axis[0], axis[1], axis[2]);
  }
  // The quaternion (1 + d, from x to), normalised, turns by the angle between them.
  const Vector3 c = cross(from, to);
  // From (0, 0, 1) to (1, 0, 0), d is 0 and c is (0, 1, 0); dividing by sqrt(2) gives a quarter
  // turn about y.
  double w = 1.0 + d;
  double x = c[0], y = c[1], z = c[2];
  const double length = std::sqrt(w * w + x * x + y * y + z * z);
  w /= length;
  x /= length;
  y /= length;
  z /= length;
  return from_quaternion(w, x, y, z);
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 m{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a[k * 4 + row]) * b[column * 4 + k];
      m[column * 4 + row] = static_cast<float>(sum);
    }
  }
  return m;
}

void orthonormalize_rotation(Matrix4& m) {
  Vector3 c0{m[0], m[1], m[2]};
  Vector3 c1{m[4], m[5], m[6]};
  bool ok = normalize(c0);
  if (ok) {
    // Taking out the part of c1 along c0 leaves c0's direction as it was, so c1 absorbs the
    // correction.
    const double along = dot(c1, c0);
    for (int i = 0; i < 3; ++i) c1[i] -= along * c0[i];
    ok = normalize(c1);
  }
  // A zero column, or two parallel ones, leaves no rotation to recover, so the result becomes the
  // identity.
  if (!ok) {
    c0 = {1.0, 0.0, 0.0};
    c1 = {0.0, 1.0, 0.0};
  }
  // The third column is rebuilt, not read, which rules out a mirrored result.
  const Vector3 c2 = cross(c0, c1);
  m = {static_cast<float>(c0[0]), static_cast<float>(c0[1]), static_cast<float>(c0[2]), 0.0f,
       static_cast<float>(c1[0]), static_cast<float>(c1[1]), static_cast<float>(c1[2]), 0.0f,
       static_cast<float>(c2[0]), static_cast<float>(c2[1]), static_cast<float>(c2[2]), 0.0f,
       0.0f,                      0.0f,                      0.0f,                      1.0f};
}

void Arcball::begin(float px, float py, float width, float height, const Matrix4& rotation) {
  width_ = width;
  height_ = height;
  start_ = arcball_point(px, py, width, height);
  start_rotation_ = rotation;
}

Matrix4 Arcball::drag_to(float px, float py) const {
  // Each move starts again from the stored press, so rounding does not build up during a drag, and
  // returning to the start point restores the starting rotation.
  Matrix4 turned = multiply(rotation_between(start_, arcball_point(px, py, width_, height_)), start_rotation_);
  orthonormalize_rotation(turned);
  return turned;
}
