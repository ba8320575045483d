// Topology file: the network's access points and cards as packed little-endian records.
#pragma once

#include <string>

#include "core/network.h"

// Writes "Top_<topology_count>.txt" in the working directory and advances topology_count.
void export_topology(Network& network);

// Replaces the network with the file's records. The whole file is checked first: a file that
// does not open or is damaged leaves the network as it was, with one console line saying why.
void import_topology(Network& network, const std::string& file_name);
