// The coverage, signal, channel, heard or SINR map as a PNG image in memory, drawn with cairo: the floors'
// tiles, the walls and the devices on them, the colour bar and a caption. A writer stores the
// bytes. Depends on the colour scale.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/floor_range.h"
#include "core/network.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"

// kMapImageWidth x kMapImageHeight pixels, laid out as maps/map_layout.h says. The network gives
// the marks (access points of the map's protocol with their SSIDs, other access points, cards);
// the cells' colours come from colour_scale_for(map). Each tile's title gives its floor's share of
// cells served and, under it, the median and, with a rate, the share served at that rate or more.
// Each floor's walls are thick lines in their material's colour, under the marks, with a key of the
// materials under the tiles; without walls the image is what it was before walls existed. A floor
// with a plan image has it under its cells, which keep kCellsOverImage of their colour over it;
// without images the image is what it was before floors had them.
// Empty when cairo fails.
// With `floors`, only their tiles, marks and walls, laid out as map_layout.h says.
std::vector<uint8_t> render_coverage_png(const Network& network, const CoverageMap& map,
                                         std::optional<float> rate = std::nullopt, const FloorRange& floors = {});

// The signal map in the same layout: cells by signal_cell_colour, a dBm bar with a tick every
// 10 dB and the design target marked across it; each tile's title gives its floor's share of
// cells at the target or more and, under it, the median signal. With a survey, each surveyed cell
// that heard an access point of the map's protocol has a disc at its centre in the colour of the
// strongest one's mean measured signal, and the key says so. Empty when cairo fails.
std::vector<uint8_t> render_signal_png(const Network& network, const SignalMap& map, const FloorRange& floors = {});

// The SINR map in the same layout: cells by sinr_cell_colour, a dB bar with a tick every 10 dB and
// kSinrTargetDb marked across it; each tile's title gives its floor's share of cells at the target
// or more and, under it, the median SINR. Empty when cairo fails.
std::vector<uint8_t> render_sinr_png(const Network& network, const SinrMap& map, const FloorRange& floors = {});

// The channel map in the same layout: cells by channel_cell_colour, and in the bar's place a key of
// the channels the floors drawn show; each tile's title gives its floor's share of cells served
// and, under it, the channels there. Empty when cairo fails.
std::vector<uint8_t> render_channel_png(const Network& network, const ChannelMap& map, const FloorRange& floors = {});

// The heard map in the same layout: cells by heard_colour, a key of its classes in the bar's
// place; each tile's title gives its floor's share of cells hearing 2 or more at -67 dBm and,
// under it, the share hearing 1 or more. Empty when cairo fails.
std::vector<uint8_t> render_heard_png(const Network& network, const HeardMap& map, const FloorRange& floors = {});
