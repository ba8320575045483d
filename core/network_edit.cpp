// The changes NetworkEdit makes, each with the entry that undoes it when a journal is attached.
// An entry holds what the change took out of the network (moved, not copied) or the position it
// changed, never the state it left. Depends on core/network.h and core/network_journal.h.
#include "core/network_edit.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <iterator>
#include <limits>
#include <cmath>
#include <utility>

#include "core/airtime.h"
#include "core/channels.h"
#include "core/link_model.h"
#include "core/link_reach.h"
#include "core/link_table.h"

namespace {

// One counter serves every network in the process. A network starts with its three revisions at 0,
// so 0 must stay a number that is not handed out: the first one given is 1.
std::atomic<uint64_t> g_last_revision{0};

size_t at(int32_t index) { return static_cast<size_t>(index); }
int32_t number_of(size_t index) { return static_cast<int32_t>(index); }

}  // namespace

// fetch_add returns the value before the addition, hence the + 1. Relaxed order is enough because
// only the uniqueness of the number matters; it publishes no other memory.
uint64_t next_network_revision() { return g_last_revision.fetch_add(1, std::memory_order_relaxed) + 1; }

// The narrowest step, used directly by edits that reach neither an access point nor the radio,
// such as floor images and survey readings. The wider ones below build on it, so a single edit
// writes one and the same number into each revision it moves.
void NetworkEdit::advance_revision() {
  network_.revision_ = next_network_revision();
  touched_ = network_.revision_;
}

void NetworkEdit::touch_loads() {
  advance_revision();
  network_.access_point_revision_ = network_.revision_;
}

// Moving the radio revision also makes the link index stale, because airtime_of and the edits
// compare the index's revision with this one. Until the index is rebuilt, extended or carried
// over, airtime_of computes from the model instead of the tables.
void NetworkEdit::touch_radio() {
  touch_loads();
  network_.radio_revision_ = network_.revision_;
}

// What one card costs access point `ssid` under the interference at its cell now. The card need
// not be connected yet, since connect asks before it sets connected_ap. The stored sums are
// changed by adding and subtracting this result, so whatever alters it for a connected card must
// be followed by a recount or by taking off the old value and adding the new.
uint64_t NetworkEdit::airtime_of(int32_t number, int32_t ssid) const {
  const RadioEnvironment& environment = *network_.environment_;
  if (environment.model_entry().sharing != Sharing::kAirTime) return 0;
  const AccessPoint& ap = network_.access_points_[at(ssid)];
  const WifiCard& card = network_.cards_[at(number)];
  // Needed by both routes below. Table and model have to agree to the unit, since what one route
  // added to a sum the other may later take off.
  const uint64_t interference = interference_at(network_, ssid, card.cell);
  // The tables while they are current (the association's connections); else the model itself.
  if (network_.index_.revision() == network_.radio_revision_) {
    const LinkTable& table = network_.index_.tables()[at(ssid)];
    const LinkTable::Spot spot(card);
    if (interference == 0) return table.airtime(ap, spot, floor_difference(ap, card));
    const LinkTable::Heard heard = table.heard(ap, spot);
    return airtime_units(alone_in(network_, ssid, card.cell, ap.protocol, heard.rssi_dbm, heard.alone_mbps));
  }
  if (interference == 0) return card_airtime_units(ap, card, environment);
  const IndoorLink link = link_signal(ap, card, environment);
  // A link without a signal strength becomes minus infinity dBm, which is 0 mW, so it needs no
  // case of its own.
  const double rssi = link.rssi_dbm.value_or(-std::numeric_limits<double>::infinity());
  return airtime_units(alone_under_interference(ap.protocol, rssi, link.alone_mbps, interference));
}

// The one way to change a load once the sums are in use: the access points that hear this one
// carry its air time in their own heard sums and must get the same difference. Going from 10 to 4
// units turns a peer's sum of 30 into 30 - 10 + 4 = 24. It moves no revision; the caller has done
// that.
void NetworkEdit::set_airtime(int32_t ssid, uint64_t units) {
  AccessPoint& ap = network_.access_points_[at(ssid)];
  const uint64_t was = ap.airtime_units;
  if (was == units) return;
  ap.airtime_units = units;
  const ChannelAir& air = network_.channel_air_;
  if (!air.active()) return;
  // In modular arithmetic, so each heard sum stays the exact sum of its peers' whatever the order.
  for (const ChannelAir::Peer& peer : air.heard_by(ssid)) {
    uint64_t& heard = network_.access_points_[at(peer.ssid)].heard_airtime_units[at(peer.spacing)];
    heard = heard - was + units;
  }
}

// Sums from nothing instead of adjusting, for when the interference at its cards has moved and the
// old shares can no longer be computed. The interference cells must be up to date before the call.
void NetworkEdit::recount_airtime(int32_t ssid) {
  uint64_t units = 0;
  for (const int32_t number : network_.access_points_[at(ssid)].connected_cards) units += airtime_of(number, ssid);
  set_airtime(ssid, units);
}

// The order does not matter: interference depends on which access points have cards, not on how
// much air time those cards take, so one recount does not disturb another.
void NetworkEdit::recount_all_airtime() {
  for (size_t k = 0; k < network_.access_points_.size(); ++k) recount_airtime(number_of(k));
}

