// Start-up steps: random seed, the centred fixed-size window, the two models, the callbacks, and
// the loop that runs until the program ends. Depends on GLUT, the OBJ reader, the texture loader
// and the model folders. Start-up alone decides to end the program when a model cannot be read.
#include "app/startup.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <ctime>

#include "assets/obj_reader.h"
#include "assets/texture.h"
#include "core/console.h"
#include "core/version.h"
#include "view/glut_targets.h"
#include "view/main_loop.h"
#include "view/scene_geometry.h"

namespace {

constexpr int kModelMissingStatus = 1;

// Where an installed program's models are when they are not beside it (set by the build).
constexpr const char* kInstalledModels = ARDENET_INSTALLED_MODELS;

}  // namespace

int print_window_answer(WindowRequest request) {
  const std::string text = request == WindowRequest::kVersion ? version_line() + "\n" : window_usage(kInstalledModels);
  std::fputs(text.c_str(), stdout);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}

void seed_random(Session& session) { session.seed_draws(static_cast<unsigned>(std::time(nullptr))); }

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

std::unique_ptr<ObjModel> require_model(const ModelFolderChoice& choice, const std::string& base_name,
                                        const TextureMaker& make_texture) {
  Result<std::unique_ptr<ObjModel>> model = read_obj_file(base_name, make_texture, choice.folder);
  if (!model) {
    if (!choice.looked_for.empty()) console_line("%s", choice.looked_for.c_str());
    flush_console();
    std::exit(kModelMissingStatus);
  }
  return std::move(model).value();
}

void load_models(SceneModels& models) {
  const ModelFolderChoice choice =
      choose_model_folder(model_folders(running_program_file(), kInstalledModels), {"antenna", "wrt54g1"});
  if (!choice.folder.empty()) console_line("Models read from %s", shown_folder(choice.folder).c_str());
  models.card_model = require_model(choice, "antenna", create_texture);
  models.ap_model = require_model(choice, "wrt54g1", create_texture);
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

namespace {

// A copy in slices goes on every few milliseconds, between frames, until it is handed over; then
// the write is looked in on until it has ended, so its failure shows while the window is idle.
constexpr unsigned kAutosaveStepMs = 4;
constexpr unsigned kAutosaveWriteCheckMs = 50;

// One look-in at a time, however many frames pass meanwhile.
bool write_check_due = false;

void on_autosave_timer(int);

void on_autosave_write_check(int) {
  write_check_due = false;
  on_autosave_timer(0);
}

// GLUT's timers carry no more than a number: the autosave and the network it copies are the
// attached ones. The worker's outcome is posted here, on the window's thread.
void on_autosave_timer(int) {
  Autosave* const autosave = g_glut_targets.autosave;
  MainWindow* const window = g_glut_targets.window;
  if (autosave == nullptr || window == nullptr) return;
  const bool copying = autosave->step(window->network);
  if (const std::optional<AutosaveNotice> notice = autosave->take_notice(window->clock())) {
    window->view.status.post(notice->text, window->clock(), notice->alarm);
    request_frame();
  }
  if (copying) {
    glutTimerFunc(kAutosaveStepMs, on_autosave_timer, 0);
  } else if (autosave->writes_under_way() && !write_check_due) {
    write_check_due = true;
    glutTimerFunc(kAutosaveWriteCheckMs, on_autosave_write_check, 0);
  }
}

}  // namespace

void start_autosave(App& app) {
  g_glut_targets.autosave = &app.autosave;
  app.window.after_frame = [] { on_autosave_timer(0); };
  auto last = std::make_shared<LastSession>(look_at_last_session(""));
  if (last->kind == LastSession::Kind::kNothing) {
    app.autosave.start_with(app.session.network);
    return;
  }
  RestoreQuestion question;
  question.text = last_session_question(*last);
  question.can_restore = last->kind == LastSession::Kind::kRestorable;
  question.restore = [&app, last] {
    app.session.network = std::move(last->network);
    CommandOutcome restored;
    restored.network_replaced = true;
    app.panel.dispatch.follow_network(restored);
    app.autosave.start_with(app.session.network);
  };
  question.start_empty = [&app, last] {
    if (last->kind == LastSession::Kind::kRestorable) keep_last_session_aside("");
    app.autosave.start_with(app.session.network);
  };
  app.panel.ask(std::move(question));
}

void keep_lasting_settings(App& app, const StartOptions& options) {
  if (!options.use_settings) return;
  app.settings = LastingSettings(settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
  const SettingsRead read = app.settings.start();
  apply_settings(read.settings, app.view, app.panel.editor.wall_material, app.fields);
  app.session.plan_without_view_keeps_choices = true;
  if (!read.status.empty()) app.view.status.post(read.status, elapsed_ms(), true);
  app.window.after_frame = [&app, autosave = std::move(app.window.after_frame)] {
    if (autosave) autosave();
    app.settings.keep(settings_of(app.view, app.panel.editor.wall_material, app.fields));
  };
}

int run_until_ended(App& app) {
  // Without this freeglut ends the process itself when its loop stops.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutMainLoop();
  app.autosave.finish(app.session.network);
  g_glut_targets.autosave = nullptr;  // finished: no timer may step it again
  flush_console();
  return app.window.exit_status.value_or(0);
}
