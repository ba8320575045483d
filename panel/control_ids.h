// Control ids: every panel control passes one of these to on_control, and each has its entry,
// with its action or none, in the dispatch's control table (panel/dispatch.cpp). 3, 9 and 11 are
// unused.
#pragma once

enum ControlId : int {
  ID_VIEW_TRANSLATE_XY = 0,
  // "File name" passes 0 like "Translation XY": neither has an action (the name is read when
  // "Import" is pressed), so the dispatch never needs to tell the two apart.
  ID_FILE_NAME = 0,
  ID_VIEW_TRANSLATE_Z = 1,
  ID_VIEW_ROTATION = 2,
  // One id per field for both add groups ("AP position X" and "Card pos X" both pass ID_FIELD_X):
  // a field's change has no action, so which group it came from never matters.
  ID_FIELD_X = 4,
  ID_FIELD_Y = 5,
  ID_FIELD_FLOOR = 6,
  ID_FIELD_POWER = 7,
  ID_ADD_AP = 8,
  ID_ADD_CARD = 10,
  ID_TOGGLE_TEXT = 12,
  ID_QUIT = 13,
  ID_CLEAR = 14,
  ID_RECALCULATE = 15,
  ID_DEMO_NODES = 16,
  ID_AP_PROTOCOL = 17,
  ID_CARD_PROTOCOL = 18,
  ID_SOLID_FLOORS = 19,
  ID_SELECT_AP = 20,
  ID_EXPORT = 21,
  ID_IMPORT = 22,
  ID_RESULT_TXT = 23,
  // The "Coverage Map" group of the bottom strip: "Toggle Map" shows or hides the map in the view;
  // its protocol list has no action, since the view reads the choice every frame.
  ID_TOGGLE_MAP = 24,
  ID_MAP_PROTOCOL = 25,
  // "Save Map", beside the group on the Map tab: the next map_N.png and map_N.csv of its protocol.
  ID_SAVE_MAP = 26,
  // The Map tab's "Layer" list (core/map_layers.h): its action refuses a layer of the indoor model
  // under the basic model.
  ID_MAP_LAYER = 27,
  // The Map tab's "Floors" lists: no action, the view and "Save Map" read them.
  ID_MAP_FIRST_FLOOR = 28,
  ID_MAP_LAST_FLOOR = 29,
  // The "Planning" group starts at 30, leaving 24 to 29 to the groups beside it.
  ID_TARGET_RATE = 30,
  ID_PLACE_APS = 31,
  // The "Target" list and the "Exact" check have no action: "Place APs" reads them.
  ID_PLACEMENT_TARGET = 32,
  ID_PLACEMENT_EXACT = 33,
  // "Cancel" in the Planning tab's place while access points are being placed.
  ID_CANCEL_WORK = 34,
  // The "Channels" group beside it: "Plan Channels" plans every access point's channel, greedily
  // unless its "Exact" check (no action of its own) is checked.
  ID_PLAN_CHANNELS = 35,
  ID_CHANNELS_EXACT = 36,
  // The "Editing" tab from 40: its lists have no action (clicks over the view read it); "Remove" and
  // "Apply fields" work on the editor's selection, "Undo" and "Redo" on the session's steps.
  ID_CLICK_PLACES = 40,
  ID_REMOVE_SELECTED = 41,
  ID_APPLY_FIELDS = 42,
  ID_UNDO = 43,
  ID_REDO = 44,
  // The "Material" list beside "Click places": no action, a drawn wall reads it.
  ID_WALL_MATERIAL = 45,
  // The "Copy walls" group beside the Editing group: its button copies the floor shown's walls to
  // the floors its two lists name, which have no action.
  ID_COPY_WALLS = 46,
  ID_COPY_FIRST_FLOOR = 47,
  ID_COPY_LAST_FLOOR = 48,
  // The Editing group's "Channel" field: no action, "Apply fields" reads it.
  ID_EDIT_CHANNEL = 49,
  // The "File" tab from 50: the plan file's name (no action of its own) and its two buttons; the
  // floor image's file (no action either) and its two buttons, for the floor the View tab shows.
  ID_PLAN_FILE = 50,
  ID_SAVE_PLAN = 51,
  ID_OPEN_PLAN = 52,
  ID_FLOOR_IMAGE = 53,
  ID_LOAD_IMAGE = 54,
  ID_REMOVE_IMAGE = 55,
  // The File tab's "Survey" group from 56: its file's name (no action) and "Load Survey".
  ID_SURVEY_FILE = 56,
  ID_LOAD_SURVEY = 57,
  // The "View" tab from 60: Reset View puts the camera in use back; the choices have no action,
  // since the frame reads them.
  ID_RESET_VIEW = 60,
  ID_FROM_ABOVE = 61,
  ID_FLOORS_SHOWN = 62,
  ID_LABEL_STYLE = 63,
  ID_RINGS_SHOWN = 64,
  ID_MESSAGE_PLACE = 65,
  // "Fit View", in a group of its own right of the "Show" group: the camera in use frames the
  // floors in use.
  ID_FIT_VIEW = 66,
  // The "Model" tab from 70: a row chosen in the "Radio model" list switches the plan's model.
  ID_RADIO_MODEL = 70,
  // Its "Calibration" group from 75: the indoor model fitted to the survey, and back.
  ID_CALIBRATE = 75,
  ID_RESET_CALIBRATION = 76,
  // The Map tab's "Survey" check (no action: the frame reads it) and "Save Residuals", the next
  // survey_N.csv: from 80, since the tab's own 24 to 29 are taken.
  ID_SHOW_SURVEY = 80,
  ID_SAVE_RESIDUALS = 81,
};
