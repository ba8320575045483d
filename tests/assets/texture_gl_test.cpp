// create_texture in a real GL context: the uploaded image, its parameters, the message line, and
// the 1 x 1 white stand-in for files that could not be read.
#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "assets/texture.h"
#include "tests/core/console_capture.h"
#include "tests/support/gl_test_context.h"

namespace {

using ardenet_test::GlTestContext;

// Overwrites four existing bytes, lowest first, as BMP headers store numbers: 54 becomes 54, 0, 0,
// 0. The string must already reach at + 4.
void put32(std::string& s, std::size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

// A 24-bit BMP of 3 x 2 pixels (rows padded from 9 to 12 bytes), stored blue-green-red.
std::string three_by_two() {
  // Room for the 14-byte file header and the 40-byte info header. The writes below fill in the
  // pixel data offset at 10, width at 18, height at 22 and bits per pixel at 28.
  std::string s(54, '\0');
  s[0] = 'B';
  s[1] = 'M';
  put32(s, 10, 54);
  put32(s, 18, 3);
  put32(s, 22, 2);
  s[28] = 24;
  // Every byte differs, so a swapped channel or shifted row shows up. The first pixel is blue 1,
  // green 2, red 3 and must read back as 3, 2, 1.
  const uint8_t rows[2][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16, 17, 18}};
  for (const auto& row : rows) {
    s.append(reinterpret_cast<const char*>(row), 9);
    s.append(3, '\0');
  }
  return s;
}

class CreateTexture : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = ::testing::TempDir() + name;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is handed out.
    std::ofstream(path, std::ios::binary) << bytes;
    paths_.push_back(path);
    return path;
  }
  // Runs even when an ASSERT ends the test body early, so the temporary files are still removed.
  void TearDown() override {
    for (const auto& p : paths_) std::remove(p.c_str());
  }
  // Makes the texture and returns what it printed.
  std::string make(const std::string& file, GLuint& texture) {
    const ConsoleCapture capture;
    texture = create_texture(file);
    return capture.text();
  }
  // Reads level 0 back from GL and returns its size through the references. It changes the current
  // texture binding, so any check of what create_texture left bound must come first.
  static std::vector<uint8_t> image_of(GLuint texture, GLint& width, GLint& height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> rgb(static_cast<std::size_t>(width * height * 3));
    // With GL's default alignment of 4, the 9-byte rows of a 3-pixel image would start 12 bytes
    // apart, and the second would end at byte 21 of an 18-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  }
  GlTestContext context_{64, 64};
  std::vector<std::string> paths_;
};

TEST_F(CreateTexture, UploadsTheImageWithRepeatAndLinearAndLeavesItBound) {
  // Set to something other than 1, so the check below shows that create_texture itself changed it.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  GLuint texture = 0;
  const std::string out = make(write("odd_width.bmp", three_by_two()), texture);
  EXPECT_EQ(out, "No errors detected\n");
  ASSERT_NE(texture, 0u);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(static_cast<GLuint>(bound), texture);
  GLint alignment = 0;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  EXPECT_EQ(alignment, 1);
  // The minifying filter matters most: GL's default expects mipmaps, and a texture with only level
  // 0 would then be incomplete.
  const std::pair<GLenum, GLint> params[] = {{GL_TEXTURE_WRAP_S, GL_REPEAT},
                                             {GL_TEXTURE_WRAP_T, GL_REPEAT},
                                             {GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                             {GL_TEXTURE_MAG_FILTER, GL_LINEAR}};
  for (const auto& [name, value] : params) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    EXPECT_EQ(v, value) << name;
  }
  GLint width = 0, height = 0;
  const std::vector<uint8_t> rgb = image_of(texture, width, height);
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  // Bottom row first, red-green-blue, and no padding bytes pulled into the second row.
  EXPECT_EQ(rgb, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13, 18, 17, 16}));
  // GL holds an error until it is asked for, so this one check covers the calls above as well.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CreateTexture, UnreadableFilesGetOneWhitePixelAndTheirMessage) {
  std::string sixteen_bit = three_by_two();
  // Only the depth differs from the readable image, so the message can come only from the format
  // check.
  sixteen_bit[28] = 16;
  struct Case {
    std::string file;
    const char* message;
  };
  const Case cases[] = {
      {"/nonexistent/missing.bmp", "Failed to open the file, suspect it doesn't exist\n"},
      {write("not_bmp.bmp", "PNG-ish bytes that are no bitmap"),
       "This file is not a bitmap, specifically it doesn't start 'BM'\n"},
      {write("sixteen.bmp", sixteen_bit), "Unknown bmp format, ie not 24bit, 256,16 or 2 colour\n"},
  };
  std::vector<GLuint> names;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    GLuint texture = 0;
    // Compares the whole output, so an additional success line would fail too.
    EXPECT_EQ(make(c.file, texture), c.message);
    ASSERT_NE(texture, 0u);
    names.push_back(texture);
    GLint width = 0, height = 0;
    EXPECT_EQ(image_of(texture, width, height), (std::vector<uint8_t>{255, 255, 255}));
    EXPECT_EQ(width, 1);
    EXPECT_EQ(height, 1);
  }
  // No texture is deleted in between, so equal names would mean that two failed loads share one
  // texture.
  EXPECT_NE(names[0], names[1]);
  EXPECT_NE(names[1], names[2]);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
