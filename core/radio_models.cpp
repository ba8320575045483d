// The radio model table's names as messages and help list them.
#include "core/radio_models.h"

std::string radio_model_choices(std::string_view quote) {
  std::string choices;
  for (size_t i = 0; i < kRadioModelCount; ++i) {
    if (i > 0) choices += i + 1 == kRadioModelCount ? " or " : ", ";
    choices.append(quote).append(kRadioModels[i].name).append(quote);
  }
  return choices;
}
