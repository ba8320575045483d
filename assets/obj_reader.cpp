// Reads an OBJ file in three passes over its bytes: groups, counts (and material libraries),
// then data. Depends on text_scanner.h and obj_faces.h for the reads, obj_tables.h,
// obj_geometry.h and mtl_reader.h for the model, core/console for the trace; file_bytes.h only
// for read_obj_file and the files of a folder.
#include "assets/obj_reader.h"

#include <limits>
#include <string_view>

#include "assets/mtl_reader.h"
#include "assets/obj_faces.h"
#include "assets/obj_geometry.h"
#include "assets/obj_tables.h"
#include "assets/text_scanner.h"
#include "core/console.h"
#include "core/text_format.h"  // quoted_excerpt

namespace {


// The name a group statement gives: the first word of the rest of its line. A bare "g" names
// the default group, as OBJ writers use it.
std::string group_name(std::string_view line) {
  TextScanner in(line);
  std::string word;
  if (!in.read_word(word)) return "default";
  return word;
}

// A statement as it stood in the file, on one line and shortened for the console.
std::string statement_text(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(c == '\n' || c == '\r' || c == '\t' ? ' ' : c);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return quoted_excerpt(out);
}

bool in_table(int64_t index, uint32_t count) { return index >= 1 && index <= static_cast<int64_t>(count); }

class ObjParser {
 public:
  ObjParser(std::string_view bytes, ObjModel& model, const FileSource& files, const TextureMaker& make_texture)
      : in_(bytes), model_(model), files_(files), make_texture_(make_texture) {}

  // Stops at the counting pass when a library is missing or a statement cannot be read.
  Status run() {
    group_pass();
    if (Status counted = counting_pass(); !counted) return counted;
    totals();
    data_pass();
    report();
    compute_bounds(model_);
    compute_facet_normals(model_);
    return {};
  }

 private:
  void group_pass() {
    std::size_t statements = 0;
    while (in_.read_word(word_)) {
      if (word_[0] == 'g') ++statements;
      in_.skip_line();
    }
    model_.groups.clear();
    model_.groups.reserve(statements + 1);
    model_.group_count = 0;
    model_.triangle_count = 0;
    in_.rewind();
    model_.groups[add_group(model_, "default")].material = 0;
  }

  Status counting_pass() {
    uint64_t vertices = 0, normals = 0, texcoords = 0, triangles = 0;
    while (in_.read_word(word_)) {
      if (word_ == "mtllib") {
        in_.read_word(model_.last_mtl_name);
        if (Status read = read_library(model_.last_mtl_name); !read) return read;
        console_line("loadmtl %s", model_.last_mtl_name.c_str());
        in_.skip_line();
        continue;
      }
      switch (word_[0]) {
        case 'v':
          if (word_.size() == 1) {
            ++vertices;
          } else if (word_[1] == 'n') {
            ++normals;
          } else if (word_[1] == 't') {
            ++texcoords;
          } else {
            return Error{"Unknown token \"" + word_ + "\"."};
          }
          in_.skip_line();
          break;
        case 'g':
          add_group(model_, group_name(in_.rest_of_line()));
          break;
        case 'f': {
          const std::size_t corners = read_face(in_).corners.size();
          if (corners >= 3) triangles += corners - 2;
          break;
        }
        default:
          in_.skip_line();
      }
    }
    // Every statement takes at least two bytes, so only a file of gigabytes reaches this limit.
    constexpr uint64_t kMax = std::numeric_limits<uint32_t>::max() - 1;
    if (vertices > kMax || normals > kMax || texcoords > kMax || triangles > kMax) {
      return Error{missing_file_line(model_.name)};
    }
    model_.vertex_count = static_cast<uint32_t>(vertices);
    model_.normal_count = static_cast<uint32_t>(normals);
    model_.texcoord_count = static_cast<uint32_t>(texcoords);
    model_.triangle_count = static_cast<uint32_t>(triangles);
    return {};
  }

  Status read_library(const std::string& file_name) {
    const Result<std::string, FileError> bytes = files_(file_name);
    if (!bytes) return Error{missing_file_line(file_name)};
    parse_mtl(*bytes, model_, make_texture_);
    return {};
  }

  void totals() {
    console_line("Vertices : %u", model_.vertex_count);
    console_line("Normals  : %u", model_.normal_count);
    console_line("Faces    : %u", model_.triangle_count);
    console_line("Groups   : %u", model_.group_count);
    for (ObjGroup& g : model_.groups) {
      g.triangle_count = 0;
      console_line("%d", g.has_normals ? 1 : 0);
    }
    model_.triangles.assign(model_.triangle_count, ObjTriangle{});
    model_.vertices.assign(std::size_t{model_.vertex_count} + 1, {0.0f, 0.0f, 0.0f});
    model_.normals.clear();
    model_.texcoords.clear();
    if (model_.normal_count != 0) model_.normals.assign(std::size_t{model_.normal_count} + 1, {0.0f, 0.0f, 0.0f});
    if (model_.texcoord_count != 0) model_.texcoords.assign(std::size_t{model_.texcoord_count} + 1, {0.0f, 0.0f});
    in_.rewind();
  }

