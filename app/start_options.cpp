// The program's options, removed from argv so glutInit never sees them.
#include "app/start_options.h"

#include <cstring>

StartOptions take_start_options(int& argc, char** argv) {
  StartOptions options;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--no-settings") == 0) {
      options.use_settings = false;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  return options;
}
