// Writes the two model sets (OBJ, MTL, BMP) into a folder, models/ by default; the output is
// committed, so run it after changing tools/models/ and commit what changed.
#include <cstdio>
#include <fstream>
#include <string>

#include "tools/models/model_set.h"

int main(int argc, char** argv) {
  const std::string dir = argc > 1 ? argv[1] : "models";
  for (const auto& [name, bytes] : make_model_files()) {
    const std::string path = dir + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "make_models: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s (%zu bytes)\n", path.c_str(), bytes.size());
  }
  return 0;
}
