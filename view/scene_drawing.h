// The contents of the 3D view: floors, their labels, access points with rings, cards. Each
// operation reads the network and the view's switches it is handed; apart from the animation
// counters it changes only OpenGL state, and it leaves the modelview matrix as it found it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/network.h"
#include "view/view_state.h"

// What the scene of one frame draws with: the switches it reads, the counters it advances and
// the models' display lists it replays.
struct SceneParts {
  const DisplaySwitches& switches;
  SceneAnimation& animation;
  const SceneModels& models;
};

// World position of a record's model: its spot in its cell (view/scene_layout.h).
std::array<float, 3> access_point_world_position(const AccessPoint& ap);
std::array<float, 3> card_world_position(const WifiCard& card);

// Whether the scene changes from one frame to the next by itself: the rings of any access point
// and the pulse of a highlighted card move every frame.
bool scene_animates(const Network& network, int32_t selected_ap, std::optional<int32_t> selected_card = std::nullopt);

void draw_floors(const DisplaySwitches& switches);
void draw_floor_labels();
void draw_access_point(SceneParts scene, const AccessPoint& ap, bool highlighted);
void draw_card(SceneParts scene, const WifiCard& card, bool highlighted);
// Every card in order, highlighted when connected to selected_ap or when it is selected_card, as
// draw_card would draw them, but without the models and labels that repeat one drawn earlier in
// the call (they could not change a pixel); the pulse still steps for every highlighted card.
void draw_cards(SceneParts scene, std::span<const WifiCard> cards, int32_t selected_ap,
                std::optional<int32_t> selected_card = std::nullopt);
// Five rings around an access point, in its rotated frame; steps the ring phase.
void draw_signal_rings(SceneAnimation& animation, float power);
