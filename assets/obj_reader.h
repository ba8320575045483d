// OBJ and MTL reader. Needs no GL context: textures are made by the TextureMaker the caller
// passes (the program passes create_texture; tests and fuzzers pass their own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "assets/obj_model.h"

using TextureMaker = std::function<uint32_t(const std::string& file_name)>;

// Reads "<base_name>.obj" and the libraries it names, tracing on standard output. A missing OBJ
// or MTL file or an unknown v-statement prints its line and gives no model; the caller decides
// what follows (start-up ends the program).
std::unique_ptr<ObjModel> read_obj_file(const std::string& base_name, const TextureMaker& make_texture);

void scale_model(ObjModel& model, float sx, float sy, float sz);

// The reading underneath read_obj_file. Files come from `files` (nothing when a file cannot be
// read); the trace goes to `console`. When reading must stop, `model` is empty and `fatal_line`
// holds the line read_obj_file prints.
//
// Faces: "Faces    :" counts every triangle the file's faces describe; a face with an index
// outside 1 to its table's count (negative, relative indices included) is dropped with one line
// naming it, so "Model has %ld faces", `triangle_count` and `triangles` count only the kept ones.
// A face of fewer than three corners makes no triangle.
using FileSource = std::function<std::optional<std::string>(const std::string& file_name)>;

struct ObjReadResult {
  std::unique_ptr<ObjModel> model;
  std::string fatal_line;
};

ObjReadResult parse_obj(const std::string& base_name, const FileSource& files, const TextureMaker& make_texture,
                        std::ostream& console);

// Files from the working directory, as read_obj_file reads them.
std::optional<std::string> read_model_file(const std::string& file_name);
