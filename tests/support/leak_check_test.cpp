// The sanitizer build's leak check, run on a program with a GL window as the GUI tests run theirs:
// what Mesa's software renderer holds at the end is suppressed, so such a program ends with 0,
// while an allocation of its own that it loses still fails it, named in LeakSanitizer's report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

struct ProbeRun {
  int status;
  std::string report;  // standard error
};

ProbeRun run_probe(const std::string& argument) {
  const fs::path dir = fs::temp_directory_path();
  const fs::path err = dir / ("ardenet-leak-probe-" + argument + ".txt");
  const int status = run_program(LEAK_PROBE_PATH, {argument}, dir, "/dev/null", "/dev/null", err);
  ProbeRun run{status, read_file(err)};
  fs::remove(err);
  return run;
}

TEST(LeakCheckTest, MesasLeaksAreSuppressedAndAProgramsOwnLeakStillFails) {
  const ProbeRun clean = run_probe("none");
  EXPECT_EQ(clean.status, 0) << clean.report;
  EXPECT_EQ(clean.report.find("LeakSanitizer"), std::string::npos) << clean.report;

  const ProbeRun leaky = run_probe("leak");
  EXPECT_NE(leaky.status, 0);
  EXPECT_NE(leaky.report.find("Direct leak of 4096 byte(s) in 1 object(s)"), std::string::npos) << leaky.report;
  EXPECT_NE(leaky.report.find("leak_on_purpose"), std::string::npos) << leaky.report;
  EXPECT_EQ(leaky.report.find("swrast_dri.so"), std::string::npos) << "Mesa's own are still suppressed";
}

}  // namespace
