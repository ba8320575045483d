// Result report: a numbered plain-text file with the share of cards on their optimal access
// point and the tables of access points and cards. Also refreshes the stored candidate capacities.
#pragma once

#include "core/network.h"
#include "files/file_counters.h"
#include "files/file_outcome.h"

// Writes the next free "res_<n>.txt" from report_count up in the working directory, never
// replacing a file (files/numbered_files.h), and leaves report_count one past n, whether the file
// could be written or not. The outcome's status is "Created file res_<n>.txt", or "Could not
// create file ...: why" / "Could not write file ...: why" after the console line saying so.
FileOutcome write_result_report(Network& network, FileCounters& counters);

// Refreshes every stored candidate capacity at the present loads, then gives the percentage
// (0..100) of cards whose best candidate is their current access point.
float optimal_ap_share(Network& network);
