// Reading a plan's "survey" rows and its "calibration" bands: the rows' items by position, the
// bands' members by their table. Which access points they name is checked with the whole plan.
#include <cstddef>
#include <string>

#include "files/plan_record_readers.h"

namespace plan_json {

namespace {

// Every figure of a calibration is finite: a JSON number is.
Result<float> figure(const Scalar& value) { return finite_power(value); }

// A value that is no whole number skips the sign check and goes on to store with its own error.
// Zero passes; -3 gives "is -3; it must be 0 or more", which ObjectReader::scalar puts after the
// member's path.
Status cell_count(int32_t& out, const Scalar& value) {
  const Result<int32_t> number = whole_number(value);
  if (number && *number < 0) return Error{"is " + std::to_string(*number) + "; it must be 0 or more"};
  return store(out, number);
}

// The optional is set only once the figure has been read. A member left out of the plan never gets
// here, so its optional stays as CalibrationReader::band created it.
Status optional_figure(std::optional<float>& out, const Scalar& value) {
  const Result<float> number = figure(value);
  if (!number) return number.error();
  out = *number;
  return {};
}

}  // namespace

std::string SurveyRowReader::shape_fault() const {
  return path() + " has " + std::to_string(items_) + (items_ == 1 ? " item" : " items") +
         ", but a reading is [floor, x_m, y_m, ap, rssi_dbm]";
}

bool SurveyRowReader::scalar(const Scalar& value) {
  // The position is taken before the count moves on, so a fault names the item just read: the
  // third scalar has item 2 and goes to y_m. A sixth has item 5 and is refused at once.
  const std::size_t item = items_++;
  Status stored;
  switch (item) {
    case 0: stored = store(out_->floor, whole_number(value)); break;
    case 1: stored = store(out_->x_m, finite_power(value)); break;
    case 2: stored = store(out_->y_m, finite_power(value)); break;
    case 3: stored = store(out_->ap, whole_number(value)); break;
    case 4: stored = store(out_->rssi_dbm, finite_power(value)); break;
    default: return fail(path() + " has more than 5 items, but a reading is [floor, x_m, y_m, ap, rssi_dbm]");
  }
  return stored ? true : fail(indexed(path(), item) + " " + stored.error().message);
}

ValueReader* SurveyRowReader::container(Container kind) {
  // Here items_ has not moved on, so it is already the position of the refused item: 2 after two
  // scalars.
  fail(indexed(path(), items_) + " is " + container_name(kind) + ", not a number");
  return nullptr;
}

// Only a short row can fail here, an empty one included, because scalar() stops the parse at a
// sixth item.
bool SurveyRowReader::end() { return items_ == kItems ? true : fail(shape_fault()); }

bool OffsetPairReader::scalar(const Scalar& value) {
  const std::size_t item = items_++;
  Status stored;
  if (item == 0) {
    stored = store(out_->ssid, whole_number(value));
  } else if (item == 1) {
    stored = store(out_->db, figure(value));
  } else {
    // The path comes ready-made from the list reader, since it holds the band's key, which this
    // reader does not know.
    return fail(path_ + " has more than 2 items, but an offset is [ssid, dB]");
  }
  return stored ? true : fail(indexed(path_, item) + " " + stored.error().message);
}

ValueReader* OffsetPairReader::container(Container kind) {
  fail(indexed(path_, items_) + " is " + container_name(kind) + ", not a number");
  return nullptr;
}

bool OffsetPairReader::end() {
  if (items_ == 2) return true;
  return fail(path_ + " has " + std::to_string(items_) + (items_ == 1 ? " item" : " items") +
              ", but an offset is [ssid, dB]");
}

// Emplacing a fresh record marks the band as present as soon as its object opens, before any
// member is checked; a later fault leaves it partly filled. One reader serves both bands because
// their objects follow one another, and its begin() clears the members seen.
ValueReader* CalibrationReader::band(IndoorBand band) {
  std::optional<BandCalibration>& fitted = out_->bands[static_cast<std::size_t>(band)];
  return band_.begin(band_key(band), fitted.emplace());
}

// A row's position is its bit in seen_, so members may come in any order in the plan, and the
// first required row not seen is the one reported missing.
const MemberRule<BandCalibrationReader> BandCalibrationReader::kMembers[8] = {
    {"n", true, "a number",
     [](BandCalibrationReader& r, const Scalar& v) { return store(r.out_->figures.distance_coefficient, figure(v)); },
     nullptr},
    {"first_floor_db", true, "a number",
     [](BandCalibrationReader& r, const Scalar& v) { return store(r.out_->figures.first_floor_db, figure(v)); },
     nullptr},
    {"further_floor_db", true, "a number",
     [](BandCalibrationReader& r, const Scalar& v) { return store(r.out_->figures.further_floor_db, figure(v)); },
     nullptr},
    {"common_offset_db", true, "a number",
     [](BandCalibrationReader& r, const Scalar& v) { return store(r.out_->common_offset_db, figure(v)); }, nullptr},
    {"offsets_db", true, "an array of [ssid, dB] pairs", nullptr,
     [](BandCalibrationReader& r, Container kind) -> ValueReader* {
       // The list reader appends without clearing. That works because band() has just made the
       // record and key() refuses a second offsets_db. An object gives null, which
       // ObjectReader::container turns into the message.
       return kind == Container::kArray ? r.offsets_.begin(r.member_prefix() + "offsets_db", r.out_->offsets) : nullptr;
     }},
    {"cells", true, "a whole number",
     [](BandCalibrationReader& r, const Scalar& v) { return cell_count(r.out_->cells, v); }, nullptr},
    {"held_out_rms_db", false, "a number",
     [](BandCalibrationReader& r, const Scalar& v) { return optional_figure(r.out_->held_out_rms_db, v); }, nullptr},
    {"defaults_rms_db", false, "a number",
     [](BandCalibrationReader& r, const Scalar& v) { return optional_figure(r.out_->defaults_rms_db, v); }, nullptr},
};

// Both bands are optional, so an empty object passes this reader. Rows must match kIndoorBands: a
// larger count would leave zero-filled rows with an empty name.
const MemberRule<CalibrationReader> CalibrationReader::kMembers[kIndoorBands] = {
    {"2.4", false, "an object of the band's figures", nullptr,
     [](CalibrationReader& r, Container kind) -> ValueReader* {
       return kind == Container::kObject ? r.band(IndoorBand::k24GHz) : nullptr;
     }},
    {"5", false, "an object of the band's figures", nullptr,
     [](CalibrationReader& r, Container kind) -> ValueReader* {
       return kind == Container::kObject ? r.band(IndoorBand::k5GHz) : nullptr;
     }},
};

}  // namespace plan_json
