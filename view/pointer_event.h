// A mouse event over the 3D view that the panel did not take, in GLUT's window pixels. Plain data.
#pragma once

struct ViewPointerEvent {
  enum class Kind { kMove, kButton, kWheel, kLeave };  // kLeave: the pointer went to a strip or out
  Kind kind = Kind::kMove;
  int x = 0;
  int y = 0;
  int button = 0;  // 0 left, 1 right, 2 middle (kButton); the wheel's direction (kWheel)
  bool down = false;
};