  void data_pass() {
    int32_t group = 0;
    int32_t material = 0;
    std::size_t next_vertex = 1, next_normal = 1, next_texcoord = 1;
    uint32_t next_triangle = 0;
    while (in_.read_word(word_)) {
      if (word_ == "usemtl") {
        std::string name;
        in_.read_word(name);
        material = find_material(model_, name);
        model_.groups[group].material = material;
        model_.last_mtl_name = name;
        console_line("loadmtl %s", name.c_str());
        in_.skip_line();
        continue;
      }
      switch (word_[0]) {
        case 'v':
          // The entries were counted above; a statement the counting pass read as an argument
          // (such as the word after a bare "mtllib") finds no entry left and is read but not kept.
          if (word_.size() == 1) {
            read_floats(next_vertex < model_.vertices.size() ? model_.vertices[next_vertex].data() : nullptr, 3);
            ++next_vertex;
          } else if (word_[1] == 'n') {
            read_floats(next_normal < model_.normals.size() ? model_.normals[next_normal].data() : nullptr, 3);
            ++next_normal;
          } else if (word_[1] == 't') {
            read_floats(next_texcoord < model_.texcoords.size() ? model_.texcoords[next_texcoord].data() : nullptr,
                        2);
            ++next_texcoord;
          } else {
            in_.skip_line();
          }
          break;
        case 'g':
          group = add_group(model_, group_name(in_.rest_of_line()));
          model_.groups[group].material = material;
          break;
        case 'f':
          add_face(model_.groups[group], next_triangle);
          break;
        default:
          in_.skip_line();
      }
    }
    model_.triangles.resize(next_triangle);
    model_.triangle_count = next_triangle;
  }

  // "%f %f %f" (or two): stops at the first number that cannot be read.
  void read_floats(float* target, int n) {
    float scratch[3] = {0, 0, 0};
    float* out = target != nullptr ? target : scratch;
    for (int k = 0; k < n; ++k) {
      if (!in_.read_float(out[k])) break;
    }
  }

  void add_face(ObjGroup& group, uint32_t& next_triangle) {
    const std::size_t start = in_.position() - word_.size();
    const ObjFace face = read_face(in_);
    if (face.corners.size() < 3) return;
    const bool normals = form_has_normals(face.form);
    const bool texcoords = form_has_texcoords(face.form);
    for (const FaceCorner& c : face.corners) {
      if (!in_table(c.vertex, model_.vertex_count) || (normals && !in_table(c.normal, model_.normal_count)) ||
          (texcoords && !in_table(c.texcoord, model_.texcoord_count))) {
        const std::string statement = statement_text(in_.bytes().substr(start, in_.position() - start));
        console_line("Face \"%s\" uses an index outside its table; its triangles are dropped.", statement.c_str());
        return;
      }
    }
    const FaceCorner& p1 = face.corners[0];
    for (std::size_t k = 2; k < face.corners.size(); ++k) {
      if (next_triangle >= model_.triangles.size()) break;
      ObjTriangle& t = model_.triangles[next_triangle];
      const FaceCorner* corners[3] = {&p1, &face.corners[k - 1], &face.corners[k]};
      for (int i = 0; i < 3; ++i) {
        t.vertex[i] = static_cast<int32_t>(corners[i]->vertex);
        if (normals) t.normal[i] = static_cast<int32_t>(corners[i]->normal);
        if (texcoords) t.texcoord[i] = static_cast<int32_t>(corners[i]->texcoord);
      }
      t.has_normals = normals;
      t.has_texcoords = texcoords;
      group_add_triangle(group, next_triangle);
      ++next_triangle;
    }
    switch (face.form) {
      case FaceForm::VertexNormal: group.has_normals = true; group.has_texcoords = false; break;
      case FaceForm::VertexTexcoordNormal: group.has_normals = true; group.has_texcoords = true; break;
      case FaceForm::VertexTexcoord: group.has_texcoords = true; break;
      case FaceForm::Vertex: group.has_normals = false; group.has_texcoords = false; break;
    }
  }

  void report() {
    console_line("Model has %u faces", model_.triangle_count);
    for (const ObjGroup& g : model_.groups) {
      console_line("Group %s has %u faces and material %s, \t ", g.name.c_str(), g.triangle_count,
                   model_.materials[g.material].name.c_str());
    }
  }

  TextScanner in_;
  ObjModel& model_;
  const FileSource& files_;
  const TextureMaker& make_texture_;
  std::string word_;
};

}  // namespace

Result<std::unique_ptr<ObjModel>> parse_obj(const std::string& base_name, const FileSource& files,
                                            const TextureMaker& make_texture) {
  const Result<std::string, FileError> bytes = files(base_name + ".obj");
  if (!bytes) return Error{missing_file_line(base_name)};
  auto model = std::make_unique<ObjModel>();
  model->name = base_name;
  // Until a library is read the table holds only the default material, so a file without
  // "mtllib" still has the material every group refers to.
  model->materials.resize(1);
  model->materials[0].name = "default";
  model->material_count = 1;
  // An absent texture maker makes no textures (name 0), as for a failed file.
  const TextureMaker maker = make_texture ? make_texture : TextureMaker([](const std::string&) { return 0u; });
  if (Status read = ObjParser(*bytes, *model, files, maker).run(); !read) return read.error();
  return model;
}

Result<std::string, FileError> read_model_file(const std::string& file_name) { return read_file_bytes(file_name); }

FileSource model_files_in(const std::filesystem::path& folder) {
  if (folder.empty()) return read_model_file;
  return [folder](const std::string& file_name) { return read_file_bytes((folder / file_name).string()); };
}

Result<std::unique_ptr<ObjModel>> read_obj_file(const std::string& base_name, const TextureMaker& make_texture,
                                                const std::filesystem::path& folder) {
  TextureMaker textures = make_texture;
  if (!folder.empty() && make_texture) {
    textures = [folder, make_texture](const std::string& file_name) { return make_texture((folder / file_name).string()); };
  }
  Result<std::unique_ptr<ObjModel>> model = parse_obj(base_name, model_files_in(folder), textures);
  if (!model) console_line("%s", model.error().message.c_str());
  // The trace is out before start-up goes on, or ends the program.
  flush_console();
  return model;
}
