// What the association needs to know of the access points, kept beside their list: for a card's
// floor and protocol the ascending SSIDs of the access points it can reach (in the environment's
// model), and each access point's LinkTable. Derived data only: it remembers the radio revision of the list it describes
// (core/network.h), and the network builds it again when that revision moved.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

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

  // The access points of the card's protocol, at most two floors from it where the environment's
  // model has a fixed reach, in ascending SSID order; only those can be its candidates.
  // `access_points` is the list described.
  const std::vector<Reach>& reachable(const std::vector<AccessPoint>& access_points, int32_t card_floor,
                                      Protocol protocol);
  const std::vector<LinkTable>& tables() const { return tables_; }

 private:
  std::vector<LinkTable> tables_;  // by SSID
  std::unordered_map<uint64_t, std::vector<Reach>> reachable_;  // by card floor and protocol
  std::shared_ptr<const RadioEnvironment> environment_;  // the one described; null before the first
  uint64_t revision_ = 0;
};
