// Wavefront MTL material libraries: colours, shininess and a diffuse texture per material.
// Textures come from the caller's TextureMaker, so reading needs no GL context.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "assets/obj_model.h"
#include "assets/obj_reader.h"  // TextureMaker

// Replaces the model's material table with entry 0 "default" followed by the library's
// materials in order. Writes the texture lines to `console`.
void parse_mtl(std::string_view bytes, ObjModel& model, const TextureMaker& make_texture, std::ostream& console);

// Reads the library named exactly `file_name` with parse_mtl, tracing on standard output. A file
// that cannot be opened prints "File <name> is corrupt or does not exist." and returns false,
// leaving the model as it was.
bool read_mtl_file(const std::string& file_name, ObjModel& model, const TextureMaker& make_texture);

// The line a reader prints for a file it cannot read.
std::string missing_file_line(const std::string& name);
