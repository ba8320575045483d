// bench_frame: milliseconds per frame of the main window in a real 1024 x 768 GLUT window (Xvfb
// and Mesa's llvmpipe under make bench), for networks of 20/200, 100/1000 and 200/2000 access
// points and cards, labels on and off; also the 20/200 frame with the coverage map shown and with
// 200 walls, and at 100/1000 the View tab's label styles and one floor shown against all; a
// 4000 x 3000 floor plan image loaded and on screen, and frames with and without such images.
// Reads the two models from the working folder, as the program does.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/startup.h"
#include "bench/random_building.h"
#include "commands/commands.h"
#include "core/console.h"
#include "core/floor_image_editing.h"
#include "core/network.h"
#include "files/floor_image_file.h"
#include "panel/control_panel.h"
#include "tests/support/test_images.h"
#include "view/coverage_drawing.h"
#include "view/gl_state.h"
#include "view/main_loop.h"
#include "view/screen_labels.h"
#include "view/shown_view.h"
#include "view/view_state.h"

namespace {

// A fixed network, built directly so no console lines are written: every card on an access point.
// The 20/200 network is the one docs/benchmarks.md's first frame figures were measured on.
// The program's state, as main owns it.
App& app() {
  static App the_app;
  return the_app;
}

void fill_network(int access_points, int cards, bool labels) {
  std::vector<AccessPoint> aps;
  for (int i = 0; i < access_points; ++i) {
    AccessPoint ap;
    ap.cell = {1 + i % 16, 1 + (i * 7) % 16, i % 5};
    ap.power = 10.0f + static_cast<float>(i % 91);
    aps.push_back(ap);
  }
  std::vector<WifiCard> card_list;
  for (int j = 0; j < cards; ++j) {
    WifiCard card;
    card.cell = {1 + (j * 3) % 16, 1 + (j * 5) % 16, j % 5};
    card.connected_ap = j % access_points;
    card_list.push_back(card);
  }
  app().session.network = network_of_records(std::move(aps), std::move(card_list));
  app().view.switches.show_text = labels;
  app().view.selected_ap = 0;
}

void draw_frame() { draw_view_frame(app().window); }

// The first frames of a network compile the renderer's shader variants; they are not timed.
constexpr int kWarmUpFrames = 5;
constexpr int kFrames = 300;

void build_panel_once() {
  static bool panel_built = false;
  if (!panel_built) {
    build_control_panel(app().panel, app().window);
    panel_built = true;
  }
}

// Whole frames with the panel, as the window draws them, after the warm-up; the view's choices
// go back to their start afterwards. The counter: the share of frames that started from the
// unchanging layer.
void time_frames_with_panel(benchmark::State& state) {
  build_panel_once();
  for (int i = 0; i < kWarmUpFrames; ++i) on_display();
  const uint64_t restored = app().window.layer.restored_frames();
  for (auto _ : state) {
    on_display();
    glFinish();
  }
  state.counters["from_layer"] = static_cast<double>(app().window.layer.restored_frames() - restored) /
                                 static_cast<double>(state.iterations());
  app().view.choices = ViewChoices{};
}

// Scene frames without the panel, shown and finished, after the warm-up.
void time_scene_frames(benchmark::State& state) {
  for (int i = 0; i < kWarmUpFrames; ++i) draw_frame();
  for (auto _ : state) {
    draw_frame();
    glutSwapBuffers();
    glFinish();
  }
}

// The README screenshot's camera, which shows the whole building right of the panel.
void use_whole_building_camera() {
  app().view.camera.view_translate_xy = {20.0f, -51.5f};
  app().view.camera.view_translate_z = 142.0f;
}

void BM_SceneFrame(benchmark::State& state) {
  fill_network(20, 200, true);
  time_scene_frames(state);
}

// The map is computed in the first frame only: the network does not change between frames.
void BM_SceneFrameWithCoverageMap(benchmark::State& state) {
  fill_network(20, 200, true);
  app().view.switches.show_map = true;
  time_scene_frames(state);
  app().view.switches.show_map = false;
}

// The map's own part of such a frame, cells and legend through the same camera, so its cost shows
// apart from the noise of the whole frame.
void BM_CoverageMapDrawingOnly(benchmark::State& state) {
  fill_network(20, 200, true);
  app().view.switches.show_map = true;
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const Camera& camera = app().view.camera;
    glTranslatef(camera.view_translate_xy[0], camera.view_translate_xy[1], -camera.view_translate_z);
    glMultMatrixf(camera.view_rotation.data());
    app().window.coverage.draw_cells(app().session.network, app().view.switches);
    app().window.coverage.draw_legend(app().session.network, app().view.switches, app().models.font);
    glutSwapBuffers();
    glFinish();
  }
  app().view.switches.show_map = false;
}

// docs/benchmarks.md's headline frame: 20 access points, 200 cards, labels on, with the panel.
void BM_FrameWithPanel(benchmark::State& state) {
  fill_network(20, 200, true);
  build_panel_once();
  for (int i = 0; i < kWarmUpFrames; ++i) on_display();
  for (auto _ : state) {
    on_display();
    glFinish();
  }
}

