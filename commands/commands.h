// The planner's commands, one function each: it takes the session and its entry, does it and
// returns what happened. The panel (through on_control) and the batch planner run these same
// functions; the live variables and the window stay with the front ends. No graphics, and no
// command ends the program.
//
// A new command: one function here returning a CommandOutcome, with its entry checks in
// entry_checks.h when it takes values; then a script line (batch/plan_script.h) and, for the
// window, a control id and a case in the dispatch of the window's controls. A command that changes
// the network runs its body as one step, `session.history.record("Button label", [&] {...})`
// (commands/history.h), so it can be undone: a refusal before any change is no step.
//
// Every command below that changes the network is such a step, named by its button: "Add AP",
// "Add Wifi Card", "Demo Nodes", "Clear", "Import", "Recalculate", "Result TXT", "Place APs", "Plan Channels",
// "Radio Model", "Set Channel", "Floor Image" for "Load Image" and "Remove Image", "Load Survey", "Calibrate",
// "Reset Calibration", and "Move", "Set" and "Remove" for the editor's changes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commands/command_outcome.h"
#include "commands/entry_checks.h"
#include "commands/session.h"
#include "core/floor_range.h"
#include "core/map_layers.h"
#include "core/radio_environment.h"
#include "core/wall_sets.h"
#include "placement/placement_request.h"

struct ChannelPlan;         // placement/channel_plan.h
struct ChannelPlanRequest;  // placement/channel_plan.h
struct PlacementResult;  // placement/access_point_placement.h
struct WorkProgress;     // core/work_progress.h

// "Add AP" and "Add Wifi Card": an entry outside the ranges is refused with a status naming the
// field and its range ("Card pos X is 17; it must be 1 to 16") and the network is not touched;
// otherwise the new record is added and connected.
CommandOutcome command_add_access_point(Session& session, const ApEntry& entry);
CommandOutcome command_add_card(Session& session, const CardEntry& entry);

// Changing and removing one device, named by its SSID or card number. A number with no device
// is refused first, with "No access point 7" or "No card 12"; then the entry as an add checks it.
// Either refusal is one for the values (CommandOutcome::values_refused). It touches nothing and writes no console
// line; a carried-out change has no status, its console lines say what happened. A move is a set
// with only the position changed (the device keeps its power and protocol, so only the position
// is checked). A removal names what it removed in the outcome.
CommandOutcome command_move_access_point(Session& session, int32_t ssid, const Cell& cell);
CommandOutcome command_move_card(Session& session, int32_t number, const Cell& cell);
CommandOutcome command_set_access_point(Session& session, int32_t ssid, const ApEntry& entry);
CommandOutcome command_set_card(Session& session, int32_t number, const CardEntry& entry);
CommandOutcome command_remove_access_point(Session& session, int32_t ssid);
// "Set Channel": access point `ssid` takes `channel` (set_access_point_channel); a number with no
// access point or a channel its protocol does not have is refused for its values ("Channel 14 is
// not a channel of protocol g; it must be 1 to 13"), touching nothing. Its cards and offers stay.
CommandOutcome command_set_channel(Session& session, int32_t ssid, int32_t channel);
CommandOutcome command_remove_card(Session& session, int32_t number);

// Walls: a wall that is not one (check_wall) or a number with no wall ("No wall 3") is refused,
// one for the values, touching nothing; a carried-out one has no status, its console line says
// what happened. A removal names the wall in the outcome.
CommandOutcome command_add_wall(Session& session, const Wall& wall);
CommandOutcome command_remove_wall(Session& session, int32_t number);
// "Add Room": the room's walls (core/wall_sets.h) added as add_wall adds them, one console line
// each, as one step; a room check_room refuses is refused for its values, touching nothing.
CommandOutcome command_add_room(Session& session, const Room& room);
// "Copy Walls": floor `from`'s walls copied to floors `first` to `last` (walls_copied), one console
// line each and then the summary, which is the status: "Copied 7 walls from floor 0 to floors 1
// to 2", with "; 7 already there" when some were left out. Floors check_wall_copy refuses are
// refused for their values. When nothing is to be added it is no step: "No walls copied from
// floor 0 to floor 1; 7 already there", or "Floor 3 has no walls to copy".
CommandOutcome command_copy_walls(Session& session, int32_t from, int32_t first, int32_t last);

