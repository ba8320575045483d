// A map of any layer as CSV text: one row per cell, values that read back as the same float.
// Depends on the core's coverage map.
#pragma once

#include <string>

#include "core/channel_maps.h"
#include "core/coverage_map.h"
#include "core/floor_range.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"

// Header "floor,x,y,protocol,best_ap,capacity_mbps", then the 1536 cells sorted by floor, x, y;
// best_ap -1 and capacity 0 where there is no service; capacity with %.9g; lines end in "\n".
// With `floors`, only their rows.
std::string coverage_map_csv(const CoverageMap& map, const FloorRange& floors = {});

// Header "floor,x,y,protocol,best_ap,rssi_dbm", the cells in the same order; rssi with %.9g.
// A cell that no access point reaches (down to kWeakestMappedSignalDbm) has both best_ap and
// rssi_dbm empty ("0,1,1,g,,"): no number could be mistaken for a signal there.
std::string signal_map_csv(const SignalMap& map, const FloorRange& floors = {});

// Header "floor,x,y,protocol,best_ap,sinr_db", the cells in the same order: the access point a card
// added there joins and the SINR it has there, with %.9g as the card table's sinr_db; both empty
// where none would serve it.
std::string sinr_map_csv(const SinrMap& map, const FloorRange& floors = {});

// Header "floor,x,y,protocol,best_ap,channel", the cells in the same order: the access point a
// card added there joins and its channel; both empty where none would serve it ("0,1,1,g,,").
std::string channel_map_csv(const ChannelMap& map, const FloorRange& floors = {});

// Header "floor,x,y,protocol,aps_heard", the cells in the same order: how many access points of
// the protocol are heard there at -67 dBm or more, every one counted.
std::string heard_map_csv(const HeardMap& map, const FloorRange& floors = {});
