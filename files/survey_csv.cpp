// Survey CSV: the header read into the columns' places, then each line split (quotes as CSV has
// them), its values read by std::from_chars and checked, a faulty line named and skipped. The
// line count is checked before anything is allocated for the readings.
#include "files/survey_csv.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/building.h"
#include "core/text_format.h"

namespace {

constexpr std::size_t kColumnCount = std::size(kSurveyColumns);
// The values index kSurveyColumns as well as the arrays found and at, so their order must match
// the names in that array. A column added to one must be added to the other at the same place.
enum Column : std::size_t { kFloor, kX, kY, kAp, kRssi };

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs go, and the result is a view into the caller's text, which must outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// What a message shows of a value: short, and without the bytes a terminal would act on.
std::string shown(std::string_view value) {
  constexpr std::size_t kShown = 24;
  std::string text;
  for (const char c : value.substr(0, kShown)) {
    // Through unsigned char, because where char is signed the bytes of a UTF-8 letter are negative
    // and would all pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    text += byte < 0x20 || byte == 0x7f ? '?' : c;
  }
  if (value.size() > kShown) text += "...";
  return "'" + text + "'";
}

// The line's fields, quotes taken off ("a ""b""" is a "b"); none when a quote is left open.
std::optional<std::vector<std::string>> split_fields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t i = 0;
  // Each pass takes one field and leaves i on the comma after it or at the line's end.
  while (true) {
    std::string field;
    while (i < line.size() && is_blank(line[i])) ++i;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        // The line was cut at its newline before it came here, so a quoted field cannot run on
        // into the next line.
        if (i >= line.size()) return std::nullopt;
        if (line[i] == '"') {
          // Two quotes in a row stand for one and the field goes on; a single one closes it. In "a
          // ""b""" the last three quotes are thus a pair, then the closing one.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      const std::size_t comma = line.find(',', i);
      i = comma == std::string_view::npos ? line.size() : comma;
    } else {
      const std::size_t comma = line.find(',', i);
      const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
      // Only an unquoted field is trimmed: blanks inside quotes belong to the value.
      field = std::string(trim(line.substr(i, end - i)));
      i = end;
    }
    fields.push_back(std::move(field));
    // A comma at the very end still opens a field: "a,b," leaves i at the line's end after the
    // step below, and the next pass adds an empty third field.
    if (i >= line.size()) return fields;
    ++i;  // the comma
  }
}

std::optional<int32_t> whole_number(std::string_view text) {
  // std::from_chars takes a minus sign but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached too: "3.5" parses as 3 and stops at the point, so it is refused. A
  // value too large for 32 bits comes back as an error in ec.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// A finite decimal that a float holds.
std::optional<float> decimal(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0.0f;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // std::from_chars also reads "inf" and "nan", which only the last test keeps out; "1e39" is
  // already out of a float's range.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value + 0.0f;  // -0 is 0
}

// One reading from its line's fields, or why not.
Result<SurveyReading> reading_of(const std::vector<std::string>& fields, const std::array<std::size_t, kColumnCount>& at,
                                 std::size_t access_points) {
  // The first value found wrong gives the line's only reason. The indexing below is unchecked: the
  // caller must have made sure that fields reaches the highest place in at.
  SurveyReading reading;
  const std::string& floor = fields[at[kFloor]];
  const std::optional<int32_t> floor_value = whole_number(floor);
  if (!floor_value) return Error{"floor " + shown(floor) + " is not a whole number"};
  if (*floor_value < kLowestFloor || *floor_value > kHighestFloor) {
    return Error{format_text("floor %d is outside the building (floors %d to %d)", *floor_value, kLowestFloor,
                             kHighestFloor)};
  }
  reading.floor = *floor_value;
  for (const Column axis : {kX, kY}) {
    const std::string& text = fields[at[axis]];
    // Usable as a C string because the column names are views of whole string literals.
    const char* name = kSurveyColumns[axis].data();
    const std::optional<float> metres = decimal(text);
    if (!metres) return Error{std::string(name) + " " + shown(text) + " is not a number"};
    if (!survey_cell_of(*metres)) {
      return Error{format_text("%s %g is outside the building (0 to %g m)", name, static_cast<double>(*metres),
                               kBuildingSideMetres)};
    }
    (axis == kX ? reading.x_m : reading.y_m) = *metres;
  }
  const std::string& ap = fields[at[kAp]];
  const std::optional<int32_t> ssid = whole_number(ap);
  if (!ssid) return Error{"ap " + shown(ap) + " is not an SSID (a whole number)"};
  // With 31 access points, 0 to 30 pass and 31 is refused; with none, every reading is.
  if (*ssid < 0 || static_cast<std::size_t>(*ssid) >= access_points) {
    return Error{format_text("ap %d is not an access point of the plan", *ssid)};
  }
  reading.ap = *ssid;
  const std::string& rssi = fields[at[kRssi]];
  const std::optional<float> dbm = decimal(rssi);
  // The signal has no range check, it need only be finite.
  if (!dbm) return Error{"rssi_dbm " + shown(rssi) + " is not a number"};
  reading.rssi_dbm = *dbm;
  return reading;
}

// Where each column stands in the header's fields, or why the header is no survey's.
Result<std::array<std::size_t, kColumnCount>> header_columns(std::string_view line) {
  const std::optional<std::vector<std::string>> fields = split_fields(line);
  if (!fields) return Error{"its header has a quote left open"};
  // Optional, since 0 is a real place and cannot also mean "not seen".
  std::array<std::optional<std::size_t>, kColumnCount> found{};
  for (std::size_t i = 0; i < fields->size(); ++i) {
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      // Names must match exactly, case included; a column that matches none is passed over.
      if ((*fields)[i] != kSurveyColumns[c]) continue;
      if (found[c]) return Error{"its header names the column " + std::string(kSurveyColumns[c]) + " twice"};
      found[c] = i;
    }
  }
  // For the header "ap,note,floor,x_m,y_m,rssi_dbm" this becomes {2, 3, 4, 0, 5}.
  std::array<std::size_t, kColumnCount> at{};
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    if (!found[c]) {
      return Error{"its header has no column " + std::string(kSurveyColumns[c]) +
                   " (it needs floor, x_m, y_m, ap and rssi_dbm)"};
    }
    at[c] = *found[c];
  }
  return at;
}

}  // namespace

