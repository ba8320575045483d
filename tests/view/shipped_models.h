// The program's own two models, read from the source tree's models/ and scaled as start-up scales
// them, for read-back tests of whole frames. Header-only; needs a current GL context (textures).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "assets/obj_reader.h"
#include "assets/texture.h"
#include "tests/core/console_capture.h"

inline std::unique_ptr<ObjModel> shipped_model(const char* base, float scale) {
  char old[4096];
  EXPECT_NE(getcwd(old, sizeof old), nullptr);
  EXPECT_EQ(chdir(ARDENET_SOURCE_DIR "/models"), 0);
  const ConsoleCapture swallowed;
  Result<std::unique_ptr<ObjModel>> read = read_obj_file(base, create_texture);
  EXPECT_EQ(chdir(old), 0);
  if (!read) return nullptr;
  std::unique_ptr<ObjModel> model = std::move(read).value();
  scale_model(*model, scale, scale, scale);
  return model;
}
