// The scene in a real GL context under Xvfb, read back through feedback mode: floors, labels,
// access points and cards at their cells, rings, highlight steps and labels.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/network.h"
#include "tests/core/network_builders.h"
#include "tests/view/scene_probe.h"
#include "view/scene_drawing.h"
#include "view/scene_geometry.h"
#include "view/stroke_text.h"
#include "view/view_state.h"

namespace {

using scene_probe::distance;
using scene_probe::Point;
using scene_probe::Segment;
using scene_probe::Tint;

// In world units. With the default span one pixel is one unit, and the depth range of 800 units
// read back as floats is good to about 0.00005, so 0.001 absorbs rounding yet stays far below the
// smallest distance told apart here, the 0.05 lift of the blue grids.
constexpr double kTolerance = 1e-3;

bool near(const Point& a, const Point& b, double tolerance = kTolerance) { return distance(a, b) < tolerance; }

// Either direction counts as a match, because the order in which a grid line's two ends are drawn
// does not change the line.
bool has_segment(const std::vector<Segment>& segments, const Point& a, const Point& b) {
  for (const Segment& s : segments) {
    if ((near(s.a, a) && near(s.b, b)) || (near(s.a, b) && near(s.b, a))) return true;
  }
  return false;
}

// The 17 + 17 lines of one floor grid at height y: x = 0..80, z = -100..-20 in steps of 5.
void expect_grid_at(const std::vector<Segment>& segments, double y) {
  for (int j = 0; j <= 16; ++j) {
    EXPECT_TRUE(has_segment(segments, {5.0 * j, y, -100.0}, {5.0 * j, y, -20.0})) << "x line " << j << " at y " << y;
    EXPECT_TRUE(has_segment(segments, {0.0, y, -100.0 + 5.0 * j}, {80.0, y, -100.0 + 5.0 * j}))
        << "z line " << j << " at y " << y;
  }
}

// What glRotatef(-80, 0, 1, 0) does to the marker's corner (1, 0, 0).
Point turned_unit_x(const Point& origin, double scale) {
  // A turn by a about the y axis takes (1, 0, 0) to (cos a, 0, -sin a). For -80 degrees that is
  // about (0.174, 0, 0.985), so the corner moves towards +z even though the angle is negative.
  const double a = -80.0 * M_PI / 180.0;
  return {origin[0] + scale * std::cos(a), origin[1], origin[2] - scale * std::sin(a)};
}

Point as_point(const std::array<float, 3>& p) { return {p[0], p[1], p[2]}; }

// Each test gets a fresh context, network and view, then follows one path: set switches or
// counters through view_, draw inside scene_.capture, and turn the feedback into segments or
// polygon corners in world units. Drawing also steps the ring and highlight counters, so the
// number of captures in a test matters.
class SceneDrawingTest : public ::testing::Test {
 protected:

  // The marker triangle's three corners as drawn, or none when it was not drawn.
  std::vector<Point> marker_corners(const std::vector<scene_probe::FeedbackPrimitive>& primitives) const {
    const auto polygons = ardenet_test::polygons_of(primitives);
    // Callers that index the result must first assert a size of 3. Only the first polygon is read,
    // which is the whole model because the marker has a single triangle.
    if (polygons.empty()) return {};
    std::vector<Point> corners;
    for (const auto& v : polygons.front().vertices) corners.push_back(scene_.world_of(v));
    return corners;
  }

  // The segments a label drawn in the frame of a record at origin would give.
  std::vector<Segment> reference_label(const Point& origin, const std::function<void()>& draw_text) const {
    // The two turns share the y axis and the lift of 7 runs along it, so the text ends up turned
    // by -80 + 50 = -30 degrees, 7 units above the record. Capture starts from the identity, so
    // these calls are the complete transform.
    return scene_.segments(scene_.capture([&] {
      glTranslatef(static_cast<float>(origin[0]), static_cast<float>(origin[1]), static_cast<float>(origin[2]));
      glRotatef(-80.0f, 0.0f, 1.0f, 0.0f);
      glTranslatef(0.0f, 7.0f, 0.0f);
      glRotatef(50.0f, 0.0f, 1.0f, 0.0f);
      draw_text();
    }));
  }

