// libFuzzer target for the topology file: any bytes are either refused with a reason, or
// accepted as exactly the records their counts announce, which survive a round trip.
// The same bytes then go through import_topology from a file: a refused file leaves the network
// as it was; an accepted one rebuilds it as adding the records in file order would.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "core/association.h"
#include "core/console.h"
#include "core/protocol.h"
#include "files/topology_file.h"
#include "files/topology_format.h"
#include "fuzz/fuzz_networks.h"
#include "fuzz/memory_file.h"

namespace {

// Records, connections and candidates alike.
bool same_network(const Network& a, const Network& b) {
  if (a.access_points().size() != b.access_points().size() || a.cards().size() != b.cards().size())
    return false;
  for (std::size_t i = 0; i < a.access_points().size(); ++i) {
    const AccessPoint& p = a.access_points()[i];
    const AccessPoint& q = b.access_points()[i];
    if (p.cell != q.cell || !same_bits(p.power, q.power) || p.protocol != q.protocol ||
        p.ssid != q.ssid || p.max_rate != q.max_rate || p.connected_cards.size() != q.connected_cards.size())
      return false;
  }
  return same_cards(a, b);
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
    if (!is_known_protocol(r.protocol) || !std::isfinite(r.power) || r.power < 0.0f) std::abort();
  for (const CardRecord& r : records.cards)
    if (!is_known_protocol(r.protocol)) std::abort();

  // The accepted records, written again, are the same records.
  const Result<TopologyRecords> reparsed = parse_topology(encode_topology(records));
  if (!reparsed) std::abort();
  const TopologyRecords& again = *reparsed;
  if (again.access_points.size() != records.access_points.size() || again.cards.size() != records.cards.size())
    std::abort();
  for (std::size_t i = 0; i < records.access_points.size(); ++i) {
    const ApRecord& a = records.access_points[i];
    const ApRecord& b = again.access_points[i];
    if (a.ssid != b.ssid || a.cell != b.cell || !same_bits(a.power, b.power) ||
        a.protocol != b.protocol)
      std::abort();
  }
  for (std::size_t i = 0; i < records.cards.size(); ++i) {
    const CardRecord& a = records.cards[i];
    const CardRecord& b = again.cards[i];
    if (a.number != b.number || a.cell != b.cell ||
        a.protocol != b.protocol)
      std::abort();
  }
}

void check_import(const MemoryFile& file, const Result<TopologyRecords>& parsed) {
  static const Network before = network_on_screen();
  Network network = before;
  const FileOutcome outcome = import_topology(network, file.path());
  if (outcome.result.ok() != parsed.ok()) std::abort();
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

// The readers' console lines would swamp the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  set_console_sink(&null_console_sink());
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
