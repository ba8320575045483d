// The contents of the 3D view: floors, their labels, access points with rings, cards.
// Reads g_network and the display switches; apart from the three animation counters it
// changes only OpenGL state. Each operation leaves the modelview matrix as it found it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/network.h"

// Advance once per use (per frame and drawn item), with no time base; nothing resets them.
extern float g_ap_pulse;      // scale of the highlighted access point, 1.0 at start
extern float g_card_pulse;    // scale of the highlighted cards, one counter for all
extern int32_t g_ring_phase;  // 0..500, grows the rings outward

// World position of a record's model: one grid unit is 5 world units, one floor 25.
std::array<float, 3> access_point_world_position(const AccessPoint& ap);
std::array<float, 3> card_world_position(const WifiCard& card);

// Whether the scene changes from one frame to the next by itself: the rings of any access point
// and the pulse of a highlighted card move every frame.
bool scene_animates(const Network& network, int32_t selected_ap);

void draw_floors();
void draw_floor_labels();
void draw_access_point(const AccessPoint& ap, bool highlighted);
void draw_card(const WifiCard& card, bool highlighted);
// Every card in order, highlighted when connected to selected_ap, as draw_card would draw them,
// but without the models and labels that repeat one drawn earlier in the call (they could not
// change a pixel); the pulse still steps for every highlighted card.
void draw_cards(std::span<const WifiCard> cards, int32_t selected_ap);
// Five rings around an access point, in its rotated frame.
void draw_signal_rings(float power);
