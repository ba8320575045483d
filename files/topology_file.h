// Topology file: the network's access points and cards as packed little-endian records.
#pragma once

#include <string>

#include "core/network.h"
#include "files/file_counters.h"
#include "files/file_outcome.h"

// Writes "Top_<topology_count>.txt" in the working directory and advances topology_count, whether
// the file could be written or not. Success and failure each write one console line; only a
// failure has a status ("Could not create file ..." or "Could not write file ...").
FileOutcome export_topology(const Network& network, FileCounters& counters);

// Replaces the network with the file's records. The whole file is checked first: a file that
// does not open or is damaged leaves the network as it was, with one console line saying why
// and the status "Could not open file NAME" or "Could not read file NAME".
FileOutcome import_topology(Network& network, const std::string& file_name);
