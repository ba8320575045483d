// Wavefront MTL material libraries: colours, shininess and a diffuse texture per material.
// Textures come from the caller's TextureMaker, so reading needs no GL context.
#pragma once

#include <string>
#include <string_view>

#include "assets/obj_model.h"
#include "assets/obj_reader.h"  // TextureMaker
#include "core/result.h"

// Replaces the model's material table with entry 0 "default" followed by the library's
// materials in order. Writes the texture lines to the console.
void parse_mtl(std::string_view bytes, ObjModel& model, const TextureMaker& make_texture);

// Reads the library named exactly `file_name` with parse_mtl. A file that cannot be opened prints
// "File <name> is corrupt or does not exist.", gives that line as the error and leaves the model
// as it was.
Status read_mtl_file(const std::string& file_name, ObjModel& model, const TextureMaker& make_texture);

// The line a reader prints for a file it cannot read.
std::string missing_file_line(const std::string& name);
