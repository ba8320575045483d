// The survey's commands that change the plan: loading readings, calibrating the indoor model to
// them and going back to the published figures. Depends on the core's fit and calibration editing
// and the survey CSV reader.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "core/console.h"
#include "core/file_bytes.h"
#include "core/indoor_fit.h"
#include "core/radio_model_editing.h"
#include "core/text_format.h"
#include "files/file_outcome.h"
#include "files/survey_csv.h"

namespace {

CommandOutcome refused_values(std::string status) {
  CommandOutcome outcome;
  outcome.result = CommandFailure::kValuesRefused;
  outcome.status = std::move(status);
  return outcome;
}

// The refused lines kept, then how many more there were, one a line; empty when none.
std::string refused_lines_text(const SurveyText& survey, const std::string& file_name) {
  std::string text;
  for (const std::string& line : survey.refused_lines) text += line + "\n";
  if (survey.refused_count > survey.refused_lines.size()) {
    const size_t more = survey.refused_count - survey.refused_lines.size();
    text += format_text("%s: %zu more %s refused\n", file_name.c_str(), more, more == 1 ? "line" : "lines");
  }
  return text;
}

// The file could not be had: nothing changes, and the batch planner's exit status says so.
CommandOutcome unread(const FileOutcome& file, std::string refused_lines) {
  CommandOutcome outcome;
  outcome.result = CommandFailure::kFileFailed;
  outcome.files_not_read.push_back(file.file_name);
  // Without lines of its own to show, the status only repeats the console line.
  outcome.status_repeats_console = refused_lines.empty();
  outcome.status = std::move(refused_lines) + file.status;
  outcome.input_lines_refused = !outcome.status_repeats_console;
  return outcome;
}

size_t access_points_heard(const std::vector<SurveyReading>& readings, size_t access_points) {
  std::vector<bool> heard(access_points, false);
  for (const SurveyReading& reading : readings) heard[static_cast<size_t>(reading.ap)] = true;
  return static_cast<size_t>(std::count(heard.begin(), heard.end(), true));
}

}  // namespace

std::string survey_command_refusal(const Network& network, bool needs_readings) {
  if (!network.environment().model_entry().has_signal_dbm) return kSurveyNeedsIndoorModel;
  if (needs_readings && network.survey().empty()) return kNoSurvey;
  return {};
}

CommandOutcome command_load_survey(Session& session, const std::string& file_name) {
  if (std::string refusal = survey_command_refusal(session.network, false); !refusal.empty()) {
    return refused_values(std::move(refusal));
  }
  const Result<std::string, FileError> bytes = read_file_bytes(file_name, kMaxSurveyBytes);
  if (!bytes) {
    const bool missing = bytes.error().kind == FileErrorKind::kNoFile;
    return unread(missing ? file_failure(file_name, FileStep::kOpen)
                          : file_failure(file_name, FileStep::kRead, bytes.error().message),
                  "");
  }
  SurveyText survey = parse_survey_csv(*bytes, file_name, session.network.access_points().size());
  std::string refused = refused_lines_text(survey, file_name);
  if (!survey.fault.empty()) return unread(file_failure(file_name, FileStep::kRead, survey.fault), std::move(refused));

  return session.history.record("Load Survey", [&] {
    const size_t readings = survey.readings.size();
    const size_t heard = access_points_heard(survey.readings, session.network.access_points().size());
    if (Status replaced = replace_survey(session.network, std::move(survey.readings)); !replaced) {
      return refused_values(replaced.error().message);  // not reached: the reader checked every reading
    }
    CommandOutcome outcome;
    outcome.status = std::move(refused) + format_text("Survey: %zu %s of %zu access %s from %s", readings,
                                                      readings == 1 ? "reading" : "readings", heard,
                                                      heard == 1 ? "point" : "points", file_name.c_str());
    if (survey.refused_count > 0) {
      outcome.status += format_text("; %zu %s refused", survey.refused_count, survey.refused_count == 1 ? "line" : "lines");
      outcome.input_lines_refused = true;
    }
    return outcome;
  });
}

CommandOutcome command_calibrate(Session& session) {
  if (std::string refusal = survey_command_refusal(session.network, true); !refusal.empty()) {
    return refused_values(std::move(refusal));
  }
  SurveyCalibration fitted = calibrate_to_survey(session.network, session.seed);
  if (fitted.bands.empty()) return refused_values("No reading of the survey is of an access point with a signal");
  return session.history.record("Calibrate", [&] {
    CommandOutcome outcome;
    for (const BandReport& band : fitted.bands) {
      const std::string line = band_report_line(band, fitted.calibration);
      console_line("%s", line.c_str());
      outcome.status += (outcome.status.empty() ? "" : "\n") + line;
    }
    if (Status set = set_indoor_calibration(session.network, std::move(fitted.calibration)); !set) {
      return refused_values(set.error().message);  // not reached: the fit names only access points there are
    }
    outcome.status_repeats_console = true;
    return outcome;
  });
}

CommandOutcome command_reset_calibration(Session& session) {
  if (session.network.calibration().empty()) {
    CommandOutcome outcome;
    outcome.status = "The indoor model has its published figures already";
    return outcome;
  }
  return session.history.record("Reset Calibration", [&] {
    console_line("Calibration reset: the indoor model's published figures");
    // No calibration names an access point, so the check cannot refuse it.
    if (Status set = set_indoor_calibration(session.network, {}); !set) return refused_values(set.error().message);
    return CommandOutcome{};
  });
}
