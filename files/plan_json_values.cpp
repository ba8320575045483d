// The JSON values that are no containers: their words in messages and their checks as record
// fields. Depends on core/protocol.h for the letters and core/walls.h for the materials' names.
#include "files/plan_json_values.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "core/protocol.h"
#include "core/text_format.h"  // quoted_excerpt: longer strings and numbers are cut in messages

namespace plan_json {

namespace {

// A number too large for 64 bits reaches us as a float; its text tells it is whole.
bool written_whole(std::string_view text) { return text.find_first_of(".eE") == std::string_view::npos; }

// Shared by both refusals in capacity, of a string that is none of the four and of a value
// float_number cannot take, so either gives the same message.
constexpr std::string_view kNotACapacity = "not a number, \"nan\", \"-nan\", \"inf\" or \"-inf\"";

}  // namespace

const char* container_name(Container kind) { return kind == Container::kObject ? "an object" : "an array"; }

// The excerpt is cut before the escapes are added, so the cut never splits an escape, and the
// result can be longer than the excerpt.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : quoted_excerpt(s)) {
    // Unsigned, because where char is signed the UTF-8 bytes from 0x80 up are negative: they would
    // pass the test for control bytes and index kHex below its start.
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
      return quoted_excerpt(value.text);
    case Scalar::Kind::kString:
      return quoted(value.text);
  }
  return "a value";
}

Error fault(const Scalar& value, std::string_view what) {
  return Error{"is " + described(value) + ", " + std::string(what)};
}

Result<int32_t> whole_number(const Scalar& value) {
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  // Decided by how the number is written, not by its value: 1.0 and 1e3 are refused as not whole,
  // while 99999999999999999999, which arrives as a float, goes on to be refused as out of range.
  const bool whole =
      value.kind == Scalar::Kind::kInteger || (value.kind == Scalar::Kind::kFloat && written_whole(value.text));
  if (!whole) return fault(value, "not a whole number");
  // `fits` is tested before `integer` is trusted: for 9223372036854775808 the value is in `large`
  // and `integer` is still 0, which would pass the range test.
  if (value.kind != Scalar::Kind::kInteger || !value.fits || value.integer < kLowest || value.integer > kHighest)
    return fault(value, "out of range for a 32-bit whole number");
  return static_cast<int32_t>(value.integer);
}

// `not_a_number` is the caller's wording for a value of the wrong kind, so one conversion serves
// powers, capacities and opacities.
Result<float> float_number(const Scalar& value, std::string_view not_a_number) {
  if (value.kind == Scalar::Kind::kInteger)
    return value.fits ? static_cast<float>(value.integer) : static_cast<float>(value.large);
  if (value.kind != Scalar::Kind::kFloat) return fault(value, not_a_number);
  float number = 0.0f;
  const char* end = value.text.data() + value.text.size();
  // The text is read straight to a float, not through the parser's double, which would round twice
  // and could land on a neighbouring float. from_chars also ignores the locale's decimal sign.
  const std::from_chars_result read = std::from_chars(value.text.data(), end, number);
  // 1e39 is a valid JSON number, but above the largest 32-bit float, so it is refused here and
  // never becomes infinity.
  if (read.ec == std::errc::result_out_of_range) return fault(value, "out of range for a 32-bit float");
  if (read.ec != std::errc() || read.ptr != end) return fault(value, not_a_number);
  return number;
}

Result<float> finite_power(const Scalar& value) { return float_number(value, "not a finite number"); }

Result<float> power(const Scalar& value) {
  const Result<float> number = finite_power(value);
  // -0.0 passes, as it does not compare less than 0.
  if (number && *number < 0.0f) return Error{"is " + described(value) + "; it must be 0 or more"};
  return number;
}

Result<float> capacity(const Scalar& value) {
  if (value.kind != Scalar::Kind::kString) return float_number(value, kNotACapacity);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  if (value.text == "nan") return kNan;
  // The minus sets the sign bit, which float_text looks at to choose between "-nan" and "nan", so
  // the sign survives writing and reading.
  if (value.text == "-nan") return -kNan;
  if (value.text == "inf") return kInfinity;
  if (value.text == "-inf") return -kInfinity;
  return fault(value, kNotACapacity);
}

Result<Protocol> protocol(const Scalar& value) {
  // The size is tested first: front() of an empty string is undefined, and "ab" must not be read
  // as "a".
  if (value.kind == Scalar::Kind::kString && value.text.size() == 1) {
    if (const std::optional<Protocol> protocol = protocol_from_letter(value.text.front())) return *protocol;
  }
  return fault(value, "not \"a\", \"b\" or \"g\"");
}

Result<WallMaterial> material(const Scalar& value) {
  if (value.kind == Scalar::Kind::kString) {
    if (const std::optional<WallMaterial> known = material_from_name(value.text)) return *known;
  }
  return fault(value, "not \"glass\", \"drywall\", \"wood\", \"brick\", \"concrete\", \"metal\" or \"custom\"");
}

std::string indexed(std::string_view path, std::size_t index) {
  return std::string(path) + "[" + std::to_string(index) + "]";
}

// The result is either a literal or a view into `digits`, so it must be used before the buffer is
// reused or goes out of scope.
std::string_view float_text(float value, char (&digits)[32]) {
  if (std::isnan(value)) return std::signbit(value) ? "\"-nan\"" : "\"nan\"";
  if (std::isinf(value)) return value < 0 ? "\"-inf\"" : "\"inf\"";
  if (value == 0.0f && std::signbit(value)) return "-0.0";
  // The longest shortest form of a float, such as -1.1754944e-38, has about half the buffer's 32
  // characters, so the error code needs no test. 3.0f is written "3" and comes back through the
  // integer branch of float_number.
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  return std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}

}  // namespace plan_json
