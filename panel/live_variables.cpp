// The live variables of the editing controls with their starting values, set before main so the
// panel shows them at once and the batch planner starts from the same entries.
#include "panel/live_variables.h"

int32_t g_ap_x = 1;
int32_t g_ap_y = 1;
int32_t g_ap_floor = 0;
int32_t g_ap_power = 0;
int32_t g_ap_protocol = 3;
int32_t g_card_x = 1;
int32_t g_card_y = 1;
int32_t g_card_floor = 0;
int32_t g_card_protocol = 3;
std::string g_file_name = "Top_1.txt";
