// The window's choices kept in the settings file (files/settings_file.h): taken from the panel
// and the view after every frame and written whole when they differ from what the file holds,
// put back at start. No graphics; the file's place is handed in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files/settings_file.h"
#include "panel/panel_fields.h"
#include "view/view_state.h"

// What the window holds now of the lasting choices: the View tab's, the map's Layer and protocol
// (switches), the editor's Material (its list's row) and the plan file last saved or opened.
Settings settings_of(const ViewState& view, int32_t wall_material_row, const PanelFields& fields);
// The same put back, each into the live variable its control reads.
void apply_settings(const Settings& settings, ViewState& view, int32_t& wall_material_row, PanelFields& fields);

class LastingSettings {
 public:
  // None: --no-settings, or no configuration folder to be had; nothing is read or written.
  explicit LastingSettings(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

  // Reads the file (a damaged one set aside); the settings to start from and, for a damaged file,
  // the status to show.
  SettingsRead start();
  // After a frame: writes `now` whole when it differs from what was last read or written. A write
  // that fails is said on the console and tried again at the next change.
  void keep(const Settings& now);

  bool on() const { return file_.has_value(); }
  const std::optional<std::filesystem::path>& file() const { return file_; }

 private:
  std::optional<std::filesystem::path> file_;
  Settings last_;  // read, written or tried last
};