  static void expect_same_segments(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
    // A failed ASSERT leaves only this helper, not the calling test. The size check keeps
    // expected[i] in range, and the check for emptiness stops two empty drawings from passing as
    // equal.
    ASSERT_EQ(actual.size(), expected.size());
    ASSERT_FALSE(expected.empty());
    // Segments are compared by index and direction, so the reference must draw its texts in the
    // same order as the program.
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_TRUE(near(actual[i].a, expected[i].a, 1e-4) && near(actual[i].b, expected[i].b, 1e-4)) << "segment " << i;
    }
  }

  // Must be declared before world_: members are built in this order, and SceneWorld compiles its
  // models into the context that scene_ has made. Destruction runs in reverse, so the context also
  // outlives the world.
  scene_probe::SceneContext scene_;
  scene_probe::SceneWorld world_;
  ViewState& view_ = world_.view;
};

TEST_F(SceneDrawingTest, GridFloorsAreFiveWhiteGridsOf17LinesEachWay) {
  const auto primitives = scene_.capture([&] { draw_floors(view_.switches); });
  const auto white = scene_.segments_of(primitives, Tint::White);
  // 5 floors of 17 + 17 lines make 170. The total and the white count being equal shows that no
  // line has another colour.
  EXPECT_EQ(scene_.segments(primitives).size(), 170u);
  ASSERT_EQ(white.size(), 170u);
  EXPECT_TRUE(ardenet_test::polygons_of(primitives).empty());
  for (int floor = 0; floor < 5; ++floor) expect_grid_at(white, 25.0 * floor);
}

TEST_F(SceneDrawingTest, SolidFloorsAreWhiteSlabsUnderBlueGridsLiftedByAHundredthOfAUnit) {
  view_.switches.solid_floors = true;
  const auto primitives = scene_.capture([&] { draw_floors(view_.switches); });
  // GL may hand a quad back as two triangles; either way each slab covers exactly its corners.
  const auto polygons = ardenet_test::polygons_of(primitives);
  ASSERT_FALSE(polygons.empty());
  std::vector<std::vector<Point>> corners_by_floor(5);
  for (const auto& polygon : polygons) {
    for (const auto& v : polygon.vertices) {
      EXPECT_EQ(scene_probe::tint_of(v), Tint::White);
      const Point p = scene_.world_of(v);
      // The nearest multiple of 25 names the floor: y = 75.0004 gives 3. The range check below
      // must come before the value is used as an index into corners_by_floor.
      const long floor = std::lround(p[1] / 25.0);
      ASSERT_TRUE(floor >= 0 && floor < 5);
      EXPECT_NEAR(p[1], 25.0 * floor, kTolerance);
      corners_by_floor[floor].push_back(p);
    }
  }
  for (int floor = 0; floor < 5; ++floor) {
    const double y = 25.0 * floor;
    // Checked both ways: each of the four corners must occur among the drawn vertices, and each
    // drawn vertex must be one of the four. Vertices are not counted, since two triangles repeat
    // two of the corners.
    const Point expected[] = {{0, y, -100}, {0, y, -20}, {80, y, -20}, {80, y, -100}};
    for (const Point& corner : expected) {
      EXPECT_TRUE(std::any_of(corners_by_floor[floor].begin(), corners_by_floor[floor].end(),
                              [&](const Point& p) { return near(p, corner); }))
          << "floor " << floor;
    }
    for (const Point& p : corners_by_floor[floor]) {
      EXPECT_TRUE(std::any_of(std::begin(expected), std::end(expected), [&](const Point& c) { return near(p, c); }));
    }
  }
  const auto blue = scene_.segments_of(primitives, Tint::Blue);
  EXPECT_EQ(scene_.segments(primitives).size(), 170u);
  ASSERT_EQ(blue.size(), 170u);
  // The lift of 0.05 is fifty times kTolerance, so lines lying in the slab's own plane would not
  // match.
  for (int floor = 0; floor < 5; ++floor) expect_grid_at(blue, 25.0 * floor + 0.05);
}

