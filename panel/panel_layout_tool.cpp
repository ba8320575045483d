// ardenet-panel-layout: prints where the strips put each control in the 1024 x 768 window, one
// "key<TAB>centre x<TAB>centre y<TAB>tab" line each, for scripts that click the running program;
// the rows of each list too ("View/Rings/none"), where they stand once the list is open.
// A control on one of the bottom strip's tabs names it ("Map", "Planning", "Editing", ...), to be
// clicked open first ("tab/Planning"); the others have "-". With --files-open, as they lie once
// "Import / Export" is open (the buttons under it move down). Needs no display: the strips are
// laid out in a headless ImGui context.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "panel/headless_panel.h"

namespace {

constexpr const char* kTabs[] = {"Map", "Planning", "Editing", "File", "View", "Model"};
// The lists, whose rows ("KEY/ROW") show only while the list is open; each is opened in turn.
constexpr const char* kLists[] = {"Add Access Point/Protocol", "Add Wifi Card/Protocol", "Coverage Map/Protocol",
                                  "Layer",                     "Target",                 "Editing/Click places",
                                  "Editing/Material",          "View/Floors shown",      "View/Labels",
                                  "View/Rings",                "View/Messages",          "Model/Radio model"};

}  // namespace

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
  panel.frame(ignore);  // the tab bar lays its tabs out in the frame after it first shows
  if (files_open) panel.click("Import / Export", ignore);
  panel.frame(ignore);
  // A control drawn whichever tab is open stands outside them; one drawn with one tab only, on it.
  std::map<std::string, std::pair<ControlRect, std::string>> found;
  std::map<std::string, int> tabs_showing;
  for (const char* tab : kTabs) {
    panel.click(std::string("tab/") + tab, ignore);
    panel.frame(ignore);
    for (const auto& [key, rect] : control_rects()) {
      found.emplace(key, std::pair{rect, std::string(tab)});
      ++tabs_showing[key];
    }
  }
  for (auto& [key, place] : found) {
    if (tabs_showing[key] > 1) place.second = "-";
  }
  // A list's rows lie on its list's tab; a popup finds its place in the frame after it opens.
  for (const char* list : kLists) {
    const std::string tab = found.at(list).second;
    if (tab != "-") panel.click("tab/" + tab, ignore);
    panel.click(list, ignore);
    panel.frame(ignore);
    const std::string prefix = std::string(list) + "/";
    for (const auto& [key, rect] : control_rects()) {
      if (key.starts_with(prefix)) found.emplace(key, std::pair{rect, tab});
    }
    panel.click(list, ignore);  // closed again
  }
  for (const auto& [key, place] : found) {
    std::printf("%s\t%d\t%d\t%s\n", key.c_str(), static_cast<int>(place.first.centre_x()),
                static_cast<int>(place.first.centre_y()), place.second.c_str());
  }
  return 0;
}
