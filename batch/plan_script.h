// Planning scripts: one planner command a line, checked as a whole before anything runs.
// Pure text handling; running the commands is plan_runner's job.
//
// To add a command:
//   1. a struct for its line below, holding the values it was given, and its place in ScriptLine;
//   2. an entry in the command table in plan_script.cpp: its word (or two words, such as
//      "move ap", when the first leads several commands), its values' names (as --help and the
//      errors show them), its meaning and its parse rule, built from the value readers there;
//   3. a run rule in plan_runner.cpp, `run(Session&, const TheLine&)`, which calls the command's
//      function (the build fails until it exists);
//   4. its line in docs/scripts.md's table of commands, and docs/ardenet-plan.1 made again
//      (`cmake --build build --target man-page`); tests/batch/plan_man_page_test.cpp checks both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/cell.h"
#include "core/floor_images.h"
#include "core/floor_range.h"
#include "core/map_layers.h"
#include "core/protocol.h"
#include "core/radio_models.h"
#include "core/wall_sets.h"
#include "core/walls.h"
#include "placement/channel_plan.h"  // the exact channel plan's time limit

// ap X Y FLOOR POWER PROTOCOL. The ranges are the panel's to check, when the line runs.
struct AddApLine {
  Cell cell;
  int32_t power = 0;
  Protocol protocol = kDefaultProtocol;
  bool operator==(const AddApLine&) const = default;
};

// card X Y FLOOR PROTOCOL.
struct CardLine {
  Cell cell;
  Protocol protocol = kDefaultProtocol;
  bool operator==(const CardLine&) const = default;
};

// move ap K X Y FLOOR: access point K to another cell; it keeps its power and protocol. K names
// an access point when the line runs; a missing one is refused then, as an entry out of range is.
struct MoveApLine {
  int32_t ssid = 0;
  Cell cell;
  bool operator==(const MoveApLine&) const = default;
};

// move card N X Y FLOOR.
struct MoveCardLine {
  int32_t number = 0;
  Cell cell;
  bool operator==(const MoveCardLine&) const = default;
};

// set ap K X Y FLOOR POWER PROTOCOL: every value of access point K but its SSID.
struct SetApLine {
  int32_t ssid = 0;
  Cell cell;
  int32_t power = 0;
  Protocol protocol = kDefaultProtocol;
  bool operator==(const SetApLine&) const = default;
};

// set card N X Y FLOOR PROTOCOL.
struct SetCardLine {
  int32_t number = 0;
  Cell cell;
  Protocol protocol = kDefaultProtocol;
  bool operator==(const SetCardLine&) const = default;
};

// channel K C: access point K on channel C, which must be one of its protocol's when the line runs.
struct ChannelLine {
  int32_t ssid = 0;
  int32_t channel = 0;
  bool operator==(const ChannelLine&) const = default;
};

// remove ap K.
struct RemoveApLine {
  int32_t ssid = 0;
  bool operator==(const RemoveApLine&) const = default;
};

// remove card N.
struct RemoveCardLine {
  int32_t number = 0;
  bool operator==(const RemoveCardLine&) const = default;
};

// wall FLOOR X1 Y1 X2 Y2 MATERIAL: a wall on FLOOR from corner (X1,Y1) to (X2,Y2), of a named
// material or, when MATERIAL is a number, a custom wall losing that many dB. Checked as a wall
// must be when the script is read.
struct WallLine {
  Wall wall;
  bool operator==(const WallLine&) const = default;
};

// room FLOOR X1 Y1 X2 Y2 MATERIAL: the walls of the rectangle with opposite corners (X1,Y1) and
// (X2,Y2), MATERIAL as for a wall. Checked as a room must be (check_room) when the script is read.
struct RoomLine {
  Room room;
  bool operator==(const RoomLine&) const = default;
};

// copy walls FROM TO [TO2]: floor FROM's walls to floors TO to TO2 (TO alone when TO2 is left out).
struct CopyWallsLine {
  int32_t from = 0;
  int32_t first = 0;
  int32_t last = 0;
  bool operator==(const CopyWallsLine&) const = default;
};

// remove wall N: the later walls' numbers drop by one.
struct RemoveWallLine {
  int32_t number = 0;
  bool operator==(const RemoveWallLine&) const = default;
};

// image FLOOR FILE [OPACITY]: floor FLOOR's plan image read from FILE, the rest of the line, spaces
// and all, but for a last word that is a number when more than one is left: the OPACITY, 0.1 to 1.
// "image FLOOR none" takes the floor's image away. FLOOR and OPACITY are checked when the script is
// read; the file when the line runs.
struct ImageLine {
  int32_t floor = 0;
  std::string file;
  float opacity = kDefaultImageOpacity;
  bool remove = false;
  bool operator==(const ImageLine&) const = default;
};

// model basic|indoor: the radio model the plan computes its links with.
struct ModelLine {
  RadioModel model = RadioModel::kBasic;
  bool operator==(const ModelLine&) const = default;
};