TEST_F(SceneDrawingTest, FloorLabelsAreBlackOnEveryFloorAndNumbersYellowOnFloorZeroOnly) {
  const auto primitives = scene_.capture([&] { draw_floor_labels(world_.models.font); });
  std::set<long> black_floors;
  for (const Segment& s : scene_.segments_of(primitives, Tint::Black)) {
    EXPECT_NEAR(s.a[2], -15.0, kTolerance);  // "Floor %d" stands in the plane z = -15
    EXPECT_GE(s.a[0], 20.0 - kTolerance);
    const long floor = std::lround(s.a[1] / 25.0);
    // Accepts strokes from 0.5 below the floor to 2.5 above it, which leaves room for the height
    // of the letters while the rounding above still finds the right floor.
    EXPECT_NEAR(s.a[1] - 25.0 * floor, 1.0, 1.5);
    black_floors.insert(floor);
  }
  EXPECT_EQ(black_floors, (std::set<long>{0, 1, 2, 3, 4}));

  const auto yellow = scene_.segments_of(primitives, Tint::Yellow);
  ASSERT_FALSE(yellow.empty());
  // Whole tenths make the planes comparable as set members: -17.5 becomes -175, and row 1 at -20.5
  // becomes -205.
  std::set<long> planes;  // z of each number's plane, in tenths
  // Start values beyond any coordinate. If no stroke lies in the column plane they stay as they
  // are, and the upper bound on column_min_x then fails.
  double column_min_x = 1e9, column_max_x = -1e9;
  for (const Segment& s : yellow) {
    EXPECT_NEAR(s.a[1], 0.5, 1.0) << "numbers lie on floor 0";
    planes.insert(std::lround(s.a[2] * 10.0));
    // The plane alone separates the two kinds of number: column numbers share z = -17.5, while
    // every row number has a plane of its own.
    if (std::fabs(s.a[2] + 17.5) < kTolerance) {
      column_min_x = std::min({column_min_x, s.a[0], s.b[0]});
      column_max_x = std::max({column_max_x, s.a[0], s.b[0]});
    } else {
      EXPECT_GE(s.a[0], -2.5 - kTolerance) << "row numbers start at x = -2.5";
      EXPECT_LT(s.a[0], 0.0);
    }
  }
  std::set<long> expected_planes{-175};  // the column numbers, in front of the grid
  // Row n stands at z = -15.5 - 5n, from -20.5 for row 1 to -95.5 for row 16. With the column
  // plane that makes 17 planes, and the set comparison fails on a missing one as well as on an
  // extra one.
  for (int n = 1; n <= 16; ++n) expected_planes.insert(std::lround((-15.5 - 5.0 * n) * 10.0));
  EXPECT_EQ(planes, expected_planes);
  EXPECT_GE(column_min_x, 2.5 - kTolerance);  // "1" at x = 2.5
  EXPECT_LT(column_min_x, 3.5);
  EXPECT_GT(column_max_x, 77.5);  // "16" at x = 77.5
  EXPECT_LT(column_max_x, 80.0);
}

// Characters a caller knows are drawn already only move the pen: what follows them lands on
// exactly the floats it would have without them, for every glyph the font has.
TEST_F(SceneDrawingTest, CharactersDrawnAlreadyOnlyMoveThePen) {
  std::string text;
  // Starts at 33 because the space, 32, has no strokes; a skipped glyph without any would not
  // shorten the capture. Codes 33 to 126 give 94 characters.
  for (int c = 33; c < 127; ++c) text += static_cast<char>(c);  // every glyph draws strokes
  const StrokeTextStyle style{0.02f, 2.0f, -180.0f, 10.0f, {10.0f, 0.0f, 0.0f}};  // all inside the view
  const auto whole = scene_.capture([&] { draw_stroke_text(world_.models.font, text, style); });
  // Steps of 7 try 1, 8, 15 and so on up to 92 characters, so at least two glyphs are left to draw
  // each time.
  for (std::size_t drawn = 1; drawn < text.size(); drawn += 7) {
    const auto tail = scene_.capture([&] { draw_stroke_text(world_.models.font, text, style, drawn); });
    ASSERT_FALSE(tail.empty());
    ASSERT_LT(tail.size(), whole.size());
    // The two captures are aligned at their ends. If 100 primitives are drawn in full and 90 in
    // the tail, tail[0] belongs with whole[10].
    const std::size_t skipped = whole.size() - tail.size();
    for (std::size_t i = 0; i < tail.size(); ++i) {
      for (int v = 0; v < 2; ++v) {
        // Compared exactly, without a tolerance: the pen must reach the same floats whether the
        // earlier glyphs were drawn or skipped.
        ASSERT_EQ(tail[i].vertices[v].position, whole[skipped + i].vertices[v].position)
            << "after " << drawn << " characters, primitive " << i;
      }
    }
  }
}

