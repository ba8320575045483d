// Greedy line breaking of the status message at spaces, each of its own lines apart.
#include "view/status_lines.h"

#include <sstream>

namespace {

std::vector<std::string> lines_of_one(const std::string& text, float room,
                                      const std::function<float(const std::string&)>& width_of) {
  // Text that fits keeps its spacing exactly; once broken, runs of spaces shrink to one.
  if (width_of(text) <= room) return {text};
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // With one unit per character and room 10, "aaaa bbbb cccc" gives "aaaa bbbb" (9), since
    // adding "cccc" makes 14. The empty check keeps an overwide first word from pushing a blank
    // line before it.
    if (!line.empty() && width_of(longer) > room) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> status_lines(const std::string& text, float room,
                                      const std::function<float(const std::string&)>& width_of) {
  if (text.find('\n') == std::string::npos) return lines_of_one(text, room, width_of);
  std::vector<std::string> lines;
  std::istringstream paragraphs(text);
  // getline yields an empty paragraph between two newlines, but none after a final newline.
  for (std::string paragraph; std::getline(paragraphs, paragraph);) {
    const std::vector<std::string> broken = lines_of_one(paragraph, room, width_of);
    lines.insert(lines.end(), broken.begin(), broken.end());
  }
  return lines;
}
