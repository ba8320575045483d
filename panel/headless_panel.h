// The strips in an ImGui context of their own with no window and no renderer, for tests and the
// layout tool: frames are run by hand and the pointer and keys are set directly.
#pragma once

#include <string>

#include "panel/control_panel.h"
#include "panel/control_rects.h"
#include "panel/control_strips.h"

class HeadlessPanel {
 public:
  // A 1024 x 768 display, laid out as the program lays it out, drawing `panel`'s strips.
  explicit HeadlessPanel(ControlPanel& panel);
  ~HeadlessPanel();
  HeadlessPanel(const HeadlessPanel&) = delete;
  HeadlessPanel& operator=(const HeadlessPanel&) = delete;

  // One frame of the strips; controls report to on_control.
  void frame(const ControlCallback& on_control);
  // One frame whose controls run the panel's own dispatch.
  void frame() { frame(dispatching()); }
  // on_control of the panel's dispatch, as the program's frames call it.
  ControlCallback dispatching();

  void move_to(float x, float y);
  void set_button(bool down);
  // Press in one frame, release in the next, at the centre of the control with this key.
  void click(const std::string& key, const ControlCallback& on_control);
  // Holds the button from the control's centre and moves by (dx, dy) over several frames.
  void drag(const std::string& key, float dx, float dy, const ControlCallback& on_control);
  void type(const std::string& text, const ControlCallback& on_control);
  // A key GLUT delivers as a character (Escape 27, Enter 13, Backspace 8), pressed for one frame.
  void press_key(unsigned char key, const ControlCallback& on_control);

  ControlRect rect(const std::string& key) const;

 private:
  ControlPanel& panel_;
};

// A panel with everything it is bound to, for tests and tools that need no program around it.
struct PanelWorld {
  ViewState view;
  Session session{view.choices};
  Network& network = session.network;
  PanelFields fields;
  ControlPanel panel{session, fields, view};
};
