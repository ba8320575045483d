// The radio model table's names as messages and help list them, and the offers its models make.
#include "core/radio_models.h"

#include <cmath>

std::string radio_model_choices(std::string_view quote) {
  std::string choices;
  for (size_t i = 0; i < kRadioModelCount; ++i) {
    if (i > 0) choices += i + 1 == kRadioModelCount ? " or " : ", ";
    choices.append(quote).append(kRadioModels[i].name).append(quote);
  }
  return choices;
}

bool offer_the_model_makes(const RadioModelEntry& entry, Protocol protocol, float mbps) {
  if (std::isnan(mbps)) return entry.offers_nan;
  return mbps >= 0.0f && mbps <= entry.most_alone_mbps(protocol);
}
