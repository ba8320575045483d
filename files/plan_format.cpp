// Plan file format. The writer builds the text itself with std::to_chars; the reader follows the
// SAX events of nlohmann::json (its DOM would hold millions of values) with one reader per kind
// of container, reads numbers from their text with std::from_chars, and checks the network's
// invariants with core/network.h. Nothing here touches files.
#include "files/plan_format.h"

#include <nlohmann/json.hpp>  // the SAX parser: syntax, strings and the numbers' text

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "core/building.h"
#include "core/protocol.h"
#include "files/card_list_split.h"

namespace {

// Longer strings and numbers are cut in messages, so a line stays a line.
constexpr std::size_t kShownCharacters = 40;
// A large plan's card list is read in parts side by side, one per core up to kMostParts, each
// at least kPartBytes of text: the JSON parser alone takes about 10 ns a byte.
constexpr std::size_t kPartBytes = std::size_t{1} << 20;
constexpr std::size_t kMostParts = 8;

// ---- Writing

class PlanText {
 public:
  explicit PlanText(std::size_t expected_size) { text_.reserve(expected_size); }

  PlanText& raw(std::string_view s) {
    text_.append(s);
    return *this;
  }

  PlanText& whole(int64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
    return *this;
  }

  // The shortest text that reads back as the same float. Non-finite values are strings, which
  // JSON numbers cannot be; "-0" would come back as the integer 0.
  PlanText& number(float value) {
    if (std::isnan(value)) return raw(std::signbit(value) ? "\"-nan\"" : "\"nan\"");
    if (std::isinf(value)) return raw(value < 0 ? "\"-inf\"" : "\"inf\"");
    if (value == 0.0f && std::signbit(value)) return raw("-0.0");
    char digits[32];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
    return *this;
  }

  // A protocol letter as a one-character string; any other byte escaped, so the text stays JSON
  // whatever the record holds (the reader refuses it).
  PlanText& letter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      const char quoted[] = {'"', c, '"'};
      return raw(std::string_view(quoted, sizeof quoted));
    }
    constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'"', '\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf], '"'};
    return raw(std::string_view(escaped, sizeof escaped));
  }

  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

void write_access_point(PlanText& out, const AccessPoint& ap) {
  out.raw("{\"ssid\": ").whole(ap.ssid).raw(", \"x\": ").whole(ap.x).raw(", \"y\": ").whole(ap.y);
  out.raw(", \"floor\": ").whole(ap.floor).raw(", \"power\": ").number(ap.power).raw(", \"protocol\": ");
  out.letter(ap.protocol).raw(", \"max_rate\": ").whole(ap.max_rate).raw(", \"connected_cards\": [");
  for (std::size_t i = 0; i < ap.connected_cards.size(); ++i) {
    if (i > 0) out.raw(",");
    out.whole(ap.connected_cards[i]);
  }
  out.raw("]}");
}

void write_card(PlanText& out, const WifiCard& card, std::size_t number) {
  out.raw("{\"number\": ").whole(static_cast<int64_t>(number)).raw(", \"x\": ").whole(card.x);
  out.raw(", \"y\": ").whole(card.y).raw(", \"floor\": ").whole(card.floor).raw(", \"protocol\": ");
  out.letter(card.protocol).raw(", \"connected_ap\": ").whole(card.connected_ap).raw(", \"candidates\": [");
  for (std::size_t i = 0; i < card.candidates.size(); ++i) {
    out.raw(i > 0 ? ",[" : "[").whole(card.candidates[i].ssid).raw(",").number(card.candidates[i].capacity).raw("]");
  }
  out.raw("]}");
}

void write_wall(PlanText& out, const Wall& wall) {
  out.raw("{\"floor\": ").whole(wall.floor).raw(", \"x1\": ").whole(wall.x1).raw(", \"y1\": ").whole(wall.y1);
  out.raw(", \"x2\": ").whole(wall.x2).raw(", \"y2\": ").whole(wall.y2).raw(", \"loss_db\": ").number(wall.loss_db);
  out.raw(", \"material\": \"").raw(material_name(wall.material)).raw("\"}");
}

// The names the "view" member gives each choice, in the order of the enums' values.
constexpr std::string_view kAllFloors = "all";
constexpr std::string_view kLabelStyleNames[] = {"scene", "screen"};
constexpr std::string_view kRingsShownNames[] = {"all", "selected", "none"};
constexpr std::string_view kMessagePlaceNames[] = {"in_place", "over"};

template <typename Choice, std::size_t N>
std::string_view choice_name(Choice choice, const std::string_view (&names)[N]) {
  const auto index = static_cast<std::size_t>(choice);
  return index < N ? names[index] : names[0];
}

void write_view(PlanText& out, const ViewChoices& view) {
  out.raw("{\"floors\": ");
  if (view.floor) {
    out.whole(*view.floor);
  } else {
    out.raw("\"").raw(kAllFloors).raw("\"");
  }
  out.raw(", \"from_above\": ").raw(view.from_above ? "true" : "false");
  out.raw(", \"labels\": \"").raw(choice_name(view.labels, kLabelStyleNames));
  out.raw("\", \"rings\": \"").raw(choice_name(view.rings, kRingsShownNames));
  out.raw("\", \"messages\": \"").raw(choice_name(view.messages, kMessagePlaceNames)).raw("\"}");
}

