// What a link meets besides distance and floors: the building's walls. The link model and every
// table built from it take one, so each asks the same question the same way. No graphics.
#pragma once

#include "core/walls.h"

struct RadioEnvironment {
  WallGrid walls;
  // Nothing beyond the plain link model: every capacity is the one without an environment.
  bool plain() const { return walls.empty(); }
};
