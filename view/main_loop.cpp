// Reshape, keyboard and display of the main window, and the frame timer. While the scene moves it
// is redrawn on a 60-a-second grid; otherwise the event loop sleeps until input or a change.
// Depends on GLUT, GLU, the scene drawing, the frame pacing and the view state.
#include "view/main_loop.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/console.h"
#include "view/camera.h"
#include "view/editor_overlay.h"
#include "view/glut_targets.h"
#include "view/picking.h"
#include "view/readout.h"
#include "view/scene_drawing.h"
#include "view/screen_labels.h"
#include "view/shown_view.h"
#include "view/status_banner.h"
#include "view/status_lines.h"
#include "view/stroke_text.h"
#include "view/wall_drawing.h"
#include "view/wall_edit_overlay.h"

namespace {

constexpr unsigned char kEscape = 27;
constexpr int kEscapeStatus = 0;
// The status message starts left of the middle, far enough in front of the eye to fit the window.
constexpr float kStatusMessageX = -220.0f;
constexpr float kStatusMessageZ = -500.0f;
// At that depth the window's right edge stands about 385 units right of the middle; a line keeps
// a margin from it. Lines are a little more than the font's height apart, and a message of several
// stands centred on where a one-line message stands, clear of the bottom strip.
constexpr float kStatusMessageRoom = 590.0f;
constexpr float kStatusLineStep = 40.0f;

void on_frame_timer(int timer) {
  MainWindow* const window = g_glut_targets.window;
  if (window == nullptr || timer != window->frame_timer) return;
  window->frame_due.reset();
  on_frame_due();
}

// Keeps whichever of the pending frame and this one comes first. Before the main window exists
// there is nothing to redraw.
void schedule_frame(MainWindow& window, double at) {
  if (window.id == 0 || (window.frame_due && *window.frame_due <= at)) return;
  const double wait = std::ceil(at - window.clock());
  window.frame_due = at;
  glutTimerFunc(wait > 0 ? static_cast<unsigned>(wait) : 0u, on_frame_timer, ++window.frame_timer);
}

void cancel_pending_frame(MainWindow& window) {
  ++window.frame_timer;
  window.frame_due.reset();
}

float status_text_width(const std::string& text) {
  return static_cast<float>(glutStrokeLength(GLUT_STROKE_ROMAN, reinterpret_cast<const unsigned char*>(text.c_str()))) *
         kStatusMessageText.scale;
}

void draw_status_frame(const StrokeFont& font, const StatusMessage& status) {
  const std::vector<std::string> lines = status_lines(status.status_message, kStatusMessageRoom, status_text_width);
  const float first_y = kStatusLineStep * static_cast<float>(lines.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    glPushMatrix();
    glTranslatef(kStatusMessageX, first_y - kStatusLineStep * static_cast<float>(i), kStatusMessageZ);
    draw_stroke_text(font, lines[i], kStatusMessageText);
    glPopMatrix();
  }
}

void clear_frame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

// The layer is copied over the viewport from the window's corner; the window's reshape keeps that
// the whole window.
bool layer_covers_window() {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  return viewport[0] == 0 && viewport[1] == 0 && viewport[2] == kWindowWidth && viewport[3] == kWindowHeight;
}

// The camera's own GL calls, in float: built_frame_test reads the frame back against the
// reference that builds its matrices so.
void apply_camera(const Camera& camera) {
  glTranslatef(camera.view_translate_xy[0], camera.view_translate_xy[1], -camera.view_translate_z);
  glMultMatrixf(camera.view_rotation.data());
}

bool rings_drawn(RingsShown rings, bool selected) {
  return rings == RingsShown::kAll || (rings == RingsShown::kSelected && selected);
}

// The scene up to its walls: the map's cells, the floors and their labels, access points, cards.
void draw_scene_nodes(MainWindow& window, const DisplaySwitches& switches, SceneAnimation& animation, ScenePass pass) {
  const ViewState& view = window.view;
  const ViewChoices& choices = view.choices;
  const std::optional<int32_t> only_floor = single_floor(choices);
  window.coverage.draw_cells(window.network, view.switches, only_floor);
  draw_floors(view.switches, only_floor, pass);
  // The discs lie on the floors and never move, so they belong to the unchanging part (the layer's
  // key holds the Survey check and the map's protocol; the survey itself moves the revision).
  if (pass != ScenePass::kMoving) window.survey.draw(window.network, view.switches, only_floor);
  draw_shown_floor_labels(window.models.font, only_floor, choices.from_above, pass);
  const SceneParts scene{switches, animation, window.models, choices.from_above, pass};
  for (const AccessPoint& ap : window.network.access_points()) {
    if (only_floor && ap.cell.floor != *only_floor) continue;
    const bool selected = ap.ssid == view.selected_ap;
    draw_access_point(scene, ap, selected, rings_drawn(choices.rings, selected));
  }
  draw_cards(scene, window.network.cards(), view.selected_ap, view.editor.selected_card, only_floor);
}

// What the unchanging part of the scene is drawn from, and the GL state it starts in.
LayerKey layer_key(const MainWindow& window, const DisplaySwitches& switches) {
  const ViewState& view = window.view;
  const ViewChoices& choices = view.choices;
  const uint64_t revision = window.network.revision();
  LayerKey key{static_cast<uint32_t>(revision), static_cast<uint32_t>(revision >> 32),
               static_cast<uint32_t>(view.selected_ap), view.editor.selected_card ? 1u : 0u,
               static_cast<uint32_t>(view.editor.selected_card.value_or(0)), switches.show_text ? 1u : 0u,
               switches.solid_floors ? 1u : 0u, choices.floor ? 1u : 0u,
               static_cast<uint32_t>(choices.floor.value_or(0)), choices.from_above ? 1u : 0u,
               static_cast<uint32_t>(choices.rings), window.models.card_model_list, window.models.ap_model_list,
               window.models.font.lists, switches.show_survey ? 1u : 0u,
               static_cast<uint32_t>(switches.map_protocol)};
  append_frame_gl_state(key);
  return key;
}

// With the choices at their defaults, exactly the calls of the building view. While the map is
// off and the scene holds still, its unchanging part comes from the static layer and only the
// rings and pulsing models are drawn over it; the pixels are those of the whole scene.
void draw_scene_through_camera(MainWindow& window) {
  ViewState& view = window.view;
  const ViewChoices& choices = view.choices;
  const std::optional<int32_t> only_floor = single_floor(choices);
  apply_camera(shown_camera(view));
  // Screen labels are drawn over the scene afterwards, in place of its stroke labels.
  DisplaySwitches switches = view.switches;
  if (choices.labels == LabelStyle::kScreen) switches.show_text = false;
  const StaticLayer::Use use =
      switches.show_map ? StaticLayer::Use::kWhole : window.layer.start(layer_key(window, switches));
  // A restored layer has just written every pixel's colour and depth; clearing first would only
  // be overwritten.
  if (use != StaticLayer::Use::kRestored || !layer_covers_window()) clear_frame();
  if (use == StaticLayer::Use::kWhole) {
    draw_scene_nodes(window, switches, view.animation, ScenePass::kWhole);
  } else {
    if (use == StaticLayer::Use::kBuild) {
      SceneAnimation unchanged = view.animation;  // the moving part steps the counters, once
      draw_scene_nodes(window, switches, unchanged, ScenePass::kUnchanging);
      window.layer.keep();
    }
    draw_scene_nodes(window, switches, view.animation, ScenePass::kMoving);
  }
  // The images lie over the devices' floors and under the walls in every frame, so the layer
  // holds none of them and needs no key for them.
  window.floor_images.draw(window.network, view.switches, only_floor);
  draw_walls(window.network.walls(), only_floor, choices.from_above);
  if (const std::optional<Cell> cell = pointed_cell(view)) draw_pointed_cell(*cell);
  if (view.editor.ghost) draw_ghost(*view.editor.ghost);
  draw_wall_edits(window.network.walls(), view.editor, only_floor);
}

void draw_labels_on_screen(const MainWindow& window) {
  const ViewState& view = window.view;
  if (!view.switches.show_text || view.choices.labels != LabelStyle::kScreen) return;
  const std::vector<ScreenLabel> labels = screen_labels_of(window.network, view);
  draw_screen_labels(window.models.label_font, labels, place_screen_labels(labels, shown_camera(view), kWindowWidth, kWindowHeight));
}

}  // namespace

