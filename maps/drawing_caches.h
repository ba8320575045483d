// The font caches cairo and fontconfig keep for the whole process once text has been drawn.
// Depends on cairo and fontconfig.
#pragma once

// Frees them, so a leak checker at exit sees nothing left. Only at the end of a run: no cairo
// surface or context may still exist, and none may be made afterwards.
void release_drawing_caches();
