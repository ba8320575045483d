// Number fields for the strips: the text shown and typed, kept as typed while it holds no number
// the field can hold (so no character the user typed is ever dropped), marked, and read into the
// live variable only when it does. Need a current ImGui frame for the fields; the readers none.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// All of the text is a whole number that fits 32 bits: "17", "-3"; not "1,5", "2.5", "1e3", "".
std::optional<int32_t> whole_number_text(std::string_view text);
// All of the text is a finite decimal number: "0.5", "2", "1e-3", "-0.25"; not "1,5", "nan", "".
std::optional<float> decimal_number_text(std::string_view text);

using UnreadableTexts = std::map<std::string, std::string>;

// A field showing the live value, or the text under `key` in `unreadable` while that holds no
// number; typing keeps the text as typed and writes the value when it reads. True on every edit.
bool whole_number_field(const char* id, int32_t* value, float width, UnreadableTexts& unreadable,
                        const std::string& key);
bool decimal_number_field(const char* id, float* value, float width, UnreadableTexts& unreadable,
                          const std::string& key);
