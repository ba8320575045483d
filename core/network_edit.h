// The one door through which the core's network operations change a network's records. Each
// change advances the revisions it can touch, so no derived data (the index, the capacity tables,
// the coverage map's cache) can outlive it, and, while a journal is attached
// (core/network_journal.h), records what undoes it exactly; with none attached it costs what the
// change itself costs. For the operations in core/ only: everyone else changes a network through
// those operations.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/network.h"
#include "core/network_journal.h"

class NetworkEdit {
 public:
  explicit NetworkEdit(Network& network) : network_(network) {}

  // --- cards ---
  // Appends a card, unconnected, as the next number.
  void append_card(WifiCard card);
  // Puts an unconnected card at `number`; every later card's number rises by one where an access
  // point names it.
  void insert_card(int32_t number, WifiCard card);
  // Card `number` leaves its access point and the list; every later card's number drops by one
  // where an access point names it.
  void erase_card(int32_t number);
  // Card `number` takes the fields and candidates of `card`; its connection stays as it is.
  void replace_card(int32_t number, WifiCard card);

  // --- a card's candidates (the caller keeps them in ascending SSID) ---
  // For every card, in list order, offer(card, capacity) says whether the card gains the entry
  // (ssid, capacity) at the end of its list: an access point just appended.
  template <typename Offer>
  void push_candidates(int32_t ssid, const Offer& offer);
  void insert_candidate(int32_t number, int32_t position, ApCandidate candidate);
  void erase_candidate(int32_t number, int32_t position);
  void set_capacity(int32_t number, int32_t position, float capacity);
  // Card `number`'s entry for access point `ssid` holds `capacity` when `present`, else goes; a
  // new entry takes its place in SSID order.
  void put_offer(int32_t number, int32_t ssid, bool present, float capacity);
  // The same for every card, in list order, that offer(card, present, capacity) says is touched;
  // the others' lists are left unread.
  template <typename Offer>
  void put_offers(int32_t ssid, const Offer& offer);
  // Every card's stored capacities, card by card in list order: refresh(card, candidates) may
  // change the capacities of the span, which are the card's own, and nothing else.
  template <typename Refresh>
  void refresh_capacities(const Refresh& refresh);
  // Every stored capacity from one list, card by card in list order (as many as there are).
  void set_all_capacities(std::vector<float> capacities);

  // --- connections ---
  // Connects card `number` to access point `ssid` on both sides, at the end of its list.
  void connect(int32_t number, int32_t ssid);
  // The same at `position` in the access point's list.
  void connect_at(int32_t number, int32_t ssid, int32_t position);
  // Card `number` leaves its access point, when it has one; the others keep their order.
  void disconnect(int32_t number);
  // Every card unconnected, every access point without cards.
  void disconnect_all();
  // From a network with no connection: each access point k takes the cards cards_of[k], in order.
  void restore_connections(std::vector<std::vector<int32_t>> cards_of);
  // Every card of access point `ssid` leaves it.
  void disconnect_cards_of(int32_t ssid);
  // Access point `ssid`, without cards, takes these unconnected cards, in this order.
  void restore_cards_of(int32_t ssid, std::vector<int32_t> cards);

  // --- access points ---
  // Access point `ssid` takes these values in place; its SSID, its cards and its rate cap stay.
  // The index follows on its next use, built again.
  void change_access_point(int32_t ssid, const Cell& cell, float power, Protocol protocol, int32_t channel);
  // Appends an access point whose ssid is already its position; the index, when it was current,
  // takes it at the cost of that one alone.
  void append_access_point(AccessPoint ap);
  // Puts an access point at `ssid`: every later SSID rises by one, in the records, the
  // connections and the candidates; the cards it lists connect to it and each entry (card order,
  // each card's position) joins that card's candidates.
  void insert_access_point(int32_t ssid, AccessPoint ap, std::vector<journal::CandidateAt> entries);
  // Access point `ssid` leaves the list: its cards become unconnected and every card's entry for
  // it goes; every later SSID drops by one, in the records, the connections and the candidates.
  void erase_access_point(int32_t ssid);

