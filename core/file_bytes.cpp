// Whole-file reads through the C stream functions (binary mode), keeping the error indicator.
// Standard library only.
#include "core/file_bytes.h"

#include <cstdio>

std::optional<FileBytes> read_file_bytes(const std::string& file_name) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr) return std::nullopt;
  FileBytes out;
  char chunk[1 << 16];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) out.bytes.append(chunk, n);
  out.read_error = std::ferror(file) != 0;
  std::fclose(file);
  return out;
}
