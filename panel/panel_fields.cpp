// The refusal of a field that holds no number. Its kind of number follows from its label.
#include "panel/panel_fields.h"

#include "commands/field_labels.h"

std::string unreadable_field_problem(const PanelFields& fields, std::initializer_list<const char*> labels) {
  for (const char* label : labels) {
    const auto found = fields.unreadable.find(label);
    if (found == fields.unreadable.end()) continue;
    const char* kind = std::string(label) == kTargetRateLabel ? "a decimal number" : "a whole number";
    return std::string(label) + ": '" + found->second + "' is not " + kind;
  }
  return {};
}
