// The program's own command-line options, taken out of the command line before GLUT reads the
// rest. Standard library only.
#pragma once

struct StartOptions {
  bool use_settings = true;  // --no-settings: the settings file is neither read nor written
};

// Takes the options it knows out of argv (argc shrinks by as many), leaving GLUT's to GLUT.
StartOptions take_start_options(int& argc, char** argv);
