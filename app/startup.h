// The start-up steps main runs in order, each a named function.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "assets/obj_model.h"
#include "assets/obj_reader.h"  // TextureMaker
#include "app/app.h"
#include "app/model_folders.h"
#include "app/start_options.h"
#include "app/window_options.h"
#include "view/main_loop.h"
#include "view/view_state.h"

// --help or --version on standard output, answered before GLUT starts so they need no display;
// gives the status main returns.
int print_window_answer(WindowRequest request);
// The session's generator from the time, so each run of the window draws anew.
void seed_random(Session& session);
// Centres the window on the screen; a smaller screen gives a negative position, used as it is.
std::array<int, 2> centred_window_position(int screen_width, int screen_height);
void open_main_window(MainWindow& window);
// A model the program cannot do without, read from the chosen folder: when the reader could not
// read it (it has printed why) the program ends here with status 1, after the choice's line naming
// the folders tried when none held the models.
std::unique_ptr<ObjModel> require_model(const ModelFolderChoice& choice, const std::string& base_name,
                                        const TextureMaker& make_texture);
// Reads "antenna" and "wrt54g1" with require_model from the first of the model folders that holds
// both (naming it on the console when it is not the working folder), scales them and compiles them
// and the stroke font for the window (which is already open then).
void load_models(SceneModels& models);
// The window's callbacks, serving `window`.
void register_window_callbacks(MainWindow& window);
// Looks at what the last session left in the working folder: a network to restore or a damaged
// file makes the panel ask about it; otherwise, as on a first start, the autosave starts at once.
// After every frame the autosave notices a change and copies it on, a slice a step.
void start_autosave(App& app);
// With settings on: the choices the settings file holds put back (a damaged file's status shown),
// plans without view choices left to keep them, and after every frame what changed written.
void keep_lasting_settings(App& app, const StartOptions& options);
// Runs the event loop until something ends the program, writes the last autosave, flushes the
// console and gives the status main returns: Escape's 0, Quit's 1, or 0 when the window was closed.
int run_until_ended(App& app);
