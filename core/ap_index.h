// What the association needs to know of the access points, kept beside their list: for a card's
// floor and protocol the ascending SSIDs of the access points it can reach, and each access
// point's LinkTable. Derived data only; the records and the table are declared elsewhere.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

struct AccessPoint;
struct WifiCard;
class LinkTable;  // core/link_table.h; it needs network.h, which holds an ApIndex

class ApIndex {
 public:
  struct Reach {
    int32_t ssid;
    int32_t floors;  // floor difference between the access point and the card
  };

  // Out of line, where LinkTable is complete.
  ApIndex();
  ApIndex(const ApIndex& other);
  ApIndex(ApIndex&& other) noexcept;
  ApIndex& operator=(const ApIndex& other);
  ApIndex& operator=(ApIndex&& other) noexcept;
  ~ApIndex();

  // The access points with the card's protocol letter at most two floors from it, in ascending
  // SSID order; only those can be its candidates. Valid until the next access point is added.
  const std::vector<Reach>& reachable(const std::vector<AccessPoint>& access_points, const WifiCard& card);
  // Every access point's table, by SSID. Valid until the next access point is added.
  const std::vector<LinkTable>& tables(const std::vector<AccessPoint>& access_points);

  // After an access point was appended, keeps every list and table current at the cost of that one.
  void appended(const std::vector<AccessPoint>& access_points);
  void clear();

 private:
  // Anything else than the appends it was told of (a list replaced or cleared) starts it afresh.
  void follow(const std::vector<AccessPoint>& access_points);

  std::vector<LinkTable> tables_;  // by SSID
  std::unordered_map<uint64_t, std::vector<Reach>> reachable_;  // by card floor and protocol
};
