// The window's choices that last from one start to the next: a small JSON file in the user's
// configuration folder, written whole whenever a choice changes and read at start. Holds no part
// of the network (a plan keeps that). Depends on the core's values and nlohmann's JSON DOM.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/map_layers.h"
#include "core/protocol.h"
#include "core/result.h"
#include "core/view_choices.h"
#include "core/walls.h"
#include "files/whole_file.h"

inline constexpr std::string_view kSettingsFormatName = "ardenet-settings";
inline constexpr int64_t kSettingsFormatVersion = 1;
inline constexpr const char* kSettingsFileName = "settings.json";
inline constexpr const char* kDamagedSettingsFileName = "settings.damaged.json";
// Far more than the file ever holds; a larger one is damaged, not read.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// What is kept: the View tab's choices (the message mode among them), the editor's "Material",
// the map's "Layer" and protocol, and the last plan file's name. What "Click places" holds is
// not: a later start must never place a device on a click.
struct Settings {
  ViewChoices view;
  WallMaterial material = WallMaterial::kConcrete;  // one of kNamedMaterials
  MapLayer map_layer = kCapacityLayer;              // the map's Layer
  Protocol map_protocol = kDefaultProtocol;
  std::optional<std::string> plan_file;             // none: the File tab's own start name
  bool operator==(const Settings&) const = default;
};

// {"format": "ardenet-settings", "version": 1, "view": {...as a plan's "view" member...},
// "material": "concrete", "map_layer": a layer's name (core/map_layers.h), "map_protocol": "g",
// "plan_file": "office.json"}, one member a line, every member written.
std::string encode_settings(const Settings& settings);
// The text as encode_settings writes it. A member left out keeps its default and a member this
// version does not know is passed over (a later version's file still opens); a value of the wrong
// kind or name is refused, naming it: "material is \"stone\"; not glass, drywall, ...".
Result<Settings> parse_settings(std::string_view text);

// $XDG_CONFIG_HOME/ardenet/settings.json, or ~/.config/ardenet/settings.json when that is unset,
// empty or not an absolute path; none without either. The environment's values are handed in.
std::optional<std::filesystem::path> settings_path(const char* xdg_config_home, const char* home);

// What start-up makes of the file: its settings, the defaults when there is none, or, for a file
// that cannot be read or parsed, the defaults and a status saying why, the file renamed to
// kDamagedSettingsFileName beside it (an older one replaced) so the next write cannot lose it.
struct SettingsRead {
  Settings settings;
  std::string status;  // empty unless the file was damaged
};
SettingsRead read_settings(const std::filesystem::path& file);
// The folder made when missing, then the file written whole (files/whole_file.h).
FileWriteResult write_settings(const std::filesystem::path& file, const Settings& settings);
