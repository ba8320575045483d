// The strips' layout on the ImGui context: its user data, which nothing else of ours uses.
#include "panel/strip_layout.h"

void use_strip_layout(StripLayout& layout) { ImGui::GetIO().UserData = &layout; }

StripLayout* current_strip_layout() {
  if (ImGui::GetCurrentContext() == nullptr) return nullptr;
  return static_cast<StripLayout*>(ImGui::GetIO().UserData);
}
