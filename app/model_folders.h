// Where the window looks for its models: the folder it is started in, beside the program, then the
// installed folder. Files only: no GLUT, no GL.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The folders in the order they are tried, each once: the working folder (an empty path), then
// ../share/ardenet/models/ from the program's folder (left out when the program is unknown), then
// `installed`. A folder that is the same as one before it is left out.
std::vector<std::filesystem::path> model_folders(const std::filesystem::path& program_file,
                                                 const std::filesystem::path& installed);

// The running program's file, from /proc/self/exe; empty when it cannot be read.
std::filesystem::path running_program_file();

// Where start-up reads the models from: the first folder that holds every one of them or, when
// none does, the working folder (whose reader then says what is missing) with the line that names
// the folders tried.
struct ModelFolderChoice {
  std::filesystem::path folder;  // empty: the working folder
  std::string looked_for;        // "Models looked for in: ./, /usr/share/ardenet/models/"; empty once found
};
ModelFolderChoice choose_model_folder(const std::vector<std::filesystem::path>& folders,
                                      const std::vector<std::string>& base_names);

// A folder as the console names it: "./" for the working folder, else the path ending in "/".
std::string shown_folder(const std::filesystem::path& folder);
