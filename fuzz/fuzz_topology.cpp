// libFuzzer target for the topology file: any bytes are either refused with a reason, or
// accepted as exactly the records their counts announce, which survive a round trip.
// The same bytes then go through import_topology from a file: a refused file leaves the network
// as it was; an accepted one rebuilds it as adding the records in file order would.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "core/association.h"
#include "core/protocol.h"
#include "files/topology_file.h"
#include "files/topology_format.h"
#include "fuzz/memory_file.h"

namespace {

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Records, connections and candidates alike.
bool same_network(const Network& a, const Network& b) {
  if (a.access_points().size() != b.access_points().size() || a.cards().size() != b.cards().size())
    return false;
  for (std::size_t i = 0; i < a.access_points().size(); ++i) {
    const AccessPoint& p = a.access_points()[i];
    const AccessPoint& q = b.access_points()[i];
    if (p.x != q.x || p.y != q.y || p.floor != q.floor || !same_bits(p.power, q.power) || p.protocol != q.protocol ||
        p.ssid != q.ssid || p.max_rate != q.max_rate || p.connected_cards.size() != q.connected_cards.size())
      return false;
  }
  for (std::size_t i = 0; i < a.cards().size(); ++i) {
    const WifiCard& c = a.cards()[i];
    const WifiCard& d = b.cards()[i];
    if (c.x != d.x || c.y != d.y || c.floor != d.floor || c.protocol != d.protocol ||
        c.connected_ap != d.connected_ap || c.candidates.size() != d.candidates.size())
      return false;
    for (std::size_t k = 0; k < c.candidates.size(); ++k) {
      if (c.candidates[k].ssid != d.candidates[k].ssid || !same_bits(c.candidates[k].capacity, d.candidates[k].capacity))
        return false;
    }
  }
  return true;
}

// What the import must leave alone when it refuses a file.
Network network_on_screen() {
  Network network;
  AccessPoint ap;
  ap.x = 3, ap.y = 3, ap.floor = 1, ap.power = 20.0f, ap.protocol = 'g';
  add_access_point(network, ap);
  WifiCard card;
  card.x = 4, card.y = 3, card.floor = 1, card.protocol = 'g';
  add_card(network, card);
  card.protocol = 'b';
  add_card(network, card);
  return network;
}

void check_parse(std::size_t size, const Result<TopologyRecords>& parsed) {
  if (!parsed) {
    if (parsed.error().message.empty()) std::abort();
    return;
  }
  const TopologyRecords& records = *parsed;
  const std::size_t needed = 2 * kCountSize + kApRecordSize * records.access_points.size() +
                             kCardRecordSize * records.cards.size();
  if (needed != size) std::abort();  // nothing short, nothing left over
  for (const ApRecord& r : records.access_points)
    if (!protocol_from_letter(r.protocol) || !std::isfinite(r.power)) std::abort();
  for (const CardRecord& r : records.cards)
    if (!protocol_from_letter(r.protocol)) std::abort();

  // The accepted records, written again, are the same records.
  const Result<TopologyRecords> reparsed = parse_topology(encode_topology(records));
  if (!reparsed) std::abort();
  const TopologyRecords& again = *reparsed;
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
    if (a.number != b.number || a.x != b.x || a.y != b.y || a.floor != b.floor ||
        a.protocol != b.protocol)
      std::abort();
  }
}

void check_import(const MemoryFile& file, const Result<TopologyRecords>& parsed) {
  static const Network before = network_on_screen();
  Network network = before;
  const FileOutcome outcome = import_topology(network, file.path());
  if (outcome.ok != parsed.ok()) std::abort();
  if (!parsed) {
    if (outcome.status.empty() || !same_network(network, before)) std::abort();
    return;
  }
  const TopologyRecords& records = *parsed;
  // A fresh build: every access point first, then the cards one by one, in file order.
  Network fresh;
  for (const ApRecord& r : records.access_points) add_access_point(fresh, access_point_from(r));
  for (const CardRecord& r : records.cards) add_card(fresh, card_from(r));
  if (!same_network(network, fresh)) std::abort();
  for (std::size_t i = 0; i < network.access_points().size(); ++i)
    if (network.access_points()[i].ssid != static_cast<int32_t>(i)) std::abort();
}

}  // namespace

// The trace of every import would swamp the fuzzer's own output, which goes to standard error.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const int null = open("/dev/null", O_WRONLY);
  if (null < 0 || dup2(null, STDOUT_FILENO) < 0) std::abort();
  close(null);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const Result<TopologyRecords> parsed = parse_topology(std::span<const uint8_t>(data, size));
  check_parse(size, parsed);

  static MemoryFile file;
  file.fill(data, size);
  check_import(file, parsed);
  return 0;
}
