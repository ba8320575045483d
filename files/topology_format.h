// Topology file format: the network's records as packed little-endian bytes, and back.
// No file access and no network changes, so tests and the fuzzer feed bytes directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/cell.h"
#include "core/network.h"
#include "core/result.h"

inline constexpr std::size_t kCountSize = 4;
inline constexpr std::size_t kApRecordSize = 21;
inline constexpr std::size_t kCardRecordSize = 17;

// One access-point record as stored; the ssid is the file's own and only shown in the trace.
struct ApRecord {
  int32_t ssid = 0;
  Cell cell;
  float power = 0.0f;
  Protocol protocol = kDefaultProtocol;
};

struct CardRecord {
  int32_t number = 0;
  Cell cell;
  Protocol protocol = kDefaultProtocol;
};

struct TopologyRecords {
  std::vector<ApRecord> access_points;
  std::vector<CardRecord> cards;
};

// A new record as the add operations take it: no connections, no candidates; the access point
// keeps the file's ssid until adding it gives it its position.
AccessPoint access_point_from(const ApRecord& record);
WifiCard card_from(const CardRecord& record);

// Count, access-point records, count, card records: 8 + 21 N + 17 M bytes.
std::vector<uint8_t> encode_topology(const Network& network);
// The records as they are, their own SSIDs and numbers included.
std::vector<uint8_t> encode_topology(const TopologyRecords& records);

// Checks the whole buffer before keeping anything: the records, or the error that names the
// first field found wrong. Damaged: a negative count, a buffer shorter or longer than its counts
// need, a protocol byte other than a, b or g, a power that is not a finite number or is less
// than 0. Positions and floors are taken as they are, whatever their range.
Result<TopologyRecords> parse_topology(std::span<const uint8_t> bytes);
