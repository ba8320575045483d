// Start-up: the centred start position, and the model step that ends the program with status 1
// after the reader's line when a model cannot be read. No display: no window is opened here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/startup.h"
#include "core/console.h"
#include "tests/core/console_capture.h"

namespace {

const std::string kFixtures = ARDENET_SOURCE_DIR "/tests/assets/fixtures/";

TEST(StartupTest, WindowIsCentredWithTruncatingDivision) {
  const struct {
    int screen_w, screen_h, x, y;
  } cases[] = {
      {1280, 1024, 128, 128},
      {1920, 1080, 448, 156},
      {1025, 769, 0, 0},
      {1023, 767, 0, 0},      // -1 / 2 truncates toward zero
      {800, 600, -112, -84},  // a smaller screen gives a negative position, used as it comes
  };
  for (const auto& c : cases) {
    const auto position = centred_window_position(c.screen_w, c.screen_h);
    EXPECT_EQ(position[0], c.x) << c.screen_w;
    EXPECT_EQ(position[1], c.y) << c.screen_h;
  }
}

// The death test sees standard error only, so the reader's line goes there.
void require_with_console_on_stderr(const std::string& base_name, const ModelFolderChoice& choice = {}) {
  StdioConsoleSink standard_error(stderr);
  set_console_sink(&standard_error);
  require_model(choice, base_name, [](const std::string&) { return 0u; });
  std::exit(0);
}

TEST(StartupDeathTest, ProgramEndsWithStatusOneAfterTheReadersLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(require_with_console_on_stderr(kFixtures + "vp"), ::testing::ExitedWithCode(1),
              "Unknown token \"vp\"\\.");
  EXPECT_EXIT(require_with_console_on_stderr(kFixtures + "absent"), ::testing::ExitedWithCode(1),
              "File .*/fixtures/absent is corrupt or does not exist\\.");
  // The library name is opened as written, relative to the working directory.
  EXPECT_EXIT(require_with_console_on_stderr(kFixtures + "missing_library"), ::testing::ExitedWithCode(1),
              "File not_here\\.mtl is corrupt or does not exist\\.");
  // Found nowhere: the reader's line, then the folders tried.
  const ModelFolderChoice nowhere{{}, "Models looked for in: ./, /usr/share/ardenet/models/"};
  EXPECT_EXIT(require_with_console_on_stderr("absent", nowhere), ::testing::ExitedWithCode(1),
              "^File absent is corrupt or does not exist\\.\nModels looked for in: \\./, /usr/share/ardenet/models/\n$");
  // A folder that held the models but whose set is broken: the reader's line alone.
  const ModelFolderChoice found{kFixtures, ""};
  EXPECT_EXIT(require_with_console_on_stderr("missing_library", found), ::testing::ExitedWithCode(1),
              "File not_here\\.mtl is corrupt or does not exist\\.\n$");
}

TEST(StartupTest, ReadableModelIsReturned) {
  const ConsoleCapture swallowed;
  const auto model = require_model({}, kFixtures + "quad_fan", [](const std::string&) { return 0u; });
  ASSERT_TRUE(model);
  EXPECT_GT(model->triangle_count, 0u);
}

}  // namespace