// Enough for every record at its usual length, so the text is not copied as it grows.
std::size_t expected_plan_size(const Network& network) {
  std::size_t size = 128 + 128 * network.access_points().size() + 128 * network.cards().size() +
                     128 * network.walls().size();
  for (const AccessPoint& ap : network.access_points()) size += 8 * ap.connected_cards.size();
  for (const WifiCard& card : network.cards()) size += 24 * card.candidates.size();
  return size;
}

// ---- Reading: values as the parser hands them over

// One value that is no container.
struct Scalar {
  enum class Kind { kNull, kBoolean, kInteger, kFloat, kString };
  Kind kind = Kind::kNull;
  bool boolean = false;
  int64_t integer = 0;  // kInteger, when it fits
  bool fits = true;     // false: a kInteger above int64's range, in `large`
  uint64_t large = 0;
  std::string_view text;  // kFloat: the number as written; kString: the string
};

enum class Container { kObject, kArray };

const char* container_name(Container kind) { return kind == Container::kObject ? "an object" : "an array"; }

std::string shortened(std::string_view s) {
  return s.size() <= kShownCharacters ? std::string(s) : std::string(s.substr(0, kShownCharacters)) + "...";
}

// A string as JSON writes it, control bytes escaped, so a message stays one harmless line.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : shortened(s)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += {'\\', c};
    } else if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string described(const Scalar& value) {
  switch (value.kind) {
    case Scalar::Kind::kNull:
      return "null";
    case Scalar::Kind::kBoolean:
      return value.boolean ? "true" : "false";
    case Scalar::Kind::kInteger:
      return value.fits ? std::to_string(value.integer) : std::to_string(value.large);
    case Scalar::Kind::kFloat:
      return shortened(value.text);
    case Scalar::Kind::kString:
      return quoted(value.text);
  }
  return "a value";
}

// The faults below are what follows a value's path in the message: "is 1.5, not a whole number".
Error fault(const Scalar& value, std::string_view what) {
  return Error{"is " + described(value) + ", " + std::string(what)};
}

// A number too large for 64 bits reaches us as a float; its text tells it is whole.
bool written_whole(std::string_view text) { return text.find_first_of(".eE") == std::string_view::npos; }

Result<int32_t> whole_number(const Scalar& value) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  const bool whole =
      value.kind == Scalar::Kind::kInteger || (value.kind == Scalar::Kind::kFloat && written_whole(value.text));
  if (!whole) return fault(value, "not a whole number");
  if (value.kind != Scalar::Kind::kInteger || !value.fits || value.integer < kLowest || value.integer > kHighest)
    return fault(value, "out of range for a 32-bit whole number");
  return static_cast<int32_t>(value.integer);
}

// A JSON number as the float its text rounds to; integers convert with the same rounding.
Result<float> float_number(const Scalar& value, std::string_view not_a_number) {
  if (value.kind == Scalar::Kind::kInteger)
    return value.fits ? static_cast<float>(value.integer) : static_cast<float>(value.large);
  if (value.kind != Scalar::Kind::kFloat) return fault(value, not_a_number);
  float number = 0.0f;
  const char* end = value.text.data() + value.text.size();
  const std::from_chars_result read = std::from_chars(value.text.data(), end, number);
  if (read.ec == std::errc::result_out_of_range) return fault(value, "out of range for a 32-bit float");
  if (read.ec != std::errc() || read.ptr != end) return fault(value, not_a_number);
  return number;
}

// A power reaches every capacity its access point offers: NaN and infinity are refused.
Result<float> finite_power(const Scalar& value) { return float_number(value, "not a finite number"); }

constexpr std::string_view kNotACapacity = "not a number, \"nan\", \"-nan\", \"inf\" or \"-inf\"";

Result<float> capacity(const Scalar& value) {
  if (value.kind != Scalar::Kind::kString) return float_number(value, kNotACapacity);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  if (value.text == "nan") return kNan;
  if (value.text == "-nan") return -kNan;
  if (value.text == "inf") return kInfinity;
  if (value.text == "-inf") return -kInfinity;
  return fault(value, kNotACapacity);
}

Result<char> protocol(const Scalar& value) {
  if (value.kind == Scalar::Kind::kString && value.text.size() == 1 && protocol_from_letter(value.text.front()))
    return value.text.front();
  return fault(value, "not \"a\", \"b\" or \"g\"");
}

Result<WallMaterial> material(const Scalar& value) {
  if (value.kind == Scalar::Kind::kString) {
    if (const std::optional<WallMaterial> known = material_from_name(value.text)) return *known;
  }
  return fault(value, "not \"glass\", \"drywall\", \"wood\", \"brick\", \"concrete\", \"metal\" or \"custom\"");
}

template <typename T>
Status store(T& field, Result<T> value) {
  if (!value) return value.error();
  field = *value;
  return {};
}

