// Planning scripts: splits a script into lines and words, checks every line against the
// command table and turns the good ones into PlanCommands. Depends on core/protocol.h for the
// letters, placement/placement_request.h for the lowest power and on the standard library.
#include "batch/plan_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>

#include "placement/placement_request.h"

namespace {

struct CommandShape {
  std::string_view word;
  PlanCommandKind kind;
  std::string_view values;   // the values' names, as --help and the errors show them
  std::string_view meaning;  // for --help
};

constexpr CommandShape kCommands[] = {
    {"ap", PlanCommandKind::kAccessPoint, "X Y FLOOR POWER PROTOCOL", "add an access point (PROTOCOL a, b or g)"},
    {"card", PlanCommandKind::kCard, "X Y FLOOR PROTOCOL", "add a Wi-Fi card"},
    {"recalculate", PlanCommandKind::kRecalculate, "", "recompute every card's access point"},
    {"demo", PlanCommandKind::kDemo, "", "add a random demonstration network"},
    {"clear", PlanCommandKind::kClear, "", "remove all access points and cards"},
    {"export", PlanCommandKind::kExport, "", "write the topology to the next Top_N.txt"},
    {"import", PlanCommandKind::kImport, "NAME", "replace the network with topology file NAME"},
    {"report", PlanCommandKind::kReport, "", "write the next result report res_N.txt"},
    {"map", PlanCommandKind::kCoverageMap, "PROTOCOL",
     "write the next coverage map of PROTOCOL: map_N.png and map_N.csv"},
    {"csv", PlanCommandKind::kReportTables, "", "write the next report tables: aps_N.csv and cards_N.csv"},
    {"place", PlanCommandKind::kPlace, "PROTOCOL POWER RATE [exact]",
     "add the fewest new access points for RATE Mbit/s"},
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split_words(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && is_blank(s[i])) ++i;
    std::size_t start = i;
    while (i < s.size() && !is_blank(s[i])) ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

std::vector<std::string_view> split_value_names(std::string_view values) { return split_words(values); }

const CommandShape* find_command(std::string_view word) {
  for (const CommandShape& shape : kCommands) {
    if (shape.word == word) return &shape;
  }
  return nullptr;
}

std::string quoted(std::string_view s) { return "'" + escape_control_bytes(s) + "'"; }

// Empty when the word is a whole number that fits the 32-bit field, else what is wrong with it.
std::string read_whole_number(std::string_view word, std::string_view value_name, int32_t& out) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  auto [end, ec] = std::from_chars(first, last, out);
  if (ec == std::errc::result_out_of_range && end == last) {
    return std::string(value_name) + " " + quoted(word) + " is too large for a whole number of 32 bits";
  }
  if (ec != std::errc() || end != last) {
    return std::string(value_name) + " " + quoted(word) + " is not a whole number";
  }
  return {};
}

// Empty when the word is a decimal number of 0 or more that fits a 32-bit float, else what is
// wrong with it. "nan" and "inf" are refused: no card can be offered either.
std::string read_rate(std::string_view word, std::string_view value_name, float& out) {
  const char* last = word.data() + word.size();
  auto [end, ec] = std::from_chars(word.data(), last, out);
  if (ec == std::errc::result_out_of_range && end == last) {
    return std::string(value_name) + " " + quoted(word) + " is out of range for a decimal number";
  }
  if (ec != std::errc() || end != last || !std::isfinite(out)) {
    return std::string(value_name) + " " + quoted(word) + " is not a decimal number";
  }
  if (out < 0.0f) return std::string(value_name) + " " + quoted(word) + " must be 0 or more";
  out += 0.0f;  // "-0" becomes 0, so no summary says "-0 Mbit/s"
  return {};
}

// Values in brackets may be left out; they come last.
std::size_t required_values(const std::vector<std::string_view>& names) {
  std::size_t required = 0;
  while (required < names.size() && names[required].front() != '[') ++required;
  return required;
}

std::string value_count(std::size_t required, std::size_t all) {
  if (required == all) return std::to_string(all);
  return std::to_string(required) + " or " + std::to_string(all);
}

// Checks one line that holds a command; fills `command` or returns what is wrong.
std::string check_line(std::string_view line, PlanCommand& command) {
  std::vector<std::string_view> words = split_words(line);
  const CommandShape* shape = find_command(words.front());
  if (shape == nullptr) return "unknown command " + quoted(words.front());
  command.kind = shape->kind;

  if (shape->kind == PlanCommandKind::kImport) {
    if (words.size() < 2) return "'import' needs a file name: import NAME";
    std::size_t after_word = static_cast<std::size_t>(words.front().data() - line.data()) + words.front().size();
    std::string_view rest = line.substr(after_word);
    command.name = std::string(trim(rest));
    return {};
  }

  std::vector<std::string_view> names = split_value_names(shape->values);
  std::size_t given = words.size() - 1;
  const std::size_t required = required_values(names);
  if (given < required || given > names.size()) {
    if (names.empty()) return quoted(shape->word) + " takes no values, found " + std::to_string(given);
    return quoted(shape->word) + " takes " + value_count(required, names.size()) +
           (names.size() == 1 ? " value" : " values") + ", found " +
           std::to_string(given) + ": " + std::string(shape->word) + " " + std::string(shape->values);
  }
  for (std::size_t i = 0; i < given; ++i) {
    std::string_view word = words[i + 1];
    if (names[i] == "PROTOCOL") {
      const std::optional<Protocol> protocol = word.size() == 1 ? protocol_from_letter(word.front()) : std::nullopt;
      if (!protocol) return "PROTOCOL " + quoted(word) + " is not a, b or g";
      command.protocol = *protocol;
    } else if (names[i] == "RATE") {
      std::string problem = read_rate(word, names[i], command.rate);
      if (!problem.empty()) return problem;
    } else if (names[i] == "[exact]") {
      if (word != "exact") return "the word after RATE can only be 'exact', not " + quoted(word);
      command.exact = true;
    } else {
      std::string problem = read_whole_number(word, names[i], command.numbers[i]);
      if (!problem.empty()) return problem;
      // An access point's power is checked when it runs, as the panel checks it; a placement's
      // is refused here, as nothing would come of it.
      if (shape->kind == PlanCommandKind::kPlace && names[i] == "POWER" &&
          command.numbers[i] < static_cast<int32_t>(kLowestPlacementPower)) {
        return "POWER " + quoted(word) + " must be 1 or more to place access points";
      }
    }
  }
  return {};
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
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;

    line = line.substr(0, line.find('#'));
    if (trim(line).empty()) continue;

    PlanCommand command;
    command.line = line_number;
    std::string problem = check_line(line, command);
    if (problem.empty()) {
      script.commands.push_back(std::move(command));
    } else {
      script.errors.push_back(escape_control_bytes(source) + ":" + std::to_string(line_number) + ": " + problem);
    }
  }
  return script;
}

std::string plan_command_summary() {
  const auto usage_of = [](const CommandShape& shape) {
    std::string usage = std::string(shape.word);
    if (!shape.values.empty()) usage += " " + std::string(shape.values);
    return usage;
  };
  // The meanings line up after the longest usage.
  std::size_t column = 32;
  for (const CommandShape& shape : kCommands) column = std::max(column, usage_of(shape).size() + 2);
  std::string summary;
  for (const CommandShape& shape : kCommands) {
    std::string usage = usage_of(shape);
    usage.resize(column, ' ');
    summary += "  " + usage + std::string(shape.meaning) + "\n";
  }
  return summary;
}
