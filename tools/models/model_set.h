// The files of the two models the program loads: "antenna" (a Wi-Fi client card with an upright
// antenna, drawn for cards) and "wrt54g1" (a desktop router with two antennas, drawn for access
// points), each an OBJ, its MTL library and a 24-bit BMP texture.
#pragma once

#include <map>
#include <string>

// File name -> file bytes, for both models.
std::map<std::string, std::string> make_model_files();

// The parts, one per model.
void add_card_files(std::map<std::string, std::string>& files);
void add_router_files(std::map<std::string, std::string>& files);
