// Drag areas and the arcball on Dear ImGui: an invisible button that captures the pointer while
// held, decorated with the draw list, its label underneath.
#include "panel/view_controls.h"

#include <imgui.h>

#include "panel/control_rects.h"
#include "panel/strip_layout.h"

namespace {

ImU32 colour(ImGuiCol which) { return ImGui::GetColorU32(which); }

// The square the pointer drags in; true while it is held. Leaves the item for IsItem* queries.
bool drag_square(const char* label, float size, ImVec2& min) {
  // Stays open on return: end_drag_square closes it, so each call here needs that call after it in
  // the same frame.
  ImGui::BeginGroup();
  min = ImGui::GetCursorScreenPos();
  // Once pressed, the button stays active until the mouse button is released, even with the
  // pointer outside the square, so a drag can run past its edge. The draw list calls below add no
  // item, so the caller can still query this one.
  ImGui::InvisibleButton(label, ImVec2(size, size));
  const bool active = ImGui::IsItemActive();
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 max(min.x + size, min.y + size);
  draw->AddRectFilled(min, max, colour(active ? ImGuiCol_FrameBgActive : ImGuiCol_FrameBg), 3.0f);
  draw->AddRect(min, max, colour(ImGuiCol_Border), 3.0f);
  return active;
}

void end_drag_square(const char* label, float size) {
  // Noted before the label is drawn, because the text then becomes ImGui's last item in place of
  // the square.
  note_control_rect(label);
  const float text_width = ImGui::CalcTextSize(label).x;
  const float x = ImGui::GetCursorPosX();
  // Centres the label under the square: a 50 pixel text under an 80 pixel square starts 15 pixels
  // in. A label wider than the square starts left of it by half the excess.
  ImGui::SetCursorPosX(x + (size - text_width) / 2.0f);
  ImGui::TextUnformatted(label);
  ImGui::EndGroup();
}

// The direction must have length 1, or the head is scaled with the shaft. The head is 6 pixels
// long and reaches 4 to each side: from centre (40, 40) along (1, 0) with length 28, the tip is
// (68, 40) and the other corners are (62, 44) and (62, 36).
void arrow(ImDrawList* draw, ImVec2 centre, ImVec2 direction, float length) {
  const ImVec2 tip(centre.x + direction.x * length, centre.y + direction.y * length);
  const ImVec2 side(-direction.y * 4.0f, direction.x * 4.0f);
  const ImVec2 back(tip.x - direction.x * 6.0f, tip.y - direction.y * 6.0f);
  const ImU32 c = colour(ImGuiCol_Text);
  draw->AddLine(centre, tip, c, 2.0f);
  draw->AddTriangleFilled(tip, ImVec2(back.x + side.x, back.y + side.y), ImVec2(back.x - side.x, back.y - side.y), c);
}

ImVec2 centre_of(ImVec2 min, float size) { return ImVec2(min.x + size / 2.0f, min.y + size / 2.0f); }

// Keeps a square that is held still from reporting a change on every frame.
bool pointer_moved() {
  const ImVec2 d = ImGui::GetIO().MouseDelta;
  return d.x != 0.0f || d.y != 0.0f;
}

}  // namespace

bool translation_xy_area(const char* label, std::array<float, 2>& value, float speed, float size) {
  ImVec2 min;
  const bool active = drag_square(label, size, min);
  bool changed = false;
  if (active && pointer_moved()) {
    const ImVec2 d = ImGui::GetIO().MouseDelta;
    value[0] += d.x * speed;
    // Screen y grows downwards, hence the minus: 10 pixels up is a delta of -10, which at speed
    // 0.5 adds 5.
    value[1] -= d.y * speed;
    changed = true;
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 centre = centre_of(min, size);
  const float length = size * 0.35f;
  arrow(draw, centre, ImVec2(1, 0), length);
  arrow(draw, centre, ImVec2(-1, 0), length);
  arrow(draw, centre, ImVec2(0, 1), length);
  arrow(draw, centre, ImVec2(0, -1), length);
  end_drag_square(label, size);
  return changed;
}

bool translation_z_area(const char* label, float& value, float speed, float size) {
  ImVec2 min;
  const bool active = drag_square(label, size, min);
  bool changed = false;
  if (active && pointer_moved()) {
    value -= ImGui::GetIO().MouseDelta.y * speed;
    changed = true;
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 centre = centre_of(min, size);
  arrow(draw, centre, ImVec2(0, 1), size * 0.35f);
  arrow(draw, centre, ImVec2(0, -1), size * 0.35f);
  end_drag_square(label, size);
  return changed;
}

bool rotation_area(const char* label, Matrix4& rotation, float size) {
  ImVec2 min;
  const bool active = drag_square(label, size, min);
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // The arcball lives in the layout because what begin records at the press must last through the
  // later frames of the drag. use_strip_layout must have run on this context first, as the pointer
  // is used unchecked.
  Arcball& arcball = current_strip_layout()->arcball;  // drawn inside the strips only
  // Runs only in the frame of the press, ahead of any drag_to, and hands over the rotation the
  // drag starts from. Both calls take the pointer relative to the square's top left corner, so
  // they must keep using the same origin.
  if (ImGui::IsItemActivated()) arcball.begin(mouse.x - min.x, mouse.y - min.y, size, size, rotation);
  bool changed = false;
  if (active && pointer_moved()) {
    // Replaces the rotation rather than multiplying onto it. The pointer may lie outside the
    // square here, giving negative coordinates or ones above size.
    rotation = arcball.drag_to(mouse.x - min.x, mouse.y - min.y);
    changed = true;
  }
  ImDrawList* draw = ImGui::GetWindowDrawList();
  const ImVec2 centre = centre_of(min, size);
  // Leaves 3 pixels between the circle and the square's border.
  const float radius = size / 2.0f - 3.0f;
  draw->AddCircle(centre, radius, colour(ImGuiCol_Text), 48, 1.5f);
  draw->AddLine(ImVec2(centre.x - radius, centre.y), ImVec2(centre.x + radius, centre.y), colour(ImGuiCol_Border));
  draw->AddLine(ImVec2(centre.x, centre.y - radius), ImVec2(centre.x, centre.y + radius), colour(ImGuiCol_Border));
  end_drag_square(label, size);
  return changed;
}
