// The display switches; both start off.
#include "commands/display_switches.h"

bool g_show_text = false;
bool g_solid_floors = false;