  // Everything at once; the lists are the caller's to have checked. The walls stay.
  void replace(std::vector<AccessPoint> access_points, std::vector<WifiCard> cards);

  // --- walls (checked by the caller); the capacity tables follow on their next use ---
  // Puts a wall at `index` of the list (the end: its length).
  void insert_wall(int32_t index, Wall wall);
  void erase_wall(int32_t index);
  void replace_walls(std::vector<Wall> walls);

  // --- floor images (checked by the caller); nothing the links read ---
  // Floor `floor` takes `image` (whose floor it is) in place of the one it had, or none.
  void set_floor_image(int32_t floor, std::optional<FloorImage> image);
  // The whole list, in ascending floor.
  void replace_floor_images(std::vector<FloorImage> images);

  // --- the radio model; no stored capacity changes, the capacity tables follow on their next use ---
  void set_radio_model(RadioModel model);
  // The indoor model's calibration, the same way (checked by the caller).
  void set_calibration(IndoorCalibration calibration);

  // --- the survey (checked by the caller): no link reads it ---
  void replace_survey(std::vector<SurveyReading> readings);
  // Before access point `ssid` leaves: its readings and offsets go, the later ones' SSIDs drop by
  // one. Apart from the removal itself, so that undoing and redoing each puts back exactly its own.
  void drop_readings_of_access_point(int32_t ssid);
  // Before every device is replaced: the readings and every access point's offset go.
  void drop_device_readings();

 private:
  // No reader looks at the revisions between the changes of one operation, so a run of changes to
  // the cards alone takes one new revision; a change of the loads or the radio takes one each time.
  void touch_cards() {
    if (touched_ == 0 || network_.revision_ != touched_) advance_revision();
  }
  void advance_revision();
  void touch_loads();
  void touch_radio();
  // The environment made again from the walls, `model` and `calibration`, a radio change.
  void environment_changed(RadioModel model, IndoorCalibration calibration);
  void walls_changed() { environment_changed(network_.radio_model(), network_.calibration()); }
  NetworkJournal* journal() const { return network_.journal_.journal; }
  // Air time (core/airtime.h), kept with the access points as their loads are: what card `number`
  // takes on access point `ssid` (0 unless the model shares by air time), and an access point's
  // sum, or every one's, worked out again from its cards after its radio or its list changed
  // wholesale. A card's air time changes only while it is on no access point or through these,
  // so a disconnection takes away exactly what the connection added.
  uint64_t airtime_of(int32_t number, int32_t ssid) const;
  void recount_airtime(int32_t ssid);
  void recount_all_airtime();
  // Access point `ssid`'s sum becomes `units`, and the heard sums of those that hear it follow.
  void set_airtime(int32_t ssid, uint64_t units);
  // Channels (core/channel_air.h), where the model acts on them: everything worked out again from
  // the records after a radio change or one of the lists wholesale; every sum and list made
  // afresh, the access points' sums included.
  void rebuild_channel_air();
  // The same for the connections alone (the lists of who hears whom kept): which access points
  // send, their interference and every sum.
  void restart_sending();
  // After access point `ssid`'s cards changed: when it starts or stops having cards, its
  // interference joins or leaves every unheard one's cells and their sums are counted again.
  void follow_sending(int32_t ssid);
  // Adds (or takes away) sender's interference at every cell of each access point it does not hear.
  void spread_interference(int32_t sender, bool add);
  // The same for the access points `to` (their spacing from the sender `spacing_of_all` when it
  // is 0 or more, else each one's own).
  void spread_interference(int32_t sender, bool add, std::span<const ChannelAir::Peer> to, int32_t spacing_of_all);
  // Access point `ssid`, whose channel alone changed, leaves the lists and sums it was in under
  // its old channel and joins them under its new one; the air time of its cards and of those its
  // interference reaches, before or now, is counted again. What a rebuild gives, for one access
  // point's pairs instead of all.
  void move_channel_air(int32_t ssid);
  // The access point just appended, without cards, joins the lists and takes its cells' sums.
  void join_channel_air();
  // Whether the network's model acts on channels now.
  bool uses_channels() const;
  // Card `number`'s list takes the entry put_offer describes, recording what undoes it in `j`
  // when there is one; false when the list already was that way.
  static bool put_entry(std::vector<ApCandidate>& list, int32_t number, int32_t ssid, bool present, float capacity,
                        NetworkJournal* j);
  // What undoes a refresh: the capacities that changed one by one when they are few (after one
  // device's change only the offers of the access points whose load moved differ), else the whole
  // list as it was; nothing when none changed. Each card's list is copied and compared around its
  // own refresh, while it is at hand; the few are picked out at the end.
  class RefreshRecord {
   public:
    explicit RefreshRecord(const std::vector<WifiCard>& cards);
    void before(std::span<const ApCandidate> list);
    void after(std::span<const ApCandidate> list);
    void finish(NetworkJournal& j);

