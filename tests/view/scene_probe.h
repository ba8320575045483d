// Helpers for the scene tests: a GL context with the program's fixed state and an orthographic
// view of the whole building, feedback vertices taken back to world units, colour classes, and
// a one-triangle marker model whose corners show where and how large a model was drawn.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "assets/obj_model.h"
#include "core/network.h"
#include "tests/support/gl_feedback.h"
#include "tests/support/gl_test_context.h"
#include "view/main_loop.h"
#include "view/scene_drawing.h"
#include "view/view_state.h"

namespace scene_probe {

using Point = std::array<double, 3>;
using ardenet_test::FeedbackPrimitive;
using ardenet_test::FeedbackType;
using ardenet_test::FeedbackVertex;

enum class Tint { White, Blue, Black, Yellow, Red, Green, Other };

// Lit colour as the scene's colours come out of the fixed light: the text and ring colours of 10
// saturate, white and blue keep their hue.
Tint tint_of(const FeedbackVertex& v);

// Marker model: corners (0,0,0), (1,0,0), (0,1,0), untextured, one group.
std::unique_ptr<ObjModel> marker_model();

struct Segment {
  Point a;
  Point b;
  Tint tint;
};

// A window of 400 x 400 whose projection shows world x, y in -span..span and z in -2 span..2 span,
// the modelview the identity, and the fixed state of init_gl_state.
class SceneContext {
 public:
  explicit SceneContext(double span = 200.0);
  // Draws under feedback, from an identity modelview.
  std::vector<FeedbackPrimitive> capture(const std::function<void()>& draw) const;
  // A feedback vertex back in the coordinates of the identity modelview.
  Point world_of(const FeedbackVertex& v) const;
  std::vector<Segment> segments(const std::vector<FeedbackPrimitive>& primitives) const;
  std::vector<Segment> segments_of(const std::vector<FeedbackPrimitive>& primitives, Tint tint) const;

 private:
  ardenet_test::GlTestContext context_{400, 400};
  std::array<double, 16> projection_{};
};

// What a frame draws, as a fresh program has it, with marker models compiled into the current
// context: an empty network, the start view, the window drawing them.
struct SceneWorld {
  SceneWorld() : SceneWorld(own_network_) {}
  // Showing a network someone else owns (a session's, for a test that runs commands on it).
  explicit SceneWorld(Network& shown);
  SceneParts parts() { return {view.switches, view.animation, models}; }

  Network& network;
  ViewState view;
  SceneModels models;
  MainWindow window{network, view, models};

 private:
  Network own_network_;
};

double distance(const Point& a, const Point& b);

}  // namespace scene_probe
