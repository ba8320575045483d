// The commands that write a numbered pair of files: the maps of every layer (image and CSV) and the
// report's tables; and the survey's residuals, a numbered file of its own. Depends on the core's
// coverage map, the CSV texts, the PNG drawing (cairo) and the numbered files' writer.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "commands/commands.h"
#include "core/channel_maps.h"
#include "core/console.h"
#include "core/coverage_map.h"
#include "core/signal_map.h"
#include "core/sinr_map.h"
#include "core/survey_comparison.h"
#include "files/coverage_csv.h"
#include "files/file_set.h"
#include "files/numbered_files.h"
#include "files/report_tables_csv.h"
#include "files/survey_csv.h"
#include "maps/coverage_png.h"

namespace {

// The span only points into the string, with no copy made, so the string must outlive every use of
// it. The commands below therefore hold each CSV in a named string or a parameter until the write
// has returned.
std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Folds the outcomes of the files into one for the command. A single failure makes the whole
// command kFileFailed, yet the files that were written still count: if map_1.png fails and
// map_1.csv succeeds, files_not_written holds map_1.png and file_written holds map_1.csv. When
// both succeed, file_written is the first, the image.
CommandOutcome file_set_outcome(const std::vector<FileOutcome>& files) {
  CommandOutcome outcome;
  outcome.status = file_set_status(files);
  for (const FileOutcome& file : files) {
    if (!file.result) {
      outcome.result = CommandFailure::kFileFailed;
      outcome.files_not_written.push_back(file.file_name);
    } else if (outcome.file_written.empty()) {
      outcome.file_written = file.file_name;
    }
  }
  return outcome;
}

// A map's map_<n>.png and map_<n>.csv under the first number free for both, so the console
// line about the image ("Coverage map of protocol g written to file map_1.png") comes before any
// failure of the CSV. Every call uses up its number, written or not, as the report's does.
CommandOutcome map_files_outcome(Session& session, const std::vector<uint8_t>& png, const std::string& csv,
                                 std::string_view kind, Protocol protocol) {
  // The order matters: the loop below takes index 0 to be the image. An empty PNG vector means the
  // drawing failed, and its entry then carries the reason as text; the CSV does not depend on the
  // drawing and carries none.
  const NumberedFile files[] = {
      {"map_", ".png", numbered_bytes(png), png.empty() ? "cairo could not draw the image" : ""},
      {"map_", ".csv", numbered_bytes(bytes_of(csv)), ""},
  };
  // The maps of every layer draw on this one counter, so a signal map made after a coverage map
  // does not reuse its number.
  const NumberedWrite written = write_numbered_files(session.files.map_count, files);
  std::vector<FileOutcome> outcomes;
  for (std::size_t i = 0; i < written.names.size(); ++i) {
    outcomes.push_back(set_file_outcome(written.names[i], written.results[i]));
    // Only an image that was written is announced. The kind is a string_view, which need not end
    // in a null, so its length is passed as the precision, and printf wants that as an int.
    if (i == 0 && outcomes.back().result)
      console_line("%.*s map of protocol %c written to file %s", static_cast<int>(kind.size()), kind.data(),
                   protocol_letter(protocol), written.names[i].c_str());
  }
  return file_set_outcome(outcomes);
}

// A map's floors that are none or run backwards: refused for its values, using up no number.
CommandOutcome refused_floors(const Status& checked) {
  CommandOutcome outcome;
  outcome.result = CommandFailure::kValuesRefused;
  outcome.status = checked.error().message;
  return outcome;
}

}  // namespace

// The target rate reaches only the drawing; the CSV is made from the map and the floors, so its
// text is the same with or without a rate. The floors are checked before the map is computed, so a
// refusal costs no computation.
CommandOutcome command_coverage_map(Session& session, Protocol protocol, std::optional<float> rate,
                                    const FloorRange& floors) {
  if (Status checked = check_floor_range(floors, kMapFloorsName); !checked) return refused_floors(checked);
  const Network& network = session.network;
  const CoverageMap map = compute_coverage_map(network, protocol);
  return map_files_outcome(session, render_coverage_png(network, map, rate, floors), coverage_map_csv(map, floors),
                           "Coverage", protocol);
}

CommandOutcome command_signal_map(Session& session, Protocol protocol, const FloorRange& floors) {
  return command_layer_map(session, kSignalLayer, protocol, floors);
}

