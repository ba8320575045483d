// libFuzzer target for the topology file parser: any bytes are either refused with a reason and
// no records, or accepted with records that the file really holds and that survive a round trip.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "core/protocol.h"
#include "files/topology_format.h"

namespace {

// Straight into the lists: the round trip is about the bytes, not the association.
Network network_of(const TopologyRecords& records) {
  Network network;
  for (const ApRecord& r : records.access_points) network.access_points.push_back(access_point_from(r));
  for (const CardRecord& r : records.cards) network.cards.push_back(card_from(r));
  return network;
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  TopologyRecords records;
  std::string error;
  if (!parse_topology(std::span<const uint8_t>(data, size), records, error)) {
    if (error.empty() || !records.access_points.empty() || !records.cards.empty()) std::abort();
    return 0;
  }
  const std::size_t needed = 2 * kCountSize + kApRecordSize * records.access_points.size() +
                             kCardRecordSize * records.cards.size();
  if (needed > size) std::abort();
  for (const ApRecord& r : records.access_points)
    if (!protocol_from_letter(r.protocol)) std::abort();
  for (const CardRecord& r : records.cards)
    if (!protocol_from_letter(r.protocol)) std::abort();

  // The accepted records, written again, read back as the same records (cards renumbered).
  TopologyRecords again;
  if (!parse_topology(encode_topology(network_of(records)), again, error)) std::abort();
  if (again.access_points.size() != records.access_points.size() || again.cards.size() != records.cards.size())
    std::abort();
  for (std::size_t i = 0; i < records.access_points.size(); ++i) {
    const ApRecord& a = records.access_points[i];
    const ApRecord& b = again.access_points[i];
    if (a.ssid != b.ssid || a.x != b.x || a.y != b.y || a.floor != b.floor || !same_bits(a.power, b.power) ||
        a.protocol != b.protocol)
      std::abort();
  }
  for (std::size_t i = 0; i < records.cards.size(); ++i) {
    const CardRecord& a = records.cards[i];
    const CardRecord& b = again.cards[i];
    if (b.number != static_cast<int32_t>(i) || a.x != b.x || a.y != b.y || a.floor != b.floor ||
        a.protocol != b.protocol)
      std::abort();
  }
  return 0;
}