// Works out every pair again, for changes that can alter who hears whom or that shift the SSIDs.
// The kept powers are dropped too, since cell, power, walls or model may differ. It also runs for
// models without channels: the lists then stay empty, one per access point, and restart_sending
// still counts the air times afresh.
void NetworkEdit::rebuild_channel_air() {
  ChannelAir& air = network_.channel_air_;
  const RadioEnvironment& environment = *network_.environment_;
  std::vector<AccessPoint>& aps = network_.access_points_;
  const size_t count = aps.size();
  air.active_ = environment.model_entry().uses_channels && environment.model_entry().sharing == Sharing::kAirTime;
  air.heard_.assign(count, {});
  air.unheard_.assign(count, {});
  air.sent_mw_.assign(count, {});
  if (air.active_) {
    // Pairs in ascending order on both sides, so each list comes out ascending.
    for (size_t a = 0; a < count; ++a) {
      for (size_t b = a + 1; b < count; ++b) {
        const int32_t spacing = overlap_spacing(aps[a].channel, aps[b].channel);
        // A negative spacing means the two channels do not overlap, so the pair appears in neither
        // list and has no effect on either load.
        if (spacing < 0) continue;
        // An overlapping pair lands in exactly one kind of list, on both sides and with the same
        // spacing. Those that hear each other add to each other's heard air time; those that do
        // not add interference to each other's cells.
        auto& lists = hear_each_other(environment, aps[a], aps[b]) ? air.heard_ : air.unheard_;
        lists[a].push_back({number_of(b), spacing});
        lists[b].push_back({number_of(a), spacing});
      }
    }
  }
  restart_sending();
}

// Rebuilds all that follows from the connections while keeping the pair lists and the powers sent,
// which is why disconnect_all and restore_connections can use it without a full rebuild. All
// senders are spread before any air time is counted, because a card's air time depends on the
// complete interference at its cell.
void NetworkEdit::restart_sending() {
  ChannelAir& air = network_.channel_air_;
  std::vector<AccessPoint>& aps = network_.access_points_;
  const size_t count = aps.size();
  air.sending_.assign(count, 0);
  air.interference_.resize(count);
  for (std::vector<uint64_t>& cells : air.interference_) std::fill(cells.begin(), cells.end(), 0);
  // The radio may have changed as well: nothing worked out under the old sums is kept.
  air.alone_under_.resize(count);
  for (std::vector<float>& cells : air.alone_under_) std::fill(cells.begin(), cells.end(), ChannelAir::kNotWorkedOut);
  // Both are zeroed before the recount, since set_airtime passes on only differences. If access
  // points 0 and 1 hear each other and recount to 5 and 7 units, 0 ends with 7 heard and 1 with 5;
  // a leftover in either field would stay in the result.
  for (AccessPoint& ap : aps) {
    ap.airtime_units = 0;
    ap.heard_airtime_units = {};
  }
  if (air.active_) {
    for (size_t k = 0; k < count; ++k) {
      if (aps[k].connected_cards.empty()) continue;
      air.sending_[k] = 1;
      spread_interference(number_of(k), true);
    }
  }
  recount_all_airtime();
}

// Asks the model in force, whereas channel_air_.active() tells what the lists were last built for.
// The two can differ until rebuild_channel_air has run, so some edits test both.
bool NetworkEdit::uses_channels() const {
  const RadioModelEntry& model = network_.environment_->model_entry();
  return model.uses_channels && model.sharing == Sharing::kAirTime;
}

// Adds the last access point to the lists without touching the pairs of the others. It must
// already be in the records, hold no cards and have its heard sums at 0. Having the highest SSID,
// it goes to the end of each list, which keeps them ascending.
void NetworkEdit::join_channel_air() {
  ChannelAir& air = network_.channel_air_;
  std::vector<AccessPoint>& aps = network_.access_points_;
  const size_t k = aps.size() - 1;
  air.heard_.emplace_back();
  air.unheard_.emplace_back();
  air.sending_.push_back(0);
  air.interference_.emplace_back();
  air.alone_under_.emplace_back();
  air.sent_mw_.emplace_back();
  const RadioEnvironment& environment = *network_.environment_;
  for (size_t j = 0; j < k; ++j) {
    const int32_t spacing = overlap_spacing(aps[j].channel, aps[k].channel);
    if (spacing < 0) continue;
    auto& lists = hear_each_other(environment, aps[j], aps[k]) ? air.heard_ : air.unheard_;
    lists[j].push_back({number_of(k), spacing});
    lists[k].push_back({number_of(j), spacing});
  }
  // Without cards it sends nothing; it receives what the senders it does not hear send, and defers
  // to the cells of those it hears.
  const ChannelAir::Peer self{number_of(k), 0};
  for (const ChannelAir::Peer& peer : air.unheard_[k]) {
    if (!air.sending(peer.ssid)) continue;
    // Only the newcomer's cells receive the sender's power here; the sender's other peers already
    // hold it and would otherwise count it twice. The 0 spacing in `self` is not read, because the
    // last argument overrides it.
    spread_interference(peer.ssid, true, {&self, 1}, peer.spacing);
  }
  for (const ChannelAir::Peer& peer : air.heard_[k]) {
    aps[k].heard_airtime_units[at(peer.spacing)] += aps[at(peer.ssid)].airtime_units;
  }
}

