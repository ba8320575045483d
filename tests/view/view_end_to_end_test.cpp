// The View tab in the real program, with real clicks: from above on floor 5, clicks place an
// access point and a card on the cells they point at and a drag moves the card; the plan saved
// then holds the view's choices; Home brings the building view's camera back after a drag; Place
// APs shows its summary in place of the view and over it.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "files/topology_format.h"
#include "tests/support/test_images.h"
#include "tests/view/running_program.h"
#include "view/camera.h"
#include "view/shown_view.h"
#include "view/status_banner.h"

namespace {

using namespace ardenet_test;
constexpr const char* kProgram = ARDENET_BINARY;

class ViewEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(program_.has_window()) << "no \"Ardenet\" window appeared"; }

  // The pixel that shows the cell's centre through the camera the choices make.
  std::array<int, 2> pixel_of(const ViewState& view, const Cell& cell) const {
    const auto p = window_position(shown_camera(view), cell_centre(cell), kWindowWidth, kWindowHeight);
    return {static_cast<int>((*p)[0]), static_cast<int>((*p)[1])};
  }
  void choose(const std::string& list, const std::string& row) {
    program_.click(layout_.at(list));
    program_.click(layout_.at(list + "/" + row));
  }
  void type_power(const std::string& power) {
    program_.click(layout_.at("AP power"));
    for (int i = 0; i < 2; ++i) {
      program_.key("BackSpace");
      program_.key("Delete");
    }
    program_.type(power);
  }

  std::map<std::string, ControlRect> layout_ = layout_with_every_tab();
  RunningProgram program_{kProgram};
};

