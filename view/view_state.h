// What the window shows besides the network, in one struct the program owns and hands to the
// view and the panel: the camera and selection the bottom strip and the spinner write, the
// display switches, the View tab's choices, the status message and the scene's animation
// counters. Plain values, no graphics; the models the scene draws are in SceneModels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/obj_model.h"
#include "core/cell.h"
#include "core/floor_range.h"
#include "core/map_layers.h"
#include "core/protocol.h"
#include "core/view_choices.h"
#include "core/walls.h"
#include "view/font_handles.h"

inline constexpr int kWindowWidth = 1024;
inline constexpr int kWindowHeight = 768;
// The panel's strips cover the window's left edge and its bottom; the 3D view shows in the rest.
inline constexpr float kLeftStripWidth = 224.0f;
inline constexpr float kBottomStripHeight = 150.0f;
inline constexpr int32_t kStatusDurationMs = 2000;

// The camera variables the bottom strip's controls write; the view applies them each frame.
struct Camera {
  std::array<float, 2> view_translate_xy{5.0f, -21.5f};
  float view_translate_z = 22.0f;  // camera distance, applied negated along z
  std::array<float, 16> view_rotation{
      0.82f, 0.22f,  -0.52f, 0.0f,  //
      0.03f, 0.90f,  0.44f,  0.0f,  //
      0.56f, -0.38f, 0.73f,  0.0f,  //
      0.0f,  0.0f,   0.0f,   1.0f,
  };  // column order, as glMultMatrixf takes it
};

// The plan view's camera at start and after Reset View: straight down on floor 0, x to the right
// and row 16 at the top, the floor with its numbers and name in the middle of the view.
Camera plan_view_start_camera();

// The switches "Toggle Text", "Solid Floors?" and "Toggle Map" flip, all off at start, the
// map's protocol list (1 'a', 2 'b', 3 'g'), its layer list and the survey's check.
struct DisplaySwitches {
  bool show_text = false;     // draw the labels of access points and cards
  bool solid_floors = false;  // draw the floors as filled slabs under blue grids
  bool show_map = false;      // colour the floors' cells by the coverage map, with its legend
  int32_t map_protocol = protocol_list_value(kDefaultProtocol);
  int32_t map_layer = kCapacityLayer;  // the Map tab's "Layer": which map the cells show (a MapLayer)
  // The Map tab's "Floors": the view draws and counts these floors' cells, "Save Map" writes them.
  int32_t map_first_floor = kLowestFloor;
  int32_t map_last_floor = kHighestFloor;
  bool show_survey = false;  // the Map tab's "Survey" check: the survey's discs (view/survey_drawing.h)
};

// The floors the map shows, as the Map tab's lists name them.
FloorRange map_floors(const DisplaySwitches& switches);

// The layer the map shows: the one chosen where the plan's model has it, else the capacity layer
// (a plan switched back to the basic model shows the capacity layer again, whatever was chosen).
MapLayer shown_map_layer(const DisplaySwitches& switches, bool model_has_signal);

// The one text the window shows for a while, in place of the scene or over it as a banner (the
// View tab's choice); posted only through post().
struct StatusMessage {
  std::string status_message;
  int32_t status_time = 0;  // elapsed ms at which it was posted
  bool status_visible = false;
  bool alarm = false;  // a refused entry or a file that could not be read or written: a red banner

  // Sets the text, stamps the time and makes it visible; a new post restarts the 2000 ms.
  void post(const std::string& text, int32_t now, bool alarm = false);
  // Whether the frame drawn at `now` shows it; once it has run out it stays hidden.
  bool shown_at(int32_t now);
};

// Advance once per use (per frame and drawn item), with no time base; nothing resets them.
struct SceneAnimation {
  float ap_pulse = 1.0f;      // scale of the highlighted access point
  float card_pulse = 1.0f;    // scale of the highlighted cards, one counter for all
  int32_t ring_phase = 0;     // 0..500, grows the rings outward
};

// What the editor shows over the scene. Empty at start: nothing pointed at, nothing selected.
struct EditorView {
  // Where the pointer stands over the 3D view, in GLUT's window pixels; none once it left.
  std::optional<std::array<int, 2>> pointer;
  // The card the editor selected: drawn highlighted as the selected access point's cards are.
  std::optional<int32_t> selected_card;
  // A device being dragged, drawn at the cell under the pointer.
  struct Ghost {
    Cell cell;
    bool access_point = false;
  };
  std::optional<Ghost> ghost;
  // The wall being drawn, from the corner pressed to the one under the pointer.
  std::optional<Wall> wall_preview;
  // The walls of the room being drawn, from the corner pressed to the one under the pointer.
  std::vector<Wall> room_preview;
  // The wall the editor selected, by its number in the network's list: drawn highlighted.
  std::optional<int32_t> selected_wall;
};

struct ViewState {
  Camera camera;
  int32_t selected_ap = 0;  // ssid of the highlighted access point; the "Access Point" spinner's value
  DisplaySwitches switches;
  StatusMessage status;
  SceneAnimation animation;
  EditorView editor;
  // The View tab's choices (a plan file keeps them), and the plan view's camera: each view keeps
  // its own camera, as the user left it (view/shown_view.h picks the one in use).
  ViewChoices choices;
  Camera plan_camera = plan_view_start_camera();
};

// The two models and the display lists the frame replays for them and for the fonts
// (view/scene_geometry.h); a list of 0 draws nothing.
struct SceneModels {
  std::unique_ptr<ObjModel> card_model;  // "antenna"
  std::unique_ptr<ObjModel> ap_model;    // "wrt54g1"
  uint32_t card_model_list = 0;
  uint32_t ap_model_list = 0;
  // The state each model's list leaves, drawing nothing (compile_model_state).
  uint32_t card_state_list = 0;
  uint32_t ap_state_list = 0;
  // The fonts' lists and texture in the same context, built with the models' lists.
  StrokeFont font;
  LabelFont label_font;
};

// Milliseconds of wall-clock time since the program started (steady, not processor time).
int32_t elapsed_ms();
