// Planning scripts: splits a script into lines and words and turns each line into its command's
// struct by the parse rule of its entry in the command table. Depends on core/protocol.h for the
// letters, core/radio_models.h for the models' names, core/result.h, placement/placement_request.h
// for the lowest power, commands/entry_checks.h for a plan file's name and the standard library.
#include "batch/plan_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>

#include "commands/entry_checks.h"  // the plan file's name
#include "core/building.h"
#include "core/radio_models.h"
#include "core/result.h"
#include "core/text_format.h"  // quoted_excerpt
#include "placement/placement_request.h"

namespace {

class ValueReader;

struct CommandRule {
  std::string_view word;     // one word, or two ("move ap") where the first leads several commands
  std::string_view values;   // the values' names, as --help and the errors show them
  std::string_view meaning;  // for --help
  Result<ScriptLine> (*parse)(ValueReader& values);
};

// What a parse rule reads its line with: each reader takes the next value, named by the rule's
// values, in order. The first fault is kept and later readers only count words, so finish() can
// still tell a wrong number of values, which is reported before any fault of a value.
class ValueReader {
 public:
  // `words` are the line's after the command's name, `rest_of_line` the text they stand in.
  ValueReader(const CommandRule& rule, std::string_view rest_of_line, std::span<const std::string_view> words);

  int32_t whole_number();
  // X Y FLOOR: three whole numbers, read in that order (a braced list is evaluated left to right).
  Cell cell() { return {whole_number(), whole_number(), whole_number()}; }
  // A whole number below `lowest` is refused: "POWER '0' must be 1 or more to place access points".
  int32_t whole_number_at_least(int32_t lowest, std::string_view purpose);
  Protocol protocol();
  RadioModel radio_model();  // a name of the radio model table
  float rate();  // a decimal number of 0 or more
  // A rate that may be left out, as the last value.
  std::optional<float> optional_rate();
  // A device's SSID or card number, 0 or more: whether it exists is for the line to find when it runs.
  int32_t device_number(std::string_view device);
  // FLOOR X1 Y1 X2 Y2 MATERIAL, then the wall checked whole (check_wall).
  Wall wall();
  // The same values for a room, checked as a room (check_room).
  Room room();
  // FROM TO [TO2], floors as check_wall_copy wants them.
  CopyWallsLine wall_copy();
  // Whether the next value (the one after it) is `word`, taking nothing.
  bool next_is(std::string_view word) const { return next_ < words_.size() && words_[next_] == word; }
  bool after_next_is(std::string_view word) const { return next_ + 1 < words_.size() && words_[next_ + 1] == word; }
  // F1-F2, or one floor F, as check_floor_range wants them.
  FloorRange floor_range();
  // A signal in dBm from kWeakestTargetSignalDbm to kStrongestTargetSignalDbm.
  float signal_level();
  // A time limit in seconds that may be left out, as the last value: a decimal number above 0.
  std::optional<double> optional_seconds();
  // A value that may be left out, which can only be `word`; true when it is there.
  bool optional_word(std::string_view word);
  // A value that may be left out, which can only be one of `words`; the one given, or empty.
  std::string_view optional_word_of(std::initializer_list<std::string_view> words);
  // `word` was given and must end the line: a value after it is a fault of its own.
  void ends_line(std::string_view word);
  // The rest of the line, trimmed, spaces and all; `what` names it when it is missing.
  std::string rest_as_name(std::string_view what);
  // The same for a plan file, whose name must end in .json: "NAME 'plan.txt' must end in .json".
  std::string rest_as_plan_file_name();
  // A floor 0 to 5: "FLOOR '6' must be 0 to 5".
  int32_t floor();
  // FILE [OPACITY] of an image line, or "none" alone (ImageLine).
  ImageLine image_of(int32_t floor);

  // The line read, or what is wrong with it.
  template <typename Line>
  Result<ScriptLine> finish(Line line) const;

