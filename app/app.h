// The program's state, one of each, owned by main and handed to the view and the panel: the
// session with the window's network, what the view shows besides it, the models, the panel's live
// variables, the window, the panel, the autosave and the lasting settings.
#pragma once

#include "app/autosave.h"
#include "app/lasting_settings.h"
#include "commands/session.h"
#include "panel/control_panel.h"
#include "panel/panel_fields.h"
#include "view/main_loop.h"
#include "view/view_state.h"

struct App {
  ViewState view;
  Session session{view.choices};  // plans save and restore the view's choices
  SceneModels models;
  PanelFields fields;
  MainWindow window{session.network, view, models};
  ControlPanel panel{session, fields, view};
  Autosave autosave{""};  // the working folder, so messages name the file alone
  LastingSettings settings{std::nullopt};  // off until start-up finds the file
};
