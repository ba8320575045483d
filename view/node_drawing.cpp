// Access points with their pulsing highlight, signal rings and labels; cards with theirs. Both
// are drawn by one node function. Depends on draw_model for the two models and on fixed-function
// OpenGL.
#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <span>

#include "assets/model_drawing.h"
#include "commands/display_switches.h"
#include "view/scene_drawing.h"
#include "view/scene_layout.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

namespace {

constexpr double kApPulseStep = 0.05;
constexpr double kCardPulseStep = 0.01;
constexpr double kPulseWrap = 2.0;
constexpr int32_t kRingPhaseWrap = 500;
constexpr int kRingCount = 5;
constexpr int kRingVertices = 360;
constexpr double kDegree = 0.017453277;

// What differs between the two kinds of node besides their labels and rings.
struct NodeKind {
  const std::unique_ptr<ObjModel>* model;
  float* pulse;
  double pulse_step;
};

struct NodeLabel {
  const char* text;
  const StrokeTextStyle& style;
};

}  // namespace

float g_ap_pulse = 1.0f;
float g_card_pulse = 1.0f;
int32_t g_ring_phase = 0;

namespace {

const NodeKind kAccessPointNode{&g_ap_model, &g_ap_pulse, kApPulseStep};
const NodeKind kCardNode{&g_card_model, &g_card_pulse, kCardPulseStep};

// The sum is formed in double precision and stored back as a float; past the wrap it restarts at 0.
float advance_pulse(float pulse, double step) {
  const double sum = static_cast<double>(pulse) + step;
  return sum > kPulseWrap ? 0.0f : static_cast<float>(sum);
}

void translate_to(const std::array<float, 3>& position) {
  glTranslatef(position[0], position[1], position[2]);
}

// Models may be missing in tests that draw only geometry.
void draw_model_if_loaded(const std::unique_ptr<ObjModel>& model) {
  if (model) draw_model(*model);
}

void turn_to_label_frame() {
  glTranslatef(0.0f, kLabelHeight, 0.0f);
  glRotatef(kLabelTurnDegrees, 0.0f, 1.0f, 0.0f);
}

// In double precision, as the positions always were; every step is exact for any 32-bit cell.
std::array<float, 3> world_position(int32_t x, int32_t y, int32_t floor, const CellSpot& spot) {
  return {static_cast<float>(spot.x + kCellUnits * (x - 1.0)), static_cast<float>(kFloorUnits * floor),
          static_cast<float>(spot.z - kCellUnits * (y - 1.0))};
}

// One node, access point or card: the node frame at its position, the model (scaled by the pulse
// while highlighted), an access point's rings, then the labels when labels are on. Colour
// material is off for the model and on again afterwards.
void draw_node(const std::array<float, 3>& position, const NodeKind& kind, bool highlighted,
               std::optional<float> ring_power, std::span<const NodeLabel> labels) {
  glDisable(GL_COLOR_MATERIAL);
  glPushMatrix();
  translate_to(position);
  glRotatef(kNodeTurnDegrees, 0.0f, 1.0f, 0.0f);

  glPushMatrix();
  if (highlighted) {
    float& pulse = *kind.pulse;
    pulse = advance_pulse(pulse, kind.pulse_step);
    glScalef(pulse, pulse, pulse);
  }
  draw_model_if_loaded(*kind.model);
  glPopMatrix();

  if (ring_power) draw_signal_rings(*ring_power);

  if (g_show_text) {
    turn_to_label_frame();
    for (const NodeLabel& label : labels) draw_stroke_text(label.text, label.style);
  }
  glPopMatrix();
  glEnable(GL_COLOR_MATERIAL);
}

}  // namespace

std::array<float, 3> access_point_world_position(const AccessPoint& ap) {
  return world_position(ap.x, ap.y, ap.floor, kApSpot);
}

std::array<float, 3> card_world_position(const WifiCard& card) {
  return world_position(card.x, card.y, card.floor, kCardSpot);
}

void draw_signal_rings(float power) {
  double r = power / 2.5;
  glPushMatrix();
  glTranslatef(0.0f, 2.0f, 0.0f);
  g_ring_phase = g_ring_phase + 1 > kRingPhaseWrap ? 0 : g_ring_phase + 1;
  glEnable(GL_COLOR_MATERIAL);
  glColor3f(0.0f, 10.0f, 0.0f);
  glBegin(GL_LINE_LOOP);
  const double offset = g_ring_phase / 100.0;
  for (int k = 1; k <= kRingCount; ++k) {
    r += 1.0;
    const double radius = offset + r;
    for (int i = 0; i < kRingVertices; ++i) {
      const double a = static_cast<float>(i * kDegree);
      glVertex3f(static_cast<float>(std::cos(a) * radius), 0.0f, static_cast<float>(std::sin(a) * radius));
    }
  }
  glEnd();
  glDisable(GL_COLOR_MATERIAL);
  glPopMatrix();
}

void draw_access_point(const AccessPoint& ap, bool highlighted) {
  char id_line[48];
  char cards_line[48];
  std::snprintf(id_line, sizeof id_line, "Access Point ID : %d", ap.ssid);
  std::snprintf(cards_line, sizeof cards_line, "Connected Cards: %d", static_cast<int>(ap.connected_cards.size()));
  const NodeLabel labels[] = {{id_line, kApIdText}, {cards_line, kApCardsText}};
  draw_node(access_point_world_position(ap), kAccessPointNode, highlighted, ap.power, labels);
}

void draw_card(const WifiCard& card, bool highlighted) {
  char label[48];
  if (card.connected_ap == -1) {
    std::snprintf(label, sizeof label, "Not connected");
  } else {
    std::snprintf(label, sizeof label, "Connected AP: (%d)", card.connected_ap);
  }
  const NodeLabel labels[] = {{label, kCardLabelText}};
  draw_node(card_world_position(card), kCardNode, highlighted, std::nullopt, labels);
}
