// The pointing readout at the view's lower left: the cell under the pointer, what stands on it and
// the walls on its edges, and, while the coverage map is shown, what a new card of the map's protocol would get there
// once it joined (the map cell's own value). Text only; no GL.
#pragma once

#include <string>
#include <vector>

#include "core/network.h"
#include "view/camera.h"
#include "view/view_state.h"

// "Floor 2, cell (5,7): AP 3; WC 12, WC 14", then, when walls stand on its edges, "walls: north
// concrete 12 dB, west glass 2 dB" (north, east, south, west; north towards row 16), then with
// the map on "g: 0.31 Mbit/s shared by 3 from AP 4" (3: the access point's cards with the new one)
// or "g: no service"; in the indoor radio model the signal and the rate it carries first and the
// throughput alone after, "g: -68 dBm, 36 Mbit/s, 13.29 Mbit/s shared by 2 (23.55 alone) from AP 4,
// ch 6", the share the air time of the access point's cards and the new one leaves each of them.
// In the indoor model each access point is named with its channel, "AP 3, ch 6; AP 4, ch 11".
// A long list names its first devices and how many more there are. A surveyed cell adds the
// access point of the map's protocol heard strongest there, "survey: AP 3 -71 dBm measured (4
// readings), -66 predicted" (the prediction in the indoor model only).
std::vector<std::string> readout_lines(const Network& network, const Cell& cell, const DisplaySwitches& switches);
