// The question about the last session, asked once at start over the whole window: "Restore" or
// "Start empty" (only the latter when its file could not be read). Dear ImGui only.
#pragma once

#include <functional>
#include <string>

struct RestoreQuestion {
  std::string text;
  bool can_restore = true;
  std::function<void()> restore;
  std::function<void()> start_empty;
};

// Between ImGui::NewFrame and ImGui::Render, after the strips. True once it is answered (the
// question is then done with); its buttons' rects are noted as "Restore" and "Start empty".
bool draw_restore_dialog(const RestoreQuestion& question);
