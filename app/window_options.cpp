// The window's --help and --version. GLUT reads the rest of the command line itself.
#include "app/window_options.h"

#include <string_view>

WindowRequest window_request(int argc, const char* const* argv) {
  // Entry 0 is the program's name. The first match wins, so "--version --help" gives kVersion, and
  // a match counts even as another option's value, as in "-display --help".
  for (int i = 1; i < argc; ++i) {
    // With a view, == compares characters; on two char pointers it would compare addresses.
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return WindowRequest::kHelp;
    if (arg == "--version") return WindowRequest::kVersion;
  }
  // A misspelt option also ends here, unreported, as does --no-settings.
  return WindowRequest::kRun;
}

std::string window_usage(const std::string& installed_models) {
  // Adjacent literals join at compile time, so the first + already has a std::string operand; two
  // literals cannot be added with +.
  return "Usage: ardenet [--no-settings] [GLUT OPTIONS]\n"
         "       ardenet --help | --version\n"
         "Plans a building's 802.11 a/b/g network in a 3D window.\n"
         "\n"
         "Options:\n"
         "  --help      print this text\n"
         "  --version   print the version\n"
         "  --no-settings  neither read nor write the settings file of the choices that last\n"
         "Every other argument goes to GLUT, which reads X options such as -display DISPLAY.\n"
         "\n"
         "The two models are read from the folder it is started in, else from\n"
         "../share/ardenet/models/ beside the program, else from " +
         installed_models +
         ".\n"
         "Reports, topology files, maps, plans and the autosave are written in the folder it is\n"
         "started in, and files to import or open are read from there.\n";
}