TEST_F(SceneDrawingTest, LabelsKeepTheirColoursAfterAShinyModel) {
  // The last model drawn leaves its material and normal behind; text drawn at a tiny scale must
  // still come out black and yellow.
  world_.models.ap_model->materials[0].specular = {0.5f, 0.5f, 0.5f, 1.0f};
  world_.models.ap_model->materials[0].shininess = 80.0f;
  build_scene_geometry(world_.models);  // the frame draws the model from its list, compiled when built
  AccessPoint ap = make_ap(8, 8, 0, 0.0f);
  // The result is dropped because only the GL state left behind matters. Capture resets the
  // modelview but not the material or the normal, so the labels drawn next start from whatever the
  // model left.
  scene_.capture([&] { draw_access_point(world_.parts(), ap, false); });
  const auto segments = scene_.segments(scene_.capture([&] { draw_floor_labels(world_.models.font); }));
  ASSERT_FALSE(segments.empty());
  int black = 0, yellow = 0;
  for (const Segment& s : segments) {
    // Each comparison adds 0 or 1. The sum must reach the number of segments, so a single stroke
    // of another tint fails the test.
    black += s.tint == Tint::Black;
    yellow += s.tint == Tint::Yellow;
  }
  EXPECT_EQ(black + yellow, static_cast<int>(segments.size())) << "no label washed out to another colour";
  EXPECT_GT(black, 0);
  EXPECT_GT(yellow, 0);
}

struct CellCase {
  int32_t x, y, floor;
  Point ap_world;
  Point card_world;
};

TEST_F(SceneDrawingTest, AccessPointsAndCardsStandAtTheirCellsTurnedBy80Degrees) {
  // A cell (x, y) puts an access point at x = 5x - 2.5, z = -17.5 - 5y and a card at x = 5x - 2, z
  // = -19 - 5y, with the height at 25 per floor. Cell (3, 7) on floor 5 gives (12.5, 125, -52.5)
  // and (13, 125, -54), so the two never coincide within a cell.
  const CellCase cases[] = {
      {1, 1, 0, {2.5, 0, -22.5}, {3, 0, -24}},
      {16, 16, 4, {77.5, 100, -97.5}, {78, 100, -99}},
      {3, 7, 5, {12.5, 125, -52.5}, {13, 125, -54}},  // floor 5 is accepted and drawn above the top slab
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y << " floor " << c.floor);
    const AccessPoint ap = make_ap(c.x, c.y, c.floor, 5.0f);
    EXPECT_TRUE(near(as_point(access_point_world_position(ap)), c.ap_world));
    const auto ap_primitives = scene_.capture([&] { draw_access_point(world_.parts(), ap, false); });
    const auto corners = marker_corners(ap_primitives);
    ASSERT_EQ(corners.size(), 3u);
    // The corners come back in the order of the marker's vertices: its origin gives the position,
    // its x corner the turn, and its y corner the scale.
    EXPECT_TRUE(near(corners[0], c.ap_world));
    EXPECT_TRUE(near(corners[1], turned_unit_x(c.ap_world, 1.0)));
    EXPECT_TRUE(near(corners[2], {c.ap_world[0], c.ap_world[1] + 1.0, c.ap_world[2]}));
    // The rings are centred 2 units above the access point.
    Point mean{0, 0, 0};
    const auto rings = scene_.segments_of(ap_primitives, Tint::Green);
    // Five rings of 360 segments. The count must hold before the mean is taken, because the loop
    // divides by a fixed 1800.
    ASSERT_EQ(rings.size(), 1800u);
    for (const Segment& s : rings) {
      // The points of a full circle average to its centre whatever the radius, so the mean finds
      // the centre without knowing the ring phase, which moves on with each case.
      for (int i = 0; i < 3; ++i) mean[i] += s.a[i] / 1800.0;
    }
    EXPECT_NEAR(mean[1], c.ap_world[1] + 2.0, kTolerance);
    EXPECT_NEAR(mean[0], c.ap_world[0], 0.2);
    EXPECT_NEAR(mean[2], c.ap_world[2], 0.2);

    const WifiCard card = make_card(c.x, c.y, c.floor);
    const auto card_corners = marker_corners(scene_.capture([&] { draw_card(world_.parts(), card, false); }));
    ASSERT_EQ(card_corners.size(), 3u);
    EXPECT_TRUE(near(card_corners[0], c.card_world));
    EXPECT_TRUE(near(card_corners[1], turned_unit_x(c.card_world, 1.0)));
  }
}

