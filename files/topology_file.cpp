// Topology file: export of the network to "Top_<n>.txt" and import that rebuilds it.
// Depends on topology_format for the bytes, numbered_files for the write, core/association for
// rebuilding, core/console for the trace; failures are reported through file_outcome.
#include "files/topology_file.h"

#include <span>

#include "core/association.h"
#include "core/candidate_evaluation.h"
#include "core/console.h"
#include "core/file_bytes.h"
#include "files/file_set.h"  // write_outcome
#include "files/numbered_files.h"
#include "files/topology_format.h"

namespace {

void rebuild_network(Network& network, const std::string& file_name, const TopologyRecords& records) {
  clear_network(network);
  console_line("Importing network topology from %s ........", file_name.c_str());
  for (const ApRecord& record : records.access_points) {
    console_line("Importing AP: SSID=%d (%d,%d,%d) Power=%g Protocol=%c", record.ssid, record.cell.x,
                 record.cell.y, record.cell.floor, static_cast<double>(record.power), protocol_letter(record.protocol));
    add_access_point(network, access_point_from(record));
  }
  CandidateScratch scratch;  // one for every card, so the import allocates no more than it keeps
  for (const CardRecord& record : records.cards) {
    console_line("Importing WC: #=%d (%d,%d,%d) Protocol=%c", record.number, record.cell.x, record.cell.y,
                 record.cell.floor, protocol_letter(record.protocol));
    add_card(network, card_from(record), scratch);
  }
}

}  // namespace

FileOutcome export_topology(const Network& network, FileCounters& counters) {
  // Whole or not at all, under a name no earlier export holds.
  const std::vector<uint8_t> bytes = encode_topology(network);
  const NumberedFile topology{"Top_", ".txt", numbered_bytes(bytes), ""};
  const NumberedWrite written = write_numbered_files(counters.topology_count, {&topology, 1});
  const std::string& file_name = written.names.front();
  if (!written.results.front()) return write_outcome(file_name, written.results.front());
  console_line("Network topology extracted to file %s", file_name.c_str());
  return file_done(file_name);
}

FileOutcome import_topology(Network& network, const std::string& file_name) {
  // The whole file, so nothing is decided before every byte has been checked.
  // Only a regular file: a device or a FIFO would be read without end or wait for ever.
  const Result<std::string, FileError> file = read_file_bytes(file_name);
  if (!file && file.error().kind == FileErrorKind::kNoFile)
    return file_failure(file_name, FileStep::kOpen, file.error().message, ReasonOnConsole::kLeftOut);
  if (!file) return file_failure(file_name, FileStep::kRead, file.error().message);
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()), file->size());
  const Result<TopologyRecords> records = parse_topology(bytes);
  if (!records) return file_failure(file_name, FileStep::kRead, records.error().message);
  rebuild_network(network, file_name, *records);
  return file_done(file_name);
}
