// The card list cut at commas between items (card_list_split), each part read as a list of its
// own beside the rest of the plan; any fault sends the whole text through the one pass for its
// reason. Depends on plan_json_parse.h for the passes and std::thread.
#include "files/plan_parallel_read.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "files/card_list_split.h"
#include "files/plan_json_parse.h"

namespace plan_json {

namespace {

// A large plan's card list is read in parts side by side, one per core up to kMostParts, each
// at least kPartBytes of text: the JSON parser alone takes about 10 ns a byte.
constexpr std::size_t kPartBytes = std::size_t{1} << 20;
constexpr std::size_t kMostParts = 8;

// The plan without its cards' items in this thread, the parts of the card list beside it. The
// parts join into the text they were cut from, so when each reads without a fault the whole
// reads the same; a fault anywhere sends the whole text through the one pass for its reason.
Result<PlanRecords> read_in_parts(std::string_view text, const CardListSplit& split) {
  const std::size_t count = split.cuts.size() + 1;
  std::vector<std::vector<WifiCard>> cards(count);
  // Heap-held, so a thread never sees a flag move; set once each, read after the joins.
  std::unique_ptr<bool[]> read(new bool[count]());
  const auto read_part = [&](std::size_t k) {
    const std::size_t begin = k == 0 ? split.open : split.cuts[k - 1] + 1;
    const std::size_t end = k + 1 == count ? split.close : split.cuts[k];
    read[k] = read_card_part(text.substr(begin, end - begin), split.first_item[k], cards[k]);
  };
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < count; ++k) {
    try {
      threads.emplace_back(read_part, k);
    } catch (const std::system_error&) {
      read_part(k);  // no thread to be had: this one reads it
    }
  }
  std::string outline(text.substr(0, split.open));
  outline.append(text.substr(split.close));
  Result<PlanRecords> records = read_in_one_piece(outline);
  read_part(0);
  for (std::thread& thread : threads) thread.join();

  bool all_read = records.ok();
  for (std::size_t k = 0; k < count; ++k) all_read = all_read && read[k];
  if (!all_read) return read_in_one_piece(text);
  std::size_t total = 0;
  for (const std::vector<WifiCard>& part : cards) total += part.size();
  records->cards.reserve(total);
  for (std::vector<WifiCard>& part : cards) std::move(part.begin(), part.end(), std::back_inserter(records->cards));
  return records;
}

}  // namespace

Result<PlanRecords> read_plan(std::string_view text, std::size_t parts) {
  const std::optional<CardListSplit> split = split_card_list(text, parts);
  return split && !split->cuts.empty() ? read_in_parts(text, *split) : read_in_one_piece(text);
}

std::size_t parts_for(std::string_view text) {
  const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  return std::min({cores, kMostParts, text.size() / kPartBytes});
}

}  // namespace plan_json