// Access points and cards share one drawing function; only access points have rings.
TEST_F(SceneDrawingTest, CardsDrawNoRingsAndLeaveTheRingPhaseAlone) {
  view_.switches.show_text = true;
  // Text and highlight are both on, so neither option may bring rings with it. Drawing rings once
  // would turn the phase from 0 into 1, which the last check would show.
  const auto primitives = scene_.capture([&] { draw_card(world_.parts(), make_card(5, 5, 1), true); });
  EXPECT_FALSE(marker_corners(primitives).empty());
  EXPECT_TRUE(scene_.segments_of(primitives, Tint::Green).empty());
  EXPECT_EQ(view_.animation.ring_phase, 0);
}

struct RingCase {
  float power;
  int32_t phase_before;
  double offset;  // the phase after the step, over 100
  int32_t phase_after;
};

TEST_F(SceneDrawingTest, RingsAreOneClosedLoopOf1800VerticesWithBaseRadiiPowerOver2Point5PlusK) {
  const RingCase cases[] = {
      {0.0f, 0, 0.01, 1},       // power 0 still gives radii 1 to 5
      {10.0f, 99, 1.0, 100},
      {37.5f, 499, 5.0, 500},   // the largest offset
      {10.0f, 500, 0.0, 0},     // past 500 the phase starts again
  };
  for (const RingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "power " << c.power << " phase " << c.phase_before);
    // The phase is stepped before the rings are drawn, so the radii belong to phase_after:
    // starting at 99 draws with 100, an offset of 1.
    view_.animation.ring_phase = c.phase_before;
    const auto primitives = scene_.capture([&] { draw_signal_rings(view_.animation, c.power); });
    EXPECT_EQ(view_.animation.ring_phase, c.phase_after);
    const auto segments = scene_.segments(primitives);
    ASSERT_EQ(segments.size(), 1800u);
    // One closed line: every segment starts where the one before ended.
    for (std::size_t i = 1; i < segments.size(); ++i) {
      ASSERT_TRUE(near(segments[i].a, segments[i - 1].b, 1e-4)) << "break before vertex " << i;
    }
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const Segment& s = segments[i];
      ASSERT_EQ(s.tint, Tint::Green);
      // Vertices 0 to 359 belong to ring 1, 360 to 719 to ring 2, and so on up to ring 5.
      const int ring = static_cast<int>(i / 360) + 1;
      // For power 37.5 at phase 500 this is 5 + 15 + ring, so radii from 21 to 25.
      const double radius = c.offset + c.power / 2.5 + ring;
      EXPECT_NEAR(s.a[1], 2.0, kTolerance);
      // Only the start of a segment is measured: the last segment of a ring ends on the next ring,
      // so its end has a different radius.
      EXPECT_NEAR(std::hypot(s.a[0], s.a[2]), radius, kTolerance) << "vertex " << i;
    }
    // Ring k starts at angle 0, and the last vertex joins back to the first.
    EXPECT_TRUE(near(segments[360].a, {c.offset + c.power / 2.5 + 2, 2, 0}));
    EXPECT_TRUE(near(segments.back().b, segments.front().a));
  }
}

TEST_F(SceneDrawingTest, HighlightedAccessPointGrowsInSteps005AndCollapsesPast2) {
  const AccessPoint ap = make_ap(1, 1, 0, 0.0f);
  const Point origin{2.5, 0, -22.5};
  const float steps[] = {1.05f, 1.1f};
  for (const float expected : steps) {
    const auto corners = marker_corners(scene_.capture([&] { draw_access_point(world_.parts(), ap, true); }));
    EXPECT_FLOAT_EQ(view_.animation.ap_pulse, expected);
    ASSERT_EQ(corners.size(), 3u);
    // The access point stands at y = 0, so the height of the marker's (0, 1, 0) corner is the
    // scale itself. It equals the counter after the step, which shows that the step comes before
    // the drawing.
    EXPECT_NEAR(corners[2][1], expected, kTolerance);
  }
  // 1.96 + 0.05 = 2.01 is past 2, so this draw sets the counter to 0 and already uses it.
  view_.animation.ap_pulse = 1.96f;
  const auto collapsed = marker_corners(scene_.capture([&] { draw_access_point(world_.parts(), ap, true); }));
  EXPECT_EQ(view_.animation.ap_pulse, 0.0f);
  // At scale 0 the triangle has no area, so GL may return its corners at the origin or no polygon
  // at all; both are accepted.
  for (const Point& corner : collapsed) EXPECT_TRUE(near(corner, origin)) << "drawn at scale 0";
  scene_.capture([&] { draw_access_point(world_.parts(), ap, true); });
  EXPECT_FLOAT_EQ(view_.animation.ap_pulse, 0.05f);

  // Not highlighted: scale 1 and the counter stays.
  const auto plain = marker_corners(scene_.capture([&] { draw_access_point(world_.parts(), ap, false); }));
  EXPECT_FLOAT_EQ(view_.animation.ap_pulse, 0.05f);
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_NEAR(plain[2][1], 1.0, kTolerance);
}

