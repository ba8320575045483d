// Reshape, idle, keyboard and display of the main window. The view redraws continuously: idle
// asks for a frame and sleeps 1 ms. Depends on GLUT, GLU, the scene drawing and the status message.
#include "view/main_loop.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "commands/status_message.h"
#include "core/network.h"
#include "view/scene_drawing.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

namespace {

constexpr unsigned char kEscape = 27;
// The status message starts left of the middle, far enough in front of the eye to fit the window.
constexpr float kStatusMessageX = -220.0f;
constexpr float kStatusMessageZ = -500.0f;

std::function<void()> g_frame_overlay;

void draw_status_frame() {
  glPushMatrix();
  glTranslatef(kStatusMessageX, 0.0f, kStatusMessageZ);
  draw_stroke_text(g_status_message, kStatusMessageText);
  glPopMatrix();
}

void draw_scene_through_camera() {
  glTranslatef(g_view_translate_xy[0], g_view_translate_xy[1], -g_view_translate_z);
  glMultMatrixf(g_view_rotation.data());
  draw_floors();
  draw_floor_labels();
  for (const AccessPoint& ap : g_network.access_points) {
    draw_access_point(ap, ap.ssid == g_selected_ap);
  }
  draw_cards(g_network.cards, g_selected_ap);
}

}  // namespace

void on_reshape(int width, int height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(60.0, static_cast<double>(width) / static_cast<double>(height), 1.0, 1000.0);
  glutReshapeWindow(kWindowWidth, kWindowHeight);
}

void draw_view_frame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const int32_t now = elapsed_ms();
  if (g_status_visible && now - g_status_time < kStatusDurationMs) {
    draw_status_frame();
  } else {
    g_status_visible = false;
    draw_scene_through_camera();
  }
}

void on_display() {
  draw_view_frame();
  if (g_frame_overlay) g_frame_overlay();
  glutSwapBuffers();
}

void on_idle() {
  glutSetWindow(g_main_window);
  glutPostRedisplay();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void on_keyboard(unsigned char key, int /*x*/, int /*y*/) {
  if (key == kEscape) std::exit(0);
  glutPostRedisplay();
}

void on_mouse_ignored(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {}
void on_motion_ignored(int /*x*/, int /*y*/) {}

void set_frame_overlay(std::function<void()> overlay) { g_frame_overlay = std::move(overlay); }