 private:
  template <typename T, typename Read>
  T take(Read read);
  // FLOOR X1 Y1 X2 Y2 MATERIAL as they are, unchecked; then `check` when all were read.
  Wall wall_values(Status (*check)(const Wall& values));
  std::optional<std::string_view> next_word();
  std::string count_fault() const;
  // What the value at `index` follows, as its faults name it: the command, the value before it, or
  // the word given for an optional one ("[exact]" reads badly in a message).
  std::string after(std::size_t index) const;

  const CommandRule& rule_;
  std::string_view rest_of_line_;
  std::span<const std::string_view> names_;
  std::span<const std::string_view> words_;
  std::size_t next_ = 0;
  bool ran_out_ = false;
  std::string fault_;  // the first value's fault; empty while there is none
};

// The layer a map line names in RATE's place, if any: every layer but the coverage map's own.
const MapLayerEntry* next_layer(const ValueReader& v) {
  for (const MapLayerEntry& entry : kMapLayers) {
    if (entry.layer != kCapacityLayer && v.next_is(entry.name)) return &entry;
  }
  return nullptr;
}

// The models are the radio model table's, named in its order.
const std::string kModelMeaning =
    "compute the links with radio model MODEL (" + radio_model_choices() + "), connections rebuilt";

// A parse rule reads its values in the order of the line. Inside a struct's braces that order is
// kept: a braced list is evaluated left to right. Where the fields lie in another order, read
// into locals first.
const CommandRule kCommands[] = {
    {"ap", "X Y FLOOR POWER PROTOCOL", "add an access point (PROTOCOL a, b or g)",
     [](ValueReader& v) {
       return v.finish(AddApLine{v.cell(), v.whole_number(), v.protocol()});
     }},
    {"card", "X Y FLOOR PROTOCOL", "add a Wi-Fi card",
     [](ValueReader& v) {
       return v.finish(CardLine{v.cell(), v.protocol()});
     }},
    {"move ap", "K X Y FLOOR", "move access point K to another cell, keeping its power and protocol",
     [](ValueReader& v) {
       return v.finish(MoveApLine{v.device_number("an access point"), v.cell()});
     }},
    {"move card", "N X Y FLOOR", "move card N to another cell, keeping its protocol",
     [](ValueReader& v) {
       return v.finish(MoveCardLine{v.device_number("a card"), v.cell()});
     }},
    {"set ap", "K X Y FLOOR POWER PROTOCOL", "give access point K new values",
     [](ValueReader& v) {
       return v.finish(SetApLine{v.device_number("an access point"), v.cell(), v.whole_number(), v.protocol()});
     }},
    {"set card", "N X Y FLOOR PROTOCOL", "give card N new values",
     [](ValueReader& v) {
       return v.finish(SetCardLine{v.device_number("a card"), v.cell(), v.protocol()});
     }},
    {"channel", "K C", "put access point K on channel C, one of its protocol's (b, g 1 to 13; a 36 to 165)",
     [](ValueReader& v) {
       return v.finish(ChannelLine{v.device_number("an access point"), v.whole_number()});
     }},
    {"remove ap", "K", "remove access point K; the later SSIDs drop by one",
     [](ValueReader& v) { return v.finish(RemoveApLine{v.device_number("an access point")}); }},
    {"remove card", "N", "remove card N; the later card numbers drop by one",
     [](ValueReader& v) { return v.finish(RemoveCardLine{v.device_number("a card")}); }},
    {"remove wall", "N", "remove wall N; the later wall numbers drop by one",
     [](ValueReader& v) { return v.finish(RemoveWallLine{v.device_number("a wall")}); }},
    {"wall", "FLOOR X1 Y1 X2 Y2 MATERIAL",
     "add a wall along a grid line, corners 0 to 16 (MATERIAL glass, drywall, wood, brick, concrete, metal, or a loss "
     "in dB)",
     [](ValueReader& v) { return v.finish(WallLine{v.wall()}); }},
    {"room", "FLOOR X1 Y1 X2 Y2 MATERIAL",
     "add the walls of the rectangle with opposite corners (X1,Y1) and (X2,Y2), MATERIAL as for a wall; one cell "
     "line thin, the one wall it has",
     [](ValueReader& v) { return v.finish(RoomLine{v.room()}); }},
    {"copy walls", "FROM TO [TO2]",
     "copy floor FROM's walls to floors TO to TO2 (or TO alone), none doubled: a wall with the same corners is "
     "left out",
     [](ValueReader& v) { return v.finish(v.wall_copy()); }},
    {"image", "FLOOR FILE [OPACITY]",
     "put floor FLOOR's plan image from PNG or JPEG file FILE under its grid, OPACITY 0.1 to 1 (0.6); 'image FLOOR "
     "none' takes it away",
     [](ValueReader& v) { return v.finish(v.image_of(v.floor())); }},
    {"model", "MODEL", kModelMeaning, [](ValueReader& v) { return v.finish(ModelLine{v.radio_model()}); }},
    {"recalculate", "", "recompute every card's access point",
     [](ValueReader& v) { return v.finish(RecalculateLine{}); }},
    {"demo", "", "add a random demonstration network", [](ValueReader& v) { return v.finish(DemoLine{}); }},
    {"clear", "", "remove all access points and cards", [](ValueReader& v) { return v.finish(ClearLine{}); }},
    {"export", "", "write the topology to the next Top_N.txt", [](ValueReader& v) { return v.finish(ExportLine{}); }},
    {"import", "NAME", "replace the network with topology file NAME",
     [](ValueReader& v) { return v.finish(ImportLine{v.rest_as_name("a file name")}); }},
    // A name the command would refuse is refused here, so nothing runs on a slip.
    {"save", "NAME", "write the whole network to plan file NAME (.json)",
     [](ValueReader& v) { return v.finish(SavePlanLine{v.rest_as_plan_file_name()}); }},
    {"open", "NAME", "replace the network with plan file NAME (.json)",
     [](ValueReader& v) { return v.finish(OpenPlanLine{v.rest_as_plan_file_name()}); }},
    {"report", "", "write the next result report res_N.txt", [](ValueReader& v) { return v.finish(ReportLine{}); }},
    // A layer's name in RATE's place is that layer's map; the usage shows RATE alone, as the errors
    // have always shown it.
    {"map", "PROTOCOL [RATE] [floors F1-F2]",
     "write the next coverage map of PROTOCOL: map_N.png and map_N.csv; RATE Mbit/s: each floor's share served at "
     "it; in RATE's place 'signal': the signal map in dBm instead, 'channel': the channel a new card would join, "
     "'heard': how many access points a card hears at -67 dBm or more, 'sinr': the SINR in dB a new card would have "
     "at the access point it would join (each in the indoor radio model); floors "
     "F1-F2: those floors only",
     [](ValueReader& v) {
       MapLine line;
       line.protocol = v.protocol();
       if (const MapLayerEntry* named = next_layer(v)) {
         line.layer = named->layer;
         v.optional_word(named->name);
       } else if (!v.next_is("floors")) {
         line.rate = v.optional_rate();
       }
       // Any other word in its place is a fault of its own.
       const bool floors = v.next_is("floors");
       v.optional_word("floors");
       if (floors) line.floors = v.floor_range();
       return v.finish(line);
     }},
    {"csv", "", "write the next report tables: aps_N.csv and cards_N.csv",
     [](ValueReader& v) { return v.finish(TablesLine{}); }},
    {"survey", "FILE", "take the readings of survey file FILE (CSV) into the plan, in place of any before",
     [](ValueReader& v) { return v.finish(SurveyLine{v.rest_as_name("a file name")}); }},
    {"residuals", "", "write the next survey_N.csv: the survey's cell means beside the model's signal",
     [](ValueReader& v) { return v.finish(ResidualsLine{}); }},
    {"calibrate", "", "fit the indoor model's figures to the survey, saying the held-out error",
     [](ValueReader& v) { return v.finish(CalibrateLine{}); }},
    // An access point's power is checked when it runs, as the panel checks it; a placement's is
    // refused here, as nothing would come of it.
    // "signal" in the target's place reads RATE as dBm; the usage stays as the errors have always
    // shown it.
    {"place", "PROTOCOL POWER RATE [coverage|capacity] [exact]",
     "add the fewest new access points for RATE Mbit/s: offered before sharing (coverage) or at their final loads "
     "(capacity); 'place PROTOCOL POWER T signal [exact]': every card hears one at T dBm, -120 to 0 (indoor radio "
     "model)",
     [](ValueReader& v) {
       PlaceLine line;
       line.protocol = v.protocol();
       line.power = v.whole_number_at_least(static_cast<int32_t>(kLowestPlacementPower), "to place access points");
       if (v.after_next_is("signal")) {
         line.signal = true;
         line.rate = v.signal_level();
         v.optional_word("signal");
         line.exact = v.optional_word("exact");
         return v.finish(line);
       }
       line.rate = v.rate();
       const std::string_view choice = v.optional_word_of({"coverage", "capacity", "exact"});
       line.capacity = choice == "capacity";
       if (choice == "exact") {
         line.exact = true;
         v.ends_line(choice);
       } else if (!choice.empty()) {
         line.exact = v.optional_word("exact");
       }
       return v.finish(line);
     }},
    {"channels", "[exact [SECONDS]]",
     "give every access point the channel sharing the least air time, of 1, 6, 11 (b, g) and every a channel "
     "(indoor radio model); exact: the proven optimum where found within SECONDS (10 when left out), else the best "
     "found and its bound",
     [](ValueReader& v) {
       ChannelsLine line;
       line.exact = v.optional_word("exact");
       if (line.exact) line.seconds = v.optional_seconds().value_or(kDefaultChannelSeconds);
       return v.finish(line);
     }},
    {"undo", "", "undo the last change to the network", [](ValueReader& v) { return v.finish(UndoLine{}); }},
    {"redo", "", "redo the last change undone", [](ValueReader& v) { return v.finish(RedoLine{}); }},
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Into a list the caller keeps, so a script of many lines splits them without allocating.
void split_words_into(std::string_view s, std::vector<std::string_view>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
}

std::string usage_of(const CommandRule& rule) {
  std::string usage = std::string(rule.word);
  if (!rule.values.empty()) usage += " " + std::string(rule.values);
  return usage;
}

std::string quoted(std::string_view s) { return "'" + escape_control_bytes(quoted_excerpt(s)) + "'"; }

// A command's first word, and its second when it has one.
std::pair<std::string_view, std::string_view> name_words(std::string_view word) {
  const std::size_t space = word.find(' ');
  if (space == std::string_view::npos) return {word, {}};
  return {word.substr(0, space), word.substr(space + 1)};
}

struct FoundCommand {
  const CommandRule* rule;
  std::size_t words;  // how many of the line's words name it
};

// The command a line's words name, or what is wrong with its first or second word.
Result<FoundCommand> find_command(const std::vector<std::string_view>& words) {
  std::vector<const CommandRule*> led;  // the commands the first word leads
  for (const CommandRule& rule : kCommands) {
    const auto [first, second] = name_words(rule.word);
    if (first != words.front()) continue;
    if (second.empty()) return FoundCommand{&rule, 1};
    if (words.size() > 1 && words[1] == second) return FoundCommand{&rule, 2};
    led.push_back(&rule);
  }
  if (led.empty()) return Error{"unknown command " + quoted(words.front())};
  std::string seconds;
  std::string usages;
  for (std::size_t i = 0; i < led.size(); ++i) {
    const char* joint = i == 0 ? "" : i + 1 == led.size() ? " or " : ", ";
    seconds += joint + quoted(name_words(led[i]->word).second);
    usages += joint + usage_of(*led[i]);
  }
  if (words.size() == 1) return Error{quoted(words.front()) + " needs " + seconds + " next: " + usages};
  return Error{"the word after " + quoted(words.front()) + " can only be " + seconds + ", not " + quoted(words[1])};
}

Error value_fault(std::string_view value_name, std::string_view word, std::string_view what) {
  return Error{std::string(value_name) + " " + quoted(word) + " " + std::string(what)};
}

// A whole number that fits the 32-bit field.
Result<int32_t> read_whole_number(std::string_view word, std::string_view value_name) {
  const char* last = word.data() + word.size();
  int32_t value = 0;
  auto [end, ec] = std::from_chars(word.data(), last, value);
  if (ec == std::errc::result_out_of_range && end == last) {
    return value_fault(value_name, word, "is too large for a whole number of 32 bits");
  }
  if (ec != std::errc() || end != last) return value_fault(value_name, word, "is not a whole number");
  return value;
}

Result<Protocol> read_protocol(std::string_view word, std::string_view value_name) {
  const std::optional<Protocol> protocol = word.size() == 1 ? protocol_from_letter(word.front()) : std::nullopt;
  if (!protocol) return value_fault(value_name, word, "is not a, b or g");
  return *protocol;
}

Result<RadioModel> read_radio_model(std::string_view word, std::string_view value_name) {
  const std::optional<RadioModel> model = radio_model_from_name(word);
  if (!model) return value_fault(value_name, word, "is not " + radio_model_choices());
  return *model;
}

// A decimal number of 0 or more that fits a 32-bit float. "nan" and "inf" are refused: no card
// can be offered either.
Result<float> read_rate(std::string_view word, std::string_view value_name) {
  const char* last = word.data() + word.size();
  float value = 0.0f;
  auto [end, ec] = std::from_chars(word.data(), last, value);
  if (ec == std::errc::result_out_of_range && end == last) {
    return value_fault(value_name, word, "is out of range for a decimal number");
  }
  if (ec != std::errc() || end != last || !std::isfinite(value)) {
    return value_fault(value_name, word, "is not a decimal number");
  }
  if (value < 0.0f) return value_fault(value_name, word, "must be 0 or more");
  return value + 0.0f;  // "-0" becomes 0, so no summary says "-0 Mbit/s"
}

// A signal target in dBm, negative as signals are.
Result<float> read_signal_level(std::string_view word, std::string_view value_name) {
  const char* last = word.data() + word.size();
  float value = 0.0f;
  auto [end, ec] = std::from_chars(word.data(), last, value);
  if (ec != std::errc() || end != last || !std::isfinite(value)) {
    return value_fault(value_name, word, "is not a decimal number");
  }
  if (!(value >= kWeakestTargetSignalDbm && value <= kStrongestTargetSignalDbm)) {
    return value_fault(value_name, word, "must be -120 to 0 dBm for the signal target");
  }
  return value + 0.0f;
}

// A time limit: a finite decimal number of seconds above 0.
Result<double> read_seconds(std::string_view word, std::string_view value_name) {
  const char* last = word.data() + word.size();
  double value = 0.0;
  auto [end, ec] = std::from_chars(word.data(), last, value);
  if (ec != std::errc() || end != last || !std::isfinite(value)) {
    return value_fault(value_name, word, "is not a decimal number");
  }
  if (!(value > 0.0)) return value_fault(value_name, word, "must be more than 0 seconds");
  return value;
}

// A material's name, or a loss in dB for a custom wall (its range is the wall check's).
Result<Wall> read_material(std::string_view word, std::string_view value_name) {
  if (const std::optional<WallMaterial> named = material_from_name(word); named && *named != WallMaterial::kCustom) {
    return wall_of(*named, 0, 0, 0, 0, 0);
  }
  const char* last = word.data() + word.size();
  float loss = 0.0f;
  auto [end, ec] = std::from_chars(word.data(), last, loss);
  if (ec != std::errc() || end != last || !std::isfinite(loss)) {
    return value_fault(value_name, word,
                       "is neither glass, drywall, wood, brick, concrete or metal nor a loss in dB");
  }
  return custom_wall(loss, 0, 0, 0, 0, 0);
}

// "2-4", or "3" for that floor alone; the range checked as a map's floors. Named F1-F2 wherever
// it stands: the values before it may leave out the rate.
Result<FloorRange> read_floor_range(std::string_view word, std::string_view) {
  constexpr std::string_view value_name = "F1-F2";
  const std::size_t dash = word.find('-', 1);  // past the first, so "-1" is a floor, refused as one
  const std::string_view first = word.substr(0, dash);
  const std::string_view last = dash == std::string_view::npos ? first : word.substr(dash + 1);
  FloorRange floors;
  const auto whole = [](std::string_view text, int32_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
  };
  if (!whole(first, floors.first) || !whole(last, floors.last)) {
    return value_fault(value_name, word, "is not a floor or a run of floors such as 1-3");
  }
  if (Status checked = check_floor_range(floors, kMapFloorsName); !checked) return checked.error();
  return floors;
}

// Values in brackets may be left out; they come last.
std::size_t required_values(std::span<const std::string_view> names) {
  std::size_t required = 0;
  while (required < names.size() && names[required].front() != '[') ++required;
  return required;
}

std::string value_count(std::size_t required, std::size_t all) {
  if (required == all) return std::to_string(all);
  return std::to_string(required) + (all == required + 1 ? " or " : " to ") + std::to_string(all);
}

// The table's names split once for every line that reads them.
std::span<const std::string_view> value_names(const CommandRule& rule) {
  static const std::vector<std::vector<std::string_view>> kNames = [] {
    std::vector<std::vector<std::string_view>> names;
    for (const CommandRule& each : kCommands) split_words_into(each.values, names.emplace_back());
    return names;
  }();
  return kNames[static_cast<std::size_t>(&rule - kCommands)];
}

ValueReader::ValueReader(const CommandRule& rule, std::string_view rest_of_line, std::span<const std::string_view> words)
    : rule_(rule), rest_of_line_(rest_of_line), names_(value_names(rule)), words_(words) {}

// A value's name as the errors show it: "[RATE]" is "RATE", "[floors F1-F2]" gives "floors"
// and "F1-F2", and "[exact [SECONDS]]" "exact" and "SECONDS".
std::string_view bare_name(std::string_view name) {
  while (!name.empty() && name.front() == '[') name.remove_prefix(1);
  while (!name.empty() && name.back() == ']') name.remove_suffix(1);
  return name;
}

// The next word, or nothing when the line (or the rule's list of names) has run out.
std::optional<std::string_view> ValueReader::next_word() {
  if (next_ >= words_.size() || next_ >= names_.size()) {
    ran_out_ = true;
    return std::nullopt;
  }
  return words_[next_++];
}

// `read` turns the word and its value's name into a Result<T>.
template <typename T, typename Read>
T ValueReader::take(Read read) {
  const std::optional<std::string_view> word = next_word();
  if (!word || !fault_.empty()) return T{};
  Result<T> value = read(*word, bare_name(names_[next_ - 1]));
  if (!value) {
    fault_ = value.error().message;
    return T{};
  }
  return *value;
}

int32_t ValueReader::whole_number() { return take<int32_t>(read_whole_number); }

int32_t ValueReader::device_number(std::string_view device) {
  return whole_number_at_least(0, "to name " + std::string(device));
}

int32_t ValueReader::whole_number_at_least(int32_t lowest, std::string_view purpose) {
  return take<int32_t>([&](std::string_view word, std::string_view value_name) -> Result<int32_t> {
    Result<int32_t> number = read_whole_number(word, value_name);
    if (number && *number < lowest) {
      return value_fault(value_name, word, "must be " + std::to_string(lowest) + " or more " + std::string(purpose));
    }
    return number;
  });
}

Protocol ValueReader::protocol() { return take<Protocol>(read_protocol); }

RadioModel ValueReader::radio_model() { return take<RadioModel>(read_radio_model); }

Wall ValueReader::wall_values(Status (*check)(const Wall& values)) {
  const int32_t floor = whole_number();
  const int32_t x1 = whole_number();
  const int32_t y1 = whole_number();
  const int32_t x2 = whole_number();
  const int32_t y2 = whole_number();
  Wall wall = take<Wall>(read_material);
  wall.floor = floor;
  wall.x1 = x1;
  wall.y1 = y1;
  wall.x2 = x2;
  wall.y2 = y2;
  if (fault_.empty() && !ran_out_) {
    if (Status checked = check(wall); !checked) fault_ = checked.error().message;
  }
  return wall;
}

int32_t ValueReader::floor() {
  return take<int32_t>([](std::string_view word, std::string_view value_name) -> Result<int32_t> {
    Result<int32_t> number = read_whole_number(word, value_name);
    if (number && (*number < kLowestFloor || *number > kHighestFloor)) {
      return value_fault(value_name, word,
                         "must be " + std::to_string(kLowestFloor) + " to " + std::to_string(kHighestFloor));
    }
    return number;
  });
}

// A decimal number that fits a float, whatever its value.
std::optional<float> decimal_number(std::string_view word) {
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

ImageLine ValueReader::image_of(int32_t floor) {
  ImageLine line;
  line.floor = floor;
  if (next_ >= words_.size()) {
    ran_out_ = true;
    return line;
  }
  std::size_t last = words_.size() - 1;  // the name's last word
  std::optional<std::string_view> opacity_word;
  if (last > next_ && decimal_number(words_[last])) opacity_word = words_[last--];
  const std::string_view first = words_[next_];
  line.file.assign(first.data(), static_cast<std::size_t>(words_[last].data() + words_[last].size() - first.data()));
  next_ = words_.size();
  if (!fault_.empty()) return line;
  line.remove = line.file == "none";
  if (line.remove && opacity_word) {
    fault_ = "'none' takes the image away and takes no " + std::string(bare_name(names_.back())) + ", found " +
             quoted(*opacity_word);
  } else if (opacity_word) {
    line.opacity = *decimal_number(*opacity_word);
    if (!(line.opacity >= kLowestImageOpacity && line.opacity <= kHighestImageOpacity))
      fault_ = value_fault(bare_name(names_.back()), *opacity_word, "must be 0.1 to 1").message;
  }
  return line;
}

Wall ValueReader::wall() {
  return wall_values([](const Wall& values) { return check_wall(values); });
}

Room room_from(const Wall& values) {
  return {values.floor, values.x1, values.y1, values.x2, values.y2, values.loss_db, values.material};
}

Room ValueReader::room() {
  return room_from(wall_values([](const Wall& values) { return check_room(room_from(values)); }));
}

CopyWallsLine ValueReader::wall_copy() {
  CopyWallsLine line;
  line.from = whole_number();
  line.first = whole_number();
  line.last = next_ < words_.size() ? whole_number() : line.first;
  if (fault_.empty() && !ran_out_) {
    if (Status checked = check_wall_copy(line.from, line.first, line.last); !checked) fault_ = checked.error().message;
  }
  return line;
}

float ValueReader::rate() { return take<float>(read_rate); }

FloorRange ValueReader::floor_range() { return take<FloorRange>(read_floor_range); }

float ValueReader::signal_level() { return take<float>(read_signal_level); }

std::optional<double> ValueReader::optional_seconds() {
  if (next_ >= words_.size()) return std::nullopt;
  return take<double>(read_seconds);
}

std::optional<float> ValueReader::optional_rate() {
  if (next_ >= words_.size()) return std::nullopt;
  return rate();
}

std::string ValueReader::after(std::size_t index) const {
  if (index == 0) return quoted(rule_.word);
  if (names_[index - 1].front() == '[') return quoted(words_[index - 1]);
  return std::string(names_[index - 1]);
}

bool ValueReader::optional_word(std::string_view word) {
  if (next_ >= words_.size()) return false;
  const std::size_t index = next_;
  const std::optional<std::string_view> given = next_word();
  if (given && fault_.empty() && *given != word) {
    fault_ = "the word after " + after(index) + " can only be " + quoted(word) + ", not " + quoted(*given);
  }
  return given.has_value();
}

std::string_view ValueReader::optional_word_of(std::initializer_list<std::string_view> words) {
  if (next_ >= words_.size()) return {};
  const std::size_t index = next_;
  const std::optional<std::string_view> given = next_word();
  if (!given) return {};
  if (std::find(words.begin(), words.end(), *given) != words.end()) return *given;
  if (fault_.empty()) {
    std::string choices;
    for (auto word = words.begin(); word != words.end(); ++word) {
      const bool last = word + 1 == words.end();
      choices += (word == words.begin() ? "" : last ? " or " : ", ") + quoted(*word);
    }
    fault_ = "the word after " + after(index) + " can only be " + choices + ", not " + quoted(*given);
  }
  return {};
}

void ValueReader::ends_line(std::string_view word) {
  if (next_ >= words_.size()) return;
  const std::optional<std::string_view> given = next_word();
  if (given && fault_.empty()) fault_ = quoted(word) + " comes last, not before " + quoted(*given);
}

std::string ValueReader::rest_as_name(std::string_view what) {
  if (words_.empty()) {
    if (fault_.empty()) fault_ = quoted(rule_.word) + " needs " + std::string(what) + ": " + usage_of(rule_);
    return {};
  }
  next_ = words_.size();
  return std::string(trim(rest_of_line_));
}

std::string ValueReader::rest_as_plan_file_name() {
  std::string name = rest_as_name("a file name");
  if (!name.empty() && fault_.empty() && !plan_file_name_accepted(name)) {
    fault_ = std::string(names_.front()) + " " + quoted(name) + " must end in " + std::string(kPlanFileSuffix);
  }
  return name;
}

std::string ValueReader::count_fault() const {
  const std::size_t given = words_.size();
  if (names_.empty()) return quoted(rule_.word) + " takes no values, found " + std::to_string(given);
  return quoted(rule_.word) + " takes " + value_count(required_values(names_), names_.size()) +
         (names_.size() == 1 ? " value" : " values") + ", found " + std::to_string(given) + ": " + usage_of(rule_);
}

template <typename Line>
Result<ScriptLine> ValueReader::finish(Line line) const {
  if (ran_out_ || next_ < words_.size()) return Error{count_fault()};
  if (!fault_.empty()) return Error{fault_};
  return ScriptLine(std::move(line));
}

// One line that holds a command, as its command's struct or what is wrong with it.
Result<ScriptLine> parse_line(std::string_view line, std::vector<std::string_view>& words) {
  split_words_into(line, words);
  const Result<FoundCommand> found = find_command(words);
  if (!found) return found.error();
  const std::string_view last_name_word = words[found->words - 1];
  const std::size_t after_name = static_cast<std::size_t>(last_name_word.data() - line.data()) + last_name_word.size();
  ValueReader values(*found->rule, line.substr(after_name), std::span(words).subspan(found->words));
  return found->rule->parse(values);
}

}  // namespace

// So an error line cannot carry a terminal escape or a raw NUL from the script or its name.
std::string escape_control_bytes(std::string_view s) {
  std::string out;
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xf]};
    } else {
      out += c;
    }
  }
  return out;
}

