// Reads an MTL library held in memory word by word. Depends on text_scanner.h for the reads,
// file_bytes.h for read_mtl_file, core/console for the trace and the caller's TextureMaker.
#include "assets/mtl_reader.h"

#include "assets/text_scanner.h"
#include "core/console.h"
#include "core/file_bytes.h"

namespace {

ObjMaterial default_material() {
  ObjMaterial m;
  m.name = "default";
  return m;
}

// "%f %f %f": as many of red, green, blue as read; alpha is always 1.
void read_colour(TextScanner& in, std::array<float, 4>& colour) {
  for (int k = 0; k < 3; ++k) {
    if (!in.read_float(colour[k])) break;
  }
  colour[3] = 1.0f;
}

}  // namespace

std::string missing_file_line(const std::string& name) { return "File " + name + " is corrupt or does not exist."; }

void parse_mtl(std::string_view bytes, ObjModel& model, const TextureMaker& make_texture) {
  TextScanner in(bytes);
  std::string word;

  // Only sizes the table: a "newmtl" after a glued comment such as "#x newmtl b" is not counted
  // here but is acted on below, so the table grows past this count when it must.
  std::size_t counted = 1;
  while (in.read_word(word)) {
    if (word == "newmtl") {
      ++counted;
    } else {
      in.skip_line();
    }
  }

  model.materials.clear();
  model.materials.reserve(counted);
  model.materials.push_back(default_material());

  in.rewind();
  std::size_t current = 0;
  while (in.read_word(word)) {
    ObjMaterial& m = model.materials[current];
    if (word == "newmtl") {
      model.materials.emplace_back();
      current = model.materials.size() - 1;
      in.read_word(model.materials[current].name);
      model.materials[current].textured = false;
    } else if (word == "Ka") {
      read_colour(in, m.ambient);
    } else if (word == "Kd") {
      read_colour(in, m.diffuse);
    } else if (word == "Ks") {
      read_colour(in, m.specular);
    } else if (word == "Ns") {
      in.read_float(m.shininess);
    } else if (word == "map_Kd") {
      in.read_word(m.texture_file);
      m.textured = true;
      m.texture = make_texture(m.texture_file);
      // Each line is followed by an empty one.
      console_line("%d \t   \n", static_cast<int>(m.texture));
      console_line("%s \t   \n", m.texture_file.c_str());
    } else if (word == "#") {
      in.skip_line();
    }
    // Any other word is consumed alone, so an unlisted statement's arguments are seen as words.
  }
  model.material_count = static_cast<uint32_t>(model.materials.size());
}

Status read_mtl_file(const std::string& file_name, ObjModel& model, const TextureMaker& make_texture) {
  const Result<std::string, FileError> file = read_file_bytes(file_name);
  if (!file) {
    const std::string line = missing_file_line(file_name);
    console_line("%s", line.c_str());
    flush_console();
    return Error{line};
  }
  parse_mtl(*file, model, make_texture);
  flush_console();
  return {};
}
