// The network's derived data, the edits that keep it current, clearing, the spinner's range and
// the check of the invariants every network holds.
#include "core/network.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

#include "core/link_table.h"
#include "core/network_edit.h"

Network g_network;

namespace {

std::atomic<uint64_t> g_last_revision{0};

std::string at(const char* list, size_t index, const char* field) {
  return std::string(list) + "[" + std::to_string(index) + "]." + field;
}

}  // namespace

uint64_t next_network_revision() { return g_last_revision.fetch_add(1, std::memory_order_relaxed) + 1; }

const ApIndex& Network::current_index() const {
  if (index_.revision() != radio_revision_) index_.rebuild(access_points_, radio_revision_);
  return index_;
}

const std::vector<LinkTable>& Network::link_tables() const { return current_index().tables(); }

const std::vector<ApIndex::Reach>& Network::reachable(const WifiCard& card) const {
  current_index();
  return index_.reachable(access_points_, card.floor, card.protocol);
}

void NetworkEdit::touch_cards() { network_.revision_ = next_network_revision(); }

void NetworkEdit::touch_loads() {
  touch_cards();
  network_.access_point_revision_ = network_.revision_;
}

void NetworkEdit::touch_radio() {
  touch_loads();
  network_.radio_revision_ = network_.revision_;
}

std::vector<WifiCard>& NetworkEdit::cards() {
  touch_cards();
  return network_.cards_;
}

WifiCard& NetworkEdit::card(int32_t number) {
  touch_cards();
  return network_.cards_[static_cast<size_t>(number)];
}

void NetworkEdit::connect(int32_t number, int32_t ssid) {
  touch_loads();
  network_.access_points_[static_cast<size_t>(ssid)].connected_cards.push_back(number);
  network_.cards_[static_cast<size_t>(number)].connected_ap = ssid;
}

void NetworkEdit::disconnect_all() {
  touch_loads();
  for (AccessPoint& ap : network_.access_points_) ap.connected_cards.clear();
  for (WifiCard& card : network_.cards_) card.connected_ap = -1;
}

void NetworkEdit::disconnect(int32_t number) {
  WifiCard& card = network_.cards_[static_cast<size_t>(number)];
  if (card.connected_ap == -1) return;
  touch_loads();
  std::vector<int32_t>& list = network_.access_points_[static_cast<size_t>(card.connected_ap)].connected_cards;
  list.erase(std::find(list.begin(), list.end(), number));
  card.connected_ap = -1;
}

void NetworkEdit::disconnect_cards_of(int32_t ssid) {
  touch_loads();
  std::vector<int32_t>& list = network_.access_points_[static_cast<size_t>(ssid)].connected_cards;
  for (const int32_t number : list) network_.cards_[static_cast<size_t>(number)].connected_ap = -1;
  list.clear();
}

void NetworkEdit::change_access_point(int32_t ssid, int32_t x, int32_t y, int32_t floor, float power, char protocol) {
  touch_radio();
  AccessPoint& ap = network_.access_points_[static_cast<size_t>(ssid)];
  ap.x = x;
  ap.y = y;
  ap.floor = floor;
  ap.power = power;
  ap.protocol = protocol;
}

void NetworkEdit::erase_card(int32_t number) {
  disconnect(number);
  // Renumbering a connected card changes an access point's record; the loads stay.
  bool renumbered = false;
  for (AccessPoint& ap : network_.access_points_) {
    for (int32_t& connected : ap.connected_cards) {
      if (connected > number) {
        --connected;
        renumbered = true;
      }
    }
  }
  if (renumbered) {
    touch_loads();
  } else {
    touch_cards();
  }
  network_.cards_.erase(network_.cards_.begin() + number);
}

void NetworkEdit::erase_access_point(int32_t ssid) {
  touch_radio();
  for (WifiCard& card : network_.cards_) {
    if (card.connected_ap == ssid) {
      card.connected_ap = -1;
    } else if (card.connected_ap > ssid) {
      --card.connected_ap;
    }
    // One pass keeps the order: the entry for `ssid` dropped, every later one renumbered.
    std::vector<ApCandidate>& candidates = card.candidates;
    size_t kept = 0;
    for (const ApCandidate& candidate : candidates) {
      if (candidate.ssid == ssid) continue;
      candidates[kept] = candidate;
      if (candidate.ssid > ssid) --candidates[kept].ssid;
      ++kept;
    }
    candidates.resize(kept);
  }
  network_.access_points_.erase(network_.access_points_.begin() + ssid);
  for (size_t k = static_cast<size_t>(ssid); k < network_.access_points_.size(); ++k) {
    network_.access_points_[k].ssid = static_cast<int32_t>(k);
  }
}