// Moves one access point between channels when nothing else about it changed, so its kept powers
// remain valid. Its record already has the new channel, while the lists still describe the old
// one. Everything it contributed is therefore withdrawn through the old lists before they are
// altered, and put back through the new ones.
void NetworkEdit::move_channel_air(int32_t ssid) {
  ChannelAir& air = network_.channel_air_;
  std::vector<AccessPoint>& aps = network_.access_points_;
  const size_t k = at(ssid);
  using Peer = ChannelAir::Peer;
  // Erases without checking that the entry was found, so it relies on the lists being symmetric:
  // if A lists B, B lists A in the list of the same kind.
  const auto drop = [ssid](std::vector<Peer>& list) {
    list.erase(std::find_if(list.begin(), list.end(), [ssid](const Peer& peer) { return peer.ssid == ssid; }));
  };
  // Out under the old channel: what it sends, what it receives, the sums that defer to its cell.
  const bool sends = air.sending(ssid);
  if (sends) spread_interference(ssid, false);
  for (const Peer& peer : air.heard_[k]) {
    uint64_t& heard = aps[at(peer.ssid)].heard_airtime_units[at(peer.spacing)];
    heard -= aps[k].airtime_units;
    drop(air.heard_[at(peer.ssid)]);
  }
  for (const Peer& peer : air.unheard_[k]) drop(air.unheard_[at(peer.ssid)]);
  const std::vector<Peer> unheard_before = std::exchange(air.unheard_[k], {});
  air.heard_[k].clear();
  aps[k].heard_airtime_units = {};
  // A cell whose sum is 0 is not read from what it held; the senders put back below mark theirs.
  std::fill(air.interference_[k].begin(), air.interference_[k].end(), 0);

  // In under the new one, each list kept in ascending SSID.
  const RadioEnvironment& environment = *network_.environment_;
  for (size_t j = 0; j < aps.size(); ++j) {
    if (j == k) continue;
    const int32_t spacing = overlap_spacing(aps[j].channel, aps[k].channel);
    if (spacing < 0) continue;
    auto& lists = hear_each_other(environment, aps[j], aps[k]) ? air.heard_ : air.unheard_;
    std::vector<Peer>& theirs = lists[j];
    // Unlike in join_channel_air, the SSID can be anywhere in the order, so its place in each
    // peer's list is searched for. Its own list comes out ascending because j does.
    const auto place = std::lower_bound(theirs.begin(), theirs.end(), ssid,
                                        [](const Peer& peer, int32_t n) { return peer.ssid < n; });
    theirs.insert(place, {ssid, spacing});
    lists[k].push_back({number_of(j), spacing});
  }
  // Both directions use the air times as they stand, the moved one's still from before the
  // recount. That is consistent: the recounts below pass on their differences through the lists
  // just made.
  for (const Peer& peer : air.heard_[k]) {
    aps[at(peer.ssid)].heard_airtime_units[at(peer.spacing)] += aps[k].airtime_units;
    aps[k].heard_airtime_units[at(peer.spacing)] += aps[at(peer.ssid)].airtime_units;
  }
  const Peer self{ssid, 0};
  for (const Peer& peer : air.unheard_[k]) {
    if (air.sending(peer.ssid)) spread_interference(peer.ssid, true, {&self, 1}, peer.spacing);
  }
  if (sends) spread_interference(ssid, true);

  // The air time of every card whose interference moved.
  recount_airtime(ssid);
  // Without cards it interfered with no one before and does not now, so the other loads stand.
  // Otherwise both the access points it used to disturb and those it disturbs now are recounted;
  // one that is in both lists is counted twice with the same result.
  if (!sends) return;
  for (const Peer& peer : unheard_before) recount_airtime(peer.ssid);
  for (const Peer& peer : air.unheard_[k]) recount_airtime(peer.ssid);
}

// Called after a card list has changed. Work is done only when the list goes from empty to not
// empty or back: a second or third card changes nothing for the others, since an access point
// interferes in full as soon as it has one card. Its own air time needs no recount here, as it is
// not in its own unheard list.
void NetworkEdit::follow_sending(int32_t ssid) {
  ChannelAir& air = network_.channel_air_;
  if (!air.active()) return;
  const bool sends = !network_.access_points_[at(ssid)].connected_cards.empty();
  if (air.sending(ssid) == sends) return;
  air.sending_[at(ssid)] = sends ? 1 : 0;
  spread_interference(ssid, sends);
  for (const ChannelAir::Peer& peer : air.unheard_by(ssid)) recount_airtime(peer.ssid);
}

void NetworkEdit::spread_interference(int32_t sender, bool add) {
  spread_interference(sender, add, network_.channel_air_.unheard_by(sender), -1);
}

