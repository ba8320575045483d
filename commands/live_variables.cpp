// The live variables of the editing controls with their starting values (the building's default
// entries), set before main so the panel shows them at once.
#include "commands/live_variables.h"

#include "core/building.h"
#include "core/protocol.h"

int32_t g_ap_x = kDefaultX;
int32_t g_ap_y = kDefaultY;
int32_t g_ap_floor = kDefaultFloor;
int32_t g_ap_power = kDefaultPower;
int32_t g_ap_protocol = protocol_list_value(kDefaultProtocol);
int32_t g_card_x = kDefaultX;
int32_t g_card_y = kDefaultY;
int32_t g_card_floor = kDefaultFloor;
int32_t g_card_protocol = protocol_list_value(kDefaultProtocol);
std::string g_file_name = "Top_1.txt";
int32_t g_map_protocol = protocol_list_value(kDefaultProtocol);
float g_target_rate = 1.0f;
