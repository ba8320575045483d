// The settings file: encoded member by member, parsed with nlohmann's DOM without exceptions (the
// file is small), read and written through the whole-file helpers.
#include "files/settings_file.h"

#include <nlohmann/json.hpp>  // the DOM: the file holds a handful of values

#include <array>
#include <iterator>
#include <span>
#include <system_error>

#include "core/building.h"
#include "core/file_bytes.h"
#include "files/plan_view_names.h"

namespace {

using nlohmann::json;
using namespace plan_json;

// The map layers' names in their table's order, so a value is its index.
constexpr auto kLayerNames = [] {
  // Sized and filled from kMapLayers itself, so a layer added to that table is accepted by name
  // without a change here.
  std::array<std::string_view, std::size(kMapLayers)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kMapLayers[i].name;
  return names;
}();

// The tables must keep the order of the enums' values. A value outside the table, a negative one
// included, gets the first name, so what is written is still a name that parse_settings takes.
template <typename Choice, std::size_t N>
std::string name_of(Choice choice, const std::string_view (&names)[N]) {
  const auto index = static_cast<std::size_t>(choice);
  return std::string(index < N ? names[index] : names[0]);
}

std::string names_list(std::span<const std::string_view> names) {
  const std::size_t n = names.size();
  std::string list;
  // Three names give "all, selected or none", two give "scene or screen". The test for the first
  // name comes before the test for the last, so a single name stands without "or".
  for (std::size_t i = 0; i < n; ++i) list += (i == 0 ? "" : i + 1 == n ? " or " : ", ") + std::string(names[i]);
  return list;
}

// The value is shown as JSON, so a string keeps its quotes and a number has none: "version is 2;
// not 1". With the replace handler, dump puts a replacement character for bytes that are not
// UTF-8, where the default handler would throw.
Error wrong(const std::string& member, const json& value, const std::string& expected) {
  return Error{member + " is " + value.dump(-1, ' ', false, json::error_handler_t::replace) + "; " + expected};
}

// A string that is one of `names`: its index.
Result<std::size_t> named(const std::string& member, const json& value, std::span<const std::string_view> names) {
  // get_ref throws when the type does not match, so the type is tested first; a value that is no
  // string falls through to the error.
  if (value.is_string()) {
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (value.get_ref<const std::string&>() == names[i]) return i;
    }
  }
  return wrong(member, value, "not " + names_list(names));
}

// Members are stored as they are met, so after an error `out` may be partly changed.
// parse_settings then returns the error alone and drops the settings.
Status read_view(const json& view, ViewChoices& out) {
  if (!view.is_object()) return wrong("view", view, "not an object");
  for (const auto& [key, value] : view.items()) {
    const std::string member = "view." + key;
    if (key == "floors") {
      if (value.is_string() && value.get_ref<const std::string&>() == kAllFloors) {
        // An absent floor stands for all floors, the same reading encode_settings gives it.
        out.floor.reset();
      } else if (value.is_number_integer() && value.get<int64_t>() >= kLowestFloor &&
                 value.get<int64_t>() <= kHighestFloor) {
        // Narrowed only after the range test in 64 bits; narrowed first, 4294967297 would become 1
        // and pass for a floor. A fraction such as 2.0 is no integer to the parser and is refused.
        out.floor = static_cast<int32_t>(value.get<int64_t>());
      } else {
        return wrong(member, value, "not \"all\" or a floor 0 to 5");
      }
    } else if (key == "from_above") {
      if (!value.is_boolean()) return wrong(member, value, "not true or false");
      out.from_above = value.get<bool>();
    } else if (key == "labels") {
      const Result<std::size_t> index = named(member, value, kLabelStyleNames);
      if (!index) return index.error();
      // The index becomes the enum value directly, which holds only while the names stand in the
      // enum's order. The same goes for rings and messages.
      out.labels = static_cast<LabelStyle>(*index);
    } else if (key == "rings") {
      const Result<std::size_t> index = named(member, value, kRingsShownNames);
      if (!index) return index.error();
      out.rings = static_cast<RingsShown>(*index);
    } else if (key == "messages") {
      const Result<std::size_t> index = named(member, value, kMessagePlaceNames);
      if (!index) return index.error();
      out.messages = static_cast<MessagePlace>(*index);
    }
  }
  return {};
}

// Checks only a member that is present: an unknown key reaches the end and succeeds, and a missing
// one is never seen here. Only "format" is required, by parse_settings.
Status read_member(const std::string& key, const json& value, Settings& out) {
  if (key == "format") {
    if (!value.is_string() || value.get_ref<const std::string&>() != kSettingsFormatName) {
      return wrong(key, value, "not \"" + std::string(kSettingsFormatName) + "\"");
    }
  } else if (key == "version") {
    if (!value.is_number_integer() || value.get<int64_t>() != kSettingsFormatVersion) {
      return wrong(key, value, "not " + std::to_string(kSettingsFormatVersion));
    }
  } else if (key == "view") {
    return read_view(value, out.view);
  } else if (key == "material") {
    const std::optional<WallMaterial> material =
        value.is_string() ? material_from_name(value.get_ref<const std::string&>()) : std::nullopt;
    // kCustom is refused along with unknown names, since Settings keeps only a named material.
    if (!material || *material == WallMaterial::kCustom) {
      return wrong(key, value, "not glass, drywall, wood, brick, concrete or metal");
    }
    out.material = *material;
  } else if (key == "map_layer") {
    const Result<std::size_t> index = named(key, value, kLayerNames);
    if (!index) return index.error();
    // The index leads back through kMapLayers to the layer, so a layer's own value need not equal
    // its position in the table.
    out.map_layer = kMapLayers[*index].layer;
  } else if (key == "map_protocol") {
    // The length test guards front(), which is undefined on an empty string, and keeps "bg" from
    // being read as "b".
    const std::optional<Protocol> protocol =
        value.is_string() && value.get_ref<const std::string&>().size() == 1
            ? protocol_from_letter(value.get_ref<const std::string&>().front())
            : std::nullopt;
    if (!protocol) return wrong(key, value, "not \"a\", \"b\" or \"g\"");
    out.map_protocol = *protocol;
  } else if (key == "plan_file") {
    // Having no plan file is told by leaving the member out, so an empty name is an error and not
    // another way to say none.
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      return wrong(key, value, "not a file name");
    }
    out.plan_file = value.get<std::string>();
  }
  return {};
}

}  // namespace

