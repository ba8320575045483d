// The refusal of a field that holds no number. Its kind of number follows from its label.
#include "panel/panel_fields.h"

#include "commands/field_labels.h"

const char* target_field_label(const PanelFields& fields) {
  return fields.placement_target == kSignalTargetItem ? kTargetSignalLabel : kTargetRateLabel;
}

std::string unreadable_field_problem(const PanelFields& fields, std::initializer_list<const char*> labels) {
  for (const char* label : labels) {
    const auto found = fields.unreadable.find(label);
    if (found == fields.unreadable.end()) continue;
    const bool decimal = std::string(label) == kTargetRateLabel || std::string(label) == kTargetSignalLabel;
    const char* kind = decimal ? "a decimal number" : "a whole number";
    return std::string(label) + ": '" + found->second + "' is not " + kind;
  }
  return {};
}
