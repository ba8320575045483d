// The dispatch's control table walked whole, on a panel with its editor and no window: every id
// control_ids.h declares has its entry; each entry marked as changing the network is refused while
// a long work runs (and changes it when none does), and each other entry, run where every action
// finds something to act on, leaves the network as it was.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "maps/drawing_caches.h"
#include "panel/control_ids.h"
#include "panel/headless_panel.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_checks.h"
#include "tests/files/scratch_dir.h"
#include "tests/support/test_images.h"
#include "view/camera.h"
#include "view/picking.h"

namespace {

// Every "ID_NAME = number" of the header, as it is written.
std::vector<std::pair<std::string, int>> declared_ids() {
  std::ifstream in(ARDENET_SOURCE_DIR "/panel/control_ids.h");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::regex declared(R"((ID_[A-Z0-9_]+)\s*=\s*(\d+))");
  std::vector<std::pair<std::string, int>> ids;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), declared); it != std::sregex_iterator(); ++it) {
    ids.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
  }
  return ids;
}

class ControlTableTest : public ScratchDirTest {
 protected:
  // A panel where every action has something to do: two steps to undo and one to redo, a card
  // beyond every access point's reach for the placement, a topology file, a plan and a survey to
  // open, a calibration to reset, an image under floor 0 (the floor shown) and another file to put
  // there, card 0 selected, fields that differ from it and name the other radio model, a wall on
  // floor 0 to copy.
  std::unique_ptr<PanelWorld> acting_panel() {
    auto world = std::make_unique<PanelWorld>();
    Session& session = world->session;
    ardenet_test::write_file("ground.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(8, 8)));
    ardenet_test::write_file("office.png", ardenet_test::png_bytes(ardenet_test::quadrant_image(4, 6)));
    // Six cells of floor 1 heard at -60 dBm, enough to calibrate.
    write_text("survey.csv", "floor,x_m,y_m,ap,rssi_dbm\n1,2,2,0,-60\n1,12,2,0,-60\n1,22,2,0,-60\n"
                             "1,32,2,0,-60\n1,42,2,0,-60\n1,52,2,0,-60\n");
    console_lines_of([&] {
      command_load_floor_image(session, 0, "ground.png");
      command_radio_model(session, RadioModel::kIndoor);
      command_add_access_point(session, {{8, 8, 1}, 100, Protocol::kG});
      command_add_wall(session, wall_of(WallMaterial::kBrick, 0, 2, 0, 2, 16));
      command_add_card(session, {{8, 9, 1}, Protocol::kG});
      command_load_survey(session, "survey.csv");
      command_calibrate(session);
      command_add_card(session, {{3, 3, 5}, Protocol::kG});
      command_add_card(session, {{9, 9, 1}, Protocol::kG});
      command_undo(session);
      command_export(session);
      command_save_plan(session, "plan.json");
    });
    EXPECT_EQ(world->network.cards().size(), 2u);
    EXPECT_EQ(world->network.cards()[1].connected_ap, -1) << "beyond the access point's reach";
    EXPECT_FALSE(world->network.calibration().empty());
    EXPECT_EQ(session.history.redo_steps(), 1u);
    EXPECT_TRUE(std::filesystem::exists("Top_1.txt"));
    EXPECT_TRUE(std::filesystem::exists("plan.json"));
    select_card_at(*world, {8, 9, 1});
    EXPECT_EQ(world->panel.editor.selection_text(), "Selected: WC 0");
    PanelFields& f = world->fields;
    f.ap_x = 4, f.ap_y = 4, f.ap_floor = 1, f.ap_power = 100;
    f.card_x = 12, f.card_y = 12, f.card_floor = 1;
    f.file_name = "Top_1.txt";
    f.plan_file = "plan.json";
    f.survey_file = "survey.csv";
    f.floor_image = "office.png";
    f.target_rate = 0.5f;
    f.radio_model = 0;
    return world;
  }

  static void select_card_at(PanelWorld& world, const Cell& cell) {
    const auto p = window_position(Camera{}, cell_centre(cell), kWindowWidth, kWindowHeight);
    ASSERT_TRUE(p.has_value());
    const int x = static_cast<int>((*p)[0]), y = static_cast<int>((*p)[1]);
    world.panel.on_view_pointer({ViewPointerEvent::Kind::kMove, x, y, 0, false});
    world.panel.on_view_pointer({ViewPointerEvent::Kind::kButton, x, y, 0, true});
    world.panel.on_view_pointer({ViewPointerEvent::Kind::kButton, x, y, 0, false});
  }
};

TEST_F(ControlTableTest, EveryDeclaredIdHasItsEntryAndEveryEntryADeclaredId) {
  const std::vector<std::pair<std::string, int>> ids = declared_ids();
  ASSERT_GT(ids.size(), 40u) << "the header was read";
  for (const auto& [name, id] : ids) {
    const ControlEntry* entry = ControlDispatch::control(id);
    ASSERT_NE(entry, nullptr) << name << " has no entry in the control table";
    EXPECT_EQ(entry->id, id);
  }
  int last = -1;
  for (const ControlEntry& entry : ControlDispatch::controls()) {
    EXPECT_GT(entry.id, last) << "once each, in the ids' order";
    last = entry.id;
    bool declared = false;
    for (const auto& [name, id] : ids) declared = declared || id == entry.id;
    EXPECT_TRUE(declared) << "an entry for id " << entry.id << ", which control_ids.h does not declare";
  }
}

TEST_F(ControlTableTest, AnEntryThatChangesTheNetworkIsRefusedWhileALongWorkRuns) {
  int marked = 0;
  for (const ControlEntry& entry : ControlDispatch::controls()) {
    if (!entry.changes_network) continue;
    SCOPED_TRACE("id " + std::to_string(entry.id));
    ++marked;
    ASSERT_NE(entry.action, nullptr) << "marked, but nothing runs it";
    {
      const std::unique_ptr<PanelWorld> idle = acting_panel();
      // Channels are planned in the indoor model alone (the basic one refuses before acting).
      if (entry.id == ID_PLAN_CHANNELS) {
        console_lines_of([&] { ASSERT_TRUE(command_radio_model(idle->session, RadioModel::kIndoor).result.ok()); });
      }
      const uint64_t before = idle->network.revision();
      console_lines_of([&] { idle->panel.on_control(entry.id); });
      EXPECT_NE(idle->network.revision(), before) << "with nothing running it acts";
    }
    const std::unique_ptr<PanelWorld> busy = acting_panel();
    busy->panel.dispatch.long_work_off_frame = true;
    console_lines_of([&] { busy->panel.on_control(ID_PLACE_APS); });
    ASSERT_TRUE(busy->panel.dispatch.long_work().running());
    busy->view.status = StatusMessage{};
    const uint64_t before = busy->network.revision();
    const std::string described = describe_network(busy->network);
    EXPECT_EQ(console_lines_of([&] { busy->panel.on_control(entry.id); }), std::vector<std::string>{});
    EXPECT_EQ(busy->network.revision(), before);
    EXPECT_EQ(describe_network(busy->network), described);
    EXPECT_TRUE(busy->view.status.status_visible);
    EXPECT_EQ(busy->view.status.status_message, "Busy: placing access points");
  }
  EXPECT_GT(marked, 10);
}

TEST_F(ControlTableTest, AnEntryThatDoesNotChangeTheNetworkLeavesItAsItWas) {
  for (const ControlEntry& entry : ControlDispatch::controls()) {
    if (entry.changes_network) continue;
    SCOPED_TRACE("id " + std::to_string(entry.id));
    const std::unique_ptr<PanelWorld> world = acting_panel();
    const uint64_t before = world->network.revision();
    const std::string described = describe_network(world->network);
    const size_t undo_steps = world->session.history.undo_steps();
    console_lines_of([&] { world->panel.on_control(entry.id); });
    EXPECT_EQ(world->network.revision(), before);
    EXPECT_EQ(describe_network(world->network), described);
    EXPECT_EQ(world->session.history.undo_steps(), undo_steps);
  }
  release_drawing_caches();  // Save Map drew the map's text
}

}  // namespace
