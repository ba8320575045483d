// The commands that write a numbered pair of files: the coverage and signal maps (image and CSV) and the
// report's tables; and the survey's residuals, a numbered file of its own. Depends on the core's
// coverage map, the CSV texts, the PNG drawing (cairo) and the file set writer.
#include <span>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/console.h"
#include "core/coverage_map.h"
#include "core/signal_map.h"
#include "core/survey_comparison.h"
#include "files/coverage_csv.h"
#include "files/file_set.h"
#include "files/report_tables_csv.h"
#include "files/survey_csv.h"
#include "maps/coverage_png.h"

namespace {

std::span<const uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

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

// A map's map_<number>.png and map_<number>.csv, one file at a time, so the console line about the
// image ("Coverage map of protocol g written to file map_1.png") comes before any about the CSV.
CommandOutcome map_files_outcome(const std::string& number, const std::vector<uint8_t>& png, const std::string& csv,
                                 const char* kind, Protocol protocol) {
  const std::string png_name = "map_" + number + ".png";
  const std::string csv_name = "map_" + number + ".csv";
  std::vector<FileOutcome> files;
  if (png.empty()) {
    files.push_back(file_failure(png_name, FileStep::kCreate, "cairo could not draw the image"));
  } else {
    files = write_file_set({{png_name, png}});
    if (files.front().result) console_line("%s map of protocol %c written to file %s", kind, protocol_letter(protocol),
                                             png_name.c_str());
  }
  const std::vector<FileOutcome> csv_files = write_file_set({{csv_name, bytes_of(csv)}});
  files.insert(files.end(), csv_files.begin(), csv_files.end());
  return file_set_outcome(files);
}

}  // namespace

CommandOutcome command_coverage_map(Session& session, Protocol protocol, std::optional<float> rate) {
  const Network& network = session.network;
  // Every call uses up its number, written or not, as the report's does.
  const std::string number = std::to_string(session.files.map_count++);
  const CoverageMap map = compute_coverage_map(network, protocol);
  return map_files_outcome(number, render_coverage_png(network, map, rate), coverage_map_csv(map), "Coverage",
                           protocol);
}

CommandOutcome command_signal_map(Session& session, Protocol protocol) {
  const Network& network = session.network;
  if (!network.environment().model_entry().has_signal_dbm) {
    CommandOutcome outcome;
    outcome.result = CommandFailure::kValuesRefused;
    outcome.status = kSignalMapNeedsIndoorModel;
    return outcome;
  }
  const std::string number = std::to_string(session.files.map_count++);
  const SignalMap map = compute_signal_map(network, protocol);
  return map_files_outcome(number, render_signal_png(network, map), signal_map_csv(map), "Signal", protocol);
}

CommandOutcome command_report_tables(Session& session) {
  const Network& network = session.network;
  const std::string number = std::to_string(session.files.tables_count++);
  const std::string aps = access_points_csv(network);
  const std::string cards = cards_csv(network);
  return file_set_outcome(
      write_file_set({{"aps_" + number + ".csv", bytes_of(aps)}, {"cards_" + number + ".csv", bytes_of(cards)}}));
}

CommandOutcome command_save_residuals(Session& session) {
  const Network& network = session.network;
  if (std::string refusal = survey_command_refusal(network, true); !refusal.empty()) {
    CommandOutcome outcome;
    outcome.result = CommandFailure::kValuesRefused;
    outcome.status = std::move(refusal);
    return outcome;
  }
  const std::string number = std::to_string(session.files.survey_count++);
  const std::vector<SurveyResidual> residuals = survey_residuals(network);
  const std::string csv = survey_residuals_csv(residuals);
  CommandOutcome outcome = file_set_outcome(write_file_set({{"survey_" + number + ".csv", bytes_of(csv)}}));
  const std::optional<ResidualSummary> summary = summarize_residuals(residuals);
  outcome.status += "\n" + (summary ? residual_summary_line(*summary) : "Survey: no cell mean has a predicted signal");
  return outcome;
}
