// Writes the manual page of ardenet-plan, made from its command table, to the file named (the
// committed docs/ardenet-plan.1) or to standard output. Run it after changing a command.
#include <cstdio>
#include <string>

#include "batch/plan_man_page.h"
#include "files/whole_file.h"

int main(int argc, char** argv) {
  const std::string page = plan_man_page();
  if (argc < 2) {
    std::fputs(page.c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  const FileWriteResult written = write_whole_file(argv[1], page);
  if (!written) {
    std::fprintf(stderr, "make_man_page: cannot write %s: %s\n", argv[1], written.error().detail.c_str());
    return 1;
  }
  return 0;
}