struct RecalculateLine {
  bool operator==(const RecalculateLine&) const = default;
};
struct DemoLine {
  bool operator==(const DemoLine&) const = default;
};
struct ClearLine {
  bool operator==(const ClearLine&) const = default;
};
struct ExportLine {
  bool operator==(const ExportLine&) const = default;
};

// import NAME: the rest of the line, trimmed, so a name may hold spaces.
struct ImportLine {
  std::string name;
  bool operator==(const ImportLine&) const = default;
};

// save NAME and open NAME: a plan file, the rest of the line as with import; NAME ends in .json.
struct SavePlanLine {
  std::string name;
  bool operator==(const SavePlanLine&) const = default;
};
struct OpenPlanLine {
  std::string name;
  bool operator==(const OpenPlanLine&) const = default;
};

// report: the next res_N.txt.
struct ReportLine {
  bool operator==(const ReportLine&) const = default;
};

// map PROTOCOL [RATE|LAYER] [floors F1-F2], LAYER a name of core/map_layers.h other than capacity.
struct MapLine {
  Protocol protocol = kDefaultProtocol;
  std::optional<float> rate;            // RATE: the tiles also give the share of cells served at it
  MapLayer layer = kCapacityLayer;      // another layer's map instead of the coverage map (never with a rate)
  FloorRange floors;          // F1-F2, or one floor F; every floor when left out
  bool operator==(const MapLine&) const = default;
};

// csv: the report's two tables.
struct TablesLine {
  bool operator==(const TablesLine&) const = default;
};

// survey FILE: the rest of the line, trimmed, as with import.
struct SurveyLine {
  std::string name;
  bool operator==(const SurveyLine&) const = default;
};
// residuals and calibrate: the survey's residuals file, the indoor model fitted to the survey.
struct ResidualsLine {
  bool operator==(const ResidualsLine&) const = default;
};
struct CalibrateLine {
  bool operator==(const CalibrateLine&) const = default;
};

// place PROTOCOL POWER RATE [coverage|capacity] [exact]. POWER is 1 or more, RATE a finite 0 or
// more (never -0); coverage when neither target is named, so "place g 50 1 exact" is coverage.
// place PROTOCOL POWER T signal [exact]: T in dBm, -120 to 0.
struct PlaceLine {
  Protocol protocol = kDefaultProtocol;
  int32_t power = 1;
  float rate = 0.0f;  // Mbit/s
  bool exact = false;     // the exact solver instead of greedy
  bool capacity = false;  // the capacity target instead of coverage
  bool signal = false;    // the signal target: `rate` is then the signal in dBm, -120 to 0
  bool operator==(const PlaceLine&) const = default;
};

// channels [exact [SECONDS]]: SECONDS the exact method's time limit, a finite decimal number more
// than 0; kDefaultChannelSeconds when left out.
struct ChannelsLine {
  bool exact = false;
  double seconds = kDefaultChannelSeconds;
  bool operator==(const ChannelsLine&) const = default;
};

// undo and redo: the last step undone, the last undone step redone.
struct UndoLine {
  bool operator==(const UndoLine&) const = default;
};
struct RedoLine {
  bool operator==(const RedoLine&) const = default;
};

using ScriptLine = std::variant<AddApLine, CardLine, MoveApLine, MoveCardLine, SetApLine, SetCardLine, ChannelLine, RemoveApLine,
                                RemoveCardLine, WallLine, RoomLine, CopyWallsLine, RemoveWallLine, ImageLine, ModelLine, RecalculateLine,
                                DemoLine, ClearLine,
                                ExportLine, ImportLine, SavePlanLine, OpenPlanLine, ReportLine, MapLine, TablesLine,
                                SurveyLine, ResidualsLine, CalibrateLine, PlaceLine, ChannelsLine, UndoLine, RedoLine>;

struct PlanCommand {
  int line = 0;  // 1-based line of the script
  ScriptLine command;
};

struct PlanScript {
  std::vector<PlanCommand> commands;
  std::vector<std::string> errors;  // "SOURCE:LINE: what is wrong", one per faulty line
};

// Blank lines, everything from '#' on and a UTF-8 byte-order mark at the start are skipped; SOURCE
// names the script in the errors, which show control bytes of the line escaped (\t, \x01).
PlanScript parse_plan_script(std::string_view text, std::string_view source);

// Control bytes as the error messages show them: a tab as \t, any other as \xHH (\x01).
std::string escape_control_bytes(std::string_view s);

// A command of the table as --help and the manual page show it, in the table's order: its word or
// words ("move ap"), its values' names ("K X Y FLOOR", brackets around one that may be left out)
// and what it does.
struct PlanCommandUsage {
  std::string_view word;
  std::string_view values;
  std::string_view meaning;
};
std::vector<PlanCommandUsage> plan_command_usages();

// One line per command with its words, for --help.
std::string plan_command_summary();
