// Console trace: one formatted line on standard output. Lines are buffered, not flushed one by
// one (a system call per line is most of a large batch run); whoever is about to wait for the
// user, or to write elsewhere, calls flush_console so the trace keeps its order on a terminal.
#pragma once

void console_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Hands every buffered console line to the system.
void flush_console();
