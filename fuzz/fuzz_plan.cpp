// libFuzzer target for plan text: any bytes are either refused, leaving the network as it was, or
// accepted as a network (and view choices) that saves, opens and saves again to the same bytes. The
// card list read in parts gives what one pass gives, faults included, and the file opens as the
// text does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/association.h"
#include "core/console.h"
#include "files/plan_file.h"
#include "files/plan_format.h"
#include "fuzz/fuzz_networks.h"
#include "fuzz/memory_file.h"

namespace {

// Every field, connection order and stored capacity included; the floor images' names and
// opacities (a text holds no pixels).
bool same_network(const Network& a, const Network& b) {
  if (a.access_points().size() != b.access_points().size() || a.cards().size() != b.cards().size()) return false;
  if (a.walls() != b.walls() || a.radio_model() != b.radio_model() || a.floor_images() != b.floor_images()) return false;
  for (std::size_t i = 0; i < a.access_points().size(); ++i) {
    const AccessPoint& p = a.access_points()[i];
    const AccessPoint& q = b.access_points()[i];
    if (p.cell != q.cell || !same_bits(p.power, q.power) || p.protocol != q.protocol ||
        p.ssid != q.ssid || p.max_rate != q.max_rate || p.connected_cards != q.connected_cards)
      return false;
  }
  return same_cards(a, b);
}

void check_parts_agree(std::string_view text, const Result<PlanRecords>& one_pass) {
  const Result<PlanRecords> in_parts = parse_plan_in_parts(text, 3);
  if (in_parts.ok() != one_pass.ok()) std::abort();
  if (!one_pass) {
    if (one_pass.error().message.empty() || in_parts.error().message != one_pass.error().message) std::abort();
    return;
  }
  Network a;
  Network b;
  if (!replace_network(a, one_pass->access_points, one_pass->cards, one_pass->walls) ||
      !replace_network(b, in_parts->access_points, in_parts->cards, in_parts->walls) || !same_network(a, b) ||
      in_parts->view != one_pass->view || in_parts->radio_model != one_pass->radio_model)
    std::abort();
}

void check_open(std::string_view text, bool accepted) {
  static const Network before = network_on_screen();
  Network network = before;
  ViewChoices view;
  const Status opened = replace_network_from_plan(network, text, &view);
  if (opened.ok() != accepted) std::abort();
  if (!opened) {
    if (!same_network(network, before) || network.revision() != before.revision() || view != ViewChoices{})
      std::abort();
    return;
  }
  const std::string saved = encode_plan(network, view);
  Network again;
  ViewChoices view_again;
  if (!replace_network_from_plan(again, saved, &view_again) || !same_network(again, network) || view_again != view)
    std::abort();
  if (encode_plan(again, view_again) != saved) std::abort();
}

void check_file(const MemoryFile& file, bool accepted) {
  Network network = network_on_screen();
  if (open_plan(network, file.path()).result.ok() != accepted) std::abort();
}

}  // namespace

// The readers' console lines would swamp the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  set_console_sink(&null_console_sink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Result<PlanRecords> parsed = parse_plan_in_parts(text, 1);
  check_parts_agree(text, parsed);
  check_open(text, parsed.ok());

  static MemoryFile file;
  file.fill(data, size);
  check_file(file, parsed.ok());
  return 0;
}
