// Greedy line breaking of the status message at spaces.
#include "view/status_lines.h"

#include <sstream>

std::vector<std::string> status_lines(const std::string& text, float room,
                                      const std::function<float(const std::string&)>& width_of) {
  // Text that fits keeps its spacing; past here each run of whitespace, newlines included, becomes
  // one space or a line break.
  if (width_of(text) <= room) return {text};
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string line;
  for (std::string word; words >> word;) {
    const std::string longer = line.empty() ? word : line + " " + word;
    // Without the empty check, a first word wider than the room would put an empty line before it.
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
