// The lasting choices between the window's live variables and the settings file.
#include "app/lasting_settings.h"

#include "core/console.h"

namespace {

// Gives -1 for a material the list doesn't name; settings_of turns such a row into concrete.
int32_t material_row(WallMaterial material) {
  for (size_t row = 0; row < kNamedMaterials.size(); ++row) {
    if (kNamedMaterials[row] == material) return static_cast<int32_t>(row);
  }
  return -1;
}

}  // namespace

Settings settings_of(const ViewState& view, int32_t wall_material_row, const PanelFields& fields) {
  Settings settings;
  settings.view = view.choices;
  // The sign is tested first, as a negative row cast to size_t would become a huge index.
  const bool listed = wall_material_row >= 0 && static_cast<size_t>(wall_material_row) < kNamedMaterials.size();
  settings.material = listed ? kNamedMaterials[static_cast<size_t>(wall_material_row)] : WallMaterial::kConcrete;
  settings.map_layer = map_layer_entry(view.switches.map_layer).layer;
  settings.map_protocol = protocol_from_list_value(view.switches.map_protocol).value_or(kDefaultProtocol);
  // An empty name is left out, so the settings hold either a real name or none.
  if (!fields.last_plan_file.empty()) settings.plan_file = fields.last_plan_file;
  return settings;
}

void apply_settings(const Settings& settings, ViewState& view, int32_t& wall_material_row, PanelFields& fields) {
  view.choices = settings.view;
  wall_material_row = material_row(settings.material);
  view.switches.map_layer = settings.map_layer;
  view.switches.map_protocol = protocol_list_value(settings.map_protocol);
  // Without a stored plan file the field gets its usual default, while last_plan_file stays empty,
  // so settings_of reads back none and nothing seems changed.
  fields.plan_file = settings.plan_file.value_or(PanelFields{}.plan_file);
  fields.last_plan_file = settings.plan_file.value_or("");
}

SettingsRead LastingSettings::start() {
  if (!file_) return {};
  SettingsRead read = read_settings(*file_);
  // Remembered so that keep, called after every frame, writes nothing until a choice differs from
  // what was read.
  last_ = read.settings;
  return read;
}

// Compares with the last attempt, so a failing disk gives one console line per change, not one per
// frame.
void LastingSettings::keep(const Settings& now) {
  if (!file_ || now == last_) return;
  last_ = now;  // written or tried: a failed write waits for the next change
  if (const FileWriteResult written = write_settings(*file_, now); !written) {
    console_line("Error writing file %s: %s", file_->string().c_str(), written.error().detail.c_str());
  }
}
