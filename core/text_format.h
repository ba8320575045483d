// printf-style text into a std::string, of whatever length it comes to: the one formatting helper
// for messages, console texts and CSV rows. Standard library only.
#pragma once

#include <string>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, appended in place: a writer building a large text (a CSV table) makes no string per row.
void append_format(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
