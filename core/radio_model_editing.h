// Switching a plan's radio model. The stored offers were made with the old model, so the
// connections are rebuilt as an import rebuilds them. Console lines as the association writes
// them (core/console.h). Depends on the association.
#pragma once

#include "core/network.h"

// "Radio model: indoor" (or "specification"); then every candidate and connection goes, the
// access points are added again first and the cards after them, in list order, so SSIDs and card
// numbers stay and each card's line says where it connected. The walls stay.
void switch_radio_model(Network& network, RadioModel model);