// Each layer follows one pattern: compute the map once, then make the image and the CSV from that
// same object, so the two files agree. The capacity layer goes through command_coverage_map
// instead, which checks the floors a second time with the same result.
CommandOutcome command_layer_map(Session& session, MapLayer layer, Protocol protocol, const FloorRange& floors) {
  const Network& network = session.network;
  const MapLayerEntry& entry = map_layer_entry(layer);
  // A layer that needs a predicted signal is refused under a model without one. This comes before
  // the floor check, so when both are wrong the status speaks of the model.
  if (!map_layer_available(layer, network.environment().model_entry().has_signal_dbm)) {
    CommandOutcome outcome;
    outcome.result = CommandFailure::kValuesRefused;
    outcome.status = entry.needs_indoor_model;
    return outcome;
  }
  if (Status checked = check_floor_range(floors, kMapFloorsName); !checked) return refused_floors(checked);
  switch (entry.layer) {
    // No target rate is passed on from here, so the image is drawn without one.
    case kCapacityLayer: return command_coverage_map(session, protocol, std::nullopt, floors);
    case kSignalLayer: {
      const SignalMap map = compute_signal_map(network, protocol);
      return map_files_outcome(session, render_signal_png(network, map, floors), signal_map_csv(map, floors), entry.kind,
                               protocol);
    }
    case kChannelLayer: {
      const ChannelMap map = compute_channel_map(network, protocol);
      return map_files_outcome(session, render_channel_png(network, map, floors), channel_map_csv(map, floors),
                               entry.kind, protocol);
    }
    case kHeardLayer: {
      const HeardMap map = compute_heard_map(network, protocol);
      return map_files_outcome(session, render_heard_png(network, map, floors), heard_map_csv(map, floors), entry.kind,
                               protocol);
    }
    case kSinrLayer: {
      const SinrMap map = compute_sinr_map(network, protocol);
      return map_files_outcome(session, render_sinr_png(network, map, floors), sinr_map_csv(map, floors), entry.kind,
                               protocol);
    }
  }
  return command_coverage_map(session, protocol, std::nullopt, floors);  // not reached: -Wswitch wants every layer
}

// Writes aps_<n>.csv and cards_<n>.csv as one set, numbered by a counter separate from the maps'.
// Both tables are built before either file is written, from the same state of the network.
CommandOutcome command_report_tables(Session& session) {
  const Network& network = session.network;
  const std::string aps = access_points_csv(network);
  const std::string cards = cards_csv(network);
  const NumberedFile files[] = {{"aps_", ".csv", numbered_bytes(bytes_of(aps)), ""},
                                {"cards_", ".csv", numbered_bytes(bytes_of(cards)), ""}};
  const NumberedWrite written = write_numbered_files(session.files.tables_count, files);
  std::vector<FileOutcome> outcomes;
  for (std::size_t i = 0; i < written.names.size(); ++i)
    outcomes.push_back(set_file_outcome(written.names[i], written.results[i]));
  return file_set_outcome(outcomes);
}

CommandOutcome command_save_residuals(Session& session) {
  const Network& network = session.network;
  // Passing true also refuses a network with no readings, so neither a file is written nor a
  // number used when there is nothing to compare.
  if (std::string refusal = survey_command_refusal(network, true); !refusal.empty()) {
    CommandOutcome outcome;
    outcome.result = CommandFailure::kValuesRefused;
    outcome.status = std::move(refusal);
    return outcome;
  }
  const std::vector<SurveyResidual> residuals = survey_residuals(network);
  const std::string csv = survey_residuals_csv(residuals);
  const NumberedFile files[] = {{"survey_", ".csv", numbered_bytes(bytes_of(csv)), ""}};
  const NumberedWrite written = write_numbered_files(session.files.survey_count, files);
  // The set has a single file, so index 0 is its name and its result.
  CommandOutcome outcome = file_set_outcome({set_file_outcome(written.names[0], written.results[0])});
  const std::optional<ResidualSummary> summary = summarize_residuals(residuals);
  // The summary goes on a line of its own after the file's status, whether or not the write
  // succeeded, so a failed write still shows the figures. Without a summary a fixed sentence takes
  // its place.
  outcome.status += "\n" + (summary ? residual_summary_line(*summary) : "Survey: no cell mean has a predicted signal");
  return outcome;
}