std::string indexed(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

// ---- Reading: one reader per kind of container

// The first fault found; the reader that finds it stops the parse.
struct ReadState {
  std::string error;
};

// Reads one container value. Its scalar items or member values come to scalar(); an item that is
// a container itself goes to the reader container() returns, until that one's end().
class ValueReader {
 public:
  explicit ValueReader(ReadState& state) : state_(state) {}
  virtual ~ValueReader() = default;
  virtual bool key(std::string_view) { return true; }  // objects only
  virtual bool scalar(const Scalar& value) = 0;
  // The reader of the item, ready for it; null (with the fault stated) when it may not be one.
  virtual ValueReader* container(Container kind) = 0;
  virtual bool end() { return true; }

 protected:
  bool fail(std::string message) {
    state_.error = std::move(message);
    return false;
  }
  ReadState& state_;
};

// What an object of this kind may hold. A member is read either as a scalar (its check) or as a
// container (its reader); a value of the other kind is refused as not `expected`.
template <typename Self>
struct MemberRule {
  std::string_view name;
  bool required;
  const char* expected;  // "a whole number", for the message about a value of another kind
  Status (*scalar)(Self& reader, const Scalar& value);
  ValueReader* (*container)(Self& reader, Container kind);  // null: a container of the other kind
};

// An object read by its table of rules, Self::kMembers: unknown, repeated and missing members are
// refused, naming them; each value goes to its member's rule.
template <typename Self>
class ObjectReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  bool key(std::string_view name) override {
    const auto& members = Self::kMembers;
    for (std::size_t i = 0; i < std::size(members); ++i) {
      if (members[i].name != name) continue;
      if (seen_ & (1u << i)) return fail(self().object_name() + " has the member " + quoted(name) + " twice");
      seen_ |= 1u << i;
      current_ = i;
      return true;
    }
    return fail(self().object_name() + " has an unknown member " + quoted(name));
  }

  bool scalar(const Scalar& value) override {
    const MemberRule<Self>& rule = Self::kMembers[current_];
    if (rule.scalar == nullptr) return fail(member_path() + " is " + described(value) + ", not " + rule.expected);
    const Status stored = rule.scalar(self(), value);
    return stored ? true : fail(member_path() + " " + stored.error().message);
  }

  ValueReader* container(Container kind) override {
    const MemberRule<Self>& rule = Self::kMembers[current_];
    ValueReader* child = rule.container != nullptr ? rule.container(self(), kind) : nullptr;
    if (child == nullptr) fail(member_path() + " is " + container_name(kind) + ", not " + rule.expected);
    return child;
  }

  bool end() override {
    const auto& members = Self::kMembers;
    for (std::size_t i = 0; i < std::size(members); ++i) {
      if (members[i].required && !(seen_ & (1u << i)))
        return fail(self().object_name() + " has no member " + quoted(members[i].name));
    }
    return true;
  }

 protected:
  void begin_object() {
    seen_ = 0;
    current_ = 0;
  }
  std::string member_path() const { return self().member_prefix() + std::string(Self::kMembers[current_].name); }

 private:
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }

  uint32_t seen_ = 0;
  std::size_t current_ = 0;
};

// access_points[k].connected_cards: card numbers.
class CardNumberListReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  ValueReader* begin(std::size_t ap_index, std::vector<int32_t>& out) {
    ap_index_ = ap_index;
    out_ = &out;
    return this;
  }
  bool scalar(const Scalar& value) override {
    const Result<int32_t> number = whole_number(value);
    if (!number) return fail(item_path() + " " + number.error().message);
    out_->push_back(*number);
    return true;
  }
  ValueReader* container(Container kind) override {
    fail(item_path() + " is " + container_name(kind) + ", not a whole number");
    return nullptr;
  }

 private:
  // Paths are made only for a message: a plan holds millions of items.
  std::string item_path() const {
    return indexed(indexed("access_points", ap_index_) + ".connected_cards", out_->size());
  }

  std::size_t ap_index_ = 0;
  std::vector<int32_t>* out_ = nullptr;
};

// cards[n].candidates[j]: [ssid, capacity].
class CandidateReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  ValueReader* begin(std::size_t card_index, std::size_t index, ApCandidate& out) {
    card_index_ = card_index;
    index_ = index;
    out_ = &out;
    items_ = 0;
    return this;
  }
  bool scalar(const Scalar& value) override {
    const std::size_t item = items_++;
    Status stored;
    if (item == 0) {
      stored = store(out_->ssid, whole_number(value));
    } else if (item == 1) {
      stored = store(out_->capacity, capacity(value));
    } else {
      return fail(path() + " has more than 2 items, but a candidate is [ssid, capacity]");
    }
    return stored ? true : fail(indexed(path(), item) + " " + stored.error().message);
  }
  ValueReader* container(Container kind) override {
    if (items_ >= 2) {
      fail(path() + " has more than 2 items, but a candidate is [ssid, capacity]");
    } else {
      fail(indexed(path(), items_) + " is " + container_name(kind) + ", not " +
           (items_ == 0 ? "a whole number" : "a number"));
    }
    return nullptr;
  }
  bool end() override {
    if (items_ == 2) return true;
    return fail(path() + " has " + std::to_string(items_) + (items_ == 1 ? " item" : " items") +
                ", but a candidate is [ssid, capacity]");
  }

 private:
  std::string path() const { return indexed(indexed("cards", card_index_) + ".candidates", index_); }

  std::size_t card_index_ = 0;
  std::size_t index_ = 0;
  ApCandidate* out_ = nullptr;
  std::size_t items_ = 0;
};

