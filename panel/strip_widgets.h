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