GlutTargets g_glut_targets;

void attach_main_window(MainWindow& window) { g_glut_targets.window = &window; }

std::optional<Cell> pointed_cell(const ViewState& view) {
  if (!view.editor.pointer) return std::nullopt;
  const std::optional<PickedCell> picked = pick_cell(shown_camera(view), (*view.editor.pointer)[0],
                                                     (*view.editor.pointer)[1], kWindowWidth, kWindowHeight,
                                                     floors_shown(view.choices));
  if (!picked) return std::nullopt;
  return picked->cell;
}

MainWindow::~MainWindow() {
  if (g_glut_targets.window == this) g_glut_targets.window = nullptr;
}

void on_reshape(int width, int height) {
  if (height == 0) height = 1;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfViewDegrees, static_cast<double>(width) / static_cast<double>(height), kNearPlane,
                 kFarPlane);
  glutReshapeWindow(kWindowWidth, kWindowHeight);
}

void draw_view_frame(MainWindow& window) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const bool status_shown = window.view.status.shown_at(window.clock());
  if (status_hides_scene(window.view)) {
    clear_frame();
    draw_status_frame(window.models.font, window.view.status);
    return;
  }
  draw_scene_through_camera(window);
  draw_labels_on_screen(window);
  std::optional<float> rate;
  if (window.legend_rate) rate = window.legend_rate();
  window.coverage.draw_legend(window.network, window.view.switches, window.models.font, rate);
  draw_wall_key(window.network.walls(), single_floor(window.view.choices));
  if (const std::optional<Cell> cell = pointed_cell(window.view)) {
    draw_readout(readout_lines(window.network, *cell, window.view.switches));
  }
  if (status_shown) draw_status_banner(window.view.status);
}

