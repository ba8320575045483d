// The readers' tables of members, and the checks that need a whole record or the plan's names.
// Depends on core/network.h (check_wall), core/building.h for the floors and the rate cap, and
// plan_view_names.h.
#include "files/plan_record_readers.h"

#include <optional>

#include "core/building.h"
#include "core/radio_models.h"
#include "files/plan_view_names.h"

namespace plan_json {

namespace {

// A card's number is not kept in its record: it is its position, and must say so.
Status card_number(const CardReader& r, const Scalar& value) {
  // Nothing is stored: the number is only compared. Both sides are widened to 64 signed bits, so a
  // negative number cannot match a large position. A card at position 3 that says 4 gives "is 4,
  // but it must be its position 3".
  const Result<int32_t> number = whole_number(value);
  if (!number) return number.error();
  if (static_cast<int64_t>(*number) != static_cast<int64_t>(r.index_))
    return Error{"is " + std::to_string(*number) + ", but it must be its position " + std::to_string(r.index_)};
  return {};
}

// Every access point the program makes has the one rate cap; the capacities it offered were
// capped at it.
Result<int32_t> max_rate(const Scalar& value) {
  // An error of whole_number passes through unchanged, so a value of the wrong kind keeps its own
  // message and only a whole number is held against the cap.
  const Result<int32_t> number = whole_number(value);
  if (number && *number != kMaxRate)
    return Error{"is " + std::to_string(*number) + "; it must be " + std::to_string(kMaxRate)};
  return number;
}

// One of the names a choice may have; its index is the choice's value.
template <typename Choice, std::size_t N>
Status named_choice(Choice& out, const Scalar& value, const std::string_view (&names)[N]) {
  // The order of `names` must be that of the enum's values: the index found is cast straight to
  // the choice, so a name inserted in the middle of one list alone would shift the meaning of
  // those after it.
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
    // The separator depends on the place: none before the first name, " or " before the last, a
    // comma between the others. Three names give: not "all", "selected" or "none".
    expected += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + quoted(names[i]);
  }
  return fault(value, expected);
}

Status floors_shown(ViewChoices& out, const Scalar& value) {
  if (value.kind == Scalar::Kind::kString && value.text == kAllFloors) {
    // An empty `floor` stands for all floors, so "all" must clear the field and not merely leave
    // it.
    out.floor.reset();
    return {};
  }
  const std::string expected = "not " + quoted(kAllFloors) + " or a floor " + std::to_string(kLowestFloor) + " to " +
                               std::to_string(kHighestFloor);
  // The range is tested on the 64-bit value, before the cast at the end could cut it to a floor
  // that exists. A floor written 2.0 is a float and is refused.
  if (value.kind != Scalar::Kind::kInteger || !value.fits || value.integer < kLowestFloor ||
      value.integer > kHighestFloor)
    return fault(value, expected);
  out.floor = static_cast<int32_t>(value.integer);
  return {};
}

// Only JSON's own true and false are taken: 0, 1 and "true" are refused, and `out` keeps what it
// held.
Status yes_or_no(bool& out, const Scalar& value) {
  if (value.kind != Scalar::Kind::kBoolean) return fault(value, "not true or false");
  out = value.boolean;
  return {};
}

// The names of the radio model table, as the member's messages list them.
const std::string kRadioModelChoices = radio_model_choices("\"");

// kRadioModelChoices must stay defined above PlanReader::kMembers: objects of one source file are
// initialised in the order they are defined, and that table takes the string's c_str() while it is
// being built.
Status radio_model_named(RadioModel& out, const Scalar& value) {
  const std::optional<RadioModel> model =
      value.kind == Scalar::Kind::kString ? radio_model_from_name(value.text) : std::nullopt;
  if (!model) return fault(value, "not " + kRadioModelChoices);
  out = *model;
  return {};
}

// A channel written is never 0, which stands for the rule's channel that an absent member gives;
// whether the protocol has it is the records' check.
Result<int32_t> channel_number(const Scalar& value) {
  const Result<int32_t> number = whole_number(value);
  // 0 is refused here although it is a whole number, so a 0 in the record can only mean that the
  // member was absent.
  if (number && *number < 1) return Error{"is " + std::to_string(*number) + "; it must be 1 or more"};
  return number;
}

// A file's name, as a plan names it; the file itself is read when the plan is opened.
Status file_name(std::string& out, const Scalar& value) {
  if (value.kind != Scalar::Kind::kString || value.text.empty()) return fault(value, "not a file name");
  // Copied, because `text` is only a view of the string the parser holds, which does not outlast
  // the event.
  out = std::string(value.text);
  return {};
}

}  // namespace

