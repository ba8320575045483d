// Switching a plan's radio model, or the indoor model's calibration. The stored offers were made
// with the old figures, so the connections are rebuilt as an import rebuilds them. Console lines as the association writes
// them (core/console.h). Depends on the association.
#pragma once

#include "core/network.h"

// "Radio model: indoor" (or "basic"); then every candidate and connection is made again
// as adding the access points first and the cards after them, in list order, would make them,
// with every record left in its place (SSIDs and card numbers stay, nothing is renumbered), and
// each card's line says where it connected. The walls stay.
void switch_radio_model(Network& network, RadioModel model);
// The indoor model computes with `calibration` from now on, refused with check_calibration's
// problem (the network as it was); under the indoor model every candidate and connection is then
// made again as switch_radio_model makes them. Under the basic model no figure changes and nothing
// is made again. No console line of its own.
Status set_indoor_calibration(Network& network, IndoorCalibration calibration);
