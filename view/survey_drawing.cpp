// The survey's discs from one triangle array drawn in one call per frame, unlit and untextured so
// each shows exactly its colour; built again only when the network, the protocol or the floors'
// height changed. Depends on the core's survey comparison, the colour scale and fixed-function GL.
#include "view/survey_drawing.h"

#include <GL/gl.h>

#include <cmath>

#include "core/survey_comparison.h"
#include "maps/colour_scale.h"
#include "view/camera.h"
#include "view/scene_layout.h"

namespace {

constexpr int kSegments = 20;
constexpr Colour kRingInk{20, 20, 20};
// Over the grid lines and the map's cells; the disc a little over its ring.
constexpr float kRingLift = 0.04f;
constexpr float kDiscLift = 0.07f;
constexpr size_t kFloatsPerDisc = 2 * kSegments * 3 * 3;  // ring and disc, triangles of 3 corners

void add_fan(std::vector<float>& vertices, std::vector<uint8_t>& colours, double cx, double height, double cz,
             float radius, const Colour& colour) {
  constexpr double kTurn = 6.283185307179586;
  for (int s = 0; s < kSegments; ++s) {
    const double a0 = kTurn * s / kSegments;
    const double a1 = kTurn * (s + 1) / kSegments;
    const double corners[3][2] = {{cx, cz},
                                  {cx + radius * std::cos(a0), cz - radius * std::sin(a0)},
                                  {cx + radius * std::cos(a1), cz - radius * std::sin(a1)}};
    for (const auto& corner : corners) {
      vertices.insert(vertices.end(), {static_cast<float>(corner[0]), static_cast<float>(height),
                                       static_cast<float>(corner[1])});
      colours.insert(colours.end(), {colour.r, colour.g, colour.b});
    }
  }
}

}  // namespace

void SurveyDrawing::build(const Network& network, Protocol protocol, bool solid_floors) {
  built_ = {};
  const float grid_height = solid_floors ? static_cast<float>(kCellUnits) * kGridLift : 0.0f;
  for (const SurveyCellMean& mean : strongest_survey_cells(network, protocol)) {
    if (mean.cell.floor < kLowestFloor || mean.cell.floor > kHighestFloor) continue;
    const WorldPoint centre = cell_centre(mean.cell);
    add_fan(built_.vertices, built_.colours, centre[0], centre[1] + grid_height + kRingLift, centre[2],
            kSurveyDiscRadius + kSurveyRingWidth, kRingInk);
    add_fan(built_.vertices, built_.colours, centre[0], centre[1] + grid_height + kDiscLift, centre[2],
            kSurveyDiscRadius, survey_mean_colour(mean.mean_dbm));
    built_.floors.push_back(mean.cell.floor);
  }
  revision_ = network.revision();
  protocol_ = protocol;
  solid_floors_ = solid_floors;
}

void SurveyDrawing::draw(const Network& network, const DisplaySwitches& switches, std::optional<int32_t> only_floor) {
  if (!switches.show_survey || network.survey().empty()) return;
  const Protocol protocol = protocol_from_list_value(switches.map_protocol).value_or(kDefaultProtocol);
  if (revision_ != network.revision() || protocol != protocol_ || switches.solid_floors != solid_floors_) {
    build(network, protocol, switches.solid_floors);
  }
  if (built_.floors.empty()) return;
  // The discs lie floor by floor: the building view's floors are the first run, only_floor's one run.
  size_t first = built_.floors.size();
  size_t count = 0;
  for (size_t k = 0; k < built_.floors.size(); ++k) {
    const int32_t floor = built_.floors[k];
    if (only_floor ? floor != *only_floor : floor >= kDrawnFloors) continue;
    if (count == 0) first = k;
    ++count;
  }
  if (count == 0) return;
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, built_.vertices.data());
  glColorPointer(3, GL_UNSIGNED_BYTE, 0, built_.colours.data());
  constexpr GLsizei kCornersPerDisc = static_cast<GLsizei>(kFloatsPerDisc / 3);
  glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first) * kCornersPerDisc, static_cast<GLsizei>(count) * kCornersPerDisc);
  glPopClientAttrib();
  glPopAttrib();
}