// Needs no reader, so that FormatScan can apply the same rule, with the same words, when it looks
// for a better reason after a failed read.
Status format_name(const Scalar& value) {
  if (value.kind == Scalar::Kind::kString && value.text == kPlanFormatName) return {};
  return fault(value, "not " + quoted(kPlanFormatName));
}

Status known_version(const Scalar& value) {
  if (value.kind != Scalar::Kind::kInteger) return fault(value, "not a whole number");
  // Any other version is refused, lower ones too: 2 gives "is 2, but this program reads only
  // version 1".
  if (value.fits && value.integer == kPlanFormatVersion) return {};
  return fault(value, "but this program reads only version " + std::to_string(kPlanFormatVersion));
}

// A row holds the member's name, whether it must be there, the words for what it should be, and
// two functions: one for a scalar, one giving the reader of a container. Exactly one of the two is
// null, which says which sort of value the member takes. The functions capture nothing and reach
// the record through `r.out_`, so one table serves all readers of the type.
const MemberRule<AccessPointReader> AccessPointReader::kMembers[9] = {
    {"ssid", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->ssid, whole_number(v)); }, nullptr},
    {"x", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->cell.x, whole_number(v)); }, nullptr},
    {"y", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->cell.y, whole_number(v)); }, nullptr},
    {"floor", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->cell.floor, whole_number(v)); }, nullptr},
    {"power", true, "a finite number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->power, power(v)); }, nullptr},
    {"protocol", true, "\"a\", \"b\" or \"g\"",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->protocol, protocol(v)); }, nullptr},
    {"max_rate", true, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->max_rate, max_rate(v)); }, nullptr},
    {"channel", false, "a whole number",
     [](AccessPointReader& r, const Scalar& v) { return store(r.out_->channel, channel_number(v)); }, nullptr},
    {"connected_cards", true, "an array of card numbers", nullptr,
     [](AccessPointReader& r, Container kind) -> ValueReader* {
       // Null means there is no reader for this kind: an object here is refused. The list's reader
       // is part of this one and is started again for each access point, with its index and the
       // vector to fill.
       if (kind != Container::kArray) return nullptr;
       return r.cards_.begin(r.index_, r.out_->connected_cards);
     }},
};

// These functions also run on the threads of read_in_parts, each with a CardReader and a vector of
// its own, so they may change nothing but what `r` leads to. `connected_ap` is taken as any 32-bit
// number: the access points may come later in the text, or be read by another thread, so whether
// it exists is left to check_network_records.
const MemberRule<CardReader> CardReader::kMembers[7] = {
    {"number", true, "a whole number", [](CardReader& r, const Scalar& v) { return card_number(r, v); }, nullptr},
    {"x", true, "a whole number", [](CardReader& r, const Scalar& v) { return store(r.out_->cell.x, whole_number(v)); },
     nullptr},
    {"y", true, "a whole number", [](CardReader& r, const Scalar& v) { return store(r.out_->cell.y, whole_number(v)); },
     nullptr},
    {"floor", true, "a whole number",
     [](CardReader& r, const Scalar& v) { return store(r.out_->cell.floor, whole_number(v)); }, nullptr},
    {"protocol", true, "\"a\", \"b\" or \"g\"",
     [](CardReader& r, const Scalar& v) { return store(r.out_->protocol, protocol(v)); }, nullptr},
    {"connected_ap", true, "a whole number",
     [](CardReader& r, const Scalar& v) { return store(r.out_->connected_ap, whole_number(v)); }, nullptr},
    {"candidates", true, "an array of [ssid, capacity] pairs", nullptr,
     [](CardReader& r, Container kind) -> ValueReader* {
       if (kind != Container::kArray) return nullptr;
       // Capacities are kept as read at this point: whether the radio model can make them depends
       // on "radio_model", which may stand after the cards in the text.
       return r.candidates_.begin(r.index_, r.out_->candidates);
     }},
};

