// ardenet-panel-layout: prints where the strips put each control in the 1024 x 768 window, one
// "key<TAB>centre x<TAB>centre y" line each, for scripts that click the running program.
// Needs no display: the strips are laid out in a headless ImGui context.
#include <cstdio>

#include "panel/headless_panel.h"

int main() {
  HeadlessPanel panel;
  const auto ignore = [](int) {};
  panel.frame(ignore);
  panel.frame(ignore);
  for (const auto& [key, rect] : control_rects()) {
    std::printf("%s\t%d\t%d\n", key.c_str(), static_cast<int>(rect.centre_x()), static_cast<int>(rect.centre_y()));
  }
  return 0;
}
