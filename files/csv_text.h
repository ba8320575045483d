// Building CSV texts in memory: one printf-style append, so writers store finished bytes.
// Standard library only.
#pragma once

#include <string>

void append_format(std::string& text, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
