// The numbers from which the next files of each kind a front end writes in one run are looked for:
// each file takes the first free number from there up (files/numbered_files.h). They belong to
// the run, not to the network: putting a network back can never hand out a number twice.
#pragma once

#include <cstdint>

struct FileCounters {
  int32_t report_count = 1;    // the next result report, res_<n>.txt
  int32_t topology_count = 1;  // the next exported topology file, Top_<n>.txt
  int32_t map_count = 1;       // the next coverage map, map_<n>.png and map_<n>.csv
  int32_t tables_count = 1;    // the next pair of table files, aps_<n>.csv and cards_<n>.csv
  int32_t survey_count = 1;    // the next survey residuals, survey_<n>.csv
};
