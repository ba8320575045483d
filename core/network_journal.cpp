// Applying a journal's entries through NetworkEdit, which records their own undoing, and what the
// entries hold in memory. Depends on core/network_edit.h.
#include "core/network_journal.h"

#include <array>
#include <cstring>
#include <iterator>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/network_edit.h"

namespace {

// What an allocator adds to each block it hands out (glibc's header and rounding, about).
constexpr size_t kBlockOverhead = 16;

// Counts capacity rather than size, since reserved room is memory held too. A list that never
// allocated has no block, so it adds no overhead either. With room for 10 int32_t, the result is
// 40 + 16 = 56 bytes.
template <typename T>
size_t heap_of(const std::vector<T>& list) {
  return list.capacity() == 0 ? 0 : list.capacity() * sizeof(T) + kBlockOverhead;
}

size_t held_by(const WifiCard& card) { return heap_of(card.candidates); }
size_t held_by(const AccessPoint& ap) { return heap_of(ap.connected_cards); }

// What an item holds beyond its own bytes in its entry's list.
template <typename Item>
size_t held_by(const Item&) {
  // Overload resolution prefers an exact non-template held_by, so this answers only for kinds
  // without one. A new kind that owns lists needs its own overload, or bytes() counts those lists
  // as nothing.
  return 0;
}
size_t held_by(const journal::InsertCard& item) { return held_by(item.card); }
size_t held_by(const journal::ReplaceCard& item) { return held_by(item.card); }
size_t held_by(const journal::SetAllCapacities& item) { return heap_of(item.capacities); }
size_t held_by(const journal::RestoreCardsOf& item) { return heap_of(item.cards); }
size_t held_by(const journal::InsertAccessPoint& item) { return held_by(item.ap) + heap_of(item.entries); }
// Two levels of blocks: the outer list's block holds the inner vector objects, and each inner list
// that has allocated adds its own block.
size_t held_by(const journal::RestoreConnections& item) {
  size_t bytes = heap_of(item.cards_of);
  for (const std::vector<int32_t>& cards : item.cards_of) bytes += heap_of(cards);
  return bytes;
}
size_t held_by(const journal::ReplaceWalls& item) { return heap_of(item.walls); }
size_t held_by(const journal::ReplaceSurvey& item) { return heap_of(item.readings); }
size_t held_by(const journal::SetCalibration& item) {
  size_t bytes = 0;
  for (const std::optional<BandCalibration>& band : item.calibration.bands) {
    if (band) bytes += heap_of(band->offsets);
  }
  return bytes;
}
// An image's pixels count in full although they may be shared: an undone image is often the only
// copy left, and a history of large images must meet its limit.
size_t held_by(const FloorImage& image) {
  // Common standard libraries keep a string of up to 15 characters inside the string object, so
  // only a larger capacity means a separate block.
  size_t bytes = image.file.capacity() > 15 ? image.file.capacity() + kBlockOverhead : 0;
  // Two blocks are counted here, each with its overhead: the ImagePixels object and the rgba
  // buffer it owns.
  if (image.pixels) bytes += sizeof(ImagePixels) + heap_of(image.pixels->rgba) + kBlockOverhead;
  return bytes;
}
size_t held_by(const journal::SetFloorImage& item) { return item.image ? held_by(*item.image) : 0; }
size_t held_by(const journal::ReplaceFloorImages& item) {
  size_t bytes = heap_of(item.images);
  for (const FloorImage& image : item.images) bytes += held_by(image);
  return bytes;
}
// The blocks of the two record lists come first, then the lists inside each record, which lie in
// blocks of their own.
size_t held_by(const journal::Replace& item) {
  size_t bytes = heap_of(item.access_points) + heap_of(item.cards);
  for (const AccessPoint& ap : item.access_points) bytes += held_by(ap);
  for (const WifiCard& card : item.cards) bytes += held_by(card);
  return bytes;
}

// Each apply overload hands one entry to the matching NetworkEdit change. Items come by non-const
// reference so that their lists can be moved into the network instead of copied; an applied entry
// is therefore spent and must not be applied again.
void apply(NetworkEdit& edit, journal::EraseCard& item) { edit.erase_card(item.number); }
void apply(NetworkEdit& edit, journal::InsertCard& item) { edit.insert_card(item.number, std::move(item.card)); }
void apply(NetworkEdit& edit, journal::ReplaceCard& item) { edit.replace_card(item.number, std::move(item.card)); }
void apply(NetworkEdit& edit, journal::EraseCandidate& item) { edit.erase_candidate(item.number, item.position); }
void apply(NetworkEdit& edit, journal::InsertCandidate& item) {
  edit.insert_candidate(item.number, item.position, item.candidate);
}
void apply(NetworkEdit& edit, journal::SetCapacity& item) { edit.set_capacity(item.number, item.position, item.capacity); }
void apply(NetworkEdit& edit, journal::PutOffer& item) {
  edit.put_offer(item.number, item.ssid, item.present, item.capacity);
}
void apply(NetworkEdit& edit, journal::SetAllCapacities& item) { edit.set_all_capacities(std::move(item.capacities)); }
void apply(NetworkEdit& edit, journal::Disconnect& item) { edit.disconnect(item.number); }
void apply(NetworkEdit& edit, journal::ConnectAt& item) { edit.connect_at(item.number, item.ssid, item.position); }
void apply(NetworkEdit& edit, journal::DisconnectAll&) { edit.disconnect_all(); }
void apply(NetworkEdit& edit, journal::RestoreConnections& item) { edit.restore_connections(std::move(item.cards_of)); }
void apply(NetworkEdit& edit, journal::DisconnectCardsOf& item) { edit.disconnect_cards_of(item.ssid); }
void apply(NetworkEdit& edit, journal::RestoreCardsOf& item) { edit.restore_cards_of(item.ssid, std::move(item.cards)); }
void apply(NetworkEdit& edit, journal::ChangeAccessPoint& item) {
  edit.change_access_point(item.ssid, item.cell, item.power, item.protocol, item.channel);
}
void apply(NetworkEdit& edit, journal::EraseAccessPoint& item) { edit.erase_access_point(item.ssid); }
void apply(NetworkEdit& edit, journal::InsertAccessPoint& item) {
  edit.insert_access_point(item.ssid, std::move(item.ap), std::move(item.entries));
}
void apply(NetworkEdit& edit, journal::Replace& item) {
  edit.replace(std::move(item.access_points), std::move(item.cards));
}
void apply(NetworkEdit& edit, journal::InsertWall& item) { edit.insert_wall(item.index, item.wall); }
void apply(NetworkEdit& edit, journal::EraseWall& item) { edit.erase_wall(item.index); }
void apply(NetworkEdit& edit, journal::ReplaceWalls& item) { edit.replace_walls(std::move(item.walls)); }
void apply(NetworkEdit& edit, journal::SetRadioModel& item) { edit.set_radio_model(item.model); }
void apply(NetworkEdit& edit, journal::SetCalibration& item) { edit.set_calibration(std::move(item.calibration)); }
void apply(NetworkEdit& edit, journal::ReplaceSurvey& item) { edit.replace_survey(std::move(item.readings)); }
void apply(NetworkEdit& edit, journal::SetFloorImage& item) { edit.set_floor_image(item.floor, std::move(item.image)); }
void apply(NetworkEdit& edit, journal::ReplaceFloorImages& item) { edit.replace_floor_images(std::move(item.images)); }

// Applies the small entry of kind `Kind` that ends at `end`, moving `end` to its start.
template <typename Kind>
void apply_small(NetworkEdit& edit, const uint8_t*& end) {
  // Kinds that own lists get an empty body. They are instantiated only so that the table below has
  // a slot for every kind; record() marks them with kHeldKind, so rewind never calls their slot.
  if constexpr (std::is_trivially_copyable_v<Kind>) {
    Kind item;
    // The kind byte has already been read, so `end` stands just past the item's bytes. For an
    // EraseCard, 4 bytes, stepping back 4 leaves `end` right after the previous entry's kind byte.
    // The bytes are copied out because an item may start at any offset in the list, aligned or
    // not.
    end -= sizeof(Kind);
    std::memcpy(&item, end, sizeof(Kind));
    apply(edit, item);
  }
}

using SmallApplier = void (*)(NetworkEdit&, const uint8_t*&);

// Expands to one function pointer per alternative of journal::Item, in the variant's order, so
// that an entry's kind byte is directly its index here.
template <size_t... Kind>
constexpr std::array<SmallApplier, sizeof...(Kind)> small_appliers(std::index_sequence<Kind...>) {
  return {&apply_small<std::variant_alternative_t<Kind, journal::Item>>...};
}

constexpr auto kApplySmall = small_appliers(std::make_index_sequence<std::variant_size_v<journal::Item>>());

}  // namespace

