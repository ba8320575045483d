// Camera maths in double: the same matrices gluPerspective and the frame's translate-and-multiply
// build, and their inverse for rays. Depends on nothing but the standard library.
#include "view/camera.h"

#include <cmath>
#include <numbers>

namespace {

// Matrices are column-major, so the element at (row, column) sits at column * 4 + row. The product
// applies b to a point first and a second, which is why the projection is passed on the left of
// the modelview.
Matrix4d multiply(const Matrix4d& a, const Matrix4d& b) {
  Matrix4d m{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[column * 4 + k];
      m[column * 4 + row] = sum;
    }
  }
  return m;
}

// Treats v as a column vector and leaves w undivided. The callers divide by it themselves, since
// window_position must look at its sign first.
std::array<double, 4> transform(const Matrix4d& m, const std::array<double, 4>& v) {
  std::array<double, 4> out{};
  for (int row = 0; row < 4; ++row) {
    for (int k = 0; k < 4; ++k) out[row] += m[k * 4 + row] * v[k];
  }
  return out;
}

// The general inverse by cofactors; the camera's matrices are always invertible (the rotation
// the strip writes stays a proper rotation, the start one is close to one).
Matrix4d inverse(const Matrix4d& m) {
  // Until the final loop, inv holds the adjugate: the signed cofactors, already transposed but not
  // yet scaled.
  Matrix4d inv{};
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
           m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] -
           m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
           m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
            m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
            m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // The first row of the adjugate times the first column of m gives the determinant. It has to be
  // taken before the loop below, which overwrites inv with the scaled values.
  const double determinant = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  for (double& v : inv) v /= determinant;
  return inv;
}

// Takes normalised device coordinates, where nz is -1 on the near plane and 1 on the far one. The
// inverse of a perspective matrix yields a w other than 1, so the division is needed to get back
// to world units.
WorldPoint unproject(const Matrix4d& inverse_view_projection, double nx, double ny, double nz) {
  const std::array<double, 4> p = transform(inverse_view_projection, {nx, ny, nz, 1.0});
  return {p[0] / p[3], p[1] / p[3], p[2] / p[3]};
}

}  // namespace

// Cell (3, 2) on floor 1 gives (10, 25, -25). Subtracting 1.0 rather than 1 keeps the arithmetic
// in double, so even the lowest 32-bit index cannot overflow.
WorldPoint cell_corner(const Cell& cell) {
  return {kCellUnits * (cell.x - 1.0), kFloorUnits * cell.floor, kRowOneNearZ - kCellUnits * (cell.y - 1.0)};
}

// Half a cell towards +x and -z, the way columns and rows grow; the height stays that of the
// floor. Cell (3, 2) on floor 1 gives (12.5, 25, -27.5).
WorldPoint cell_centre(const Cell& cell) {
  const WorldPoint corner = cell_corner(cell);
  return {corner[0] + kCellUnits / 2.0, corner[1], corner[2] - kCellUnits / 2.0};
}

// The height of the point is not consulted: the caller's floor is copied into the result
// unchecked. Rounding down matters just outside the grid: x = -0.5 becomes column -1 and is
// refused, where truncation would make it column 0.
std::optional<Cell> cell_under(const WorldPoint& point, int32_t floor) {
  const double column = std::floor(point[0] / kCellUnits);
  const double row = std::floor((kRowOneNearZ - point[2]) / kCellUnits);
  // The range is tested in double, before the casts, because converting an out-of-range double to
  // an integer is undefined. Written as a negated conjunction, the test also refuses NaN, which
  // fails every comparison.
  if (!(column >= 0.0 && column < kGridCells && row >= 0.0 && row < kGridCells)) return std::nullopt;
  return Cell{static_cast<int32_t>(column) + kFirstCell, static_cast<int32_t>(row) + kFirstCell, floor};
}