// cards[n].candidates: a list of [ssid, capacity] pairs. They gather in a list kept from card to
// card and go to the card at the end in one allocation of their own size.
class CandidateListReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  ValueReader* begin(std::size_t card_index, std::vector<ApCandidate>& out) {
    card_index_ = card_index;
    out_ = &out;
    gathered_.clear();
    return this;
  }
  bool scalar(const Scalar& value) override {
    return fail(item_path() + " is " + described(value) + ", not an array [ssid, capacity]");
  }
  ValueReader* container(Container kind) override {
    if (kind != Container::kArray) {
      fail(item_path() + " is an object, not an array [ssid, capacity]");
      return nullptr;
    }
    const std::size_t index = gathered_.size();
    return pair_.begin(card_index_, index, gathered_.emplace_back());
  }
  bool end() override {
    out_->assign(gathered_.begin(), gathered_.end());
    return true;
  }

 private:
  std::string item_path() const { return indexed(indexed("cards", card_index_) + ".candidates", gathered_.size()); }

  std::size_t card_index_ = 0;
  std::vector<ApCandidate>* out_ = nullptr;
  std::vector<ApCandidate> gathered_;
  CandidateReader pair_{state_};
};

class AccessPointReader : public ObjectReader<AccessPointReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<AccessPointReader> kMembers[8];

  ValueReader* begin(std::size_t index, AccessPoint& out) {
    begin_object();
    index_ = index;
    out_ = &out;
    return this;
  }
  std::string object_name() const { return indexed("access_points", index_); }
  std::string member_prefix() const { return object_name() + "."; }

  std::size_t index_ = 0;
  AccessPoint* out_ = nullptr;
  CardNumberListReader cards_{state_};
};

const MemberRule<AccessPointReader> AccessPointReader::kMembers[8] = {
    {"ssid", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->ssid, whole_number(v)); }, nullptr},
    {"x", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->x, whole_number(v)); }, nullptr},
    {"y", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->y, whole_number(v)); }, nullptr},
    {"floor", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->floor, whole_number(v)); }, nullptr},
    {"power", true, "a finite number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->power, finite_power(v)); }, nullptr},
    {"protocol", true, "\"a\", \"b\" or \"g\"",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->protocol, protocol(v)); }, nullptr},
    {"max_rate", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->max_rate, whole_number(v)); }, nullptr},
    {"connected_cards", true, "an array of card numbers", nullptr,
     [](AccessPointReader& r, Container kind) -> ValueReader* {
       if (kind != Container::kArray) return nullptr;
       return r.cards_.begin(r.index_, r.out_->connected_cards);
     }},
};

class CardReader : public ObjectReader<CardReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<CardReader> kMembers[7];

  ValueReader* begin(std::size_t index, WifiCard& out) {
    begin_object();
    index_ = index;
    out_ = &out;
    return this;
  }
  std::string object_name() const { return indexed("cards", index_); }
  std::string member_prefix() const { return object_name() + "."; }

  std::size_t index_ = 0;
  WifiCard* out_ = nullptr;
  CandidateListReader candidates_{state_};
};

// A card's number is not kept in its record: it is its position, and must say so.
Status card_number(const CardReader& r, const Scalar& value) {
  const Result<int32_t> number = whole_number(value);
  if (!number) return number.error();
  if (static_cast<int64_t>(*number) != static_cast<int64_t>(r.index_))
    return Error{"is " + std::to_string(*number) + ", but it must be its position " + std::to_string(r.index_)};
  return {};
}

const MemberRule<CardReader> CardReader::kMembers[7] = {
    {"number", true, "a whole number", [](CardReader& r, const Scalar& v) { return card_number(r, v); }, nullptr},
    {"x", true, "a whole number", [](CardReader& r, const Scalar& v) { return store(r.out_->x, whole_number(v)); },
     nullptr},
    {"y", true, "a whole number", [](CardReader& r, const Scalar& v) { return store(r.out_->y, whole_number(v)); },
     nullptr},
    {"floor", true, "a whole number",
     [](CardReader& r, const Scalar& v) { return store(r.out_->floor, whole_number(v)); }, nullptr},
    {"protocol", true, "\"a\", \"b\" or \"g\"",
     [](CardReader& r, const Scalar& v) { return store(r.out_->protocol, protocol(v)); }, nullptr},
    {"connected_ap", true, "a whole number",
     [](CardReader& r, const Scalar& v) { return store(r.out_->connected_ap, whole_number(v)); }, nullptr},
    {"candidates", true, "an array of [ssid, capacity] pairs", nullptr,
     [](CardReader& r, Container kind) -> ValueReader* {
       if (kind != Container::kArray) return nullptr;
       return r.candidates_.begin(r.index_, r.out_->candidates);
     }},
};