// Floor plan images, one step each named "Floor Image". Loading reads FILE (PNG or JPEG) for
// floor FLOOR at OPACITY in place of the image the floor had: a floor outside 0 to 5, an opacity
// outside 0.1 to 1 or no file name is refused for its values; a file that cannot be read is refused
// with "Could not read image office.png: not a PNG or JPEG file", files_not_read naming it. Either
// refusal changes nothing. Removing a floor's image is refused for its values with "Floor 1 has no
// image". Carried out, neither has a status: the console says "Floor 1 image: office-1.png, 4000 x
// 3000 pixels, opacity 0.6" or "Floor 1 image removed".
CommandOutcome command_load_floor_image(Session& session, int32_t floor, const std::string& file,
                                        float opacity = kDefaultImageOpacity);
CommandOutcome command_remove_floor_image(Session& session, int32_t floor);

// "Radio Model": the plan computes its links with `model` from now on. The console says "Radio
// model: indoor" (or "basic") and the connections are rebuilt as an import rebuilds them,
// SSIDs, card numbers and walls kept (switch_radio_model); one step, nothing to show.
CommandOutcome command_radio_model(Session& session, RadioModel model);

// "Recalculate", "Demo Nodes" (adds to what is there) and "Clear"; nothing to show. A
// recalculation without access points ("No APs exist!") is no step.
CommandOutcome command_recalculate(Session& session);
CommandOutcome command_demo_nodes(Session& session);
CommandOutcome command_clear(Session& session);

// "Export": writes the next free Top_<n>.txt (files/numbered_files.h); a failure shows why. The file holds the devices alone:
// with walls the status says "Walls are not stored in Top_3.txt; save a plan to keep them", in the
// indoor radio model "The indoor radio model is not stored in Top_3.txt; save a plan to keep it",
// and with both "Walls and the indoor radio model are not stored in Top_3.txt; save a plan to keep them".
// When a channel differs from the one an import would give (the rule's, in SSID order) "channels"
// joins them: "Channels are not stored ...", "Walls, the indoor radio model and channels are ...".
CommandOutcome command_export(Session& session);
// "Import": replaces the network with the file's records, then writes the file name on the
// console whatever came of it; a file that cannot be opened or read leaves the network, shows why
// and is named in files_not_read.
CommandOutcome command_import(Session& session, const std::string& file_name);
// "Result TXT": writes the next free res_<n>.txt and shows "Created file res_<n>.txt" (or why not).
CommandOutcome command_result_txt(Session& session);

// "Save Plan" and "Open Plan": the whole network to and from a plan file (files/plan_file.h). A
// name that does not end in ".json" is refused with "A plan file's name must end in .json: NAME"
// and nothing is touched. Success shows "Saved plan NAME" or "Opened plan NAME"; opening replaces
// the network whole and sets the session's view choices to the plan's (the defaults when it has
// none, unless the session keeps its own then), and saving writes them. A failure's status repeats
// its console line with its reason ("Could not create file NAME: why", "Could not read file NAME:
// why"); a plan that cannot be opened or read leaves the network and the choices as they were and
// names its file in files_not_read, and a save that fails names its file in files_not_written.
CommandOutcome command_save_plan(Session& session, const std::string& file_name);
CommandOutcome command_open_plan(Session& session, const std::string& file_name);