// Arguments: access points, cards, labels (1 on, 0 off). Counters: the share of frames that
// started from the unchanging layer, and the layer's memory.
void BM_FrameWithPanelSized(benchmark::State& state) {
  fill_network(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
  build_panel_once();
  for (int i = 0; i < kWarmUpFrames; ++i) on_display();
  const uint64_t restored = app().window.layer.restored_frames();
  for (auto _ : state) {
    on_display();
    glFinish();
  }
  state.counters["from_layer"] = static_cast<double>(app().window.layer.restored_frames() - restored) /
                                 static_cast<double>(state.iterations());
  state.counters["layer_MB"] = static_cast<double>(app().window.layer.bytes()) / 1e6;
}

// A drag that moves a card, and the frame after it, on 20 access points and 2,000 cards: the
// move's set_card (its console line kept out of the figures) and the whole frame with the panel.
// BM_FrameWithPanelSized/20/2000/0 is the frame alone.
void BM_MoveByDragThenFrame(benchmark::State& state) {
  fill_network(20, 2000, false);
  build_panel_once();
  for (int i = 0; i < kWarmUpFrames; ++i) on_display();
  int32_t x = 1;
  const ScopedConsoleSink quiet(null_console_sink());
  for (auto _ : state) {
    x = x == 1 ? 2 : 1;
    command_move_card(app().session, 0, {x, 3, 1});
    on_display();
    glFinish();
  }
}

// The View tab's labels: 0 off, 1 in the scene (stroke text), 2 on the screen; arguments access
// points, cards, style. The goal in docs/benchmarks.md: screen labels at 100 / 1000 cost at most labels off
// plus 3 ms.
void BM_FrameLabelStyle(benchmark::State& state) {
  const int64_t style = state.range(2);
  fill_network(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), style != 0);
  app().view.choices.labels = style == 2 ? LabelStyle::kScreen : LabelStyle::kScene;
  time_frames_with_panel(state);
}

// The screen labels' own part of such a frame: collected, placed and drawn through the same
// camera and finished, without clearing or showing the frame, so their cost shows apart from the
// noise of the whole frame.
void BM_ScreenLabelsOnly(benchmark::State& state) {
  fill_network(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  app().view.choices.labels = LabelStyle::kScreen;
  std::size_t placed = 0;
  for (auto _ : state) {
    const std::vector<ScreenLabel> labels = screen_labels_of(app().session.network, app().view);
    const std::vector<PlacedLabel> where =
        place_screen_labels(labels, shown_camera(app().view), kWindowWidth, kWindowHeight);
    draw_screen_labels(app().models.label_font, labels, where);
    placed = where.size();
    glFinish();
  }
  state.counters["labels_drawn"] = static_cast<double>(placed);
  app().view.choices = ViewChoices{};
}

// One floor shown against all of them (-1), labels on; arguments access points, cards, floor.
void BM_FrameFloorsShown(benchmark::State& state) {
  fill_network(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
  if (state.range(2) >= 0) app().view.choices.floor = static_cast<int32_t>(state.range(2));
  time_frames_with_panel(state);
}

// The scene alone (no panel) with one floor shown against all of them (-1); arguments access
// points, cards, floor, labels (1 on, 0 off), camera (0 the start camera, 1 the README
// screenshot's, which shows the whole building).
void BM_SceneFloorsShown(benchmark::State& state) {
  fill_network(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(3) != 0);
  if (state.range(2) >= 0) app().view.choices.floor = static_cast<int32_t>(state.range(2));
  if (state.range(4) == 1) use_whole_building_camera();
  time_scene_frames(state);
  app().view.choices = ViewChoices{};
  app().view.camera = Camera{};
}

// The 20/200 scene through the README screenshot's camera (every floor in sight) with a building of
// `walls` walls against none (0); map off (0) or on (1): the walls' panels, lines and key.
void BM_SceneFrameWalls(benchmark::State& state) {
  fill_network(20, 200, true);
  std::mt19937 random(7);
  const std::vector<Wall> walls = random_walls(random, static_cast<int>(state.range(0)));
  std::vector<AccessPoint> aps = app().session.network.access_points();
  std::vector<WifiCard> cards = app().session.network.cards();
  if (!replace_network(app().session.network, std::move(aps), std::move(cards), walls)) std::abort();
  app().view.switches.show_map = state.range(1) != 0;
  use_whole_building_camera();
  time_scene_frames(state);
  app().view.switches.show_map = false;
  app().view.camera = Camera{};
}

// A floor plan as an architect's drawing of 4000 x 3000 pixels: white, rooms of pale colours
// between dark walls 6 pixels thick every 250, a few doors.
ardenet_test::TestImage office_drawing() {
  constexpr int kWidth = 4000;
  constexpr int kHeight = 3000;
  ardenet_test::TestImage image = ardenet_test::plain_image(kWidth, kHeight, {255, 255, 255, 255});
  constexpr uint8_t kTints[][3] = {{255, 244, 230}, {232, 244, 255}, {236, 255, 236}, {255, 255, 255}};
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
      const bool wall = x % 250 < 6 || y % 250 < 6;
      const bool door = (x % 250 < 6 && y % 250 > 100 && y % 250 < 150) || (y % 250 < 6 && x % 250 > 60 && x % 250 < 110);
      const uint8_t* tint = kTints[(x / 250 + 3 * (y / 250)) % 4];
      if (wall && !door) {
        p[0] = p[1] = p[2] = 40;
      } else {
        p[0] = tint[0], p[1] = tint[1], p[2] = tint[2];
      }
    }
  }
  return image;
}

