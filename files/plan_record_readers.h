// Reading a plan: one reader per kind of container (the plan, its record lists, each record, the
// view's choices), each checking the members it is handed. Inside the plan format only; the
// parser's events reach them through plan_json_parse. Depends on plan_json_values.h for the values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/indoor_calibration.h"
#include "core/network.h"
#include "core/survey.h"
#include "core/result.h"
#include "core/view_choices.h"
#include "files/plan_format.h"
#include "files/plan_json_values.h"

namespace plan_json {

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
  static const MemberRule<AccessPointReader> kMembers[9];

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

// floor_images[k]: its members, then check_floor_image on the whole of it.
class FloorImageReader : public ObjectReader<FloorImageReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<FloorImageReader> kMembers[3];

  ValueReader* begin(std::size_t index, FloorImage& out) {
    begin_object();
    index_ = index;
    out_ = &out;
    return this;
  }
  std::string object_name() const { return indexed("floor_images", index_); }
  std::string member_prefix() const { return object_name() + "."; }
  bool end() override {
    if (!ObjectReader::end()) return false;
    const Status checked = check_floor_image(*out_, member_prefix());
    return checked ? true : fail(checked.error().message);
  }

  std::size_t index_ = 0;
  FloorImage* out_ = nullptr;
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

// survey[i]: [floor, x_m, y_m, ap, rssi_dbm]; a reading's place and SSID are checked with the
// whole plan (check_survey).
class SurveyRowReader : public ValueReader {
 public:
  using ValueReader::ValueReader;
  static constexpr std::size_t kItems = 5;

  ValueReader* begin(std::size_t index, SurveyReading& out) {
    index_ = index;
    out_ = &out;
    items_ = 0;
    return this;
  }
  bool scalar(const Scalar& value) override;
  ValueReader* container(Container kind) override;
  bool end() override;

 private:
  std::string path() const { return indexed("survey", index_); }
  std::string shape_fault() const;

  std::size_t index_ = 0;
  SurveyReading* out_ = nullptr;
  std::size_t items_ = 0;
};

// survey: the readings as rows, in the order they were read.
class SurveyListReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  ValueReader* begin(std::vector<SurveyReading>& out) {
    out_ = &out;
    return this;
  }
  bool scalar(const Scalar& value) override {
    return fail(indexed("survey", out_->size()) + " is " + described(value) + ", not an array of 5 values");
  }
  ValueReader* container(Container kind) override {
    if (kind != Container::kArray) {
      fail(indexed("survey", out_->size()) + " is an object, not an array of 5 values");
      return nullptr;
    }
    const std::size_t index = out_->size();
    return row_.begin(index, out_->emplace_back());
  }

 private:
  std::vector<SurveyReading>* out_ = nullptr;
  SurveyRowReader row_{state_};
};

// calibration.B.offsets_db[k]: [ssid, dB].
class OffsetPairReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  ValueReader* begin(std::string path, ApOffset& out) {
    path_ = std::move(path);
    out_ = &out;
    items_ = 0;
    return this;
  }
  bool scalar(const Scalar& value) override;
  ValueReader* container(Container kind) override;
  bool end() override;

 private:
  std::string path_;
  ApOffset* out_ = nullptr;
  std::size_t items_ = 0;
};

// calibration.B.offsets_db: the pairs, ascending SSID (checked with the whole plan).
class OffsetListReader : public ValueReader {
 public:
  using ValueReader::ValueReader;

  ValueReader* begin(std::string path, std::vector<ApOffset>& out) {
    path_ = std::move(path);
    out_ = &out;
    return this;
  }
  bool scalar(const Scalar& value) override {
    return fail(indexed(path_, out_->size()) + " is " + described(value) + ", not an array [ssid, dB]");
  }
  ValueReader* container(Container kind) override {
    if (kind != Container::kArray) {
      fail(indexed(path_, out_->size()) + " is an object, not an array [ssid, dB]");
      return nullptr;
    }
    const std::size_t index = out_->size();
    return pair_.begin(indexed(path_, index), out_->emplace_back());
  }

 private:
  std::string path_;
  std::vector<ApOffset>* out_ = nullptr;
  OffsetPairReader pair_{state_};
};

// calibration.B: one band's fitted figures.
class BandCalibrationReader : public ObjectReader<BandCalibrationReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<BandCalibrationReader> kMembers[8];

  ValueReader* begin(std::string_view key, BandCalibration& out) {
    begin_object();
    key_ = std::string(key);
    out_ = &out;
    return this;
  }
  std::string object_name() const { return "calibration." + key_; }
  std::string member_prefix() const { return object_name() + "."; }

  std::string key_;
  BandCalibration* out_ = nullptr;
  OffsetListReader offsets_{state_};
};

// calibration: the bands fitted, by band ("2.4", "5").
class CalibrationReader : public ObjectReader<CalibrationReader> {
 public:
  using ObjectReader::ObjectReader;
  static const MemberRule<CalibrationReader> kMembers[kIndoorBands];

  ValueReader* begin(IndoorCalibration& out) {
    begin_object();
    out_ = &out;
    return this;
  }
  std::string object_name() const { return "calibration"; }
  std::string member_prefix() const { return "calibration."; }
  ValueReader* band(IndoorBand band);

  IndoorCalibration* out_ = nullptr;
  BandCalibrationReader band_{state_};
};

// The plan itself.
class PlanReader : public ObjectReader<PlanReader> {
 public:
  PlanReader(ReadState& state, PlanRecords& out) : ObjectReader(state), out_(out) {}
  static const MemberRule<PlanReader> kMembers[10];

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
  RecordListReader<FloorImage, FloorImageReader> floor_images_{state_, "floor_images"};
  ViewReader view_{state_};
  SurveyListReader survey_{state_};
  CalibrationReader calibration_{state_};
};

// The plan's "format" and "version" members, for the plan reader and for the scan that looks at
// them alone.
Status format_name(const Scalar& value);
Status known_version(const Scalar& value);

}  // namespace plan_json