// The block of held_ already covers the Item objects themselves; the loop adds only what each one
// owns beyond them. Entries in bytes_ own nothing further.
size_t NetworkJournal::bytes() const {
  size_t bytes = heap_of(bytes_) + heap_of(held_);
  for (const journal::Item& item : held_) std::visit([&bytes](const auto& held) { bytes += held_by(held); }, item);
  return bytes;
}

void NetworkJournal::shrink() {
  // Unused room up to kFirstRoom is left, sparing a reallocation for little gain. With capacity 64
  // and size 40, the 24 spare bytes stay; with 128 and 70, the 58 spare bytes are given back.
  if (bytes_.capacity() - bytes_.size() > kFirstRoom) bytes_.shrink_to_fit();
  held_.shrink_to_fit();
}

// records_ is settled in the initializer list, before the body attaches the journal; read
// afterwards, the pointer would no longer tell whether another recording was under way.
JournalRecording::JournalRecording(Network& network, NetworkJournal& journal)
    : network_(network), records_(network.journal_.journal == nullptr) {
  if (records_) network_.journal_.journal = &journal;
}

JournalRecording::~JournalRecording() {
  // Only the recording that attached its journal detaches it, so a nested one that ends early
  // leaves the outer one recording.
  if (records_) network_.journal_.journal = nullptr;
}

