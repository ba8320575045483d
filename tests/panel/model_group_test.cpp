// The bottom strip's "Model" tab in a headless ImGui context: it comes after the View tab and moves
// no earlier control, its list shows the plan's radio model whatever changed it, and a row chosen
// through the panel's dispatch switches the model as one step that undo takes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/association.h"
#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/panel/earlier_layout.h"

namespace {

class ModelGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console_lines_of([&] {
      add_access_point(world_.network, make_ap(3, 5, 1, 100));
      add_card(world_.network, make_card(5, 5, 1));
      add_card(world_.network, make_card(3, 5, 4));  // beyond the basic model's reach
    });
    panel_.frame(record_);
    panel_.frame(record_);
    panel_.click("tab/Model", record_);
    ids_.clear();
  }

  // The row chosen through the panel's own dispatch; the console lines it wrote.
  std::vector<std::string> choose(const std::string& row) {
    return console_lines_of([&] {
      panel_.click("Model/Radio model", panel_.dispatching());
      panel_.frame();  // a popup finds its place in the frame after it opens
      panel_.click("Model/Radio model/" + row, panel_.dispatching());
      panel_.frame();
    });
  }

  PanelWorld world_;
  HeadlessPanel panel_{world_.panel};
  std::vector<int> ids_;
  ControlCallback record_ = [this](int id) { ids_.push_back(id); };
};

TEST_F(ModelGroupTest, TheModelTabComesAfterViewAndMovesNoEarlierControl) {
  EXPECT_GT(panel_.rect("tab/Model").x0, panel_.rect("tab/View").x1);
  const ControlRect r = panel_.rect("Model/Radio model");
  EXPECT_GT(r.x0, panel_.rect("Rotation").x1);
  EXPECT_LE(r.x1, kWindowWidth);
  EXPECT_GE(r.y0, kWindowHeight - kBottomStripHeight);
  EXPECT_LE(r.y1, kWindowHeight);
  expect_every_earlier_control_in_place(panel_, record_);
  EXPECT_TRUE(ids_.empty());
}

TEST_F(ModelGroupTest, ChoosingARowSwitchesTheModelAsOneStepAndTheListFollowsUndo) {
  const std::string before = describe_network(world_.network);
  EXPECT_EQ(world_.network.cards()[1].connected_ap, -1);

  EXPECT_EQ(choose("indoor"),
            (std::vector<std::string>{"Radio model: indoor", "WC 0 connected to AP 0", "WC 1 connected to AP 0"}));
  EXPECT_EQ(world_.network.radio_model(), RadioModel::kIndoor);
  const std::string indoor = describe_network(world_.network);
  EXPECT_EQ(choose("indoor"), std::vector<std::string>{}) << "the row it has already: nothing happens";
  EXPECT_EQ(describe_network(world_.network), indoor);

  // Undo through the command, not the list: the list shows the network's model again.
  console_lines_of([&] { EXPECT_EQ(command_undo(world_.session).status, "Undid: Radio Model"); });
  EXPECT_EQ(describe_network(world_.network), before);
  EXPECT_EQ(choose("indoor").front(), "Radio model: indoor") << "the list showed basic again";
  EXPECT_EQ(choose("basic").front(), "Radio model: basic");
  EXPECT_EQ(describe_network(world_.network), before);
}

// Every model of the table is a row, named as the table names it, that switches the plan to it.
TEST_F(ModelGroupTest, EveryModelOfTheTableIsARowThatSwitchesToIt) {
  for (const RadioModelEntry& entry : kRadioModels) {
    if (entry.model == world_.network.radio_model()) continue;  // the row it has: nothing happens
    const std::string name(entry.name);
    const std::vector<std::string> lines = choose(name);
    ASSERT_FALSE(lines.empty()) << name;
    EXPECT_EQ(lines.front(), "Radio model: " + name);
    EXPECT_EQ(world_.network.radio_model(), entry.model);
  }
  const std::string first(kRadioModels[0].name);
  EXPECT_EQ(choose(first).front(), "Radio model: " + first) << "and back to the first row";
  EXPECT_EQ(world_.network.radio_model(), kRadioModels[0].model);
}

}  // namespace
