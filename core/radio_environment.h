// What a link meets besides distance and floors: the building's walls, the radio model the plan
// computes its links with and the indoor model's calibration. The link model and every table built
// from it take one, so each asks the same question the same way. No graphics.
#pragma once

#include "core/indoor_calibration.h"
#include "core/radio_models.h"
#include "core/walls.h"

struct RadioEnvironment {
  WallGrid walls;
  RadioModel model = RadioModel::kBasic;
  // The indoor model's figures fitted to a survey; empty, the published ones. The basic model
  // keeps it without using it.
  IndoorCalibration calibration;

  // The model's entry: what differs between the models is asked of it.
  const RadioModelEntry& model_entry() const { return radio_model_entry(model); }
};