   private:
    const std::vector<WifiCard>& cards_;
    std::vector<float> before_;  // every capacity before, card by card
    size_t changed_ = 0;
  };

  Network& network_;
  uint64_t touched_ = 0;  // the revision this edit gave the network last
};

// The loops over every card are written out here, as the operations wrote them before there
// were journals: a card at a time through its number would cost a lookup and a check each.
template <typename Offer>
void NetworkEdit::push_candidates(int32_t ssid, const Offer& offer) {
  touch_cards();
  NetworkJournal* const j = journal();
  // The list of cards stays where it is while their candidates grow; its bounds are read once.
  WifiCard* const cards = network_.cards_.data();
  const size_t count = network_.cards_.size();
  for (size_t n = 0; n < count; ++n) {
    float capacity = 0.0f;
    if (!offer(static_cast<const WifiCard&>(cards[n]), capacity)) continue;
    std::vector<ApCandidate>& list = cards[n].candidates;
    list.push_back({ssid, capacity});
    if (j != nullptr) j->record(journal::EraseCandidate{static_cast<int32_t>(n), static_cast<int32_t>(list.size() - 1)});
  }
}

template <typename Offer>
void NetworkEdit::put_offers(int32_t ssid, const Offer& offer) {
  touch_cards();
  NetworkJournal* const j = journal();
  WifiCard* const cards = network_.cards_.data();
  const size_t count = network_.cards_.size();
  for (size_t n = 0; n < count; ++n) {
    bool present = false;
    float capacity = 0.0f;
    if (!offer(static_cast<const WifiCard&>(cards[n]), present, capacity)) continue;
    put_entry(cards[n].candidates, static_cast<int32_t>(n), ssid, present, capacity, j);
  }
}

inline bool NetworkEdit::put_entry(std::vector<ApCandidate>& list, int32_t number, int32_t ssid, bool present,
                                   float capacity, NetworkJournal* j) {
  const auto entry = std::lower_bound(list.begin(), list.end(), ssid,
                                      [](const ApCandidate& candidate, int32_t k) { return candidate.ssid < k; });
  const bool was_present = entry != list.end() && entry->ssid == ssid;
  if (!was_present && !present) return false;
  if (j != nullptr) j->record(journal::PutOffer{number, ssid, was_present ? entry->capacity : 0.0f, was_present});
  if (was_present && present) {
    entry->capacity = capacity;
  } else if (was_present) {
    list.erase(entry);
  } else {
    list.insert(entry, {ssid, capacity});
  }
  return true;
}

template <typename Refresh>
void NetworkEdit::refresh_capacities(const Refresh& refresh) {
  touch_cards();
  NetworkJournal* const j = journal();
  if (j == nullptr) {
    for (WifiCard& card : network_.cards_) refresh(static_cast<const WifiCard&>(card), std::span<ApCandidate>(card.candidates));
    return;
  }
  RefreshRecord record(network_.cards_);
  for (WifiCard& card : network_.cards_) {
    const std::span<ApCandidate> list(card.candidates);
    record.before(list);
    refresh(static_cast<const WifiCard&>(card), list);
    record.after(list);
  }
  record.finish(*j);
}

// A revision no network has had yet.
uint64_t next_network_revision();