// Adds or removes what `sender` puts on each cell of the given peers. A spacing_of_all of 0 or
// more applies to all of them; -1 means each peer's own. It changes cells only: the caller
// recounts the air times that depend on them.
void NetworkEdit::spread_interference(int32_t sender, bool add, std::span<const ChannelAir::Peer> unheard,
                                      int32_t spacing_of_all) {
  ChannelAir& air = network_.channel_air_;
  if (unheard.empty()) return;
  // The sender's power at each cell once, from its table, kept until its radio changes; then in
  // units once per overlap used.
  std::vector<double>& mw = air.sent_mw_[at(sender)];
  if (mw.empty()) {
    const AccessPoint& ap = network_.access_points_[at(sender)];
    // This may rebuild the index, so the records, the environment and the radio revision must
    // already be those of the finished change when power is spread.
    const LinkTable& table = network_.link_tables()[at(sender)];
    mw.resize(ChannelAir::kCells);
    WifiCard probe;
    for (probe.cell.floor = 0; probe.cell.floor <= 5; ++probe.cell.floor) {
      for (probe.cell.y = 1; probe.cell.y <= 16; ++probe.cell.y) {
        for (probe.cell.x = 1; probe.cell.x <= 16; ++probe.cell.x) {
          const double rssi = table.heard(ap, LinkTable::Spot(probe)).rssi_dbm;
          // From dBm to milliwatts, because powers add up and decibels do not: -30 dBm becomes
          // 10^-3 = 0.001 mW.
          mw[*ChannelAir::cell_index(probe.cell)] = std::pow(10.0, rssi / 10.0);
        }
      }
    }
  }
  std::array<std::vector<uint64_t>, kOverlapSpacings> by_spacing;
  for (const ChannelAir::Peer& peer : unheard) {
    const int32_t spacing = spacing_of_all >= 0 ? spacing_of_all : peer.spacing;
    std::vector<uint64_t>& units = by_spacing[at(spacing)];
    // Converted on first need and then shared by the other peers at the same spacing, since the
    // result depends only on the sender's power and the overlap.
    if (units.empty()) {
      units.resize(ChannelAir::kCells);
      for (size_t k = 0; k < units.size(); ++k) units[k] = interference_units(kOverlapBySpacing[at(spacing)], mw[k]);
    }
    std::vector<uint64_t>& cells = air.interference_[at(peer.ssid)];
    std::vector<float>& alone = air.alone_under_[at(peer.ssid)];
    // An empty vector stands for no interference yet, so an access point that no unheard sender
    // has reached costs no memory for its cells.
    if (cells.empty()) {
      cells.assign(ChannelAir::kCells, 0);
      alone.assign(ChannelAir::kCells, ChannelAir::kNotWorkedOut);
    }
    // What a cell carried under its old sum is worked out again where the sum moved.
    if (add) {
      for (size_t k = 0; k < cells.size(); ++k) {
        cells[k] += units[k];
        if (units[k] != 0) alone[k] = ChannelAir::kNotWorkedOut;
      }
    } else {
      for (size_t k = 0; k < cells.size(); ++k) {
        // Takes off exactly what was added, because the units come from the same kept power and
        // the same overlap and are whole numbers. With senders of 40 and 25 a cell holds 65, and
        // 25 once the first stops; the last one leaving brings it back to 0. This holds only while
        // the kept powers and the spacing are those used when adding.
        cells[k] -= units[k];
        if (units[k] != 0) alone[k] = ChannelAir::kNotWorkedOut;
      }
    }
  }
}

// --- cards ---

void NetworkEdit::append_card(WifiCard card) {
  touch_cards();
  // No access point's list names the new card, so a connection carried in with the record would be
  // one-sided. The caller connects it afterwards.
  card.connected_ap = -1;
  network_.cards_.push_back(std::move(card));
  if (NetworkJournal* j = journal()) j->record(journal::EraseCard{number_of(network_.cards_.size() - 1)});
}

// Renumbering a connected card changes an access point's record (the loads stay), so it moves the
// access point revision; when no connected card was renumbered only the cards changed.
void NetworkEdit::insert_card(int32_t number, WifiCard card) {
  // A number equal to the size appends, and then no card is renumbered. Otherwise the numbers in
  // the connection lists move up first: inserting at 2 turns a list of 1, 2, 5 into 1, 3, 6.
  const bool inside = at(number) < network_.cards_.size();
  bool renumbered = false;
  if (inside) {
    for (AccessPoint& ap : network_.access_points_) {
      for (int32_t& connected : ap.connected_cards) {
        if (connected >= number) {
          ++connected;
          renumbered = true;
        }
      }
    }
  }
  if (renumbered) {
    touch_loads();
  } else {
    touch_cards();
  }
  card.connected_ap = -1;
  network_.cards_.insert(network_.cards_.begin() + number, std::move(card));
  if (NetworkJournal* j = journal()) {
    j->record(journal::EraseCard{number});
    if (inside) j->note_renumbering();
  }
}

void NetworkEdit::erase_card(int32_t number) {
  // Disconnecting first records its own entry ahead of InsertCard, so undoing in reverse puts the
  // card back before connecting it. It also means the loop below meets no list with this number:
  // after erasing 2, a list of 1, 2, 5 has become 1, 4.
  disconnect(number);
  bool renumbered = false;
  const bool last = at(number) + 1 == network_.cards_.size();
  if (!last) {
    for (AccessPoint& ap : network_.access_points_) {
      for (int32_t& connected : ap.connected_cards) {
        if (connected > number) {
          --connected;
          renumbered = true;
        }
      }
    }
  }
  if (renumbered) {
    touch_loads();
  } else {
    touch_cards();
  }
  std::vector<WifiCard>& cards = network_.cards_;
  if (NetworkJournal* j = journal()) {
    // The record is moved out of its slot, so nothing may read that slot before the erase below
    // removes it.
    j->record(journal::InsertCard{number, std::move(cards[at(number)])});
    if (!last) j->note_renumbering();
  }
  cards.erase(cards.begin() + number);
}

void NetworkEdit::replace_card(int32_t number, WifiCard card) {
  WifiCard& present = network_.cards_[at(number)];
  const int32_t ssid = present.connected_ap;
  // A connected card that moves takes another air time on its access point.
  const uint64_t before = ssid == -1 ? 0 : airtime_of(number, ssid);
  card.connected_ap = ssid;
  std::swap(present, card);
  const uint64_t after = ssid == -1 ? 0 : airtime_of(number, ssid);
  if (after != before) {
    touch_loads();
    // Only this card's share changes: with 100 units in all, a share going from 30 to 45 gives 100
    // - 30 + 45 = 115. The card moves no interference, since its access point still has cards.
    set_airtime(ssid, network_.access_points_[at(ssid)].airtime_units - before + after);
  } else {
    touch_cards();
  }
  if (NetworkJournal* j = journal()) j->record(journal::ReplaceCard{number, std::move(card)});
}

