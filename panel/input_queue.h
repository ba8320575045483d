// Pointer and key input from GLUT, held until the panel's next frame. Dear ImGui 1.86 samples
// the button and key state once per frame, so a press and a release that arrive within one slow
// frame would cancel out and the click would be lost. Needs an ImGui context; no GLUT.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "view/pointer_event.h"

struct InputEvent {
  enum class Kind { kMove, kWheel, kButton, kKey, kSpecialKey };
  Kind kind = Kind::kMove;
  int x = 0;  // pointer position in window pixels (pointer events)
  int y = 0;
  int code = 0;  // ImGui button 0..2, wheel direction, key character or GLUT special key
  bool down = false;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  // A key down (or special key down) that the 3D view has not been offered yet: it is offered
  // when the key reaches the panel, unless a field has the keyboard by then.
  bool offer_to_view = false;
};

// Transitions are button and key changes; moves and wheel turns are not.
bool is_transition(const InputEvent& event);

class InputQueue {
 public:
  // Consecutive moves collapse into the last one: only where the pointer is now matters.
  void push(const InputEvent& event);
  bool empty() const { return events_.empty(); }

  // Puts into the current ImGui context's input what its next frame should see: either every
  // move and wheel turn up to the next transition, or that one transition. Separate frames for
  // them let a press land where the pointer came to rest, and let a drag's last moves be seen
  // while the button is still held. Returns the pointer events it put there, in the view's form,
  // for the panel to offer the view once ImGui has said whether it wants them.
  std::vector<ViewPointerEvent> feed_next_frame(
      const std::function<void(unsigned char key, bool shift)>& offer_key_to_view,
      const std::function<void(int special_key)>& offer_special_key_to_view = {});

 private:
  std::deque<InputEvent> events_;
};
