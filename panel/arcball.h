// Virtual trackball: a drag across a square area turns a rotation matrix about the view's origin,
// so the grabbed point of the ball follows the pointer. Pure math; no GL or ImGui.
#pragma once

#include <array>

using Matrix4 = std::array<float, 16>;  // 4 x 4 in OpenGL column order
using Vector3 = std::array<double, 3>;

// The point of the unit ball under a pixel of a width x height area (y down); outside the ball's
// outline it is the nearest point of the rim.
Vector3 arcball_point(float px, float py, float width, float height);
// The rotation that turns unit vector `from` onto unit vector `to`, the short way round.
Matrix4 rotation_between(const Vector3& from, const Vector3& to);
// a * b, both column order.
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
// Makes the upper 3 x 3 orthonormal with determinant +1 (the nearest proper rotation for small
// errors) and clears the translation and projection parts.
void orthonormalize_rotation(Matrix4& m);

class Arcball {
 public:
  void begin(float px, float py, float width, float height, const Matrix4& rotation);
  // The rotation at the start of the drag, turned in eye space by the drag so far.
  Matrix4 drag_to(float px, float py) const;

 private:
  Vector3 start_{0.0, 0.0, 1.0};
  Matrix4 start_rotation_{};
  float width_ = 1.0f;
  float height_ = 1.0f;
};
