// One fixed colour per wall material, shared by the 3D view and the coverage map PNG, and what
// their keys list: the materials a set of walls holds and how the key names each. Depends on the
// core's walls and the colour scale's Colour; no graphics library.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/walls.h"
#include "maps/colour_scale.h"

// Clear of viridis, the no-service grey, the view's white floors, blue grids and background and
// the rings' green, so a wall never reads as a map value or the scene.
Colour wall_colour(WallMaterial material);

// The materials of the walls on floors `first_floor` to `last_floor`, each once, in the order of
// WallMaterial (glass first, custom last); empty when none stands there.
std::vector<WallMaterial> materials_present(std::span<const Wall> walls, int32_t first_floor, int32_t last_floor);

// A key's entry: "concrete, 12 dB"; "custom loss" for walls given their loss as a number.
std::string wall_key_label(WallMaterial material);