TEST_F(SceneDrawingTest, HighlightedCardGrowsInSteps001AndCollapsesPast2) {
  const WifiCard card = connected_to(make_card(1, 1, 0), 0);
  const auto corners = marker_corners(scene_.capture([&] { draw_card(world_.parts(), card, true); }));
  EXPECT_FLOAT_EQ(view_.animation.card_pulse, 1.01f);
  ASSERT_EQ(corners.size(), 3u);
  EXPECT_NEAR(corners[2][1], 1.01, kTolerance);
  // 1.995 + 0.01 = 2.005 is past 2. The zero is assigned and not summed up, so it can be compared
  // exactly.
  view_.animation.card_pulse = 1.995f;
  scene_.capture([&] { draw_card(world_.parts(), card, true); });
  EXPECT_EQ(view_.animation.card_pulse, 0.0f);
  // A highlighted draw would step the counter to 0.01; staying at 0 shows that a plain one leaves
  // it alone.
  scene_.capture([&] { draw_card(world_.parts(), card, false); });
  EXPECT_EQ(view_.animation.card_pulse, 0.0f);
}

TEST_F(SceneDrawingTest, AccessPointLabelsShowIdAndConnectedCardsOnlyWithTextOn) {
  AccessPoint ap = with_ssid(make_ap(4, 6, 1, 10.0f), 3);
  // The label prints the number of entries, so two default ones are enough to give "Connected
  // Cards: 2".
  ap.connected_cards.resize(2);
  const Point origin = as_point(access_point_world_position(ap));
  // Filtering by yellow keeps the model and the green rings out, so what remains is the label
  // text.
  EXPECT_TRUE(scene_.segments_of(scene_.capture([&] { draw_access_point(world_.parts(), ap, false); }), Tint::Yellow).empty());

  view_.switches.show_text = true;
  const auto labels = scene_.segments_of(scene_.capture([&] { draw_access_point(world_.parts(), ap, false); }), Tint::Yellow);
  expect_same_segments(labels, reference_label(origin, [&] {
    draw_stroke_text(world_.models.font, "Access Point ID : 3", StrokeTextStyle{0.005f, 2.0f, 0.0f, 0.0f, {10.0f, 10.0f, 0.0f}});
    draw_stroke_text(world_.models.font, "Connected Cards: 2", StrokeTextStyle{0.005f, 2.0f, 0.0f, -1.5f, {10.0f, 10.0f, 0.0f}});
  }));
}

TEST_F(SceneDrawingTest, CardLabelsNameTheirAccessPointOrSayNotConnected) {
  const struct {
    int32_t connected_ap;
    // 0 is a real access point number and must not be read as unconnected; only the -1 case gives
    // that label here.
    const char* label;
  } cases[] = {{-1, "Not connected"}, {3, "Connected AP: (3)"}, {0, "Connected AP: (0)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const WifiCard card = connected_to(make_card(9, 2, 3), c.connected_ap);
    // Set again for each case, because the case before left the text switched on.
    view_.switches.show_text = false;
    EXPECT_TRUE(scene_.segments_of(scene_.capture([&] { draw_card(world_.parts(), card, false); }), Tint::Red).empty());
    view_.switches.show_text = true;
    const auto labels = scene_.segments_of(scene_.capture([&] { draw_card(world_.parts(), card, false); }), Tint::Red);
    expect_same_segments(labels, reference_label(as_point(card_world_position(card)), [&] {
      draw_stroke_text(world_.models.font, c.label, StrokeTextStyle{0.005f, 2.0f, 0.0f, 0.0f, {10.0f, 0.0f, 0.0f}});
    }));
  }
}

}  // namespace
