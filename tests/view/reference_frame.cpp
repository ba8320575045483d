// The immediate-mode frame the built drawing is checked against: labels, nodes, rings and text
// with no display list or array, around the scene's own draw_floors (immediate mode still).
// Depends on draw_model (immediate), freeglut's stroke font and the scene's state and numbers.
#include "tests/view/reference_frame.h"

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "assets/model_drawing.h"
#include "core/network.h"
#include "view/scene_drawing.h"
#include "view/scene_layout.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

namespace reference {
namespace {

constexpr float kCell = static_cast<float>(kCellUnits);
constexpr float kNumbersFrameZ = -25.5f;
constexpr float kColumnNumbersZ = -17.5f;
constexpr float kRowNumbersX = -2.5f;
constexpr float kRowNumbersFarZ = -100.5f;
constexpr double kApPulseStep = 0.05;
constexpr double kCardPulseStep = 0.01;
constexpr double kPulseWrap = 2.0;
// The phase runs from 0 to 500 inclusive and then returns to 0, so the rings grow by at most 5
// units.
constexpr int32_t kRingPhaseWrap = 500;
constexpr double kDegree = 0.017453277;

// The window whose frame is being drawn.
MainWindow* g_frame = nullptr;

// Leaves GL_COLOR_MATERIAL enabled and the line width at 1, whatever they were before. The matrix
// is restored, which also undoes the advance each glutStrokeCharacter makes, so the next label
// starts from the caller's origin.
void issue_stroke_text(const std::string& text, const StrokeTextStyle& style) {
  glColor3f(style.colour[0], style.colour[1], style.colour[2]);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glTranslatef(style.offset_x, style.offset_y, 0.0f);
  glScalef(style.scale, style.scale, style.scale);
  glLineWidth(style.line_width);
  // The scale above also changes the length of normals; normalising keeps lighting independent of
  // the text size.
  glEnable(GL_NORMALIZE);
  // The cast keeps characters above 127 from reaching GLUT as negative numbers.
  for (const char c : text) glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<unsigned char>(c));
  glDisable(GL_NORMALIZE);
  glPopMatrix();
  glLineWidth(1.0f);
}

void draw_number_label(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", number);
  issue_stroke_text(text, kGridNumberText);
}

void draw_floor_labels() {
  for (int i = 0; i < kDrawnFloors; ++i) {
    glPushMatrix();
    glTranslatef(kFloorNameX, static_cast<float>(kFloorUnits) * static_cast<float>(i), kFloorNameZ);
    char text[32];
    std::snprintf(text, sizeof text, "Floor %d", i);
    issue_stroke_text(text, kFloorNameText);
    // Takes back the name's x offset and moves to the z that the number rows are measured from.
    // Only the ground floor goes on to draw numbers.
    glTranslatef(-kFloorNameX, 0.0f, kNumbersFrameZ - kFloorNameZ);
    if (i == 0) {
      glPushMatrix();
      // Starts half a cell before the grid because the loop steps a whole cell before drawing,
      // which puts the first number at the middle of its cell. The steps add up in the matrix
      // until the pop below.
      glTranslatef(-kCell / 2.0f, 0.0f, kColumnNumbersZ - kNumbersFrameZ);
      for (int column = kFirstCell; column <= kGridCells; ++column) {
        glTranslatef(kCell, 0.0f, 0.0f);
        draw_number_label(column);
      }
      glPopMatrix();
      glTranslatef(kRowNumbersX, 0.0f, kRowNumbersFarZ - kNumbersFrameZ);
      // Counts down because drawing starts at the far end and each step moves towards positive z,
      // where the low rows are.
      for (int row = kGridCells; row >= kFirstCell; --row) {
        glTranslatef(0.0f, 0.0f, kCell);
        draw_number_label(row);
      }
    }
    glPopMatrix();
  }
}

// Draws five circles one unit apart. With power 60 and a phase of 100 after the step, r starts at
// 24 and the offset is 1, so the radii are 26 to 30. The phase belongs to the view and not to one
// access point: two access points advance it by two in a frame, and the second is drawn slightly
// wider for equal power.
void draw_signal_rings(float power) {
  double r = power / 2.5;
  glPushMatrix();
  glTranslatef(0.0f, 2.0f, 0.0f);
  int32_t& ring_phase = g_frame->view.animation.ring_phase;
  ring_phase = ring_phase + 1 > kRingPhaseWrap ? 0 : ring_phase + 1;
  glEnable(GL_COLOR_MATERIAL);
  glColor3f(0.0f, 10.0f, 0.0f);
  // One loop takes all 1800 vertices, so a line also joins each circle to the next and the last
  // vertex to the first. A loop per circle would lose those lines.
  glBegin(GL_LINE_LOOP);
  const double offset = ring_phase / 100.0;
  for (int k = 1; k <= 5; ++k) {
    r += 1.0;
    const double radius = offset + r;
    for (int i = 0; i < 360; ++i) {
      const double a = static_cast<float>(i * kDegree);
      glVertex3f(static_cast<float>(std::cos(a) * radius), 0.0f, static_cast<float>(std::sin(a) * radius));
    }
  }
  glEnd();
  glDisable(GL_COLOR_MATERIAL);
  glPopMatrix();
}

// Owns nothing: the text buffer and the style must outlive the draw_node call, as the callers'
// local arrays do.
struct NodeLabel {
  const char* text;
  const StrokeTextStyle& style;
};

// A null pulse means no highlight and an empty ring_power means no rings. The pulse is advanced in
// place, so each highlighted node moves the shared animation by one step.
void draw_node(const std::array<float, 3>& position, const std::unique_ptr<ObjModel>& model, float* pulse,
               double pulse_step, std::optional<float> ring_power, std::span<const NodeLabel> labels) {
  // With colour material on, the colour left by the last text would override the model's own
  // material.
  glDisable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glTranslatef(position[0], position[1], position[2]);
  glRotatef(kNodeTurnDegrees, 0.0f, 1.0f, 0.0f);
  // This inner level confines the pulse's scale to the model; rings and labels keep their size but
  // share the node's position and turn.
  glPushMatrix();
  if (pulse != nullptr) {
    // Added in double and stored back as float: 1.0 becomes 1.05 for an access point, 1.01 for a
    // card.
    const double sum = static_cast<double>(*pulse) + pulse_step;
    *pulse = sum > kPulseWrap ? 0.0f : static_cast<float>(sum);
    glScalef(*pulse, *pulse, *pulse);
  }
  if (model) draw_model(*model);
  glPopMatrix();
  if (ring_power) draw_signal_rings(*ring_power);
  if (g_frame->view.switches.show_text) {
    glTranslatef(0.0f, kLabelHeight, 0.0f);
    glRotatef(kLabelTurnDegrees, 0.0f, 1.0f, 0.0f);
    // Labels share one origin, since issue_stroke_text restores the matrix; only their styles'
    // offsets keep the lines apart.
    for (const NodeLabel& label : labels) issue_stroke_text(label.text, label.style);
  }
  glPopMatrix();
  glEnable(GL_COLOR_MATERIAL);
}

void issue_access_point(const AccessPoint& ap, bool highlighted) {
  char id_line[48];
  char cards_line[48];
  std::snprintf(id_line, sizeof id_line, "Access Point ID : %d", ap.ssid);
  std::snprintf(cards_line, sizeof cards_line, "Connected Cards: %d", static_cast<int>(ap.connected_cards.size()));
  const NodeLabel labels[] = {{id_line, kApIdText}, {cards_line, kApCardsText}};
  // The pulse pointer leads into the view's state, so a highlight carries on from the last frame's
  // size.
  draw_node(access_point_world_position(ap), g_frame->models.ap_model,
            highlighted ? &g_frame->view.animation.ap_pulse : nullptr, kApPulseStep,
            ap.power, labels);
}

void issue_card(const WifiCard& card, bool highlighted) {
  char label[48];
  // -1 is the value for a card that has joined no access point, so it must not be printed as an
  // id.
  if (card.connected_ap == -1) {
    std::snprintf(label, sizeof label, "Not connected");
  } else {
    std::snprintf(label, sizeof label, "Connected AP: (%d)", card.connected_ap);
  }
  const NodeLabel labels[] = {{label, kCardLabelText}};
  draw_node(card_world_position(card), g_frame->models.card_model,
            highlighted ? &g_frame->view.animation.card_pulse : nullptr, kCardPulseStep,
            std::nullopt, labels);
}

}  // namespace

