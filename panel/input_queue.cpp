// The input queue and how each event lands in ImGuiIO, key for key as ImGui's GLUT backend does.
#include "panel/input_queue.h"

#include <imgui.h>

#include <iterator>
#include <optional>

namespace {

// Feeds queued input into ImGuiIO one frame's worth at a time. push appends events and merges
// neighbouring moves; feed_next_frame takes either a single button or key event, or the run of
// moves and wheel turns ahead of the next one. A key may go to the view first, then apply writes
// the event into ImGuiIO. Pointer events are also returned in the view's form.
constexpr int kSpecialKeyBase = 256;  // where the backend's key map puts GLUT's special keys

// GLUT cannot tell Ctrl+A from 1, so a letter is held down under all the codes it may arrive as.
void set_key(ImGuiIO& io, int c, bool down) {
  if (c >= 1 && c <= 26) {
    // Code 1 marks slots 1, 97 ('a') and 65 ('A').
    io.KeysDown[c] = io.KeysDown[c - 1 + 'a'] = io.KeysDown[c - 1 + 'A'] = down;
  } else if (c >= 'a' && c <= 'z') {
    io.KeysDown[c] = io.KeysDown[c - 'a' + 'A'] = down;
  } else if (c >= 'A' && c <= 'Z') {
    io.KeysDown[c] = io.KeysDown[c - 'A' + 'a'] = down;
  } else {
    io.KeysDown[c] = down;
  }
}

void apply(ImGuiIO& io, const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kMove:
      io.MousePos = ImVec2(static_cast<float>(event.x), static_cast<float>(event.y));
      return;
    case InputEvent::Kind::kWheel:
      io.MousePos = ImVec2(static_cast<float>(event.x), static_cast<float>(event.y));
      // Added rather than assigned, because several wheel turns can be fed before one frame: three
      // turns up add 3.0.
      io.MouseWheel += event.code > 0 ? 1.0f : (event.code < 0 ? -1.0f : 0.0f);
      return;
    case InputEvent::Kind::kButton:
      io.MousePos = ImVec2(static_cast<float>(event.x), static_cast<float>(event.y));
      io.MouseDown[event.code] = event.down;
      return;
    case InputEvent::Kind::kKey:
      // Codes below 32, such as Enter (13), change key state only and put no character into a text
      // field.
      if (event.down && event.code >= 32) io.AddInputCharacter(static_cast<unsigned>(event.code));
      set_key(io, event.code, event.down);
      break;
    case InputEvent::Kind::kSpecialKey:
      // A key whose slot would lie past the end of KeysDown is dropped, but its modifiers are
      // still taken over below.
      if (event.code + kSpecialKeyBase < static_cast<int>(std::size(io.KeysDown))) {
        io.KeysDown[event.code + kSpecialKeyBase] = event.down;
      }
      break;
  }
  // Only key events get here; the pointer cases return early and leave the modifiers as they were.
  io.KeyCtrl = event.ctrl;
  io.KeyShift = event.shift;
  io.KeyAlt = event.alt;
}

// The view's form of a pointer event; keys are not pointer events.
std::optional<ViewPointerEvent> pointer_event(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::kMove:
      return ViewPointerEvent{ViewPointerEvent::Kind::kMove, event.x, event.y, 0, false};
    case InputEvent::Kind::kWheel:
      return ViewPointerEvent{ViewPointerEvent::Kind::kWheel, event.x, event.y, event.code, false};
    case InputEvent::Kind::kButton:
      return ViewPointerEvent{ViewPointerEvent::Kind::kButton, event.x, event.y, event.code, event.down};
    case InputEvent::Kind::kKey:
    case InputEvent::Kind::kSpecialKey:
      break;
  }
  return std::nullopt;
}

void note_pointer(const InputEvent& event, std::vector<ViewPointerEvent>& fed) {
  if (const std::optional<ViewPointerEvent> pointer = pointer_event(event)) fed.push_back(*pointer);
}

}  // namespace

bool is_transition(const InputEvent& event) {
  return event.kind != InputEvent::Kind::kMove && event.kind != InputEvent::Kind::kWheel;
}

void InputQueue::push(const InputEvent& event) {
  // Only the newest queued event is compared, so a press between two moves keeps both: move, move,
  // press, move is stored as three events.
  if (event.kind == InputEvent::Kind::kMove && !events_.empty() &&
      events_.back().kind == InputEvent::Kind::kMove) {
    events_.back() = event;
    return;
  }
  events_.push_back(event);
}

std::vector<ViewPointerEvent> InputQueue::feed_next_frame(
    const std::function<void(unsigned char key, bool shift)>& offer_key_to_view,
    const std::function<void(int special_key)>& offer_special_key_to_view) {
  ImGuiIO& io = ImGui::GetIO();
  std::vector<ViewPointerEvent> fed;
  if (!events_.empty() && is_transition(events_.front())) {
    // Copied, because pop_front destroys the queued element while the event is still needed below.
    const InputEvent event = events_.front();
    events_.pop_front();
    // The focus this key meets is the one the frames before it left.
    if (event.offer_to_view && !io.WantCaptureKeyboard) {
      if (event.kind == InputEvent::Kind::kSpecialKey) {
        // Calling an empty std::function throws, and this callback is empty by default.
        if (offer_special_key_to_view) offer_special_key_to_view(event.code);
      } else {
        offer_key_to_view(static_cast<unsigned char>(event.code), event.shift);
      }
    }
    note_pointer(event, fed);
    apply(io, event);
    return fed;
  }
  // The transition that stops the loop stays queued: for move, wheel, press, this call feeds two
  // events and the next call feeds the press.
  while (!events_.empty() && !is_transition(events_.front())) {
    note_pointer(events_.front(), fed);
    apply(io, events_.front());
    events_.pop_front();
  }
  return fed;
}