// --- candidates ---

void NetworkEdit::insert_candidate(int32_t number, int32_t position, ApCandidate candidate) {
  touch_cards();
  std::vector<ApCandidate>& list = network_.cards_[at(number)].candidates;
  // The position is taken as given; the caller picks it so that the list stays in ascending SSID
  // with no SSID twice.
  list.insert(list.begin() + position, candidate);
  if (NetworkJournal* j = journal()) j->record(journal::EraseCandidate{number, position});
}

void NetworkEdit::erase_candidate(int32_t number, int32_t position) {
  touch_cards();
  std::vector<ApCandidate>& list = network_.cards_[at(number)].candidates;
  // Recorded before the erase, while the entry can still be read.
  if (NetworkJournal* j = journal()) j->record(journal::InsertCandidate{number, position, list[at(position)]});
  list.erase(list.begin() + position);
}

void NetworkEdit::set_capacity(int32_t number, int32_t position, float capacity) {
  touch_cards();
  float& stored = network_.cards_[at(number)].candidates[at(position)].capacity;
  if (NetworkJournal* j = journal()) j->record(journal::SetCapacity{number, position, stored});
  stored = capacity;
}

void NetworkEdit::put_offer(int32_t number, int32_t ssid, bool present, float capacity) {
  if (put_entry(network_.cards_[at(number)].candidates, number, ssid, present, capacity, journal())) touch_cards();
}

namespace {

// To the bit: a NaN refreshed to the same NaN is no change, and 0 and -0 differ.
bool same_bits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

}  // namespace

// Collects the capacities of a refresh so that finish can journal it compactly. The lists must be
// passed in card order, because finish walks the cards and matches them to the collected values by
// running position alone.
NetworkEdit::RefreshRecord::RefreshRecord(const std::vector<WifiCard>& cards) : cards_(cards) {
  size_t count = 0;
  for (const WifiCard& card : cards) count += card.candidates.size();
  before_.reserve(count);
}

void NetworkEdit::RefreshRecord::before(std::span<const ApCandidate> list) {
  for (const ApCandidate& candidate : list) before_.push_back(candidate.capacity);
}

// Compares with the values most recently collected, so it must follow before() for the same list,
// with no other list between them and no candidate added or removed.
void NetworkEdit::RefreshRecord::after(std::span<const ApCandidate> list) {
  const float* const was = before_.data() + (before_.size() - list.size());
  for (size_t position = 0; position < list.size(); ++position) {
    changed_ += same_bits(list[position].capacity, was[position]) ? 0 : 1;
  }
}

void NetworkEdit::RefreshRecord::finish(NetworkJournal& j) {
  if (changed_ == 0) return;
  // Takes the smaller form: one entry per changed capacity, or the whole list of old values. If an
  // entry takes 12 bytes, 300 candidates are 1200 bytes of floats, so from 100 changes on the
  // whole list is recorded.
  if (changed_ * sizeof(journal::SetCapacity) >= before_.size() * sizeof(float)) {
    j.record(journal::SetAllCapacities{std::move(before_)});
    return;
  }
  size_t k = 0;
  for (size_t n = 0; n < cards_.size(); ++n) {
    const std::vector<ApCandidate>& list = cards_[n].candidates;
    for (size_t position = 0; position < list.size(); ++position, ++k) {
      // k runs on across the cards without starting over, in step with the order in which the
      // values were collected.
      if (!same_bits(list[position].capacity, before_[k])) {
        j.record(journal::SetCapacity{number_of(n), number_of(position), before_[k]});
      }
    }
  }
}

// The list must hold one value per candidate of the whole network, card after card; the length is
// not checked.
void NetworkEdit::set_all_capacities(std::vector<float> capacities) {
  touch_cards();
  // Swapped in place, so the list given ends up holding the capacities it replaced.
  size_t k = 0;
  for (WifiCard& card : network_.cards_) {
    for (ApCandidate& candidate : card.candidates) std::swap(candidate.capacity, capacities[k++]);
  }
  if (NetworkJournal* j = journal()) j->record(journal::SetAllCapacities{std::move(capacities)});
}

// --- connections ---

void NetworkEdit::connect(int32_t number, int32_t ssid) {
  touch_loads();
  AccessPoint& ap = network_.access_points_[at(ssid)];
  ap.connected_cards.push_back(number);
  // The card must not be connected already, or it would stand in two lists. Adding its share alone
  // is enough, because an access point beginning to send changes the interference at other access
  // points' cards and not at its own.
  set_airtime(ssid, ap.airtime_units + airtime_of(number, ssid));
  network_.cards_[at(number)].connected_ap = ssid;
  follow_sending(ssid);
  if (NetworkJournal* j = journal()) j->record(journal::Disconnect{number});
}

void NetworkEdit::connect_at(int32_t number, int32_t ssid, int32_t position) {
  touch_loads();
  AccessPoint& ap = network_.access_points_[at(ssid)];
  // The position matters when a disconnection is undone: the card returns to its old place, so the
  // connection order is restored as well as the membership.
  ap.connected_cards.insert(ap.connected_cards.begin() + position, number);
  set_airtime(ssid, ap.airtime_units + airtime_of(number, ssid));
  network_.cards_[at(number)].connected_ap = ssid;
  follow_sending(ssid);
  if (NetworkJournal* j = journal()) j->record(journal::Disconnect{number});
}

