// The per-access-point capacity table. Every value in it comes from link_capacity, so the table
// cannot drift from the link model; only which offsets it answers for is decided here.
#include "core/link_table.h"

#include "core/protocol.h"

static_assert(kMaxDistance == LinkTable::kMaxOffset);

LinkTable::LinkTable(const AccessPoint& ap) {
  if (!protocol_from_letter(ap.protocol) || !is_small(ap.x) || !is_small(ap.y)) return;
  // The same radio at the origin with no cards: the share is 1, so the values are unloaded.
  AccessPoint unloaded;
  unloaded.power = ap.power;
  unloaded.protocol = ap.protocol;
  unloaded.max_rate = ap.max_rate;
  const auto at = [&](int32_t dx, int32_t dy, int32_t floors) {
    WifiCard card;
    card.x = dx;
    card.y = dy;
    card.floor = floors;
    return link_capacity(unloaded, card);
  };
  for (int32_t floors = 0; floors <= kMaxFloorDifference; ++floors) {
    for (int32_t dx = 0; dx <= kMaxOffset; ++dx) {
      for (int32_t dy = 0; dy <= dx && dx * dx + dy * dy <= kMaxSquare; ++dy)
        unloaded_[floors][kSlotOf[dx * dx + dy * dy]] = at(dx, dy, floors);
    }
    unloaded_[floors][kSlotOf[kBeyond]] = at(kMaxOffset + 1, 0, floors);  // 0, as for every square above 64
  }
  filled_ = true;
}