PlanScript parse_plan_script(std::string_view text, std::string_view source) {
  PlanScript script;
  // Editors that save UTF-8 with a byte-order mark put it before the first command.
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int line_number = 0;
  std::size_t start = 0;
  std::vector<std::string_view> words;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;

    line = line.substr(0, line.find('#'));
    if (trim(line).empty()) continue;

    Result<ScriptLine> command = parse_line(line, words);
    if (command) {
      script.commands.push_back({line_number, std::move(command).value()});
    } else {
      script.errors.push_back(escape_control_bytes(source) + ":" + std::to_string(line_number) + ": " +
                              command.error().message);
    }
  }
  return script;
}

std::vector<PlanCommandUsage> plan_command_usages() {
  std::vector<PlanCommandUsage> usages;
  for (const CommandRule& rule : kCommands) usages.push_back({rule.word, rule.values, rule.meaning});
  return usages;
}

std::string plan_command_summary() {
  // The meanings line up after the longest usage, but for a usage so long that the column would
  // push every meaning far right: its meaning goes on the next line, in the column.
  constexpr std::size_t kLongestInLine = 40;
  std::size_t column = 32;
  for (const CommandRule& rule : kCommands) {
    const std::size_t length = usage_of(rule).size();
    if (length <= kLongestInLine) column = std::max(column, length + 2);
  }
  std::string summary;
  for (const CommandRule& rule : kCommands) {
    std::string usage = usage_of(rule);
    if (usage.size() + 2 > column) {
      usage += "\n" + std::string(column + 2, ' ');
    } else {
      usage.resize(column, ' ');
    }
    summary += "  " + usage + std::string(rule.meaning) + "\n";
  }
  return summary;
}
