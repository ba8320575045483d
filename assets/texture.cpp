// Turns a BMP file into a GL texture (repeat wrap, linear filters, no mipmaps). A file that
// could not be read still yields a texture: a 1 x 1 white image. Depends on bmp_loader.h,
// core/console for the message line and OpenGL; needs a current context.
#include "assets/texture.h"

#include <GL/gl.h>

#include "assets/bmp_loader.h"
#include "core/console.h"

uint32_t create_texture(const std::string& file_name) {
  BmpLoader loader;
  const BmpCode code = bmp_code(read_bmp(file_name, loader));
  console_line("%s", bmp_error_message(code));

  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Rows are packed RGB with nothing between them, whatever the width.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

  const bool failed = code == BmpCode::kOpenFailed || code == BmpCode::kNotBitmap || code == BmpCode::kUnknownFormat ||
                      loader.pixels.empty();
  if (failed) {
    static const uint8_t white[3] = {255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, white);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, loader.width, loader.height, 0, GL_RGB, GL_UNSIGNED_BYTE,
                 loader.pixels.data());
  }
  return texture;
}