// The drawing as a file of the working folder, PNG (0) or JPEG (1), made once.
const std::string& office_drawing_file(int64_t kind) {
  static const std::string names[2] = {"office.png", "office.jpg"};
  static bool written[2] = {false, false};
  if (!written[kind]) {
    const ardenet_test::TestImage image = office_drawing();
    ardenet_test::write_file(names[kind], kind == 0 ? ardenet_test::png_bytes(image) : ardenet_test::jpeg_bytes(image, 90));
    written[kind] = true;
  }
  return names[kind];
}

// A 4000 x 3000 drawing read from its file (PNG or JPEG, the argument), decoded, put under floor 0
// and on the screen: the next frame made its texture and drew it, and the renderer is done.
void BM_LoadFloorImageOnScreen(benchmark::State& state) {
  const std::string& file = office_drawing_file(state.range(0));
  fill_network(20, 200, true);
  const ScopedConsoleSink quiet(null_console_sink());
  for (auto _ : state) {
    ImageResult pixels = read_floor_image(file);
    if (!pixels || !put_floor_image(app().session.network, {0, file, kDefaultImageOpacity, std::move(*pixels)})) {
      state.SkipWithError("the drawing was not read");
      break;
    }
    draw_frame();
    glutSwapBuffers();
    glFinish();
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  if (!replace_floor_images(app().session.network, {})) std::abort();
}

// The decode alone, PNG (0) or JPEG (1).
void BM_ReadFloorImage(benchmark::State& state) {
  const std::string& file = office_drawing_file(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(read_floor_image(file));
}

// The 20/200 scene through the start camera, solid floors, without a drawing (0), with one under
// floor 0 (1) or under each of floors 0 to 4 (5): the texture made in the warm-up, each frame one
// quad a floor.
void BM_SceneFrameFloorImages(benchmark::State& state) {
  fill_network(20, 200, true);
  app().view.switches.solid_floors = true;
  ImageResult pixels = read_floor_image(office_drawing_file(0));
  if (!pixels) std::abort();
  std::vector<FloorImage> images;
  for (int32_t floor = 0; floor < state.range(0); ++floor) images.push_back({floor, "office.png", 0.6f, *pixels});
  if (!replace_floor_images(app().session.network, images)) std::abort();
  time_scene_frames(state);
  if (!replace_floor_images(app().session.network, {})) std::abort();
  app().view.switches.solid_floors = false;
}

void sized_cases(benchmark::internal::Benchmark* b) {
  for (const auto& [aps, cards] : {std::pair{20, 200}, std::pair{100, 1000}, std::pair{200, 2000}, std::pair{20, 2000}}) {
    for (const int labels : {1, 0}) b->Args({aps, cards, labels});
  }
}

}  // namespace

BENCHMARK(BM_SceneFrame)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameWithCoverageMap)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoverageMapDrawingOnly)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameWalls)
    ->ArgsProduct({{0, 200}, {0, 1}})
    ->ArgNames({"walls", "map"})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FrameWithPanel)->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MoveByDragThenFrame)->MinTime(3.0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameLabelStyle)
    ->ArgsProduct({{100}, {1000}, {0, 1, 2}})
    ->ArgNames({"aps", "cards", "labels"})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScreenLabelsOnly)->Args({100, 1000})->Iterations(kFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameFloorsShown)
    ->ArgsProduct({{100}, {1000}, {-1, 2}})
    ->ArgNames({"aps", "cards", "floor"})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_SceneFloorsShown)
    ->ArgsProduct({{100}, {1000}, {-1, 2}, {1, 0}, {0, 1}})
    ->ArgsProduct({{0}, {0}, {-1, 2}, {0}, {0}})
    ->ArgNames({"aps", "cards", "floor", "labels", "camera"})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoadFloorImageOnScreen)->ArgNames({"jpeg"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadFloorImage)->ArgNames({"jpeg"})->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneFrameFloorImages)
    ->ArgNames({"images"})
    ->Arg(0)
    ->Arg(1)
    ->Arg(5)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FrameWithPanelSized)
    ->Apply(sized_cases)
    ->ArgNames({"aps", "cards", "labels"})
    ->MinTime(3.0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
  if (!std::filesystem::exists("antenna.obj") || !std::filesystem::exists("wrt54g1.obj")) {
    std::fprintf(stderr, "bench_frame: run it from a folder holding the models (tools/run-benchmarks.sh does)\n");
    return 1;
  }
  glutInit(&argc, argv);
  open_main_window(app().window);
  load_models(app().models);
  attach_main_window(app().window);
  init_gl_state();
  on_reshape(kWindowWidth, kWindowHeight);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
