// The switch of radio model: the model changed, then every card evaluated and connected again in
// list order, which is what an import's adds would give, with the records kept in place.
#include "core/radio_model_editing.h"

#include <string>
#include <utility>

#include "core/association.h"
#include "core/console.h"
#include "core/network_edit.h"

void switch_radio_model(Network& network, RadioModel model) {
  NetworkEdit(network).set_radio_model(model);
  console_line("Radio model: %s", std::string(radio_model_name(model)).c_str());
  associate_again_in_list_order(network);
}

Status set_indoor_calibration(Network& network, IndoorCalibration calibration) {
  if (Status checked = check_calibration(calibration, network.access_points().size()); !checked) return checked;
  NetworkEdit(network).set_calibration(std::move(calibration));
  if (network.radio_model() == RadioModel::kIndoor) associate_again_in_list_order(network);
  return {};
}