Matrix4d camera_modelview(const Camera& camera) {
  Matrix4d translation{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Slots 12 to 14 are the last column, the translation. The z distance is stored negated: the eye
  // looks along -z, so a larger view_translate_z pushes the scene further away.
  translation[12] = camera.view_translate_xy[0];
  translation[13] = camera.view_translate_xy[1];
  translation[14] = -camera.view_translate_z;
  Matrix4d rotation{};
  for (int i = 0; i < 16; ++i) rotation[i] = camera.view_rotation[i];
  // With the translation on the left, points turn about the world origin first and are shifted
  // afterwards; swapping the two would swing the shift round with the rotation.
  return multiply(translation, rotation);
}

Matrix4d perspective_projection(int width, int height) {
  // Avoids a division by zero in the aspect ratio of a window with no height.
  if (height == 0) height = 1;
  const double aspect = static_cast<double>(width) / static_cast<double>(height);
  // Cotangent of half the vertical angle: for 60 degrees, 1 / tan 30, about 1.732. Dividing it by
  // the aspect in m[0] keeps shapes undistorted in a wide window.
  const double f = 1.0 / std::tan(kFieldOfViewDegrees / 2.0 * std::numbers::pi / 180.0);
  Matrix4d m{};
  m[0] = f / aspect;
  m[5] = f;
  m[10] = (kFarPlane + kNearPlane) / (kNearPlane - kFarPlane);
  // Makes clip w equal to -z in eye space, so w is positive in front of the eye; window_position
  // relies on that sign.
  m[11] = -1.0;
  m[14] = 2.0 * kFarPlane * kNearPlane / (kNearPlane - kFarPlane);
  return m;
}

// Unprojects the same pixel on the near and far planes and joins the two points, so perspective
// and camera rotation need no separate handling.
Ray ray_through_pixel(const Camera& camera, int px, int py, int width, int height) {
  const Matrix4d inverse_all = inverse(multiply(perspective_projection(width, height), camera_modelview(camera)));
  // The added 0.5 aims at the pixel's centre. Pixel 512 of 1024 gives 1025 / 1024 - 1, just right
  // of the middle.
  const double nx = 2.0 * (px + 0.5) / width - 1.0;
  // Flipped, because window rows count downwards while device y grows upwards.
  const double ny = 1.0 - 2.0 * (py + 0.5) / height;
  const WorldPoint near = unproject(inverse_all, nx, ny, -1.0);
  const WorldPoint far = unproject(inverse_all, nx, ny, 1.0);
  WorldPoint direction{far[0] - near[0], far[1] - near[1], far[2] - near[2]};
  const double length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  for (double& c : direction) c /= length;
  return {near, direction};
}

std::optional<std::array<double, 2>> window_position(const Camera& camera, const WorldPoint& point, int width,
                                                     int height) {
  return window_position(view_projection(camera, width, height), point, width, height);
}

Matrix4d view_projection(const Camera& camera, int width, int height) {
  return multiply(perspective_projection(width, height), camera_modelview(camera));
}

// Points beyond the window's sides still get a position, which may be negative or exceed the size,
// so a caller that needs visible points must check the bounds.
std::optional<std::array<double, 2>> window_position(const Matrix4d& all, const WorldPoint& point, int width,
                                                     int height) {
  const std::array<double, 4> clip = transform(all, {point[0], point[1], point[2], 1.0});
  // At w = 0 the division has no result, and a negative w would mirror a point behind the eye into
  // the view.
  if (clip[3] <= 0.0) return std::nullopt;
  const double nx = clip[0] / clip[3];
  const double ny = clip[1] / clip[3];
  // Positions are continuous, so device (0, 0) lands at (512, 384) in a 1024 x 768 window, and the
  // centre of pixel px lies at px + 0.5, matching ray_through_pixel.
  return std::array<double, 2>{(nx + 1.0) / 2.0 * width, (1.0 - ny) / 2.0 * height};
}
