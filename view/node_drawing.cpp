// Access points with their pulsing highlight, signal rings and labels; cards with theirs. Both
// are drawn by one node function. Depends on the models' display lists and on fixed-function
// OpenGL.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <span>

#include "assets/model_drawing.h"
#include "view/card_repeats.h"
#include "view/scene_drawing.h"
#include "view/scene_layout.h"
#include "view/stroke_text.h"

namespace {

constexpr double kApPulseStep = 0.05;
constexpr double kCardPulseStep = 0.01;
constexpr double kPulseWrap = 2.0;

struct NodeLabel {
  const char* text;
  const StrokeTextStyle& style;
  std::size_t drawn_already = 0;  // leading characters a frame has drawn at this place already
};

// Which parts of a node to draw; a part a frame has drawn already is left out (card_repeats.h).
struct NodeParts {
  bool model = true;
  bool labels = true;
};

// The sum is formed in double precision and stored back as a float; past the wrap it restarts at 0.
float advance_pulse(float pulse, double step) {
  const double sum = static_cast<double>(pulse) + step;
  return sum > kPulseWrap ? 0.0f : static_cast<float>(sum);
}

void translate_to(const std::array<float, 3>& position) {
  glTranslatef(position[0], position[1], position[2]);
}

// From the node frame: above the model, turned back towards the start camera, or lying flat.
void turn_to_label_frame(bool flat) {
  if (flat) {
    glRotatef(-kNodeTurnDegrees, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, kLabelHeight, 0.0f);
    glRotatef(kFlatLabelDegrees, 1.0f, 0.0f, 0.0f);
    return;
  }
  glTranslatef(0.0f, kLabelHeight, 0.0f);
  glRotatef(kLabelTurnDegrees, 0.0f, 1.0f, 0.0f);
}

// In double precision, where every step is exact for any 32-bit cell, then rounded once.
std::array<float, 3> world_position(const Cell& cell, const CellSpot& spot) {
  const WorldPoint corner = cell_corner(cell);
  return {static_cast<float>(corner[0] + spot.x), static_cast<float>(corner[1]), static_cast<float>(corner[2] + spot.z)};
}

// The scale of a highlighted node's model: its pulse, one step further. Steps even for a card
// whose model a frame leaves out, so the counters advance once per highlighted card
// (built_frame_test reads such frames back against the plain ones).
std::optional<float> node_scale(bool highlighted, float& pulse, double step) {
  if (!highlighted) return std::nullopt;
  pulse = advance_pulse(pulse, step);
  return pulse;
}

// One node, access point or card: the node frame at its position, the model (scaled while
// highlighted), an access point's rings, then the labels when labels are on. Colour material is
// off for the model and on again afterwards. The model sets every state the rings and labels
// read, so what a node draws never depends on the node before it. A pulsing model and the rings
// move; a pass that leaves a part out sets its state instead (ScenePass).
void draw_node(SceneParts scene, const std::array<float, 3>& position, uint32_t model_list, uint32_t state_list,
               std::optional<float> scale, std::optional<float> ring_power, std::span<const NodeLabel> labels,
               NodeParts parts = {}) {
  const bool labels_drawn = scene.switches.show_text && parts.labels;
  if (!parts.model && !labels_drawn && !ring_power) return;
  glDisable(GL_COLOR_MATERIAL);
  glPushMatrix();
  translate_to(position);
  glRotatef(kNodeTurnDegrees, 0.0f, 1.0f, 0.0f);

  if (parts.model && pass_draws(scene.pass, scale.has_value())) {
    glPushMatrix();
    if (scale) glScalef(*scale, *scale, *scale);
    draw_compiled_model(model_list);  // none while the model is missing
    glPopMatrix();
  } else if (parts.model) {
    set_compiled_model_state(state_list);
  }

  if (ring_power && pass_draws(scene.pass, true)) {
    draw_signal_rings(scene.animation, *ring_power);
  } else if (ring_power) {
    set_signal_rings_state();
  }

  if (labels_drawn && pass_draws(scene.pass, false)) {
    turn_to_label_frame(scene.flat_labels);
    for (const NodeLabel& label : labels) draw_stroke_text(scene.models.font, label.text, label.style, label.drawn_already);
  } else if (labels_drawn) {
    for (const NodeLabel& label : labels) set_stroke_text_state(scene.models.font, label.style);
  }
  glPopMatrix();
  glEnable(GL_COLOR_MATERIAL);
}

// Writes the card's label into text (48 bytes).
void format_card_label(const WifiCard& card, char (&text)[48]) {
  if (card.connected_ap == -1) {
    std::snprintf(text, sizeof text, "Not connected");
  } else {
    std::snprintf(text, sizeof text, "Connected AP: (%d)", card.connected_ap);
  }
}

void draw_card_parts(SceneParts scene, const WifiCard& card, std::optional<float> scale, NodeParts parts,
                     CardRepeats* repeats) {
  char label[48];
  format_card_label(card, label);
  const std::size_t drawn =
      repeats != nullptr && scene.switches.show_text ? repeats->drawn_label_prefix(card, label) : 0;
  parts.labels = label[drawn] != '\0';
  const NodeLabel labels[] = {{label, kCardLabelText, drawn}};
  draw_node(scene, card_world_position(card), scene.models.card_model_list, scene.models.card_state_list, scale,
            std::nullopt, labels, parts);
}

}  // namespace

