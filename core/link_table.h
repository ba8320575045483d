// One access point's capacities worked out once by its radio model's capacity function, for loops
// that evaluate many cards against it (the association, the report's refresh). Depends on the
// link model and the radio models.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/network.h"

// Within reach, a capacity depends on the card only through dx*dx + dy*dy and the floor
// difference, and on the load only through the last division; so a table of the unloaded values
// by those two gives link_capacity's result bit for bit, at the cost of a lookup and a division.
// Walls break the first premise: where a wall stands within reach of the access point, the table
// holds the unloaded value of every cell of every floor it reaches instead. So does a model whose
// reach is the signal's, for every cell of every floor. The values are the model's alone_mbps,
// shared at lookup by its rule; the model is asked once, when the table is built.
class LinkTable {
 public:
  static constexpr int32_t kMaxOffset = 8;  // kMaxDistance in whole grid units
  static constexpr int32_t kMaxSquare = kMaxOffset * kMaxOffset;

  // A card's side of many lookups, worked out once so a loop over access points keeps it at hand.
  struct Spot {
    explicit Spot(const WifiCard& card)
        : card(card),
          x(card.cell.x),
          y(card.cell.y),
          fits(is_small(x) && is_small(y)),
          on_grid(is_cell(x) && is_cell(y)) {}
    const WifiCard& card;
    int32_t x;
    int32_t y;
    bool fits;     // small enough for the tables; a larger position goes to link_capacity
    bool on_grid;  // a cell the per-cell tables hold
  };

  LinkTable() = default;
  // The table of `ap` in the basic model without walls.
  explicit LinkTable(const AccessPoint& ap);
  // What the table takes in memory, its per-cell values included.
  size_t memory_bytes() const {
    return sizeof(*this) + cells_.capacity() * sizeof(float) + signal_cells_.capacity() * sizeof(SignalCell) +
           level_of_.capacity();
  }
  // The table of `ap` in `environment`, which it keeps for the pairs it holds no value for.
  LinkTable(const AccessPoint& ap, std::shared_ptr<const RadioEnvironment> environment);

  // link_capacity(ap, card), where `ap` is the access point this table was made from, at its
  // present load.
  float capacity(const AccessPoint& ap, const WifiCard& card) const {
    return capacity(ap, Spot(card), floor_difference(ap, card));
  }
  // The same, with floor_difference(ap, card) already known to the caller.
  float capacity(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
    // The basic model's case, tested first on one flag: at scale nearly every pair takes it.
    if (by_offset_evenly_ && spot.fits) return by_offset(ap, spot, floors) / even_share(ap);
    return capacity_by_model(ap, spot, floors);
  }
  // The same under `interference` at the card (core/channel_air.h; 0: none).
  float capacity(const AccessPoint& ap, const Spot& spot, int64_t floors, uint64_t interference) const {
    if (interference == 0 || signal_cells_.empty()) return capacity(ap, spot, floors);
    return capacity_heard(ap, spot, heard(ap, spot), interference);
  }
  // The model's alone_mbps for the card, before the share.
  float alone(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
    if (!signal_cells_.empty()) return heard(ap, spot).alone_mbps;
    if (!cells_.empty()) return alone_by_cell(ap, spot, floors);
    if (!filled_ || !spot.fits) return alone_(ap, spot.card, kNoWalls);
    return by_offset(ap, spot, floors);
  }
  // The card's air time on the access point (core/airtime.h).
  uint64_t airtime(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
    return signal_cells_.empty() ? airtime_units(alone(ap, spot, floors)) : heard(ap, spot).airtime_units;
  }

