// The contents of the 3D view: floors, their labels, access points with rings, cards. Each
// operation reads the network and the view's switches it is handed; apart from the animation
// counters it changes only OpenGL state, and it leaves the modelview matrix as it found it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "core/network.h"
#include "view/view_state.h"

// Which parts of the scene a call draws. kWhole draws all of them. A frame kept in layers draws
// the parts that stay the same from frame to frame (floors, their labels, models at rest, every
// label) with kUnchanging, once, and the moving ones (rings, pulsing models) with kMoving every
// frame; each pass still sets the GL state the other one's parts set, so every part meets the
// state it meets in a whole frame and the two passes give the whole frame's pixels.
enum class ScenePass { kWhole, kUnchanging, kMoving };

// What the scene of one frame draws with: the switches it reads, the counters it advances and
// the models' display lists it replays. Labels stand upright facing the start camera, or, for the
// plan view, lie flat facing up, reading along x with row 16 ahead.
struct SceneParts {
  const DisplaySwitches& switches;
  SceneAnimation& animation;
  const SceneModels& models;
  bool flat_labels = false;
  ScenePass pass = ScenePass::kWhole;
};

// Whether a pass draws a part that moves (or one that does not); otherwise it only sets its state.
inline bool pass_draws(ScenePass pass, bool moving) {
  return pass == ScenePass::kWhole || (pass == ScenePass::kMoving) == moving;
}

// World position of a record's model: its spot in its cell (view/scene_layout.h).
std::array<float, 3> access_point_world_position(const AccessPoint& ap);
std::array<float, 3> card_world_position(const WifiCard& card);

// Whether the scene changes from one frame to the next by itself: the rings of any access point
// and the pulse of a highlighted card move every frame.
bool scene_animates(const Network& network, int32_t selected_ap, std::optional<int32_t> selected_card = std::nullopt);

// The five floors 0 to 4, or only_floor alone (any floor, 5 included) in its place; kMoving
// only sets their state.
void draw_floors(const DisplaySwitches& switches, std::optional<int32_t> only_floor = std::nullopt,
                 ScenePass pass = ScenePass::kWhole);
// Calls at_floor(floor) for each floor draw_floors draws, in the frame it draws that floor's slab
// (solid floors) or bare grid in, one unit a cell, made through the same transformations, so what
// is drawn there meets the slab's depth exactly.
void for_each_floor_frame(const DisplaySwitches& switches, std::optional<int32_t> only_floor,
                          const std::function<void(int32_t floor)>& at_floor);
// The floor names, and the column and row numbers on floor 0.
void draw_floor_labels(const StrokeFont& font);
// The same for the floors shown: with only_floor, that floor's name and the numbers on it; flat
// for the plan view.
void draw_shown_floor_labels(const StrokeFont& font, std::optional<int32_t> only_floor, bool flat,
                             ScenePass pass = ScenePass::kWhole);
// The access point, its rings only when `rings`.
void draw_access_point(SceneParts scene, const AccessPoint& ap, bool highlighted, bool rings = true);
void draw_card(SceneParts scene, const WifiCard& card, bool highlighted);
// Every card in order (with only_floor, those on it), highlighted when connected to selected_ap
// or when it is selected_card, as draw_card would draw them, but without the models and labels
// that repeat one drawn earlier in the call (they could not change a pixel); the pulse still steps
// for every highlighted card drawn.
void draw_cards(SceneParts scene, std::span<const WifiCard> cards, int32_t selected_ap,
                std::optional<int32_t> selected_card = std::nullopt,
                std::optional<int32_t> only_floor = std::nullopt);
// Five rings around an access point, in its rotated frame; steps the ring phase.
void draw_signal_rings(SceneAnimation& animation, float power);
// Leaves the GL state draw_signal_rings leaves, drawing nothing and stepping nothing.
void set_signal_rings_state();
