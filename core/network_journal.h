// A record of changes to a network that can be undone exactly. While a journal is attached, every
// change NetworkEdit makes appends what undoes it; undoing (rewind) applies those entries last
// first through the same changes, which record what undoes the undoing. So each state is held
// once, by the network or by one journal, and nothing is copied that a change did not take out of
// the network. Depends on core/network.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/network.h"

// What an entry does to the network when it is applied: each undoes one NetworkEdit change.
namespace journal {

// A card's entry for an access point, at its position in the card's list.
struct CandidateAt {
  int32_t number = 0;
  int32_t position = 0;
  float capacity = 0.0f;
};

struct EraseCard {
  int32_t number = 0;
};
struct InsertCard {  // an unconnected card
  int32_t number = 0;
  WifiCard card;
};
struct ReplaceCard {  // its fields and candidates; the connection stays
  int32_t number = 0;
  WifiCard card;
};
struct EraseCandidate {
  int32_t number = 0;
  int32_t position = 0;
};
struct InsertCandidate {
  int32_t number = 0;
  int32_t position = 0;
  ApCandidate candidate;
};
struct SetCapacity {
  int32_t number = 0;
  int32_t position = 0;
  float capacity = 0.0f;
};
struct PutOffer {  // card `number`'s entry for access point `ssid`, or none
  int32_t number = 0;
  int32_t ssid = 0;
  float capacity = 0.0f;
  bool present = false;
};
struct SetAllCapacities {  // every stored capacity, card by card in list order
  std::vector<float> capacities;
};
struct Disconnect {
  int32_t number = 0;
};
struct ConnectAt {
  int32_t number = 0;
  int32_t ssid = 0;
  int32_t position = 0;  // in the access point's list of cards
};
struct DisconnectAll {};
struct RestoreConnections {  // every access point's cards, with every card unconnected before
  std::vector<std::vector<int32_t>> cards_of;
};
struct DisconnectCardsOf {
  int32_t ssid = 0;
};
struct RestoreCardsOf {
  int32_t ssid = 0;
  std::vector<int32_t> cards;
};
struct ChangeAccessPoint {
  int32_t ssid = 0;
  Cell cell;
  float power = 0.0f;
  Protocol protocol = kDefaultProtocol;
  int32_t channel = 0;
};
struct EraseAccessPoint {
  int32_t ssid = 0;
};
struct InsertAccessPoint {  // with its cards and every card's entry for it, in card order
  int32_t ssid = 0;
  AccessPoint ap;
  std::vector<CandidateAt> entries;
};
struct Replace {
  std::vector<AccessPoint> access_points;
  std::vector<WifiCard> cards;
};
struct InsertWall {
  int32_t index = 0;
  Wall wall;
};
struct EraseWall {
  int32_t index = 0;
};
struct ReplaceWalls {
  std::vector<Wall> walls;
};
struct SetRadioModel {
  RadioModel model = RadioModel::kBasic;
};
struct SetCalibration {
  IndoorCalibration calibration;
};
struct ReplaceSurvey {
  std::vector<SurveyReading> readings;
};
struct SetFloorImage {  // the floor's image, or none
  int32_t floor = 0;
  std::optional<FloorImage> image;
};
struct ReplaceFloorImages {
  std::vector<FloorImage> images;
};

}  // namespace journal

namespace journal {

// Every kind of entry; an entry's kind is its place in this list.
using Item = std::variant<EraseCard, InsertCard, ReplaceCard, EraseCandidate, InsertCandidate, SetCapacity, PutOffer,
                          SetAllCapacities, Disconnect, ConnectAt, DisconnectAll, RestoreConnections, DisconnectCardsOf,
                          RestoreCardsOf, ChangeAccessPoint, EraseAccessPoint, InsertAccessPoint, Replace, InsertWall,
                          EraseWall, ReplaceWalls, SetRadioModel, SetCalibration, ReplaceSurvey, SetFloorImage,
                          ReplaceFloorImages>;

template <typename T, typename... Kinds>
constexpr uint8_t kind_in(const std::variant<Kinds...>*) {
  constexpr bool same[] = {std::is_same_v<T, Kinds>...};
  for (uint8_t kind = 0; kind < sizeof...(Kinds); ++kind) {
    if (same[kind]) return kind;
  }
  return 0;
}
template <typename T>
inline constexpr uint8_t kKindOf = kind_in<T>(static_cast<const Item*>(nullptr));

// Marks the place of an entry kept in the journal's list of entries that hold lists of their own.
inline constexpr uint8_t kHeldKind = 0xff;
static_assert(std::variant_size_v<Item> < kHeldKind);

}  // namespace journal

class NetworkJournal {
 public:
  bool empty() const { return bytes_.empty(); }
  // The heap memory the entries hold, with an allocator's overhead for each block.
  size_t bytes() const;
  // Some device was inserted or erased before the end of its list, or every record replaced, so
  // numbers now name other devices; undoing the journal does the same.
  bool renumbers() const { return renumbers_; }
  // Gives back the room the entries grew into and did not use, but for a little.
  void shrink();

 private:
  friend class NetworkEdit;
  friend NetworkJournal rewind(Network& network, NetworkJournal journal);

  // Room for a few small entries from the first: most steps (a card added, a device moved) need
  // no more, so their journal is one block.
  static constexpr size_t kFirstRoom = 32;

  // Appends what undoes a change. An entry that holds nothing on the heap is copied into the byte
  // list, followed by its kind; one that holds lists goes to `held_`, its place in the bytes marked.
  template <typename Item>
  void record(Item item) {
    if (bytes_.capacity() == 0) bytes_.reserve(kFirstRoom);
    if constexpr (std::is_trivially_copyable_v<Item>) {
      const size_t at = bytes_.size();
      bytes_.resize(at + sizeof(Item) + 1);
      std::memcpy(bytes_.data() + at, &item, sizeof(Item));
      bytes_.back() = journal::kKindOf<Item>;
    } else {
      held_.emplace_back(std::in_place_type<Item>, std::move(item));
      bytes_.push_back(journal::kHeldKind);
    }
  }
  void note_renumbering() { renumbers_ = true; }

  std::vector<uint8_t> bytes_;       // oldest first; read back from the end
  std::vector<journal::Item> held_;  // oldest first
  bool renumbers_ = false;
};

// While it lives, every change to the network is recorded in the journal. A network records in
// one journal at a time; a recording started while another is under way records nothing of its
// own, its changes going to the one before.
class JournalRecording {
 public:
  JournalRecording(Network& network, NetworkJournal& journal);
  ~JournalRecording();
  JournalRecording(const JournalRecording&) = delete;
  JournalRecording& operator=(const JournalRecording&) = delete;

  // False when another recording was under way, which takes the changes.
  bool records() const { return records_; }

 private:
  Network& network_;
  bool records_;
};

// Undoes every change the journal holds, the last first, on the network it was recorded on (left
// as that recording left it: on other records an entry could name what is not there), and returns
// the journal of the undoing, in which rewinding puts the changes back. The revisions advance as
// for any change; no console line. It records in that journal of its own even while a recording
// is under way, which then does not see the undoing.
NetworkJournal rewind(Network& network, NetworkJournal journal);
