// Fit View's framing, solved in closed form: for a fixed turn the screen position of a point is
// linear in the camera's sideways shift over its depth, so the nearest distance at which every
// point fits is the largest of a few ratios, and the shift then centres them.
#include "view/fit_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/building.h"
#include "core/floors_in_use.h"
#include "view/shown_view.h"

namespace {

constexpr double kDeviceHeadroom = 10.0;  // world units: the models and the labels over them
constexpr double kNearMargin = 1.0;       // past the near plane

struct Axis {
  double low;   // the view's part of the window, in normalised device coordinates
  double high;
  double scale;  // the projection's factor for this axis
};

// The least depth and the shift along one axis that keep every eye-space point (before the
// translation) within the axis's range: shift in [max(l tz + b), min(h tz + c)].
struct AxisFit {
  double depth = -std::numeric_limits<double>::infinity();
  double low_slope, high_slope;
  std::vector<double> low_offsets, high_offsets;

  double shift_at(double tz) const {
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    for (const double b : low_offsets) from = std::max(from, low_slope * tz + b);
    for (const double c : high_offsets) to = std::min(to, high_slope * tz + c);
    return (from + to) / 2.0;
  }
};

AxisFit fit_axis(const std::vector<std::array<double, 3>>& eye, int coordinate, const Axis& axis) {
  AxisFit fit;
  // On screen: scale (p + shift) / (tz - pz) lies in [low, high] times kFitShare about the middle.
  const double middle = (axis.low + axis.high) / 2.0;
  const double half = (axis.high - axis.low) / 2.0 * kFitShare;
  fit.low_slope = (middle - half) / axis.scale;
  fit.high_slope = (middle + half) / axis.scale;
  for (const auto& p : eye) {
    fit.low_offsets.push_back(-fit.low_slope * p[2] - p[coordinate]);
    fit.high_offsets.push_back(-fit.high_slope * p[2] - p[coordinate]);
  }
  for (const double b : fit.low_offsets) {
    for (const double c : fit.high_offsets) fit.depth = std::max(fit.depth, (b - c) / (fit.high_slope - fit.low_slope));
  }
  return fit;
}

}  // namespace

std::vector<WorldPoint> fit_view_corners(const ViewState& view, const Network& network) {
  std::vector<int32_t> floors;
  if (const std::optional<int32_t> one = single_floor(view.choices)) {
    floors = {*one};
  } else {
    floors = floors_in_use(network);
    if (floors.empty()) {
      for (int32_t floor = kLowestFloor; floor < kLowestFloor + kDrawnFloors; ++floor) floors.push_back(floor);
    }
  }
  const int32_t top = floors.back();
  // A wall's panel stands a floor high; from above only the floor's plane is seen.
  const bool walls_on_top =
      std::any_of(network.walls().begin(), network.walls().end(), [&](const Wall& w) { return w.floor == top; });
  const double headroom = view.choices.from_above ? 0.0 : walls_on_top ? kFloorUnits : kDeviceHeadroom;
  const double far_z = kRowOneNearZ - kCellUnits * kGridCells;
  const double right = kCellUnits * kGridCells;
  std::vector<WorldPoint> corners;
  for (const double y : {kFloorUnits * floors.front(), kFloorUnits * top + headroom}) {
    for (const double x : {0.0, right}) {
      for (const double z : {kRowOneNearZ, far_z}) corners.push_back({x, y, z});
    }
  }
  return corners;
}

Camera fitted_camera(const ViewState& view, std::span<const WorldPoint> points) {
  const Camera shown = shown_camera(view);
  // The points in eye space before the translation: the turn (with the lowering of one floor).
  Camera turned = shown;
  turned.view_translate_xy = {0.0f, 0.0f};
  turned.view_translate_z = 0.0f;
  const Matrix4d m = camera_modelview(turned);
  std::vector<std::array<double, 3>> eye;
  double nearest = -std::numeric_limits<double>::infinity();
  for (const WorldPoint& w : points) {
    std::array<double, 3> p{};
    for (int row = 0; row < 3; ++row) p[row] = m[row] * w[0] + m[4 + row] * w[1] + m[8 + row] * w[2] + m[12 + row];
    nearest = std::max(nearest, p[2]);
    eye.push_back(p);
  }
  const double f = 1.0 / std::tan(kFieldOfViewDegrees / 2.0 * std::numbers::pi / 180.0);
  const double aspect = static_cast<double>(kWindowWidth) / kWindowHeight;
  const Axis across{2.0 * kLeftStripWidth / kWindowWidth - 1.0, 1.0, f / aspect};
  const Axis up{1.0 - 2.0 * (kWindowHeight - kBottomStripHeight) / kWindowHeight, 1.0, f};
  const AxisFit x = fit_axis(eye, 0, across);
  const AxisFit y = fit_axis(eye, 1, up);
  const double tz = std::max({x.depth, y.depth, nearest + kNearPlane + kNearMargin});

  // What the strip's controls hold differs from the camera drawn by the shown view's own steps.
  Camera active = active_camera(view);
  active.view_translate_xy[0] += static_cast<float>(x.shift_at(tz)) - shown.view_translate_xy[0];
  active.view_translate_xy[1] += static_cast<float>(y.shift_at(tz)) - shown.view_translate_xy[1];
  active.view_translate_z += static_cast<float>(tz) - shown.view_translate_z;
  return active;
}

void fit_view(ViewState& view, const Network& network) {
  const std::vector<WorldPoint> corners = fit_view_corners(view, network);
  active_camera(view) = fitted_camera(view, corners);
}
