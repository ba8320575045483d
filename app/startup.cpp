// Start-up steps: random seed, the centred fixed-size window, the two models, the callbacks, and
// the loop that runs until the program ends. Depends on GLUT, the OBJ reader and the texture
// loader. Start-up alone decides to end the program when a model cannot be read.
#include "app/startup.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <ctime>

#include "assets/obj_reader.h"
#include "assets/texture.h"
#include "core/console.h"
#include "view/main_loop.h"
#include "view/scene_geometry.h"

namespace {

constexpr int kModelMissingStatus = 1;

}  // namespace

void seed_random() { std::srand(static_cast<unsigned>(std::time(nullptr))); }

std::array<int, 2> centred_window_position(int screen_width, int screen_height) {
  return {(screen_width - kWindowWidth) / 2, (screen_height - kWindowHeight) / 2};
}

void open_main_window(MainWindow& window) {
  const auto [x, y] = centred_window_position(glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT));
  glutInitWindowSize(kWindowWidth, kWindowHeight);
  glutInitWindowPosition(x, y);
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
  window.id = glutCreateWindow("Ardenet");
}

std::unique_ptr<ObjModel> require_model(const std::string& base_name, const TextureMaker& make_texture) {
  Result<std::unique_ptr<ObjModel>> model = read_obj_file(base_name, make_texture);
  if (!model) std::exit(kModelMissingStatus);
  return std::move(model).value();
}

void load_models(SceneModels& models) {
  models.card_model = require_model("antenna", create_texture);
  models.ap_model = require_model("wrt54g1", create_texture);
  scale_model(*models.card_model, 20.0f, 20.0f, 20.0f);
  scale_model(*models.ap_model, 18.0f, 18.0f, 18.0f);
  build_scene_geometry(models);
}

// The panel routes the mouse and the keys through itself once it exists (build_control_panel).
void register_window_callbacks(MainWindow& window) {
  attach_main_window(window);
  glutReshapeFunc(on_reshape);
  glutDisplayFunc(on_display);
  glutKeyboardFunc(on_keyboard);
}

int run_until_ended(MainWindow& window) {
  // Without this freeglut ends the process itself when its loop stops.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutMainLoop();
  flush_console();
  return window.exit_status.value_or(0);
}
