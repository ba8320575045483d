// Reading a plan: the JSON values that are no containers, as the parser hands them over, the
// checks that turn them into record fields, and the words messages use for them. Inside the plan
// format only. Depends on core/result.h and core/walls.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol.h"
#include "core/result.h"
#include "core/walls.h"

namespace plan_json {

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

const char* container_name(Container kind);

// A string as JSON writes it, control bytes escaped, so a message stays one harmless line.
std::string quoted(std::string_view s);

std::string described(const Scalar& value);

// The faults below are what follows a value's path in the message: "is 1.5, not a whole number".
Error fault(const Scalar& value, std::string_view what);

Result<int32_t> whole_number(const Scalar& value);

// A JSON number as the float its text rounds to; integers convert with the same rounding.
Result<float> float_number(const Scalar& value, std::string_view not_a_number);

// A power reaches every capacity its access point offers: NaN and infinity are refused.
Result<float> finite_power(const Scalar& value);
// An access point's power: finite, and 0 or more as every entry of one is ("is -5; it must be 0 or
// more"). Negative zero is 0.
Result<float> power(const Scalar& value);

Result<float> capacity(const Scalar& value);

Result<Protocol> protocol(const Scalar& value);

Result<WallMaterial> material(const Scalar& value);

template <typename T>
Status store(T& field, Result<T> value) {
  if (!value) return value.error();
  field = *value;
  return {};
}

std::string indexed(std::string_view path, std::size_t index);

// A float as a plan writes it, into `digits` or as a literal: the shortest text that reads back
// as the same value, "-0.0", or a string "nan", "-nan", "inf" or "-inf" (a JSON number cannot be
// one of those, and "-0" would come back as the integer 0).
std::string_view float_text(float value, char (&digits)[32]);

}  // namespace plan_json