// walls[k]: its members, then check_wall on the whole of it.
class WallReader : public ObjectReader<WallReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<WallReader> kMembers[7];

  ValueReader* begin(std::size_t index, Wall& out) {
    begin_object();
    index_ = index;
    out_ = &out;
    return this;
  }
  std::string object_name() const { return indexed("walls", index_); }
  std::string member_prefix() const { return object_name() + "."; }
  bool end() override {
    if (!ObjectReader::end()) return false;
    const Status checked = check_wall(*out_, object_name());
    return checked ? true : fail(checked.error().message);
  }

  std::size_t index_ = 0;
  Wall* out_ = nullptr;
};

const MemberRule<WallReader> WallReader::kMembers[7] = {
    {"floor", true, "a whole number", [](WallReader& r, const Scalar& v) { return store(r.out_->floor, whole_number(v)); },
     nullptr},
    {"x1", true, "a whole number", [](WallReader& r, const Scalar& v) { return store(r.out_->x1, whole_number(v)); },
     nullptr},
    {"y1", true, "a whole number", [](WallReader& r, const Scalar& v) { return store(r.out_->y1, whole_number(v)); },
     nullptr},
    {"x2", true, "a whole number", [](WallReader& r, const Scalar& v) { return store(r.out_->x2, whole_number(v)); },
     nullptr},
    {"y2", true, "a whole number", [](WallReader& r, const Scalar& v) { return store(r.out_->y2, whole_number(v)); },
     nullptr},
    {"loss_db", true, "a finite number",
     [](WallReader& r, const Scalar& v) { return store(r.out_->loss_db, finite_power(v)); }, nullptr},
    {"material", true, "a material's name",
     [](WallReader& r, const Scalar& v) { return store(r.out_->material, material(v)); }, nullptr},
};

// access_points or cards: a list of records, each an object read by Item. A part of the card list
// read on its own starts at the number of its first card.
template <typename Record, typename Item>
class RecordListReader : public ValueReader {
 public:
  RecordListReader(ReadState& state, const char* name) : ValueReader(state), name_(name) {}

  ValueReader* begin(std::vector<Record>& out, std::size_t first_index = 0) {
    out_ = &out;
    first_index_ = first_index;
    return this;
  }
  bool scalar(const Scalar& value) override {
    return fail(indexed(name_, next_index()) + " is " + described(value) + ", not an object");
  }
  ValueReader* container(Container kind) override {
    if (kind != Container::kObject) {
      fail(indexed(name_, next_index()) + " is an array, not an object");
      return nullptr;
    }
    const std::size_t index = next_index();
    return item_.begin(index, out_->emplace_back());
  }

 private:
  std::size_t next_index() const { return first_index_ + out_->size(); }

  const char* name_;
  std::vector<Record>* out_ = nullptr;
  std::size_t first_index_ = 0;
  Item item_{state_};
};

// The plan's "view": the choices of the window's view, each member optional.
class ViewReader : public ObjectReader<ViewReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<ViewReader> kMembers[5];

  ValueReader* begin(ViewChoices& out) {
    begin_object();
    out_ = &out;
    return this;
  }
  std::string object_name() const { return "view"; }
  std::string member_prefix() const { return "view."; }

  ViewChoices* out_ = nullptr;
};

// One of the names a choice may have; its index is the choice's value.
template <typename Choice, std::size_t N>
Status named_choice(Choice& out, const Scalar& value, const std::string_view (&names)[N]) {
  if (value.kind == Scalar::Kind::kString) {
    for (std::size_t i = 0; i < N; ++i) {
      if (value.text == names[i]) {
        out = static_cast<Choice>(i);
        return {};
      }
    }
  }
  std::string expected = "not ";
  for (std::size_t i = 0; i < N; ++i) {
    expected += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + quoted(names[i]);
  }
  return fault(value, expected);
}

Status floors_shown(ViewChoices& out, const Scalar& value) {
  if (value.kind == Scalar::Kind::kString && value.text == kAllFloors) {
    out.floor.reset();
    return {};
  }
  const std::string expected = "not " + quoted(kAllFloors) + " or a floor " + std::to_string(kLowestFloor) + " to " +
                               std::to_string(kHighestFloor);
  if (value.kind != Scalar::Kind::kInteger || !value.fits || value.integer < kLowestFloor ||
      value.integer > kHighestFloor)
    return fault(value, expected);
  out.floor = static_cast<int32_t>(value.integer);
  return {};
}

Status yes_or_no(bool& out, const Scalar& value) {
  if (value.kind != Scalar::Kind::kBoolean) return fault(value, "not true or false");
  out = value.boolean;
  return {};
}

const MemberRule<ViewReader> ViewReader::kMembers[5] = {
    {"floors", false, "\"all\" or a floor",
     [](ViewReader& r, const Scalar& v) { return floors_shown(*r.out_, v); }, nullptr},
    {"from_above", false, "true or false",
     [](ViewReader& r, const Scalar& v) { return yes_or_no(r.out_->from_above, v); }, nullptr},
    {"labels", false, "\"scene\" or \"screen\"",
     [](ViewReader& r, const Scalar& v) { return named_choice(r.out_->labels, v, kLabelStyleNames); }, nullptr},
    {"rings", false, "\"all\", \"selected\" or \"none\"",
     [](ViewReader& r, const Scalar& v) { return named_choice(r.out_->rings, v, kRingsShownNames); }, nullptr},
    {"messages", false, "\"in_place\" or \"over\"",
     [](ViewReader& r, const Scalar& v) { return named_choice(r.out_->messages, v, kMessagePlaceNames); }, nullptr},
};