SurveyText parse_survey_csv(std::string_view text, std::string_view source, std::size_t access_points) {
  SurveyText survey;
  const std::string name(source);
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  // Left in place, the mark would stick to the first column's name and the header would not match.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // One more than the newlines, for the text after the last one. Blank lines count too, so this is
  // an upper bound on the readings.
  const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
  if (lines > kMaxSurveyReadings + 1) {
    survey.fault = format_text("it has more lines than the %zu readings a survey may hold", kMaxSurveyReadings);
    return survey;
  }

  std::optional<std::array<std::size_t, kColumnCount>> columns;
  std::size_t needed = 0;  // the fields a line must have to reach every column
  std::size_t line_number = 0;
  std::size_t start = 0;
  // Equality lets the empty text after a final newline, or an empty file, have its pass; start
  // then moves past the size and ends the loop.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++line_number;
    // Files with CRLF line ends would otherwise carry the '\r' into the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped only after line_number has moved on, so messages give the line as an editor counts
    // it.
    if (trim(line).empty()) continue;
    const std::string where = format_text("%s:%zu: ", name.c_str(), line_number);

    // The first line that is not blank is the header, and a fault in it ends the whole parse.
    if (!columns) {
      Result<std::array<std::size_t, kColumnCount>> header = header_columns(line);
      if (!header) {
        survey.fault = header.error().message;
        return survey;
      }
      columns = *header;
      // With the columns at {2, 3, 4, 0, 5} a line needs 6 fields. Extra fields do no harm, nor do
      // missing ones beyond the last column used.
      needed = *std::max_element(columns->begin(), columns->end()) + 1;
      // At most one reading for each line after the header, so adding them never reallocates; the
      // line limit above bounds the amount.
      survey.readings.reserve(lines - line_number);
      continue;
    }

    const auto refuse = [&](const std::string& why) {
      // The count goes on after the list is full, so refused_count can exceed the list's size.
      if (survey.refused_lines.size() < kRefusedLinesKept) survey.refused_lines.push_back(where + why);
      ++survey.refused_count;
    };
    const std::optional<std::vector<std::string>> fields = split_fields(line);
    if (!fields) {
      refuse("a quote is left open");
      continue;
    }
    if (fields->size() < needed) {
      refuse(format_text("%zu %s, but the columns need %zu", fields->size(),
                         fields->size() == 1 ? "value" : "values", needed));
      continue;
    }
    Result<SurveyReading> reading = reading_of(*fields, *columns, access_points);
    if (!reading) {
      refuse(reading.error().message);
      continue;
    }
    survey.readings.push_back(*reading);
  }

  // Without columns no line but blank ones was seen, as a bad header has already returned.
  if (!columns) {
    survey.fault = "it is empty: a survey starts with a header naming floor, x_m, y_m, ap and rssi_dbm";
  } else if (survey.readings.empty()) {
    // The count tells a file with only a header from one whose lines were all refused.
    survey.fault = survey.refused_count == 0 ? "it holds no reading" : "no reading is left";
  }
  return survey;
}

std::string survey_residuals_csv(const std::vector<SurveyResidual>& residuals) {
  std::string text = "floor,x,y,ap,readings,measured_dbm,predicted_dbm,error_db\n";
  for (const SurveyResidual& residual : residuals) {
    const SurveyCellMean& mean = residual.mean;
    // Ends with the comma before predicted_dbm, so both branches below add just the last two
    // fields.
    append_format(text, "%d,%d,%d,%d,%d,%.2f,", mean.cell.floor, mean.cell.x, mean.cell.y, mean.ap, mean.readings,
                  mean.mean_dbm);
    // An error is measured minus predicted, so having one means predicted_dbm can be read.
    if (const std::optional<double> error = residual.error_db()) {
      append_format(text, "%.2f,%.2f\n", *residual.predicted_dbm, *error);
    } else {
      // One comma between two empty fields keeps the row at the header's eight columns.
      text += ",\n";
    }
  }
  return text;
}