// Two numbered files each, under the first number free for both, written whole and on their own:
// a failed one leaves nothing under its name and the other is still written. The status names what
// was created and what not, with why ("Created files map_1.png and map_1.csv"); the outcome is accepted only when both were written,
// file_written names the first file written and files_not_written those that could not be.
// "map P [RATE]": the coverage map of protocol P as map_<n>.png and map_<n>.csv; once the image is
// written the console says "Coverage map of protocol P written to file map_<n>.png". With a rate,
// each floor's tile also gives the share of its cells served at that rate or more. With `floors`,
// the image and the CSV hold only those floors (maps/map_layout.h); floors that are not floors or
// run backwards are refused for their values (check_floor_range, "The map's floors run from 3 to
// 1; ..."), writing nothing and using up no number.
CommandOutcome command_coverage_map(Session& session, Protocol protocol, std::optional<float> rate = std::nullopt,
                                    const FloorRange& floors = {});
// Why the signal map or the signal layer cannot be had under the plan's model, as its status, is
// kSignalMapNeedsIndoorModel (core/map_layers.h, beside the other layers' reasons).
// "map P signal": the signal map of protocol P in the next map_<n>.png and map_<n>.csv (the
// coverage map's numbers), with the console line "Signal map of protocol P written to file
// map_<n>.png". Under the basic model it is refused for its values with
// kSignalMapNeedsIndoorModel, writes nothing and uses up no number; `floors` as for the coverage map.
CommandOutcome command_signal_map(Session& session, Protocol protocol, const FloorRange& floors = {});
// "map P channel", "map P heard" and "map P sinr" (and any layer of core/map_layers.h): that layer's map in the
// same numbered files, with the console line "Channel map of protocol P written to file
// map_<n>.png" ("Heard map ..."); under the basic model a layer that needs the indoor model is
// refused for its values with its entry's reason ("The channel map needs the indoor radio model"),
// as the signal map is. The capacity layer is command_coverage_map without a rate.
CommandOutcome command_layer_map(Session& session, MapLayer layer, Protocol protocol, const FloorRange& floors = {});
// "csv": the report's two tables as aps_<n>.csv and cards_<n>.csv. Unlike the report it changes
// nothing in the network.
CommandOutcome command_report_tables(Session& session);

// Why the survey's commands cannot run, as their statuses: they compare readings in dBm with the
// indoor model's signal, and need readings.
inline constexpr const char* kSurveyNeedsIndoorModel = "The survey needs the indoor radio model";
inline constexpr const char* kNoSurvey = "The plan has no survey readings; load a survey first";
// Why a survey command cannot run on the network, "" when it can: kSurveyNeedsIndoorModel, then,
// when it needs readings, kNoSurvey.
std::string survey_command_refusal(const Network& network, bool needs_readings);
// "Load Survey": the readings of survey file FILE (files/survey_csv.h) become the plan's, in place
// of any before; the calibration stays, so a survey held back can check a calibration made from
// another. One step. Status "Survey: 1200 readings of 5 access points from survey.csv", after each
// line refused ("survey.csv:12: ap 31 is not an access point of the plan"; the first
// kRefusedLinesKept, then how many more), the outcome then marked input_lines_refused. A file
// that cannot be opened or read, or leaves no reading, fails as a file does (its console line
// "Error reading file survey.csv: no reading is left"), is named in files_not_read and changes
// nothing. Under the basic model it is refused for its values with kSurveyNeedsIndoorModel.
CommandOutcome command_load_survey(Session& session, const std::string& file_name);
// "Save Residuals": the next survey_<n>.csv, one row per surveyed cell and access point with the
// model's signal beside the readings' mean (files/survey_csv.h), its number used up written or
// not; status "Created file survey_1.csv" and under it the summary "Survey: 977 cell means, RMS
// error 8.4 dB, median 5.9 dB, bias +1.2 dB". Refused for its values under the basic model and
// without readings (kNoSurvey), writing nothing and using up no number.
CommandOutcome command_save_residuals(Session& session);
// "Calibrate": the indoor model fitted to the plan's survey, band by band (core/indoor_fit.h), the
// held-out split drawn from a generator of its own started from the session's seed. The console
// gets each band's line ("Calibrated 2.4 GHz from 46 cells: N 27.7, floors 20.5 + 9.5 dB;
// held-out RMS 7.8 dB (defaults 8.4 dB)"), then the connections rebuilt as a model switch rebuilds
// them; the status repeats the bands' lines. One step. Refused as Save Residuals is.
CommandOutcome command_calibrate(Session& session);
// "Reset Calibration": the published figures again, the console saying "Calibration reset: the
// indoor model's published figures" before the connections rebuilt. One step; without a
// calibration, status "The indoor model has its published figures already" and no step.
CommandOutcome command_reset_calibration(Session& session);

