// Result report: a numbered plain-text file with the share of cards on their optimal access
// point and the tables of access points and cards. Also refreshes the stored candidate capacities.
#pragma once

#include "core/network.h"

// Writes "res_<report_count>.txt" in the working directory and advances report_count; sets
// g_status_message to "Created file ..." (or "Could not create file ..." when it cannot be made).
void write_result_report(Network& network);

// Percentage (0..100) of cards whose best refreshed candidate is their current access point.
float optimal_ap_share(Network& network);
float optimal_ap_share();  // on g_network
