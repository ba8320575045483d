// The command line of ardenet-plan. Only the options below exist; anything else is an error,
// so a typo never silently becomes a file name.
#include "batch/plan_options.h"

#include <charconv>
#include <string_view>

#include "batch/plan_script.h"  // the command summary for --help
#include "core/text_format.h"   // quoted_excerpt

namespace {

// The whole text must be digits: parsing "42x" stops at the x, short of the end, and a sign or
// leading space fails at once, as does a value past the range of unsigned.
bool read_seed(std::string_view text, unsigned& seed) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

// The first fault ends the parse, while --help and --version do not, so a wrong option after
// --help is still an error.
Result<PlanOptions> parse_plan_options(int argc, const char* const* argv) {
  PlanOptions options;
  bool have_file = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--seed" || arg.starts_with("--seed=")) {
      std::string_view value;
      if (arg == "--seed") {
        if (i + 1 >= argc) return Error{"--seed needs a number"};
        // Stepping i past the value keeps the loop from reading it again as a file name. In
        // "--seed --help" the value is "--help", which read_seed refuses.
        value = argv[++i];
      } else {
        // 7 is the length of "--seed=", so "--seed=" alone leaves an empty value, refused as no
        // number.
        value = arg.substr(7);
      }
      unsigned seed = 0;
      if (!read_seed(value, seed))
        return Error{"--seed needs a whole number from 0 to 4294967295, not '" + quoted_excerpt(value) + "'"};
      // A repeated --seed is accepted and the last one counts.
      options.seed = seed;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return Error{"unknown option '" + quoted_excerpt(arg) + "'"};
    } else if (have_file) {
      return Error{"only one script can be given, found '" + options.file + "' and '" + std::string(arg) + "'"};
    } else {
      options.file = std::string(arg);
      // A flag is needed because file already holds "-" by default: "- a.txt" names two scripts
      // and is refused.
      have_file = true;
    }
  }
  return options;
}

std::string plan_usage() {
  return "Usage: ardenet-plan [--seed N] [FILE]\n"
         "Runs the planner's commands from FILE, or from standard input when FILE is absent or '-'.\n"
         "The whole script is checked first; nothing runs if a line is wrong (exit status 2).\n"
         "Console lines go to standard output, status messages to standard error; reports,\n"
         "topology files, coverage maps and tables are written in the working directory.\n"
         "\n"
         "Options:\n"
         "  --seed N    seed the random generator with N instead of the clock\n"
         "  --help      print this text\n"
         "  --version   print the version\n"
         "\n"
         "Commands, one a line ('#' starts a comment):\n" +
         plan_command_summary();
}
