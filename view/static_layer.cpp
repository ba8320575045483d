// The offscreen copy of the scene's unchanging part and the key it was drawn with. Depends on
// OpenGL 3.0's framebuffer objects and blits, which Mesa's libGL exports.
#define GL_GLEXT_PROTOTYPES 1  // glBlitFramebuffer and the framebuffer objects, from libGL
#include "view/static_layer.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <bit>
#include <utility>

namespace {

void add_floats(LayerKey& key, const GLfloat* values, int count) {
  for (int i = 0; i < count; ++i) key.push_back(std::bit_cast<uint32_t>(values[i]));
}

void add_float_state(LayerKey& key, GLenum name, int count) {
  GLfloat values[16] = {};
  glGetFloatv(name, values);
  add_floats(key, values, count);
}

void add_int_state(LayerKey& key, GLenum name, int count) {
  GLint values[4] = {};
  glGetIntegerv(name, values);
  for (int i = 0; i < count; ++i) key.push_back(static_cast<uint32_t>(values[i]));
}

// Whether the frame is being drawn into the window (not into feedback or selection, nor elsewhere).
bool drawing_to_window() {
  GLint mode = 0;
  GLint read = 0;
  GLint draw = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
  return mode == GL_RENDER && read == 0 && draw == 0;
}

// The window's depth buffer format, which a depth blit must match exactly; 0 for one we do not make.
GLenum window_depth_format() {
  GLint depth = 0;
  GLint stencil = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  if (depth == 24 && stencil == 8) return GL_DEPTH24_STENCIL8;
  if (depth == 24 && stencil == 0) return GL_DEPTH_COMPONENT24;
  if (depth == 16 && stencil == 0) return GL_DEPTH_COMPONENT16;
  if (depth == 32 && stencil == 0) return GL_DEPTH_COMPONENT32;
  return 0;
}

bool no_gl_errors() {
  bool none = true;
  while (glGetError() != GL_NO_ERROR) none = false;
  return none;
}

}  // namespace

void append_frame_gl_state(LayerKey& key) {
  add_float_state(key, GL_MODELVIEW_MATRIX, 16);
  add_float_state(key, GL_PROJECTION_MATRIX, 16);
  add_int_state(key, GL_VIEWPORT, 4);
  add_float_state(key, GL_CURRENT_COLOR, 4);
  add_float_state(key, GL_CURRENT_NORMAL, 3);
  add_float_state(key, GL_CURRENT_TEXTURE_COORDS, 4);
  add_float_state(key, GL_LINE_WIDTH, 1);
  add_float_state(key, GL_LIGHT_MODEL_AMBIENT, 4);
  for (const GLenum face : {GL_FRONT, GL_BACK}) {
    for (const GLenum part : {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR, GL_EMISSION, GL_SHININESS}) {
      GLfloat values[4] = {};
      glGetMaterialfv(face, part, values);
      add_floats(key, values, part == GL_SHININESS ? 1 : 4);
    }
  }
  for (const GLenum part : {GL_POSITION, GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR}) {
    GLfloat values[4] = {};
    glGetLightfv(GL_LIGHT0, part, values);
    add_floats(key, values, 4);
  }
  for (const GLenum capability : {GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_NORMALIZE, GL_TEXTURE_2D,
                                  GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE,
                                  GL_LINE_SMOOTH, GL_ALPHA_TEST, GL_FOG, GL_SCISSOR_TEST}) {
    key.push_back(glIsEnabled(capability) ? 1u : 0u);
  }
  add_int_state(key, GL_TEXTURE_BINDING_2D, 1);
  add_int_state(key, GL_DEPTH_WRITEMASK, 1);
  add_int_state(key, GL_DEPTH_FUNC, 1);
  add_int_state(key, GL_SHADE_MODEL, 1);
  add_int_state(key, GL_COLOR_MATERIAL_FACE, 1);
  add_int_state(key, GL_COLOR_MATERIAL_PARAMETER, 1);
  add_int_state(key, GL_POLYGON_MODE, 2);
  add_int_state(key, GL_COLOR_WRITEMASK, 4);
  add_int_state(key, GL_BLEND_SRC, 1);
  add_int_state(key, GL_BLEND_DST, 1);
  for (const GLenum coordinate : {GL_S, GL_T}) {
    GLint mode = 0;
    glGetTexGeniv(coordinate, GL_TEXTURE_GEN_MODE, &mode);
    key.push_back(static_cast<uint32_t>(mode));
  }
  GLint env = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  key.push_back(static_cast<uint32_t>(env));
}

StaticLayer::Use StaticLayer::start(LayerKey key) {
  if (!enabled || broken_ || !drawing_to_window()) {
    last_key_.clear();
    return Use::kWhole;
  }
  if (saved_ && key == saved_key_ && copy(false)) {
    ++restored_frames_;
    return Use::kRestored;
  }
  const bool same_as_last = key == last_key_;
  last_key_ = std::move(key);
  return same_as_last ? Use::kBuild : Use::kWhole;
}

void StaticLayer::keep() {
  saved_ = copy(true);
  if (saved_) saved_key_ = last_key_;
}

std::size_t StaticLayer::bytes() const {
  // Four bytes of colour and four of depth (with stencil, or padded) a pixel.
  return framebuffer_ == 0 ? 0 : static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 8u;
}

bool StaticLayer::make_buffers(int width, int height) {
  if (framebuffer_ != 0 && width == width_ && height == height_) return true;
  const GLenum depth_format = window_depth_format();
  if (depth_format == 0) return false;
  if (framebuffer_ != 0) {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
  }
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, depth_format, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  const GLenum depth_attachment = depth_format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, depth_attachment, GL_RENDERBUFFER, depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  width_ = width;
  height_ = height;
  return complete;
}

// Window to layer or back, colour and depth, pixel for pixel; the window's framebuffer is bound
// again afterwards. The scissor test would clip a blit, so it is off meanwhile.
bool StaticLayer::copy(bool to_layer) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  const int width = viewport[0] + viewport[2];
  const int height = viewport[1] + viewport[3];
  if (to_layer && !make_buffers(width, height)) {
    broken_ = true;
    return false;
  }
  if (width != width_ || height != height_) return false;
  const bool scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(to_layer ? GL_DRAW_FRAMEBUFFER : GL_READ_FRAMEBUFFER, framebuffer_);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  // Only the first copy is checked: a driver that refuses it refuses every one.
  if (to_layer && !saved_ && restored_frames_ == 0 && !no_gl_errors()) {
    broken_ = true;
    return false;
  }
  return true;
}