// Members may come in any order, so a row can judge only its own value; a rule over two of them,
// such as the two ends of a wall, has to wait until the whole record is read. `loss_db` goes
// through finite_power and not power, so the row itself asks only for a finite number.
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

// file_name writes its field and returns a Status itself, so it is called without `store`, which
// is for checks that return a value. An absent "opacity" leaves the record's own default in place.
const MemberRule<FloorImageReader> FloorImageReader::kMembers[3] = {
    {"floor", true, "a whole number",
     [](FloorImageReader& r, const Scalar& v) { return store(r.out_->floor, whole_number(v)); }, nullptr},
    {"file", true, "a file name", [](FloorImageReader& r, const Scalar& v) { return file_name(r.out_->file, v); },
     nullptr},
    {"opacity", false, "a number",
     [](FloorImageReader& r, const Scalar& v) { return store(r.out_->opacity, float_number(v, "not a number")); },
     nullptr},
};

// No member is required, so an empty object is a valid view. The words in a row are for a
// container found in place of the scalar; a wrong scalar gets its message from the function
// called, so a new name for a choice must be added both to its name list and here.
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

// A later optional member is one more entry here, with its reader.
const MemberRule<PlanReader> PlanReader::kMembers[10] = {
    {"format", true, "\"ardenet-plan\"",
     [](PlanReader& r, const Scalar& v) {
       // Set before the check, so a wrong format counts as read: its error is already the best
       // reason, and read_in_one_piece does not parse the text again with FormatScan.
       r.format_read = true;
       return format_name(v);
     },
     nullptr},
    {"version", true, "a whole number",
     [](PlanReader& r, const Scalar& v) {
       // This row and the one for the format must stay the first two: FormatScan looks at
       // kMembers[0] and kMembers[1] alone, and checks whatever is not the first as a version.
       r.version_read = true;
       return known_version(v);
     },
     nullptr},
    {"access_points", true, "an array of access points", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // Items go straight into the records being built. They are a local of read_in_one_piece and
       // returned only when the whole text parsed, so a fault halfway leaves no partial plan
       // behind.
       return kind == Container::kArray ? r.access_points_.begin(r.out_.access_points) : nullptr;
     }},
    {"cards", true, "an array of cards", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // When the list is read in parts, this reader gets the outline, from which the text of the
       // items was cut, and the cards read by the parts are moved into the same vector afterwards.
       return kind == Container::kArray ? r.cards_.begin(r.out_.cards) : nullptr;
     }},
    {"walls", false, "an array of walls", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // Walls are optional, so without the member this function is not called and the vector
       // stays empty.
       return kind == Container::kArray ? r.walls_.begin(r.out_.walls) : nullptr;
     }},
    {"view", false, "an object of view choices", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // Set by the member being there, not by what it holds: a view of {} sets it although every
       // choice keeps its default, which tells such a plan from one without a view. Setting it
       // before the kind is tested does no harm, since a view that is no object refuses the plan
       // and the records are dropped.
       r.out_.has_view = true;
       return kind == Container::kObject ? r.view_.begin(r.out_.view) : nullptr;
     }},
    {"radio_model", false, kRadioModelChoices.c_str(),
     [](PlanReader& r, const Scalar& v) { return radio_model_named(r.out_.radio_model, v); }, nullptr},
    {"survey", false, "an array of readings", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // The readings are rows of numbers without names, so their order within a row carries the
       // meaning.
       return kind == Container::kArray ? r.survey_.begin(r.out_.survey) : nullptr;
     }},
    {"calibration", false, "an object of bands", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // An object, not an array, since the bands are found by name, "2.4" and "5"; one that is
       // absent keeps the published figures.
       return kind == Container::kObject ? r.calibration_.begin(r.out_.calibration) : nullptr;
     }},
    {"floor_images", false, "an array of floor images", nullptr,
     [](PlanReader& r, Container kind) -> ValueReader* {
       // Only the floor, the file's name and the opacity come from the text. The pixels are filled
       // in later by `load_images`, so parsing a plan opens no image.
       return kind == Container::kArray ? r.floor_images_.begin(r.out_.floor_images) : nullptr;
     }},
};

}  // namespace plan_json
