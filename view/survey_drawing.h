// The survey in the 3D view: each surveyed cell of the drawn floors as a disc at its centre, in the
// colour of its strongest access point's mean measured signal on the signal map's scale, ringed in
// ink, over the floor and the map (the Map tab's "Survey" check). With the check off, or no
// survey, it makes no GL call at all. The discs are built once per change of the network.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/network.h"
#include "view/view_state.h"

// The discs' size in world units (a cell is 5).
inline constexpr float kSurveyDiscRadius = 1.4f;
inline constexpr float kSurveyRingWidth = 0.3f;

class SurveyDrawing {
 public:
  // In the world frame, after the floors: the discs of the map protocol's access points on floors
  // 0 to 4, or on only_floor alone.
  void draw(const Network& network, const DisplaySwitches& switches, std::optional<int32_t> only_floor);

 private:
  struct Built {
    std::vector<float> vertices;  // x, y, z of triangles, floor by floor: ring, then disc, per cell
    std::vector<uint8_t> colours;
    std::vector<int32_t> floors;  // each disc's floor, in order
  };
  void build(const Network& network, Protocol protocol, bool solid_floors);

  Built built_;
  std::optional<uint64_t> revision_;
  Protocol protocol_ = kDefaultProtocol;
  bool solid_floors_ = false;
};