// The journal is taken by value because its entries are consumed: their lists move into the
// network as they are applied.
NetworkJournal rewind(Network& network, NetworkJournal journal) {
  NetworkJournal undoing;
  // A journal of its own even inside a recording (see the header).
  NetworkJournal* const outer = std::exchange(network.journal_.journal, nullptr);
  {
    // The inner block ends this recording before `outer` is put back. Were it to end later, its
    // destructor would set the pointer to null and cut off the recording under way.
    JournalRecording recording(network, undoing);
    NetworkEdit edit(network);
    const uint8_t* const begin = journal.bytes_.data();
    const uint8_t* end = begin + journal.bytes_.size();
    // Held entries are walked from the back in step with their marks in the bytes: each kHeldKind
    // met takes the next one, which keeps the two lists in the order the changes were made.
    auto held = journal.held_.rbegin();
    while (end != begin) {
      // The kind was written after its item, so reading backwards meets it first and learns how
      // many bytes precede it.
      const uint8_t kind = *--end;
      if (kind == journal::kHeldKind) {
        std::visit([&edit](auto& item) { apply(edit, item); }, *held++);
      } else {
        // Moves `end` back by the item's size through the reference; since sizes match what
        // record() wrote, the loop lands exactly on `begin`.
        kApplySmall[kind](edit, end);
      }
    }
  }
  network.journal_.journal = outer;
  undoing.shrink();
  return undoing;
}