// Changes the window as well as drawing it: it retires the message and advances the ring phase and
// pulses. To compare this frame with the built drawing, both must start from the same view state
// and clock.
void draw_view_frame(MainWindow& window) {
  // Must be set before any node is drawn, because the helpers reach the models, switches and
  // animation through this pointer.
  g_frame = &window;
  ViewState& view = window.view;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const int32_t now = window.clock();
  StatusMessage& status = view.status;
  // A message posted at 1000 is still drawn at 2999 (1999 < 2000) and gone at 3000. The early
  // return leaves the scene undrawn and its animation standing still.
  if (status.status_visible && now - status.status_time < kStatusDurationMs) {
    glPushMatrix();
    glTranslatef(-220.0f, 0.0f, -500.0f);
    issue_stroke_text(status.status_message, kStatusMessageText);
    glPopMatrix();
    return;
  }
  status.status_visible = false;
  const Camera& camera = view.camera;
  // GL applies the last matrix first, so points are turned about the world's origin and then
  // moved. The z is negated because the eye looks along negative z: a larger value puts the scene
  // further away.
  glTranslatef(camera.view_translate_xy[0], camera.view_translate_xy[1], -camera.view_translate_z);
  glMultMatrixf(camera.view_rotation.data());
  ::draw_floors(view.switches);  // immediate mode in both
  draw_floor_labels();
  for (const AccessPoint& ap : window.network.access_points()) issue_access_point(ap, ap.ssid == view.selected_ap);
  for (const WifiCard& card : window.network.cards()) issue_card(card, card.connected_ap == view.selected_ap);
}

}  // namespace reference
