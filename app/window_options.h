// The window's own options, answered before GLUT starts so they need no display; every other
// argument is GLUT's.
#pragma once

#include <string>

enum class WindowRequest { kRun, kHelp, kVersion };

// The first --help (or -h) or --version on the command line; kRun without either.
WindowRequest window_request(int argc, const char* const* argv);

// The usage --help prints, naming the folder the installed models are looked for in.
std::string window_usage(const std::string& installed_models);