  // What the card hears of the access point in a model with a signal: the signal in dBm (minus
  // infinity for none), the throughput alone it carries and that throughput's air time, as
  // link_signal gives them.
  struct Heard {
    double rssi_dbm;
    float alone_mbps;
    uint64_t airtime_units;
  };
  Heard heard(const AccessPoint& ap, const Spot& spot) const {
    const std::optional<size_t> cell = cell_of(spot);
    if (!cell || signal_cells_.empty()) return heard_directly(ap, spot.card);
    const SignalCell& at = signal_cells_[*cell];
    return {at.rssi_dbm, levels_[level_of_[*cell]], at.airtime_units};
  }
  // The same from what it hears and what that carries alone under the interference at the card
  // (core/channel_air.h: alone_in); bit for bit capacity_heard under that interference.
  float capacity_under(const AccessPoint& ap, const Spot& spot, const Heard& heard, float alone_mbps) const {
    if (std::bit_cast<uint32_t>(alone_mbps) == std::bit_cast<uint32_t>(heard.alone_mbps))
      return capacity_heard(ap, spot, heard);
    return shared_capacity(sharing_, alone_mbps, ap, spot.card);
  }
  // Whether the card can get anything of the access point at its spot: false only where the
  // per-cell signal table holds a signal that carries no rate, so no interference or load can make
  // it an offer or a choice.
  bool may_carry_rate(const Spot& spot) const {
    const std::optional<size_t> cell = cell_of(spot);
    return !cell || signal_cells_.empty() || levels_[level_of_[*cell]] > 0.0f;
  }
  // The card's capacity at the present load from what it hears, as capacity() gives it, under
  // `interference` at the card (0: none, the figure the table holds).
  float capacity_heard(const AccessPoint& ap, const Spot& spot, const Heard& heard, uint64_t interference = 0) const {
    if (interference != 0) {
      const float alone = alone_under_interference(ap.protocol, heard.rssi_dbm, heard.alone_mbps, interference);
      return shared_capacity(sharing_, alone, ap, spot.card);
    }
    if (sharing_ == Sharing::kAirTime) return airtime_capacity(heard.airtime_units, ap, spot.card);
    return shared_capacity(sharing_, heard.alone_mbps, ap, spot.card);
  }

 private:
  static constexpr int32_t kBeyond = kMaxSquare + 1;
  // Below this on both sides the differences cannot wrap and dx*dx + dy*dy stays below 2^31.
  static constexpr int32_t kSmall = 1 << 14;

  // Only sums of two squares occur, 30 of them up to 64. Numbered densely, with the zero slot
  // last, a row is two cache lines, so the rows one floor's cards read stay in the L2 cache.
  static constexpr std::array<uint8_t, kBeyond + 1> kSlotOf = [] {
    std::array<bool, kBeyond + 1> sum{};
    for (int32_t dx = 0; dx <= kMaxOffset; ++dx) {
      for (int32_t dy = 0; dy <= dx && dx * dx + dy * dy <= kMaxSquare; ++dy) sum[dx * dx + dy * dy] = true;
    }
    std::array<uint8_t, kBeyond + 1> slot{};
    uint8_t next = 0;
    for (int32_t square = 0; square <= kMaxSquare; ++square) {
      if (sum[square]) slot[square] = next++;
    }
    for (int32_t square = 0; square <= kMaxSquare; ++square) {
      if (!sum[square]) slot[square] = next;  // never looked up: no two squares make it
    }
    slot[kBeyond] = next;
    return slot;
  }();
  static constexpr size_t kSlots = 32;  // 30 sums and the zero slot, rounded to two cache lines
  static_assert(kSlotOf[kBeyond] < kSlots);

  // The offsets table's value, for a filled table and a spot that fits.
  float by_offset(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
    if (floors > kMaxFloorDifference) return 0.0f;
    const int32_t dx = ap.cell.x - spot.x;
    const int32_t dy = ap.cell.y - spot.y;
    // Every square above 64 is out of range whatever the floors add, so they share one slot of
    // zeros: no branch on in or out of range, which the loops could not predict.
    const uint8_t slot = kSlotOf[static_cast<size_t>(std::min(dx * dx + dy * dy, kBeyond))];
    return unloaded_[static_cast<size_t>(floors)][slot];
  }
  // shared_capacity's divisor under Sharing::kEvenly.
  static int even_share(const AccessPoint& ap) {
    const int n = static_cast<int>(ap.connected_cards.size());
    return n == 0 ? 1 : n;
  }

