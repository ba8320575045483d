// Widgets both strips' groups use: a button as wide as its group, and a protocol list shown as the
// label "Protocol" with a list of "a", "b" and "g" at the label column. Need a current ImGui frame.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "panel/control_strips.h"

// Where a group's fields and lists start, from the group's left edge.
inline constexpr float kLabelColumn = 112.0f;

// Passes id to on_control when pressed; its rect is noted under its label.
void strip_button(const char* label, int id, const ControlCallback& on_control);
// live holds 1 'a', 2 'b', 3 'g'; a choice writes it and passes id. The list's rect is noted as
// "GROUP/Protocol" and, while it is open, each item's as "GROUP/Protocol/a" and so on.
void protocol_list(const char* group, int32_t* live, int id, const ControlCallback& on_control);
// A list of choices as wide as the rest of its group (or `width`, when above 0), *index holding the
// chosen item from 0. The list's rect is noted as KEY and, while it is open, each item's as
// "KEY/ITEM".
void choice_list(const std::string& key, std::span<const char* const> items, int32_t* index, int id,
                 const ControlCallback& on_control, float width = 0.0f);
// Two small lists of floors 0 to 5 with "to" between them, noted as "KEY/first" and "KEY/last"
// (rows "KEY/first/3"). A choice that would put the first above the last moves the other with
// it, so the two always name a run of floors; each passes its id.
void floor_range_lists(const std::string& key, int32_t* first, int32_t* last, int first_id, int last_id,
                       const ControlCallback& on_control);
