// What the association needs to know of the access points, kept beside their list: for a card's
// floor and protocol the ascending SSIDs of the access points it can reach (in the environment's
// model), and each access point's LinkTable. Derived data only: it remembers the radio revision of the list it describes
// (core/network.h), and the network builds it again when that revision moved.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/cell.h"
#include "core/protocol.h"

struct AccessPoint;
struct RadioEnvironment;
class LinkTable;  // core/link_table.h; it needs network.h, which holds an ApIndex

class ApIndex {
 public:
  struct Reach {
    int32_t ssid;
    // Floor difference between the access point and the card, at most INT32_MAX (a larger one,
    // which only files can make, is out of every reach that counts floors).
    int32_t floors;
  };

  // Out of line, where LinkTable is complete.
  ApIndex();
  ApIndex(const ApIndex& other);
  ApIndex(ApIndex&& other) noexcept;
  ApIndex& operator=(const ApIndex& other);
  ApIndex& operator=(ApIndex&& other) noexcept;
  ~ApIndex();

  // The radio revision of the list this index describes.
  uint64_t revision() const { return revision_; }

  // Describes `access_points` in `environment` afresh, as they are at `revision`.
  void rebuild(const std::vector<AccessPoint>& access_points, const std::shared_ptr<const RadioEnvironment>& environment,
               uint64_t revision);
  // The list grew by its last access point and nothing else changed: the index, current before,
  // takes that one at its cost alone and is then current for `revision`.
  void appended(const std::vector<AccessPoint>& access_points,
                const std::shared_ptr<const RadioEnvironment>& environment, uint64_t revision);

  // A change that no table or list reads (an access point's channel) moved the radio revision
  // of the list this index describes, current before: it is current for `revision` as it is.
  void carry_to(uint64_t revision) { revision_ = revision; }

  // The access points of the card's protocol, at most two floors from it where the environment's
  // model has a fixed reach, in ascending SSID order; only those can be its candidates. Where the
  // model associates by signal, a card on a cell of the building is left only those whose signal
  // there carries a rate (the others are no candidate and no choice whatever the load or the
  // interference), which in a building of many access points is a third of them or fewer.
  // `access_points` is the list described.
  const std::vector<Reach>& reachable(const std::vector<AccessPoint>& access_points, const Cell& card_cell,
                                      Protocol protocol);
  const std::vector<LinkTable>& tables() const { return tables_; }

 private:
  // The building's cells, as the link tables hold them, for each protocol letter.
  static constexpr size_t kCellSlots = 6 * 16 * 16 * 3;
  // The slot of the per-cell list of a card there, or none: off the building's cells, or where the
  // model does not associate by signal.
  std::optional<size_t> cell_slot(const Cell& cell, Protocol protocol) const;

  std::vector<LinkTable> tables_;  // by SSID
  std::unordered_map<uint64_t, std::vector<Reach>> reachable_;  // by card floor and protocol
  // By cell and protocol, each built on first use (by_cell_built_) and appended to after.
  std::vector<std::vector<Reach>> by_cell_;
  std::vector<uint8_t> by_cell_built_;
  std::shared_ptr<const RadioEnvironment> environment_;  // the one described; null before the first
  uint64_t revision_ = 0;
};
