// Floor images: textures made once with mipmaps (a drawing of thousands of pixels shown a few
// hundred wide keeps its thin lines), drawn unlit, blended by their opacity, with the state they
// need set and put back. Depends on the floor frames of floor_drawing.cpp, GLUT for the window
// and fixed-function OpenGL.
#include "view/floor_image_drawing.h"

#include <GL/freeglut.h>

#include "view/scene_drawing.h"
#include "view/scene_layout.h"

namespace {

constexpr float kGridSide = static_cast<float>(kGridCells);

// Row 16 (the floor frame's z 0) takes the image's first row, column 1 (x 0) its first column.
void draw_image_quad(float height) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex3f(0.0f, height, 0.0f);
  glTexCoord2f(0.0f, 1.0f);
  glVertex3f(0.0f, height, kGridSide);
  glTexCoord2f(1.0f, 1.0f);
  glVertex3f(kGridSide, height, kGridSide);
  glTexCoord2f(1.0f, 0.0f);
  glVertex3f(kGridSide, height, 0.0f);
  glEnd();
}

uint32_t upload(const ImagePixels& pixels) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  while (glGetError() != GL_NO_ERROR) {
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               pixels.rgba.data());
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  // An image larger than the renderer takes is drawn as nothing rather than as a white square.
  if (glGetError() != GL_NO_ERROR) {
    glDeleteTextures(1, &name);
    return 0;
  }
  return name;
}

}  // namespace

FloorImageDrawing::~FloorImageDrawing() {
  if (textures() == 0 || window_ == 0 || glutGetWindow() != window_) return;
  for (Texture& texture : textures_) {
    if (texture.name != 0) glDeleteTextures(1, &texture.name);
  }
}

int FloorImageDrawing::textures() const {
  int count = 0;
  for (const Texture& texture : textures_) count += texture.name != 0 ? 1 : 0;
  return count;
}

void FloorImageDrawing::follow(const Network& network) {
  for (int32_t floor = kLowestFloor; floor <= kHighestFloor; ++floor) {
    Texture& texture = textures_[static_cast<size_t>(floor)];
    const FloorImage* image = network.floor_image(floor);
    const std::shared_ptr<const ImagePixels> wanted = image != nullptr ? image->pixels : nullptr;
    if (texture.pixels == wanted) continue;
    if (texture.name != 0) glDeleteTextures(1, &texture.name);
    texture = {wanted, wanted ? upload(*wanted) : 0u};
    if (wanted) window_ = glutGetWindow();
  }
}

void FloorImageDrawing::draw(const Network& network, const DisplaySwitches& switches,
                             std::optional<int32_t> only_floor) {
  if (network.floor_images().empty() && textures() == 0) return;
  follow(network);
  if (textures() == 0) return;
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glDisable(GL_TEXTURE_GEN_S);  // the models leave object-linear generation on
  glDisable(GL_TEXTURE_GEN_T);
  glEnable(GL_TEXTURE_2D);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // On a slab the image lies in its very plane: equal depth must pass. Under a bare grid it lies
  // below the map's cells, which lie below the lines.
  glDepthFunc(GL_LEQUAL);
  const float height = switches.solid_floors ? 0.0f : -kGridLift;
  for_each_floor_frame(switches, only_floor, [&](int32_t floor) {
    const FloorImage* image = network.floor_image(floor);
    const Texture& texture = textures_[static_cast<size_t>(floor)];
    if (image == nullptr || texture.name == 0) return;
    glBindTexture(GL_TEXTURE_2D, texture.name);
    glColor4f(1.0f, 1.0f, 1.0f, image->opacity);
    draw_image_quad(height);
  });
  glPopAttrib();
}