void NetworkEdit::disconnect(int32_t number) {
  WifiCard& card = network_.cards_[at(number)];
  // A card without a connection leaves no journal entry and no new revision, so erase_card can
  // call this for any card.
  if (card.connected_ap == -1) return;
  touch_loads();
  std::vector<int32_t>& list = network_.access_points_[at(card.connected_ap)].connected_cards;
  // From the back: undoing a run of connections takes each card off the end.
  const auto found = std::find(list.rbegin(), list.rend(), number);
  // A reverse iterator's base is one past the element it refers to, hence prev. In a list of 4, 7,
  // 9 the card 9 is found first, its base is the end, and the position is 2. The card must be in
  // the list, which its connected_ap promises.
  const auto position = std::distance(list.begin(), std::prev(found.base()));
  if (NetworkJournal* j = journal()) {
    j->record(journal::ConnectAt{number, card.connected_ap, static_cast<int32_t>(position)});
  }
  list.erase(list.begin() + position);
  const int32_t ssid = card.connected_ap;
  // The share is taken off before follow_sending, while the sum and the interference still match
  // those it was counted under. With the last card gone the sum is 0, and follow_sending then
  // withdraws the access point's interference.
  set_airtime(ssid, network_.access_points_[at(ssid)].airtime_units - airtime_of(number, ssid));
  card.connected_ap = -1;
  follow_sending(ssid);
}

void NetworkEdit::disconnect_all() {
  touch_loads();
  if (NetworkJournal* j = journal()) {
    std::vector<std::vector<int32_t>> cards_of;
    cards_of.reserve(network_.access_points_.size());
    for (AccessPoint& ap : network_.access_points_) cards_of.push_back(std::exchange(ap.connected_cards, {}));
    j->record(journal::RestoreConnections{std::move(cards_of)});
  } else {
    for (AccessPoint& ap : network_.access_points_) ap.connected_cards.clear();
  }
  for (WifiCard& card : network_.cards_) card.connected_ap = -1;
  // With all lists empty this sets every load, heard sum and interference cell to 0; the pairs
  // stay as they were.
  restart_sending();
}

void NetworkEdit::restore_connections(std::vector<std::vector<int32_t>> cards_of) {
  touch_loads();
  for (size_t k = 0; k < cards_of.size(); ++k) {
    // Expects a network without connections and at most one list per access point, in SSID order.
    // The cards are marked before their list is moved away, and the derived sums wait until all
    // lists are in place.
    for (const int32_t number : cards_of[k]) network_.cards_[at(number)].connected_ap = number_of(k);
    network_.access_points_[k].connected_cards = std::move(cards_of[k]);
  }
  restart_sending();
  if (NetworkJournal* j = journal()) j->record(journal::DisconnectAll{});
}

void NetworkEdit::disconnect_cards_of(int32_t ssid) {
  touch_loads();
  std::vector<int32_t>& list = network_.access_points_[at(ssid)].connected_cards;
  // The back references are cleared first, since they are found through the list that is emptied
  // next.
  for (const int32_t number : list) network_.cards_[at(number)].connected_ap = -1;
  if (NetworkJournal* j = journal()) {
    j->record(journal::RestoreCardsOf{ssid, std::exchange(list, {})});
  } else {
    list.clear();
  }
  set_airtime(ssid, 0);
  follow_sending(ssid);
}

void NetworkEdit::restore_cards_of(int32_t ssid, std::vector<int32_t> cards) {
  touch_loads();
  for (const int32_t number : cards) network_.cards_[at(number)].connected_ap = ssid;
  // Takes the place of the present list, so the access point should have no cards at this point.
  // The whole sum is then counted afresh, as no share of these cards is in it.
  network_.access_points_[at(ssid)].connected_cards = std::move(cards);
  follow_sending(ssid);
  recount_airtime(ssid);
  if (NetworkJournal* j = journal()) j->record(journal::DisconnectCardsOf{ssid});
}

// --- access points ---

void NetworkEdit::change_access_point(int32_t ssid, const Cell& cell, float power, Protocol protocol,
                                      int32_t channel) {
  // Asked before touch_radio, which moves the radio revision and so makes this comparison fail
  // afterwards.
  const bool index_was_current = network_.index_.revision() == network_.radio_revision_;
  touch_radio();
  AccessPoint& ap = network_.access_points_[at(ssid)];
  if (NetworkJournal* j = journal()) {
    j->record(journal::ChangeAccessPoint{ssid, ap.cell, ap.power, ap.protocol, ap.channel});
  }
  // A new channel alone changes no link: the tables stay, and only this access point's pairs move.
  const bool channel_only = ap.cell == cell && std::bit_cast<uint32_t>(ap.power) == std::bit_cast<uint32_t>(power) &&
                            ap.protocol == protocol;
  ap.cell = cell;
  ap.power = power;
  ap.protocol = protocol;
  ap.channel = channel;
  // Gives the existing tables the new revision instead of building them again. Tables that were
  // already stale must not be carried, or they would pass for current.
  if (channel_only && index_was_current) network_.index_.carry_to(network_.radio_revision_);
  if (uses_channels() && channel_only && network_.channel_air_.active()) {
    move_channel_air(ssid);
  } else if (uses_channels()) {
    rebuild_channel_air();
  } else {
    // Without channels an access point's radio affects only its own cards' air times, so the
    // others' loads stay.
    recount_airtime(ssid);
  }
}