Status format_name(const Scalar& value) {
  if (value.kind == Scalar::Kind::kString && value.text == kPlanFormatName) return {};
  return fault(value, "not " + quoted(kPlanFormatName));
}

Status known_version(const Scalar& value) {
  if (value.kind != Scalar::Kind::kInteger) return fault(value, "not a whole number");
  if (value.fits && value.integer == kPlanFormatVersion) return {};
  return fault(value, "but this program reads only version " + std::to_string(kPlanFormatVersion));
}

// The plan itself.
class PlanReader : public ObjectReader<PlanReader> {
 public:
  PlanReader(ReadState& state, PlanRecords& out) : ObjectReader(state), out_(out) {}
  static const MemberRule<PlanReader> kMembers[7];

  ValueReader* begin() {
    begin_object();
    return this;
  }
  std::string object_name() const { return "the plan"; }
  std::string member_prefix() const { return ""; }

  PlanRecords& out_;
  bool format_read = false;
  bool version_read = false;
  RecordListReader<AccessPoint, AccessPointReader> access_points_{state_, "access_points"};
  RecordListReader<WifiCard, CardReader> cards_{state_, "cards"};
  RecordListReader<Wall, WallReader> walls_{state_, "walls"};
  ViewReader view_{state_};
};

// The names of the radio model table, as the member's messages list them.
const std::string kRadioModelChoices = radio_model_choices("\"");

Status radio_model_named(RadioModel& out, const Scalar& value) {
  const std::optional<RadioModel> model =
      value.kind == Scalar::Kind::kString ? radio_model_from_name(value.text) : std::nullopt;
  if (!model) return fault(value, "not " + kRadioModelChoices);
  out = *model;
  return {};
}

// A later optional member is one more entry here, with its reader.
const MemberRule<PlanReader> PlanReader::kMembers[7] = {
    {"format", true, "\"ardenet-plan\"",
     [](PlanReader& r, const Scalar& v) {
       r.format_read = true;
       return format_name(v);
     },
     nullptr},
    {"version", true, "a whole number",
     [](PlanReader& r, const Scalar& v) {
       r.version_read = true;
       return known_version(v);
     },
     nullptr},
    {"access_points", true, "an array of access points", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       return kind == Container::kArray ? r.access_points_.begin(r.out_.access_points) : nullptr;
     }},
    {"cards", true, "an array of cards", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       return kind == Container::kArray ? r.cards_.begin(r.out_.cards) : nullptr;
     }},
    {"walls", false, "an array of walls", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       return kind == Container::kArray ? r.walls_.begin(r.out_.walls) : nullptr;
     }},
    {"view", false, "an object of view choices", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       return kind == Container::kObject ? r.view_.begin(r.out_.view) : nullptr;
     }},
    {"radio_model", false, kRadioModelChoices.c_str(),
     [](PlanReader& r, const Scalar& v) { return radio_model_named(r.out_.radio_model, v); }, nullptr},
};

