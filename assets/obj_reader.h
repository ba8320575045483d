// OBJ and MTL reader. Needs no GL context: textures are made by the TextureMaker the caller
// passes (the program passes create_texture; tests and fuzzers pass their own).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "assets/obj_model.h"
#include "core/file_bytes.h"
#include "core/result.h"

using TextureMaker = std::function<uint32_t(const std::string& file_name)>;

// Reads "<base_name>.obj" and the libraries it names from `folder` (empty: the working
// directory), tracing on the console; make_texture gets each texture's name in that folder. The
// console names files as the OBJ and MTL files name them, without the folder. A missing OBJ or
// MTL file or an unknown v-statement prints its line and gives that line as the error; the caller
// decides what follows (start-up ends the program).
Result<std::unique_ptr<ObjModel>> read_obj_file(const std::string& base_name, const TextureMaker& make_texture,
                                                const std::filesystem::path& folder = {});

void scale_model(ObjModel& model, float sx, float sy, float sz);

// The reading underneath read_obj_file, tracing on the console as it goes; files come from
// `files`. When reading must stop, the error's message is the line read_obj_file prints.
//
// Faces: "Faces    :" counts every triangle the file's faces describe; a face with an index
// outside 1 to its table's count (negative, relative indices included) is dropped with one line
// naming it, so "Model has %ld faces", `triangle_count` and `triangles` count only the kept ones.
// A face of fewer than three corners makes no triangle.
using FileSource = std::function<Result<std::string, FileError>(const std::string& file_name)>;

Result<std::unique_ptr<ObjModel>> parse_obj(const std::string& base_name, const FileSource& files,
                                            const TextureMaker& make_texture);

// Files from the working directory, as read_obj_file reads them without a folder.
Result<std::string, FileError> read_model_file(const std::string& file_name);
// Files from `folder`, a name the model gives taken in it (an absolute name as it stands).
FileSource model_files_in(const std::filesystem::path& folder);