void on_display() {
  if (g_glut_targets.window == nullptr) return;
  MainWindow& window = *g_glut_targets.window;
  cancel_pending_frame(window);  // this frame is the one that was asked for
  window.pacer.frame_drawn(window.clock());
  draw_view_frame(window);
  if (window.overlay) window.overlay();
  glutSwapBuffers();
  // The panel ran this frame's commands; what they printed is for the user to read now.
  flush_console();
  // A status frame shows the message alone: it changes only when the message runs out.
  const StatusMessage& status = window.view.status;
  const bool scene_moves = !status_hides_scene(window.view) &&
                           scene_animates(window.network, window.view.selected_ap, window.view.editor.selected_card);
  const FrameNeeds needs{scene_moves || (window.demand && window.demand()), status.status_visible, status.status_time};
  if (const std::optional<double> next = window.pacer.next_frame(needs)) schedule_frame(window, *next);
  if (window.after_frame) window.after_frame();
}

void on_frame_due() {
  if (g_glut_targets.window == nullptr) return;
  glutSetWindow(g_glut_targets.window->id);
  glutPostRedisplay();
}

void request_frame() {
  MainWindow* const window = g_glut_targets.window;
  if (window == nullptr) return;
  schedule_frame(*window, window->pacer.earliest_frame(window->clock()));
}

std::optional<double> pending_frame_time() {
  const MainWindow* const window = g_glut_targets.window;
  return window == nullptr ? std::nullopt : window->frame_due;
}

void on_keyboard(unsigned char key, int /*x*/, int /*y*/) { on_view_key(key, false); }

void on_view_key(unsigned char key, bool shift) {
  MainWindow* const window = g_glut_targets.window;
  if (window != nullptr && window->on_key && window->on_key(key, shift)) {
    glutPostRedisplay();
    return;
  }
  if (key == kEscape) {
    end_program(kEscapeStatus);
    return;
  }
  glutPostRedisplay();
}

void on_special_key(int key, int /*x*/, int /*y*/) {
  MainWindow* const window = g_glut_targets.window;
  if (window == nullptr || key != GLUT_KEY_HOME) return;
  reset_active_camera(window->view);
  glutPostRedisplay();
}

void on_view_pointer(const ViewPointerEvent& event) {
  MainWindow* const window = g_glut_targets.window;
  if (window != nullptr && window->on_pointer) window->on_pointer(event);
}

void end_program(int status) {
  MainWindow* const window = g_glut_targets.window;
  if (window != nullptr && !window->exit_status) window->exit_status = status;
  glutLeaveMainLoop();
}