std::array<float, 3> access_point_world_position(const AccessPoint& ap) {
  return world_position(ap.cell, kApSpot);
}

std::array<float, 3> card_world_position(const WifiCard& card) {
  return world_position(card.cell, kCardSpot);
}

bool scene_animates(const Network& network, int32_t selected_ap, std::optional<int32_t> selected_card) {
  if (!network.access_points().empty()) return true;
  if (selected_card && *selected_card >= 0 && static_cast<size_t>(*selected_card) < network.cards().size()) return true;
  return std::any_of(network.cards().begin(), network.cards().end(),
                     [&](const WifiCard& card) { return card.connected_ap == selected_ap; });
}

void draw_access_point(SceneParts scene, const AccessPoint& ap, bool highlighted, bool rings) {
  char id_line[48];
  char cards_line[48];
  std::snprintf(id_line, sizeof id_line, "Access Point ID : %d", ap.ssid);
  std::snprintf(cards_line, sizeof cards_line, "Connected Cards: %d", static_cast<int>(ap.connected_cards.size()));
  const NodeLabel labels[] = {{id_line, kApIdText}, {cards_line, kApCardsText}};
  draw_node(scene, access_point_world_position(ap), scene.models.ap_model_list, scene.models.ap_state_list,
            node_scale(highlighted, scene.animation.ap_pulse, kApPulseStep),
            rings ? std::optional<float>(ap.power) : std::nullopt, labels);
}

void draw_card(SceneParts scene, const WifiCard& card, bool highlighted) {
  draw_card_parts(scene, card, node_scale(highlighted, scene.animation.card_pulse, kCardPulseStep), {}, nullptr);
}

void draw_cards(SceneParts scene, std::span<const WifiCard> cards, int32_t selected_ap,
                std::optional<int32_t> selected_card, std::optional<int32_t> only_floor) {
  // Every node between a card and its repeat is a card, and each card sets the state its label
  // reads itself, so a repeated part would meet the same state as the first one did.
  CardRepeats repeats;
  for (size_t n = 0; n < cards.size(); ++n) {
    const WifiCard& card = cards[n];
    if (only_floor && card.cell.floor != *only_floor) continue;
    const bool selected = selected_card && static_cast<int64_t>(n) == *selected_card;
    const std::optional<float> scale =
        node_scale(card.connected_ap == selected_ap || selected, scene.animation.card_pulse, kCardPulseStep);
    draw_card_parts(scene, card, scale, {.model = repeats.first_model(card, scale)}, &repeats);
  }
}