  static bool is_small(int32_t coordinate) { return coordinate > -kSmall && coordinate < kSmall; }
  static bool is_cell(int32_t coordinate) { return coordinate >= 1 && coordinate <= kCells; }

  static constexpr int32_t kCells = 16;
  static constexpr int32_t kCellsPerFloor = kCells * kCells;
  // The basic model without walls: the offsets table's values depend on nothing else.
  static const RadioEnvironment kNoWalls;

  // The card's place in the per-cell tables; none off the grid or off their floors.
  std::optional<size_t> cell_of(const Spot& spot) const {
    const int64_t slot = static_cast<int64_t>(spot.card.cell.floor) - first_floor_;
    if (!spot.on_grid || slot < 0 || slot >= floor_slots_) return std::nullopt;
    return static_cast<size_t>(slot * kCellsPerFloor + (spot.y - 1) * kCells + (spot.x - 1));
  }
  float alone_by_cell(const AccessPoint& ap, const Spot& spot, int64_t floors) const {
    if (fixed_reach_ && floors > kMaxFloorDifference) return 0.0f;
    const std::optional<size_t> cell = cell_of(spot);
    if (!cell) return alone_(ap, spot.card, *environment_);
    return cells_[*cell];
  }
  // capacity() for every table but the basic model's without walls; out of line, so the loops
  // that call capacity() keep it inlined.
  float capacity_by_model(const AccessPoint& ap, const Spot& spot, int64_t floors) const;
  // A pair the per-cell tables hold no signal for, asked of the model itself.
  Heard heard_directly(const AccessPoint& ap, const WifiCard& card) const;
  // Fills signal_cells_, level_of_ and levels_ for each cell of floors first_floor_ and up; false when
  // the model's throughputs take more than kMostLevels levels.
  bool fill_signal_cells(const AccessPoint& ap, const RadioEnvironment& environment);

  alignas(64) std::array<std::array<float, kSlots>, kMaxFloorDifference + 1> unloaded_{};  // [floors][slot]
  // False for an unknown protocol, which link_capacity stops on (it must see those), and for an
  // access point at a position too large for the table.
  bool filled_ = false;
  // Filled and shared evenly, with no per-cell values: capacity() is by_offset / even_share.
  bool by_offset_evenly_ = false;

  // Fills unloaded_ by the offsets from the access point, without walls.
  void fill_offsets(const AccessPoint& ap);
  // Fills cells_ with the unloaded value of each cell of floors first_floor_ and up, from the
  // environment, which it keeps.
  void fill_cells(const AccessPoint& ap, std::shared_ptr<const RadioEnvironment> environment);

  // The model's, taken from its entry when the table is built.
  AloneCapacity alone_ = basic_alone_mbps;
  Sharing sharing_ = Sharing::kEvenly;

  // A walled building's table: the unloaded value of each cell on floors first_floor_ and up,
  // floor by floor, rows of y; empty otherwise.
  std::vector<float> cells_;
  // A model with a signal has for each of those cells instead the signal (minus infinity for none)
  // and the air time of the throughput alone it carries side by side, which the association by
  // signal reads for every candidate of every card in one cache line; and that throughput, one of
  // the few its rate table gives, as a byte a cell. Empty otherwise.
  struct SignalCell {
    double rssi_dbm;
    uint64_t airtime_units;
  };
  static constexpr size_t kMostLevels = 16;  // the indoor model has 9 a protocol (8 rates and none)
  std::vector<SignalCell> signal_cells_;
  std::vector<uint8_t> level_of_;
  std::array<float, kMostLevels> levels_{};
  size_t level_count_ = 0;
  int64_t first_floor_ = 0;
  int64_t floor_slots_ = 0;
  bool fixed_reach_ = true;  // false: no pair is out of reach for the floors alone
  std::shared_ptr<const RadioEnvironment> environment_;
};