std::string encode_settings(const Settings& settings) {
  const ViewChoices& v = settings.view;
  json view = json::object();
  // Both arms are made json so that the conditional has one type: a number for a single floor, a
  // string for all.
  view["floors"] = v.floor ? json(*v.floor) : json(std::string(kAllFloors));
  view["from_above"] = v.from_above;
  view["labels"] = name_of(v.labels, kLabelStyleNames);
  view["rings"] = name_of(v.rings, kRingsShownNames);
  view["messages"] = name_of(v.messages, kMessagePlaceNames);
  // In this order, one a line, so the file reads as it is documented.
  std::string text = "{\n";
  // The members are joined by hand because a json object sorts its keys, as it does inside "view".
  // Indent -1 keeps each value on one line. The key is not escaped, so it must be a plain literal.
  const auto line = [&](const char* key, const json& value, bool last = false) {
    text += "  \"" + std::string(key) + "\": " + value.dump(-1, ' ', false, json::error_handler_t::replace) +
            (last ? "\n" : ",\n");
  };
  line("format", std::string(kSettingsFormatName));
  line("version", kSettingsFormatVersion);
  line("view", view);
  line("material", std::string(material_name(settings.material)));
  line("map_layer", std::string(map_layer_entry(settings.map_layer).name));
  line("map_protocol", std::string(1, protocol_letter(settings.map_protocol)));
  if (settings.plan_file) {
    line("plan_file", *settings.plan_file, true);
  } else {
    // The text ends in a comma and a newline here; erasing one character at size - 2 takes the
    // comma and keeps the newline. With a plan file, that line is the last one and has no comma.
    text.erase(text.size() - 2, 1);  // the last line's comma
  }
  return text + "}\n";
}

Result<Settings> parse_settings(std::string_view text) {
  // The final false turns parse exceptions off; bad text comes back as a discarded value, tested
  // next.
  const json document = json::parse(text.begin(), text.end(), nullptr, false);
  if (document.is_discarded()) return Error{"it is not JSON"};
  if (!document.is_object()) return Error{"it is not a JSON object"};
  // Without this test, an object with none of the known members would pass as settings that are
  // all defaults.
  if (!document.contains("format")) return Error{"it has no \"format\""};
  Settings settings;
  for (const auto& [key, value] : document.items()) {
    // Stops at the first wrong member, in the order of the sorted keys and not that of the text.
    if (Status read = read_member(key, value, settings); !read) return read.error();
  }
  return settings;
}

std::optional<std::filesystem::path> settings_path(const char* xdg_config_home, const char* home) {
  std::filesystem::path folder;
  // An empty value makes an empty path, which is not absolute, so it falls through to the home
  // folder just as a relative one does.
  if (xdg_config_home != nullptr && std::filesystem::path(xdg_config_home).is_absolute()) {
    folder = xdg_config_home;
  } else if (home != nullptr && home[0] != '\0') {
    folder = std::filesystem::path(home) / ".config";
  } else {
    return std::nullopt;
  }
  return folder / "ardenet" / kSettingsFileName;
}

SettingsRead read_settings(const std::filesystem::path& file) {
  const Result<std::string, FileError> bytes = read_file_bytes(file.string(), kMaxSettingsBytes);
  // A missing file is the normal first start: defaults, an empty status and nothing to rename.
  // Other read errors go on to the steps below.
  if (!bytes && bytes.error().kind == FileErrorKind::kNoFile) return {};
  std::string why;
  if (!bytes) {
    why = bytes.error().message;
  } else if (Result<Settings> parsed = parse_settings(*bytes); parsed) {
    return {*parsed, ""};
  } else {
    // `parsed` is declared in the condition above and is still in scope in this else branch.
    why = parsed.error().message;
  }
  const std::filesystem::path aside = file.parent_path() / kDamagedSettingsFileName;
  std::error_code error;
  // The error_code form reports a failed rename without throwing; the status then says that the
  // file was left in place. Staying in the same folder keeps the rename within one file system.
  std::filesystem::rename(file, aside, error);
  SettingsRead read;
  read.status = "Settings file " + file.string() + " could not be read (" + why + "); " +
                (error ? "it was left as it is" : "it is kept as " + std::string(kDamagedSettingsFileName)) +
                " and the defaults are used";
  return read;
}

FileWriteResult write_settings(const std::filesystem::path& file, const Settings& settings) {
  std::error_code error;
  // A folder that already exists is no error. A failure here is reported as the create step,
  // before any file is touched.
  std::filesystem::create_directories(file.parent_path(), error);
  if (error) return FileWriteError{FileStep::kCreate, error.message()};
  return write_whole_file(file.string(), encode_settings(settings));
}
