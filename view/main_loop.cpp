// Reshape, keyboard and display of the main window, and the frame timer. While the scene moves it
// is redrawn on a 60-a-second grid; otherwise the event loop sleeps until input or a change.
// Depends on GLUT, GLU, the scene drawing, the frame pacing and the status message.
#include "view/main_loop.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "commands/status_message.h"
#include "core/console.h"
#include "core/network.h"
#include "view/coverage_drawing.h"
#include "view/frame_pacing.h"
#include "view/scene_drawing.h"
#include "view/status_lines.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

namespace {

constexpr unsigned char kEscape = 27;
// The status message starts left of the middle, far enough in front of the eye to fit the window.
constexpr float kStatusMessageX = -220.0f;
constexpr float kStatusMessageZ = -500.0f;
// At that depth the window's right edge stands about 385 units right of the middle; a line keeps
// a margin from it. Lines are a little more than the font's height apart, and a message of several
// stands centred on where a one-line message stands, clear of the bottom strip.
constexpr float kStatusMessageRoom = 590.0f;
constexpr float kStatusLineStep = 40.0f;

std::function<void()> g_frame_overlay;
std::function<bool()> g_frame_demand;

FramePacer g_pacer;
// GLUT cannot cancel a timer: each one carries a number, and only the newest one counts.
int g_frame_timer = 0;
std::optional<double> g_frame_due;

void on_frame_timer(int timer) {
  if (timer != g_frame_timer) return;
  g_frame_due.reset();
  on_frame_due();
}

// Keeps whichever of the pending frame and this one comes first. Before the main window exists
// there is nothing to redraw.
void schedule_frame(double at) {
  if (g_main_window == 0 || (g_frame_due && *g_frame_due <= at)) return;
  const double wait = std::ceil(at - elapsed_ms());
  g_frame_due = at;
  glutTimerFunc(wait > 0 ? static_cast<unsigned>(wait) : 0u, on_frame_timer, ++g_frame_timer);
}

void cancel_pending_frame() {
  ++g_frame_timer;
  g_frame_due.reset();
}

float status_text_width(const std::string& text) {
  return static_cast<float>(glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(text.c_str()))) *
         kStatusMessageText.scale;
}

void draw_status_frame() {
  const std::vector<std::string> lines = status_lines(g_status_message, kStatusMessageRoom, status_text_width);
  const float first_y = kStatusLineStep * static_cast<float>(lines.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    glPushMatrix();
    glTranslatef(kStatusMessageX, first_y - kStatusLineStep * static_cast<float>(i), kStatusMessageZ);
    draw_stroke_text(lines[i], kStatusMessageText);
    glPopMatrix();
  }
}

void draw_scene_through_camera() {
  glTranslatef(g_view_translate_xy[0], g_view_translate_xy[1], -g_view_translate_z);
  glMultMatrixf(g_view_rotation.data());
  draw_coverage_cells();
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
    draw_coverage_legend();
  }
}

void on_display() {
  cancel_pending_frame();  // this frame is the one that was asked for
  g_pacer.frame_drawn(elapsed_ms());
  draw_view_frame();
  if (g_frame_overlay) g_frame_overlay();
  glutSwapBuffers();
  // The panel ran this frame's commands; what they printed is for the user to read now.
  flush_console();
  // A status frame shows the message alone: it changes only when the message runs out.
  const bool scene_moves = !g_status_visible && scene_animates(g_network, g_selected_ap);
  const FrameNeeds needs{scene_moves || (g_frame_demand && g_frame_demand()), g_status_visible, g_status_time};
  if (const std::optional<double> next = g_pacer.next_frame(needs)) schedule_frame(*next);
}

void on_frame_due() {
  glutSetWindow(g_main_window);
  glutPostRedisplay();
}

void request_frame() { schedule_frame(g_pacer.earliest_frame(elapsed_ms())); }

std::optional<double> pending_frame_time() { return g_frame_due; }

void on_keyboard(unsigned char key, int /*x*/, int /*y*/) {
  if (key == kEscape) std::exit(0);
  glutPostRedisplay();
}

void on_mouse_ignored(int /*button*/, int /*state*/, int /*x*/, int /*y*/) {}
void on_motion_ignored(int /*x*/, int /*y*/) {}

void set_frame_overlay(std::function<void()> overlay) { g_frame_overlay = std::move(overlay); }

void set_frame_demand(std::function<bool()> demand) { g_frame_demand = std::move(demand); }
