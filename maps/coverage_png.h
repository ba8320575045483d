// The coverage map, or the signal map, as a PNG image in memory, drawn with cairo: six floor
// tiles, the walls and the devices on them, the colour bar and a caption. A writer stores the
// bytes. Depends on the colour scale.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/coverage_map.h"
#include "core/network.h"
#include "core/signal_map.h"

// kMapImageWidth x kMapImageHeight pixels, laid out as maps/map_layout.h says. The network gives
// the marks (access points of the map's protocol with their SSIDs, other access points, cards);
// the cells' colours come from colour_scale_for(map). Each tile's title gives its floor's share of
// cells served and, under it, the median and, with a rate, the share served at that rate or more.
// Each floor's walls are thick lines in their material's colour, under the marks, with a key of the
// materials under the tiles; without walls the image is what it was before walls existed.
// Empty when cairo fails.
std::vector<uint8_t> render_coverage_png(const Network& network, const CoverageMap& map,
                                         std::optional<float> rate = std::nullopt);

// The signal map in the same layout: cells by signal_cell_colour, a dBm bar with a tick every
// 10 dB and the design target marked across it; each tile's title gives its floor's share of
// cells at the target or more and, under it, the median signal. With a survey, each surveyed cell
// that heard an access point of the map's protocol has a disc at its centre in the colour of the
// strongest one's mean measured signal, and the key says so. Empty when cairo fails.
std::vector<uint8_t> render_signal_png(const Network& network, const SignalMap& map);
