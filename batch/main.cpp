// ardenet-plan: the planner without a window. Reads a script of planner commands, checks it
// whole, then runs it through the same commands as the panel. Links the commands, files and core only.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "batch/plan_options.h"
#include "batch/plan_runner.h"
#include "batch/plan_script.h"
#include "maps/drawing_caches.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitRefused = 2;  // bad command line, unreadable or faulty script: nothing ran

std::optional<std::string> read_script(const std::string& file) {
  if (file == "-") {
    std::ostringstream text;
    text << std::cin.rdbuf();
    return text.str();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void seed_generator(const PlanOptions& options) {
  std::srand(options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr)));
}

}  // namespace

int main(int argc, char** argv) {
  // 1. The command line.
  ParsedPlanOptions parsed = parse_plan_options(argc, argv);
  if (!parsed.error.empty()) {
    std::cerr << "ardenet-plan: " << parsed.error << "\n" << "Try 'ardenet-plan --help'.\n";
    return kExitRefused;
  }
  const PlanOptions& options = parsed.options;
  if (options.help) {
    std::cout << plan_usage();
    return kExitDone;
  }

  // 2. The whole script, read and checked before anything runs.
  std::optional<std::string> text = read_script(options.file);
  if (!text) {
    std::cerr << "ardenet-plan: cannot open " << options.file << ": " << std::strerror(errno) << "\n";
    return kExitRefused;
  }
  PlanScript script = parse_plan_script(*text, options.file == "-" ? "<stdin>" : options.file);
  if (!script.errors.empty()) {
    for (const std::string& error : script.errors) std::cerr << error << "\n";
    return kExitRefused;
  }

  // 3. The generator, then the commands.
  seed_generator(options);
  run_plan(script.commands, std::cerr);
  release_drawing_caches();  // after the last map drawn, so a leak checker at exit sees nothing left
  return kExitDone;
}
