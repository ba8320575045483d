// ardenet-plan: the planner without a window. Reads a script of planner commands, checks it
// whole, then runs it through the same commands as the panel. Links the commands, files and core only.
#include <unistd.h>  // STDOUT_FILENO, the console writer's

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "batch/console_writer.h"
#include "batch/plan_options.h"
#include "batch/plan_runner.h"
#include "batch/plan_script.h"
#include "batch/script_file.h"
#include "core/console.h"
#include "core/version.h"
#include "maps/drawing_caches.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitNotWritten = 1;  // the script ran, but a file or standard output was not written
constexpr int kExitRefused = 2;     // bad command line, unreadable or faulty script: nothing ran
constexpr int kExitValuesRefused = 3;  // the script ran, but a line's entry or device was refused
constexpr int kExitNotRead = 4;        // the script ran, but a file it was to import, open or load could not be read

unsigned generator_seed(const PlanOptions& options) {
  return options.seed ? *options.seed : static_cast<unsigned>(std::time(nullptr));
}

// "1 file could not be written: res_1.txt", "2 files could not be read: gone.json, cut.json".
std::string files_line(const std::vector<std::string>& files, const char* what) {
  std::string line = std::to_string(files.size()) + (files.size() == 1 ? " file" : " files") + " could not be " + what + ":";
  for (std::size_t i = 0; i < files.size(); ++i) line += (i == 0 ? " " : ", ") + files[i];
  return line;
}

// The console lines are standard output: when they were lost (a full disk, a closed pipe) the run
// did not do what it was asked, even if every file was written.
bool standard_output_written() {
  const bool console_written = flush_console();
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  return console_written && flushed && std::ferror(stdout) == 0 && !std::cout.fail();
}

int finish(int status) {
  if (standard_output_written()) return status;
  std::cerr << "ardenet-plan: standard output could not be written\n";
  // Output not written comes before a file not read and a refused line, as any file not written does.
  return status == kExitDone || status == kExitValuesRefused || status == kExitNotRead ? kExitNotWritten : status;
}

}  // namespace

int main(int argc, char** argv) {
  // The console lines through the tool's own writer; the help text alone goes through stdio.
  ConsoleWriter console(STDOUT_FILENO);
  const ScopedConsoleSink console_sink(console);

  // 1. The command line.
  const Result<PlanOptions> parsed = parse_plan_options(argc, argv);
  if (!parsed) {
    std::cerr << "ardenet-plan: " << parsed.error().message << "\n" << "Try 'ardenet-plan --help'.\n";
    return kExitRefused;
  }
  const PlanOptions& options = *parsed;
  if (options.help) {
    std::cout << plan_usage();
    return finish(kExitDone);
  }
  if (options.version) {
    std::cout << version_line() << "\n";
    return finish(kExitDone);
  }

  // 2. The whole script, read and checked before anything runs.
  const Result<std::string> script_text = read_script(options.file);
  if (!script_text) {
    std::cerr << "ardenet-plan: " << script_text.error().message << "\n";
    return kExitRefused;
  }
  PlanScript script = parse_plan_script(*script_text, script_source_name(options.file));
  if (!script.errors.empty()) {
    for (const std::string& error : script.errors) std::cerr << error << "\n";
    return kExitRefused;
  }

  // 3. The commands, the generator seeded.
  const PlanRun run = run_plan(script.commands, std::cerr, script_source_name(options.file), generator_seed(options));
  release_drawing_caches();  // after the last map drawn, so a leak checker at exit sees nothing left

  // 4. Whether everything asked for was written, then read, then whether every line was taken: a
  // run that went on with an empty network after a failed open is no success.
  if (!run.files_not_written.empty()) std::cerr << "ardenet-plan: " << files_line(run.files_not_written, "written") << "\n";
  if (!run.files_not_read.empty()) std::cerr << "ardenet-plan: " << files_line(run.files_not_read, "read") << "\n";
  if (!run.files_not_written.empty()) return finish(kExitNotWritten);
  if (!run.files_not_read.empty()) return finish(kExitNotRead);
  return finish(run.values_refused ? kExitValuesRefused : kExitDone);
}
