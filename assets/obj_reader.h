// OBJ and MTL reader. Needs no GL context: textures are made by the TextureMaker the caller
// passes (the program passes create_texture; tests and fuzzers pass their own).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "assets/obj_model.h"

using TextureMaker = std::function<uint32_t(const std::string& file_name)>;

// Reads "<base_name>.obj" and the libraries it names. A missing OBJ or MTL file or an unknown
// v-statement prints its line and ends the program with status 1.
std::unique_ptr<ObjModel> read_obj_file(const std::string& base_name, const TextureMaker& make_texture);

void scale_model(ObjModel& model, float sx, float sy, float sz);