TEST_F(ViewEndToEndTest, FromAboveOnFloorFiveClicksPlaceAndDragAndThePlanKeepsTheChoices) {
  type_power("60");
  program_.park_pointer();
  program_.click(layout_.at("tab/View"));
  program_.click(layout_.at("From above"));
  choose("View/Floors shown", "5");
  choose("View/Rings", "none");
  ViewState view;
  view.choices = {.floor = 5, .from_above = true};

  program_.click(layout_.at("tab/Editing"));
  program_.click(layout_.at("Editing/Click places"));
  program_.click(layout_.at("Editing/Click places/access point"));
  const auto ap = pixel_of(view, {3, 14, 5});
  program_.click_at(ap[0], ap[1]);
  program_.click(layout_.at("Editing/Click places"));
  program_.click(layout_.at("Editing/Click places/card"));
  const auto card = pixel_of(view, {4, 14, 5});
  program_.click_at(card[0], card[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 connected to AP 0")) << program_.console();

  program_.click(layout_.at("Editing/Click places"));
  program_.click(layout_.at("Editing/Click places/nothing"));
  program_.click_at(card[0], card[1]);
  const auto to = pixel_of(view, {10, 2, 5});
  program_.drag_between(card[0], card[1], to[0], to[1]);
  ASSERT_TRUE(program_.console_shows("WC 0 set to (10,2,5) Protocol=g")) << program_.console();

  program_.click(layout_.at("tab/File"));
  program_.click(layout_.at("Save Plan"));
  const std::string plan = read_file(program_.dir() / "plan.json");
  EXPECT_NE(plan.find("\"view\": {\"floors\": 5, \"from_above\": true, \"labels\": \"scene\", \"rings\": \"none\", "
                      "\"messages\": \"in_place\"}"),
            std::string::npos)
      << plan;
  EXPECT_NE(plan.find("{\"ssid\": 0, \"x\": 3, \"y\": 14, \"floor\": 5,"), std::string::npos) << plan;
}

// The File tab's "Floor image" named, "Load Image" puts the drawing under the floor the View tab
// shows, each quadrant over its cells; the plan saved names it; "Remove Image" takes it away.
TEST_F(ViewEndToEndTest, TheFileTabPutsAnImageUnderTheFloorShownAndTakesItAway) {
  ardenet_test::write_file((program_.dir() / "office.png").string(),
                           ardenet_test::png_bytes(ardenet_test::quadrant_image(64, 48)));
  program_.click(layout_.at("tab/View"));
  program_.click(layout_.at("From above"));
  choose("View/Floors shown", "2");
  ViewState view;
  view.choices = {.floor = 2, .from_above = true};
  program_.park_pointer();
  const Image before = program_.grab();

  program_.click(layout_.at("tab/File"));
  program_.click(layout_.at("Floor image"));
  program_.type("office.png");
  program_.click(layout_.at("Load Image"));
  ASSERT_TRUE(program_.console_shows("Floor 2 image: office.png, 64 x 48 pixels, opacity 0.6")) << program_.console();
  program_.park_pointer();
  const Image shown = program_.grab();
  const auto colour_at = [&](const Image& image, const Cell& cell) {
    const auto p = pixel_of(view, cell);
    const unsigned char* c = image.at(p[0], p[1]);
    return std::array<int, 3>{c[0], c[1], c[2]};
  };
  // 60% of each quadrant's colour over the background.
  const auto expected = [&](const Cell& cell, const ardenet_test::Rgba& q) {
    const std::array<int, 3> behind = colour_at(before, cell);
    return std::array<int, 3>{static_cast<int>(std::lround(0.6 * q.r + 0.4 * behind[0])),
                              static_cast<int>(std::lround(0.6 * q.g + 0.4 * behind[1])),
                              static_cast<int>(std::lround(0.6 * q.b + 0.4 * behind[2]))};
  };
  const struct {
    Cell cell;
    ardenet_test::Rgba colour;
  } quadrants[] = {{{4, 12, 2}, ardenet_test::kTopLeft},
                   {{12, 12, 2}, ardenet_test::kTopRight},
                   {{4, 4, 2}, ardenet_test::kBottomLeft},
                   {{12, 4, 2}, ardenet_test::kBottomRight}};
  for (const auto& q : quadrants) {
    const std::array<int, 3> got = colour_at(shown, q.cell);
    const std::array<int, 3> want = expected(q.cell, q.colour);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 2) << "cell (" << q.cell.x << "," << q.cell.y << ")";
  }

  program_.click(layout_.at("Save Plan"));
  EXPECT_NE(read_file(program_.dir() / "plan.json").find(R"({"floor": 2, "file": "office.png", "opacity": 0.6})"),
            std::string::npos);
  program_.click(layout_.at("Remove Image"));
  ASSERT_TRUE(program_.console_shows("Floor 2 image removed")) << program_.console();
  program_.park_pointer();
  const Image after = program_.grab();
  for (const auto& q : quadrants) EXPECT_EQ(colour_at(after, q.cell), colour_at(before, q.cell));
}

// A turn of the trackball, then Home over the view: the frame is the start frame again.
TEST_F(ViewEndToEndTest, HomeBringsTheStartViewBack) {
  const ControlRect view_area{300, 40, 900, 560};
  program_.park_pointer();
  const Image start = program_.grab();
  const ControlRect rotation = layout_.at("Rotation");
  program_.drag_between(static_cast<int>(rotation.centre_x()), static_cast<int>(rotation.centre_y()),
                        static_cast<int>(rotation.centre_x()) + 40, static_cast<int>(rotation.centre_y()) + 10);
  program_.park_pointer();
  EXPECT_FALSE(program_.grab().same_region(start, view_area)) << "the building turned";
  program_.key("Home");
  program_.park_pointer();
  EXPECT_TRUE(program_.grab().same_region(start, view_area));
}

// The placement ends on its worker and is applied in a frame of the window's own, after the frames
// its click asked for: the summary is the status then, with no input to ask for the frame that
// shows it. An exact placement of 300 cards (2.5 s) outlasts those frames. The pointer stays still on the
// button until the grab, since a move would ask for a frame.
TEST_F(ViewEndToEndTest, PlaceApsShowsItsSummaryInPlaceOfTheViewAndOverIt) {
  TopologyRecords records;
  uint32_t draw = 12345;
  const auto next = [&draw](int32_t count) {
    draw = draw * 1103515245u + 12345u;
    return static_cast<int32_t>((draw >> 16) % static_cast<uint32_t>(count));
  };
  for (int32_t n = 0; n < 300; ++n) records.cards.push_back({.number = n, .cell = {1 + next(16), 1 + next(16), next(5)}});
  const std::vector<uint8_t> bytes = encode_topology(records);
  std::ofstream(program_.dir() / "Top_1.txt", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The first console line that starts so, waited for.
  const auto line_starting = [this](const std::string& start) {
    for (int i = 0; i < 300; ++i, std::this_thread::sleep_for(100ms))
      for (const std::string& line : lines_of(program_.console()))
        if (line.rfind(start, 0) == 0 && line.rfind("Placed AP:", 0) != 0) return line;
    return std::string();
  };
  const std::map<std::string, ControlRect> files = layout_with_files_open();
  program_.click(files.at("Import / Export"));
  program_.click(files.at("Import"));
  ASSERT_FALSE(line_starting("Importing WC: #=299 ").empty()) << program_.console();

  type_power("60");
  program_.click(layout_.at("tab/Planning"));
  program_.click(layout_.at("Target rate"));
  for (int i = 0; i < 3; ++i) {
    program_.key("BackSpace");
    program_.key("Delete");
  }
  program_.type("0.05");
  program_.click(layout_.at("Exact"));
  program_.click(layout_.at("Place APs"));
  ASSERT_FALSE(line_starting("Placed ").empty()) << program_.console();
  std::this_thread::sleep_for(300ms);
  const Image in_place = program_.grab();
  const auto view_pixels = [](const Image& image, const auto& counted) {
    int n = 0;
    for (int y = 0; y < kWindowHeight - static_cast<int>(kBottomStripHeight); ++y)
      for (int x = static_cast<int>(kLeftStripWidth) + 1; x < kWindowWidth; ++x) n += counted(image.at(x, y));
    return n;
  };
  // The message is red strokes on the clear colour; the scene's floors are grey.
  const auto grey = [](const unsigned char* p) {
    return p[0] > 60 && std::abs(p[0] - p[1]) < 20 && std::abs(p[1] - p[2]) < 20;
  };
  const auto red = [](const unsigned char* p) { return p[0] > 120 && p[1] < 60 && p[2] < 60; };
  EXPECT_EQ(view_pixels(in_place, grey), 0) << "the scene is still shown";
  EXPECT_GT(view_pixels(in_place, red), 1000) << "the summary in red in place of the view";

  program_.click(layout_.at("tab/View"));
  choose("View/Messages", "over the view");
  program_.click(layout_.at("tab/Planning"));
  program_.click(layout_.at("Place APs"));
  const std::string again = line_starting("Placed 0 access points: ");
  ASSERT_FALSE(again.empty()) << program_.console();
  std::this_thread::sleep_for(300ms);
  const Image over = program_.grab();
  const auto lines = static_cast<int>(status_banner_lines(again, kWindowWidth).size());
  const BannerPlace banner = status_banner_place(lines, kWindowWidth, kWindowHeight);
  int panel_grey = 0;
  for (int y = 0; y < banner.height; ++y) {
    for (int x = banner.left; x < kWindowWidth; ++x) {
      const unsigned char* p = over.at(x, y);
      panel_grey += p[0] > 230 && p[0] == p[1] && p[1] == p[2];
    }
  }
  EXPECT_GT(panel_grey, (kWindowWidth - banner.left) * banner.height / 2) << "the banner across the view's top";
  EXPECT_GT(view_pixels(over, grey), 10000) << "the scene under the banner";
}

}  // namespace
