// A fixed run of the core's operations on 200 access points and 20,000 cards, with no history, for
// instruction counts that a shared machine's noise cannot move:
//   valgrind --tool=callgrind build/bench/core_work; callgrind_annotate --inclusive=yes ... | grep work_
// Each phase is a function of its own, so its inclusive count is the phase. Depends on the files
// library (the import) and the core.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/random_building.h"
#include "core/association.h"
#include "core/console.h"
#include "core/network_editing.h"
#include "files/topology_file.h"
#include "files/topology_format.h"

namespace {

// The network bench_network and bench_history measure, written as the file the import reads.
std::string write_building(const std::string& name) {
  const std::vector<uint8_t> bytes = encode_topology(random_records(200, 20000));
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return name;
}

[[gnu::noinline]] void work_import(Network& network, const std::string& name) {
  if (!import_topology(network, name).result) std::abort();
}

[[gnu::noinline]] void work_move_access_point(Network& network) {
  const AccessPoint ap = network.access_points()[0];
  for (int i = 0; i < 50; ++i) {
    if (!set_access_point(network, 0, {i % 2 == 0 ? ap.cell.x % 16 + 1 : ap.cell.x, ap.cell.y, ap.cell.floor}, ap.power, ap.protocol)) {
      std::abort();
    }
  }
}

[[gnu::noinline]] void work_move_card(Network& network) {
  const WifiCard card = network.cards()[0];
  for (int i = 0; i < 20000; ++i) {
    if (!set_card(network, 0, {i % 2 == 0 ? card.cell.x % 16 + 1 : card.cell.x, card.cell.y, card.cell.floor}, card.protocol)) std::abort();
  }
}

[[gnu::noinline]] void work_recalculate(Network& network, RandomDraws& random) {
  for (int i = 0; i < 5; ++i) recalculate(network, random);
}

[[gnu::noinline]] void work_refresh(Network& network) {
  for (int i = 0; i < 5; ++i) refresh_offers(network);
}

[[gnu::noinline]] void work_add_cards(Network& network) {
  for (int i = 0; i < 2000; ++i) {
    WifiCard card;
    card.cell = {1 + i % 16, 1 + i / 16 % 16, i % 5};
    add_card(network, card);
  }
}

[[gnu::noinline]] void work_add_access_points(Network& network) {
  for (int i = 0; i < 20; ++i) {
    AccessPoint ap;
    ap.cell = {1 + i % 16, 3, i % 5};
    ap.power = 50.0f;
    add_access_point(network, ap);
  }
}

}  // namespace

int main() {
  const std::string name = write_building("core_work_top.txt");
  set_console_sink(&null_console_sink());
  Network network;
  RandomDraws random(1);
  work_import(network, name);
  work_move_access_point(network);
  work_move_card(network);
  work_recalculate(network, random);
  work_refresh(network);
  work_add_cards(network);
  work_add_access_points(network);
  std::remove(name.c_str());
  return 0;
}
