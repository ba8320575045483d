// What a link meets besides distance and floors: the building's walls, and the radio model the
// plan computes its links with. The link model and every table built from it take one, so each
// asks the same question the same way. No graphics.
#pragma once

#include <optional>
#include <string_view>

#include "core/walls.h"

// kBasic: the planner's basic model (Shannon capacity, a fixed reach of 8 cells and 2
// floors). kIndoor: signal in dBm by ITU-R P.1238's office figures, the 802.11 rate it carries and
// that rate's throughput (core/indoor_model.h), with no fixed reach.
enum class RadioModel { kBasic, kIndoor };

// "basic" and "indoor", as scripts, plan files and the console name them.
constexpr std::string_view radio_model_name(RadioModel model) {
  return model == RadioModel::kIndoor ? "indoor" : "basic";
}
constexpr std::optional<RadioModel> radio_model_from_name(std::string_view name) {
  if (name == "indoor") return RadioModel::kIndoor;
  if (name == "basic") return RadioModel::kBasic;
  return std::nullopt;
}

struct RadioEnvironment {
  WallGrid walls;
  RadioModel model = RadioModel::kBasic;

  // The basic model and no walls: every capacity is the one without an environment.
  bool plain() const { return model == RadioModel::kBasic && walls.empty(); }
  bool indoor() const { return model == RadioModel::kIndoor; }
  // Whether a link can only reach 8 cells and 2 floors, so lookups may skip pairs beyond; the
  // indoor model has no such limit, a link reaching wherever the signal does.
  bool fixed_reach() const { return model == RadioModel::kBasic; }
};
