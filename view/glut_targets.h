// What GLUT's C callbacks work on. They carry no pointer of their own (a timer only a number), so
// they reach the program's state through this one record, filled as each part is attached; every
// other piece of state belongs to the part that uses it and is handed down from main.
#pragma once

struct MainWindow;
class ControlPanel;
class Autosave;

struct GlutTargets {
  MainWindow* window = nullptr;   // the main window's callbacks (view/main_loop.cpp)
  ControlPanel* panel = nullptr;  // the panel's input callbacks (panel/control_panel.cpp)
  Autosave* autosave = nullptr;   // the autosave's timer, which copies the window's network
};

extern GlutTargets g_glut_targets;