// Undoes the newest step (redoes the last undone), putting the network back exactly as it was
// after the step before (after the step), without running any command again. Status "Undid:
// Add AP" ("Redid: Add AP"), or "Nothing to undo" ("Nothing to redo"); no console line. When
// devices were inserted or erased before the end of their lists the outcome says the network was
// replaced, since numbers then name other devices.
CommandOutcome command_undo(Session& session);
CommandOutcome command_redo(Session& session);

// "Place APs" and a script's place line: the fewest new access points of the request's protocol
// and power that offer every card of that protocol the target rate (coverage) or give it the rate
// at their final loads (capacity), added one after the other, and for capacity every planned card
// then connected as planned. The console gets each one's "Placed AP" line before its connections,
// then the planned connections, the summary and, when some cards cannot be served, the line
// naming them. The status is the summary. The signal target (indoor model only) plans as coverage
// does, a card served when it hears an access point at the request's signal_dbm or more. A power below 1
// or a rate that is negative or not a finite number is refused with a status saying which, and
// nothing is planned; so is a protocol other than a, b or g.
CommandOutcome command_place_access_points(Session& session, const PlacementRequest& request);
// The same in two halves, for a front end that plans off its own thread: the refusal of a request
// ("" when it can be planned), and a plan made on a copy of the session's network applied to it
// as one step, with the console lines and the status above. A plan made for another network is
// refused, changing nothing.
std::string placement_request_refusal(const PlacementRequest& request);
// The same with what the network's model allows: the signal target under the default
// model is refused with kSignalTargetNeedsIndoorModel.
inline constexpr const char* kSignalTargetNeedsIndoorModel = "The signal target needs the indoor radio model";
std::string placement_request_refusal(const Network& network, const PlacementRequest& request);
// The plan alone, on any network (a copy on another thread), told `progress` as it goes.
std::shared_ptr<const PlacementResult> plan_placement_of(const Network& network, const PlacementRequest& request,
                                                         WorkProgress* progress);
CommandOutcome command_apply_placement(Session& session, const PlacementResult& result);

// "Plan Channels" and a script's channels line: every access point takes the channel of its
// planned ones (placement/channel_plan.h) that the greedy or the exact method gives, one console
// line "AP 3 set to channel 6" for each that changes; then every offer is evaluated again with the
// connections kept (refresh_offers) and the summary is written, which is the status. One step.
// Refused for its values, touching nothing, in a model without channels (kChannelsNeedIndoorModel)
// and, for the exact method, with a time limit that is not more than 0 seconds.
inline constexpr const char* kChannelsNeedIndoorModel = "Channels need the indoor radio model";
CommandOutcome command_plan_channels(Session& session, const ChannelPlanRequest& request);
// The same in halves, as for placement: the refusal ("" when it can be planned), the plan alone on
// any network, and a plan applied as one step; a plan made for another revision of the network
// is refused, changing nothing.
std::string channel_plan_refusal(const Network& network, const ChannelPlanRequest& request);
std::shared_ptr<const ChannelPlan> plan_channels_of(const Network& network, const ChannelPlanRequest& request,
                                                    WorkProgress* progress);
CommandOutcome command_apply_channel_plan(Session& session, const ChannelPlan& plan);