void NetworkEdit::append_access_point(AccessPoint ap) {
  const bool index_was_current = network_.index_.revision() == network_.radio_revision_;
  touch_radio();
  // Sums passed in by the caller do not count. Starting from 0 also keeps set_airtime's
  // differences right.
  ap.airtime_units = 0;
  ap.heard_airtime_units = {};
  const bool with_cards = !ap.connected_cards.empty();
  network_.access_points_.push_back(std::move(ap));
  if (index_was_current) network_.index_.appended(network_.access_points_, network_.environment_, network_.radio_revision_);
  // join_channel_air takes the newcomer to be without cards, so one that brings some goes through
  // the full rebuild.
  if (uses_channels() && with_cards) {
    rebuild_channel_air();
  } else {
    if (uses_channels()) join_channel_air();
    recount_airtime(number_of(network_.access_points_.size() - 1));
  }
  if (NetworkJournal* j = journal()) j->record(journal::EraseAccessPoint{number_of(network_.access_points_.size() - 1)});
}

// Puts an access point in the middle, with the offers it had. `entries` must be in ascending card
// number, because a single cursor runs through them alongside the cards.
void NetworkEdit::insert_access_point(int32_t ssid, AccessPoint ap, std::vector<journal::CandidateAt> entries) {
  touch_radio();
  std::vector<WifiCard>& cards = network_.cards_;
  auto entry = entries.begin();
  for (size_t n = 0; n < cards.size(); ++n) {
    WifiCard& card = cards[n];
    if (card.connected_ap >= ssid) ++card.connected_ap;
    for (ApCandidate& candidate : card.candidates) {
      if (candidate.ssid >= ssid) ++candidate.ssid;
    }
    // Inserted after the renumbering, so the new entry is not raised itself. Inserting SSID 2
    // turns candidates 1, 2, 4 into 1, 3, 5, and an entry at position 1 then gives 1, 2, 3, 5.
    // Cards with connected_ap -1 are untouched above, as -1 is below any SSID.
    for (; entry != entries.end() && at(entry->number) == n; ++entry) {
      card.candidates.insert(card.candidates.begin() + entry->position, {ssid, entry->capacity});
    }
  }
  // Runs after the loop above for the same reason: set earlier, these connections would have been
  // moved up with the rest.
  for (const int32_t number : ap.connected_cards) cards[at(number)].connected_ap = ssid;
  ap.ssid = ssid;
  std::vector<AccessPoint>& aps = network_.access_points_;
  const bool inside = at(ssid) < aps.size();
  aps.insert(aps.begin() + ssid, std::move(ap));
  for (size_t k = at(ssid) + 1; k < aps.size(); ++k) aps[k].ssid = number_of(k);
  if (uses_channels() || network_.channel_air_.active()) {
    rebuild_channel_air();
  } else {
    recount_airtime(ssid);
  }
  if (NetworkJournal* j = journal()) {
    j->record(journal::EraseAccessPoint{ssid});
    if (inside) j->note_renumbering();
  }
}

void NetworkEdit::erase_access_point(int32_t ssid) {
  touch_radio();
  NetworkJournal* j = journal();
  std::vector<journal::CandidateAt> entries;
  std::vector<WifiCard>& cards = network_.cards_;
  for (size_t n = 0; n < cards.size(); ++n) {
    WifiCard& card = cards[n];
    if (card.connected_ap == ssid) {
      card.connected_ap = -1;
    } else if (card.connected_ap > ssid) {
      --card.connected_ap;
    }
    // One pass keeps the order: the entry for `ssid` dropped, every later one renumbered.
    std::vector<ApCandidate>& candidates = card.candidates;
    size_t kept = 0;
    for (size_t k = 0; k < candidates.size(); ++k) {
      const ApCandidate candidate = candidates[k];
      if (candidate.ssid == ssid) {
        // k is the position in the list before anything is removed, which is where
        // insert_access_point puts the entry back. At most one entry per card matches, so the list
        // comes out in ascending card number.
        if (j != nullptr) entries.push_back({number_of(n), number_of(k), candidate.capacity});
        continue;
      }
      candidates[kept] = candidate;
      if (candidate.ssid > ssid) --candidates[kept].ssid;
      ++kept;
    }
    candidates.resize(kept);
  }
  std::vector<AccessPoint>& aps = network_.access_points_;
  const bool last = at(ssid) + 1 == aps.size();
  if (j != nullptr) {
    // The record is moved with its connected_cards, so undoing this restores the connections
    // without separate entries.
    j->record(journal::InsertAccessPoint{ssid, std::move(aps[at(ssid)]), std::move(entries)});
    if (!last) j->note_renumbering();
  }
  aps.erase(aps.begin() + ssid);
  for (size_t k = at(ssid); k < aps.size(); ++k) aps[k].ssid = number_of(k);
  // Where channels act, its interference and heard air time must vanish and the SSIDs in the pair
  // lists have shifted. Otherwise the remaining loads are sums over their own cards and need no
  // recount.
  if (uses_channels() || network_.channel_air_.active()) rebuild_channel_air();
}

void NetworkEdit::replace(std::vector<AccessPoint> access_points, std::vector<WifiCard> cards) {
  touch_radio();
  // After the swaps the parameters hold the old records, which are moved into the journal or let
  // go.
  std::swap(network_.access_points_, access_points);
  std::swap(network_.cards_, cards);
  if (NetworkJournal* j = journal()) {
    j->record(journal::Replace{std::move(access_points), std::move(cards)});
    j->note_renumbering();
  } else {
    // Let go before the index is built, as an assignment would.
    access_points = {};
    cards = {};
  }
  // Built now rather than on first use, so the old lists' tables are let go at once.
  network_.index_.rebuild(network_.access_points_, network_.environment_, network_.radio_revision_);
  // Also counts every load afresh, whatever sums the given records carried, and even when the
  // model ignores channels.
  rebuild_channel_air();
}