void NetworkEdit::append_access_point(AccessPoint ap) {
  const bool index_was_current = network_.index_.revision() == network_.radio_revision_;
  touch_radio();
  network_.access_points_.push_back(std::move(ap));
  if (index_was_current) network_.index_.appended(network_.access_points_, network_.radio_revision_);
}

void NetworkEdit::replace(std::vector<AccessPoint> access_points, std::vector<WifiCard> cards) {
  touch_radio();
  network_.access_points_ = std::move(access_points);
  network_.cards_ = std::move(cards);
  // Built now rather than on first use, so the old lists' tables are let go at once.
  network_.index_.rebuild(network_.access_points_, network_.radio_revision_);
}

void clear_network(Network& network) { NetworkEdit(network).replace({}, {}); }

void clear_network() { clear_network(g_network); }

ApRange access_point_range(const Network& network) {
  const size_t count = network.access_points().size();
  return {0, count == 0 ? 0 : static_cast<int32_t>(count - 1)};
}

Status check_network_records(const std::vector<AccessPoint>& access_points, const std::vector<WifiCard>& cards) {
  const auto ap_count = static_cast<int64_t>(access_points.size());
  const auto card_count = static_cast<int64_t>(cards.size());
  // How often each card is named by an access point, to match against the card's own side.
  std::vector<int32_t> named_by(cards.size(), -1);
  for (size_t k = 0; k < access_points.size(); ++k) {
    const AccessPoint& ap = access_points[k];
    if (ap.ssid != static_cast<int64_t>(k)) {
      return Error{at("access_points", k, "ssid") + " is " + std::to_string(ap.ssid) + ", but it must be its position " +
                   std::to_string(k)};
    }
    for (size_t j = 0; j < ap.connected_cards.size(); ++j) {
      const int32_t number = ap.connected_cards[j];
      // Named only when it is wrong: a plan of 20,000 cards checks every entry.
      const auto field = [&] { return at("access_points", k, "connected_cards") + "[" + std::to_string(j) + "]"; };
      if (number < 0 || number >= card_count) {
        return Error{field() + " is " + std::to_string(number) + ", but there are " + std::to_string(card_count) +
                     " cards"};
      }
      if (named_by[static_cast<size_t>(number)] != -1) {
        return Error{field() + " is " + std::to_string(number) + ", which access point " +
                     std::to_string(named_by[static_cast<size_t>(number)]) + " names already"};
      }
      named_by[static_cast<size_t>(number)] = static_cast<int32_t>(k);
    }
  }
  for (size_t n = 0; n < cards.size(); ++n) {
    const WifiCard& card = cards[n];
    if (card.connected_ap < -1 || card.connected_ap >= ap_count) {
      return Error{at("cards", n, "connected_ap") + " is " + std::to_string(card.connected_ap) + ", but there are " +
                   std::to_string(ap_count) + " access points"};
    }
    if (card.connected_ap != named_by[n]) {
      const std::string named = named_by[n] == -1 ? "no access point lists it" : "access point " +
                                                                                     std::to_string(named_by[n]) +
                                                                                     " lists it";
      return Error{at("cards", n, "connected_ap") + " is " + std::to_string(card.connected_ap) + ", but " + named};
    }
    int64_t previous = -1;
    for (size_t j = 0; j < card.candidates.size(); ++j) {
      const int32_t ssid = card.candidates[j].ssid;
      const auto field = [&] { return at("cards", n, "candidates") + "[" + std::to_string(j) + "]"; };
      if (ssid < 0 || ssid >= ap_count) {
        return Error{field() + " names access point " + std::to_string(ssid) + ", but there are " +
                     std::to_string(ap_count) + " access points"};
      }
      if (ssid <= previous) {
        return Error{field() + " names access point " + std::to_string(ssid) + " after " + std::to_string(previous) +
                     "; candidates go in ascending order"};
      }
      if (access_points[static_cast<size_t>(ssid)].protocol != card.protocol) {
        return Error{field() + " names access point " + std::to_string(ssid) + " of protocol " +
                     access_points[static_cast<size_t>(ssid)].protocol + ", but the card's protocol is " +
                     card.protocol};
      }
      previous = ssid;
    }
  }
  return {};
}

Status replace_network(Network& network, std::vector<AccessPoint> access_points, std::vector<WifiCard> cards) {
  if (Status checked = check_network_records(access_points, cards); !checked) return checked;
  NetworkEdit(network).replace(std::move(access_points), std::move(cards));
  return {};
}