// nlohmann's message without its exception name: "at line 3, column 5: syntax error while parsing
// object - ...". Its "last read" is the text of the token it failed in, which may be a string of
// megabytes: only the end, where the fault is, is kept.
std::string syntax_fault(const std::exception& e) {
  std::string what = e.what();
  if (what.starts_with("[json.exception.")) {
    const std::size_t end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  constexpr std::string_view kLastRead = "last read: '";
  const std::size_t token = what.find(kLastRead);
  if (token != std::string::npos) {
    const std::size_t begin = token + kLastRead.size();
    std::size_t end = what.find("'; expected", begin);
    if (end == std::string::npos) end = what.rfind('\'');
    if (end != std::string::npos && end > begin + kShownCharacters)
      what.replace(begin, end - begin, "..." + what.substr(end - kShownCharacters, kShownCharacters));
  }
  for (char& c : what) {
    if (c == '\x7f') c = '?';  // the one control byte nlohmann leaves as it is
  }
  constexpr std::string_view kParseError = "parse error ";
  if (what.starts_with(kParseError)) return "invalid JSON " + what.substr(kParseError.size());
  return "invalid JSON: " + what;
}

// nlohmann's scalar events as Scalars, for Self::scalar; the SAX interface's other calls are Self's.
template <typename Self>
class ScalarEvents {
 public:
  bool null() { return self().scalar(Scalar{}); }
  bool boolean(bool value) {
    Scalar s;
    s.kind = Scalar::Kind::kBoolean;
    s.boolean = value;
    return self().scalar(s);
  }
  bool number_integer(int64_t value) {
    Scalar s;
    s.kind = Scalar::Kind::kInteger;
    s.integer = value;
    return self().scalar(s);
  }
  bool number_unsigned(uint64_t value) {
    Scalar s;
    s.kind = Scalar::Kind::kInteger;
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      s.integer = static_cast<int64_t>(value);
    } else {
      s.fits = false;
      s.large = value;
    }
    return self().scalar(s);
  }
  bool number_float(double, const std::string& text) {
    Scalar s;
    s.kind = Scalar::Kind::kFloat;
    s.text = text;
    return self().scalar(s);
  }
  bool string(std::string& value) {
    Scalar s;
    s.kind = Scalar::Kind::kString;
    s.text = value;
    return self().scalar(s);
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// The text's one value, handed to the reader made ready for it: the plan, or a part of the card
// list read on its own.
class DocumentReader : public ValueReader {
 public:
  DocumentReader(ReadState& state, Container kind, ValueReader& value)
      : ValueReader(state), kind_(kind), value_(value) {}

  bool scalar(const Scalar& value) override {
    return fail("the plan is " + described(value) + ", not " + container_name(kind_));
  }
  ValueReader* container(Container kind) override {
    if (kind == kind_) return &value_;
    fail(std::string("the plan is ") + container_name(kind) + ", not " + container_name(kind_));
    return nullptr;
  }

 private:
  Container kind_;
  ValueReader& value_;
};

// The SAX interface nlohmann's parser calls: every event goes to the reader of the container it
// is in, the stack holding the containers open around it with the document at the bottom.
class PlanHandler : public ScalarEvents<PlanHandler> {
 public:
  PlanHandler(ReadState& state, DocumentReader& document) : state_(state), open_{&document} {}

  bool scalar(const Scalar& value) { return open_.back()->scalar(value); }
  bool binary(nlohmann::json::binary_t&) { return fail("invalid JSON: binary data"); }
  bool start_object(std::size_t) { return open(Container::kObject); }
  bool start_array(std::size_t) { return open(Container::kArray); }
  bool key(std::string& name) { return open_.back()->key(name); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
    return fail(syntax_fault(e));
  }

 private:
  bool fail(std::string message) {
    state_.error = std::move(message);
    return false;
  }

  bool open(Container kind) {
    ValueReader* child = open_.back()->container(kind);
    if (child == nullptr) return false;
    open_.push_back(child);
    return true;
  }

  bool close() {
    const bool ended = open_.back()->end();
    open_.pop_back();
    return ended;
  }

  ReadState& state_;
  std::vector<ValueReader*> open_;
};

// Runs the parser over `text` into `handler`; false with the reason in `state` when it stopped.
template <typename Handler>
bool parse_json(std::string_view text, Handler& handler, ReadState& state) {
  try {
    return nlohmann::json::sax_parse(text.begin(), text.end(), &handler);
  } catch (const std::exception& e) {
    state.error = "the text could not be read: " + std::string(e.what());
    return false;
  }
}

// When a plan fails before its format and version were read (a tool that sorts its keys puts them
// last), a wrong format or an unknown version is the better reason: the rest was written for
// another reader. Looks at those two members of the top level only, with the plan reader's rules.
class FormatScan : public ScalarEvents<FormatScan> {
 public:
  std::string fault;  // empty when both are right, or not there

  bool scalar(const Scalar& value) {
    const MemberRule<PlanReader>* rule = pending();
    if (rule == nullptr) return true;
    const Status right = rule == &PlanReader::kMembers[0] ? format_name(value) : known_version(value);
    if (right) return true;
    fault = std::string(rule->name) + " " + right.error().message;
    return false;
  }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_object(std::size_t) { return open(Container::kObject); }
  bool start_array(std::size_t) { return open(Container::kArray); }
  bool key(std::string& name) {
    if (depth_ == 1) member_ = name;
    return true;
  }
  bool end_object() { return --depth_, true; }
  bool end_array() { return --depth_, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

 private:
  // The rule of the format or version member whose value comes next, if that is next.
  const MemberRule<PlanReader>* pending() const {
    if (depth_ != 1) return nullptr;
    for (std::size_t i = 0; i < 2; ++i) {
      if (PlanReader::kMembers[i].name == member_) return &PlanReader::kMembers[i];
    }
    return nullptr;
  }
  bool open(Container kind) {
    const MemberRule<PlanReader>* rule = pending();
    ++depth_;
    if (rule == nullptr) return true;
    fault = std::string(rule->name) + " is " + container_name(kind) + ", not " + rule->expected;
    return false;
  }

  int depth_ = 0;
  std::string member_;
};

// The whole text in one pass; its first fault is the reason given for any plan refused.
Result<PlanRecords> read_in_one_piece(std::string_view text) {
  PlanRecords records;
  ReadState state;
  PlanReader plan(state, records);
  DocumentReader document(state, Container::kObject, *plan.begin());
  PlanHandler handler(state, document);
  if (parse_json(text, handler, state)) return records;
  if (!plan.format_read || !plan.version_read) {
    FormatScan scan;
    ReadState ignored;
    parse_json(text, scan, ignored);
    if (!scan.fault.empty()) return Error{scan.fault};
  }
  return Error{state.error};
}

// One part of the card list as a list of its own: true when it reads without a fault.
bool read_card_part(std::string_view items, std::size_t first_item, std::vector<WifiCard>& cards) {
  std::string list;
  list.reserve(items.size() + 2);
  list.append("[").append(items).append("]");
  ReadState state;
  RecordListReader<WifiCard, CardReader> reader(state, "cards");
  DocumentReader document(state, Container::kArray, *reader.begin(cards, first_item));
  PlanHandler handler(state, document);
  // Every cut is a comma between two items: a part without one was cut at a comma with nothing
  // after it, which the whole text may not have.
  return parse_json(list, handler, state) && !cards.empty();
}

// The plan without its cards' items in this thread, the parts of the card list beside it. The
// parts join into the text they were cut from, so when each reads without a fault the whole
// reads the same; a fault anywhere sends the whole text through the one pass for its reason.
Result<PlanRecords> read_in_parts(std::string_view text, const CardListSplit& split) {
  const std::size_t count = split.cuts.size() + 1;
  std::vector<std::vector<WifiCard>> cards(count);
  // Heap-held, so a thread never sees a flag move; set once each, read after the joins.
  std::unique_ptr<bool[]> read(new bool[count]());
  const auto read_part = [&](std::size_t k) {
    const std::size_t begin = k == 0 ? split.open : split.cuts[k - 1] + 1;
    const std::size_t end = k + 1 == count ? split.close : split.cuts[k];
    read[k] = read_card_part(text.substr(begin, end - begin), split.first_item[k], cards[k]);
  };
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < count; ++k) {
    try {
      threads.emplace_back(read_part, k);
    } catch (const std::system_error&) {
      read_part(k);  // no thread to be had: this one reads it
    }
  }
  std::string outline(text.substr(0, split.open));
  outline.append(text.substr(split.close));
  Result<PlanRecords> records = read_in_one_piece(outline);
  read_part(0);
  for (std::thread& thread : threads) thread.join();

  bool all_read = records.ok();
  for (std::size_t k = 0; k < count; ++k) all_read = all_read && read[k];
  if (!all_read) return read_in_one_piece(text);
  std::size_t total = 0;
  for (const std::vector<WifiCard>& part : cards) total += part.size();
  records->cards.reserve(total);
  for (std::vector<WifiCard>& part : cards) std::move(part.begin(), part.end(), std::back_inserter(records->cards));
  return records;
}

// Everything but the network's invariants, which the callers check.
Result<PlanRecords> read_plan(std::string_view text, std::size_t parts) {
  const std::optional<CardListSplit> split = split_card_list(text, parts);
  return split && !split->cuts.empty() ? read_in_parts(text, *split) : read_in_one_piece(text);
}

std::size_t parts_for(std::string_view text) {
  const std::size_t cores = std::max<std::size_t>(std::thread::hardware_concurrency(), 1);
  return std::min({cores, kMostParts, text.size() / kPartBytes});
}

}  // namespace

std::string encode_plan(const Network& network, const ViewChoices& view) {
  PlanText out(expected_plan_size(network));
  out.raw("{\n  \"format\": \"").raw(kPlanFormatName).raw("\",\n  \"version\": ").whole(kPlanFormatVersion);
  if (view != ViewChoices{}) {
    out.raw(",\n  \"view\": ");
    write_view(out, view);
  }
  if (network.radio_model() != RadioModel::kBasic) {
    out.raw(",\n  \"radio_model\": \"").raw(radio_model_name(network.radio_model())).raw("\"");
  }
  out.raw(",\n  \"access_points\": [");
  const std::vector<AccessPoint>& access_points = network.access_points();
  for (std::size_t i = 0; i < access_points.size(); ++i) {
    out.raw(i > 0 ? ",\n    " : "\n    ");
    write_access_point(out, access_points[i]);
  }
  out.raw(access_points.empty() ? "],\n  \"cards\": [" : "\n  ],\n  \"cards\": [");
  const std::vector<WifiCard>& cards = network.cards();
  for (std::size_t n = 0; n < cards.size(); ++n) {
    out.raw(n > 0 ? ",\n    " : "\n    ");
    write_card(out, cards[n], n);
  }
  out.raw(cards.empty() ? "]" : "\n  ]");
  // Written only when there are any, so a plan without walls reads as it always has.
  const std::vector<Wall>& walls = network.walls();
  if (!walls.empty()) {
    out.raw(",\n  \"walls\": [");
    for (std::size_t k = 0; k < walls.size(); ++k) {
      out.raw(k > 0 ? ",\n    " : "\n    ");
      write_wall(out, walls[k]);
    }
    out.raw("\n  ]");
  }
  out.raw("\n}\n");
  return out.take();
}

Result<PlanRecords> parse_plan_in_parts(std::string_view text, std::size_t parts) {
  Result<PlanRecords> records = read_plan(text, parts);
  if (!records) return records;
  if (Status checked = check_network_records(records->access_points, records->cards); !checked) return checked.error();
  return records;
}

Result<PlanRecords> parse_plan(std::string_view text) { return parse_plan_in_parts(text, parts_for(text)); }

Status replace_network_from_plan(Network& network, std::string_view text, ViewChoices* view) {
  Result<PlanRecords> records = read_plan(text, parts_for(text));
  if (!records) return records.error();
  // replace_network checks the invariants, once.
  Status replaced = replace_network(network, std::move(records->access_points), std::move(records->cards),
                                    std::move(records->walls), records->radio_model);
  if (replaced && view != nullptr) *view = records->view;
  return replaced;
}