// --- walls ---

void NetworkEdit::environment_changed(RadioModel model, IndoorCalibration calibration) {
  touch_radio();
  // Plain networks share one environment instead of each holding its own. In the other case a new
  // object is made and the old one left unaltered, because tables made from it may still hold it.
  // The walls must already be in their new state here.
  if (network_.walls_.empty() && model == RadioModel::kBasic && calibration.empty()) {
    network_.environment_ = Network::plain_environment();
  } else {
    auto environment = std::make_shared<RadioEnvironment>();
    if (!network_.walls_.empty()) environment->walls = WallGrid(network_.walls_);
    environment->model = model;
    environment->calibration = std::move(calibration);
    network_.environment_ = std::move(environment);
  }
  // Every connected card's link may have changed with the walls, the model or the calibration.
  rebuild_channel_air();
}

void NetworkEdit::insert_wall(int32_t index, Wall wall) {
  network_.walls_.insert(network_.walls_.begin() + index, wall);
  // Runs after the list has changed, because the wall lookup is built from the list as it stands.
  walls_changed();
  if (NetworkJournal* j = journal()) j->record(journal::EraseWall{index});
}

void NetworkEdit::erase_wall(int32_t index) {
  // The wall is copied into the entry before it is erased. Its index goes along, so undoing keeps
  // the order in which the walls were added.
  if (NetworkJournal* j = journal()) j->record(journal::InsertWall{index, network_.walls_[at(index)]});
  network_.walls_.erase(network_.walls_.begin() + index);
  walls_changed();
}

void NetworkEdit::replace_walls(std::vector<Wall> walls) {
  std::swap(network_.walls_, walls);
  walls_changed();
  if (NetworkJournal* j = journal()) j->record(journal::ReplaceWalls{std::move(walls)});
}

// --- floor images ---

void NetworkEdit::set_floor_image(int32_t floor, std::optional<FloorImage> image) {
  advance_revision();
  std::vector<FloorImage>& images = network_.floor_images_;
  const auto at_floor = std::lower_bound(images.begin(), images.end(), floor,
                                         [](const FloorImage& held, int32_t f) { return held.floor < f; });
  // Stays empty when the floor had no image, and undoing then removes the one set here. Setting
  // nothing on a floor without an image still advances the revision and leaves an entry.
  std::optional<FloorImage> was;
  if (at_floor != images.end() && at_floor->floor == floor) {
    was = std::move(*at_floor);
    if (image) {
      *at_floor = std::move(*image);
    } else {
      images.erase(at_floor);
    }
  } else if (image) {
    images.insert(at_floor, std::move(*image));
  }
  if (NetworkJournal* j = journal()) j->record(journal::SetFloorImage{floor, std::move(was)});
}

void NetworkEdit::replace_floor_images(std::vector<FloorImage> images) {
  advance_revision();
  // set_floor_image finds a floor by binary search, which needs ascending order. That no floor
  // comes twice is up to the caller.
  std::sort(images.begin(), images.end(), [](const FloorImage& a, const FloorImage& b) { return a.floor < b.floor; });
  std::swap(network_.floor_images_, images);
  if (NetworkJournal* j = journal()) j->record(journal::ReplaceFloorImages{std::move(images)});
}

// --- the radio model ---

void NetworkEdit::set_radio_model(RadioModel model) {
  const RadioModel was = network_.radio_model();
  environment_changed(model, network_.calibration());
  if (NetworkJournal* j = journal()) j->record(journal::SetRadioModel{was});
}

void NetworkEdit::set_calibration(IndoorCalibration calibration) {
  // A copy, not a reference: the calibration lives in the environment that the next line replaces.
  IndoorCalibration was = network_.calibration();
  environment_changed(network_.radio_model(), std::move(calibration));
  if (NetworkJournal* j = journal()) j->record(journal::SetCalibration{std::move(was)});
}

// --- the survey ---

void NetworkEdit::replace_survey(std::vector<SurveyReading> readings) {
  advance_revision();
  std::swap(network_.survey_, readings);
  if (NetworkJournal* j = journal()) j->record(journal::ReplaceSurvey{std::move(readings)});
}

void NetworkEdit::drop_readings_of_access_point(int32_t ssid) {
  const std::vector<SurveyReading>& survey = network_.survey_;
  // Later access points count too, since their readings must follow the SSIDs down: when 2 goes, a
  // reading of 4 becomes one of 3. If neither this one nor a later one is named, there is no new
  // revision and no journal entry.
  const bool named = std::any_of(survey.begin(), survey.end(), [ssid](const SurveyReading& r) { return r.ap >= ssid; });
  if (named) replace_survey(survey_without_access_point(survey, ssid));
  // Checked separately, because replacing the calibration builds a new environment and recounts
  // every load, which is worth avoiding when no offset is affected.
  if (network_.calibration().names_access_points_from(ssid)) {
    set_calibration(calibration_without_access_point(network_.calibration(), ssid));
  }
}

void NetworkEdit::drop_device_readings() {
  if (!network_.survey_.empty()) replace_survey({});
  const IndoorCalibration without = calibration_without_offsets(network_.calibration());
  // The fitted figures that belong to no access point remain. Comparing first spares a network
  // without offsets the new environment and the journal entry.
  if (without != network_.calibration()) set_calibration(without);
}
