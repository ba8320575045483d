// ardenet-panel-layout: prints where the strips put each control in the 1024 x 768 window, one
// "key<TAB>centre x<TAB>centre y" line each, for scripts that click the running program.
// With --files-open, as they lie once "Import / Export" is open (the buttons under it move down).
// Needs no display: the strips are laid out in a headless ImGui context.
#include <cstdio>
#include <cstring>

#include "panel/headless_panel.h"

int main(int argc, char** argv) {
  const bool files_open = argc > 1 && std::strcmp(argv[1], "--files-open") == 0;
  if (argc > 2 || (argc == 2 && !files_open)) {
    std::fprintf(stderr, "Usage: ardenet-panel-layout [--files-open]\n");
    return 2;
  }
  PanelWorld world;
  HeadlessPanel panel(world.panel);
  const auto ignore = [](int) {};
  panel.frame(ignore);
  if (files_open) panel.click("Import / Export", ignore);
  panel.frame(ignore);
  for (const auto& [key, rect] : control_rects()) {
    std::printf("%s\t%d\t%d\n", key.c_str(), static_cast<int>(rect.centre_x()), static_cast<int>(rect.centre_y()));
  }
  return 0;
}
