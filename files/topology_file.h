// Topology file: the network's access points and cards as packed little-endian records.
#pragma once

#include <string>

#include "core/network.h"
#include "files/file_counters.h"
#include "files/file_outcome.h"

// Writes the next free "Top_<n>.txt" from topology_count up in the working directory, never
// replacing a file (files/numbered_files.h), and leaves topology_count one past n, whether the
// file could be written or not. Success and failure each write one console line; only a failure
// has a status ("Could not create file ...: why" or "Could not write file ...: why").
FileOutcome export_topology(const Network& network, FileCounters& counters);

// Replaces the network with the file's records. The whole file is checked first: a file that
// does not open or is damaged leaves the network as it was, with one console line and the status
// "Could not open file NAME: why" or "Could not read file NAME: why". The console line of a file
// that does not open is "Error opening file NAME" alone; one that does not read says why too.
FileOutcome import_topology(Network& network, const std::string& file_name);
