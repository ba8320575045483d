// Runs a program the tests built (ardenet-plan) as a child process, its standard streams on files,
// in a working folder of the test's, and reads back the files it leaves. POSIX only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The exit status, or -1 when the program did not exit by itself. One file for both output
// streams shares one descriptor, as a terminal does.
int run_program(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& work_dir,
                const std::filesystem::path& stdin_file, const std::filesystem::path& stdout_file,
                const std::filesystem::path& stderr_file);

// A file's bytes, empty when it cannot be read; and a file written with these bytes.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
