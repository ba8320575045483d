// Console trace: one formatted line on standard output, flushed as it ends, so the trace keeps
// its order with anything else the process prints.
#pragma once

void console_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
