// The display switches; all start off.
#include "commands/display_switches.h"

bool g_show_text = false;
bool g_solid_floors = false;
bool g_show_map = false;
