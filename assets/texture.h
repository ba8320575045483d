// Makes a GL texture from a BMP file; needs a current GL context.
#pragma once

#include <cstdint>
#include <string>

uint32_t create_texture(const std::string& file_name);
