// libFuzzer target for survey files: any bytes are either refused whole with a reason, or give
// readings the plan can hold, each refused line named by the file; the readings taken survive the
// plan file's round trip to the bit.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/association.h"
#include "core/console.h"
#include "core/survey.h"
#include "files/plan_format.h"
#include "files/survey_csv.h"
#include "fuzz/fuzz_networks.h"

namespace {

constexpr std::string_view kSource = "survey.csv";

// Three access points, so SSIDs 0 to 2 are taken and 3 is refused.
Network surveyed_building() {
  Network network = network_on_screen();
  AccessPoint ap;
  ap.power = 50.0f, ap.protocol = Protocol::kG;
  ap.cell = {12, 12, 0};
  add_access_point(network, ap);
  ap.cell = {8, 8, 2};
  add_access_point(network, ap);
  return network;
}

bool holdable(const SurveyReading& r, std::size_t access_points) {
  const auto inside = [](float m) { return std::isfinite(m) && m >= 0.0f && m <= 80.0f; };
  return r.floor >= 0 && r.floor <= 5 && inside(r.x_m) && inside(r.y_m) && r.ap >= 0 &&
         static_cast<std::size_t>(r.ap) < access_points && std::isfinite(r.rssi_dbm);
}

bool same_readings(const std::vector<SurveyReading>& a, const std::vector<SurveyReading>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].floor != b[i].floor || !same_bits(a[i].x_m, b[i].x_m) || !same_bits(a[i].y_m, b[i].y_m) ||
        a[i].ap != b[i].ap || !same_bits(a[i].rssi_dbm, b[i].rssi_dbm))
      return false;
  }
  return true;
}

}  // namespace

// The readers' console lines would swamp the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  set_console_sink(&null_console_sink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const Network building = surveyed_building();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SurveyText survey = parse_survey_csv(text, kSource, building.access_points().size());

  if (survey.refused_lines.size() > kRefusedLinesKept || survey.refused_lines.size() > survey.refused_count) std::abort();
  for (const std::string& line : survey.refused_lines)
    if (line.rfind(std::string(kSource) + ":", 0) != 0) std::abort();
  if (!survey.fault.empty()) return 0;  // refused whole: nothing to take
  if (survey.readings.empty()) std::abort();  // taken, so something was left
  for (const SurveyReading& reading : survey.readings)
    if (!holdable(reading, building.access_points().size())) std::abort();

  // What the reader took, the plan takes, and a saved plan gives it back to the bit.
  Network network = building;
  if (!replace_survey(network, survey.readings)) std::abort();
  Network reopened;
  if (!replace_network_from_plan(reopened, encode_plan(network))) std::abort();
  if (!same_readings(reopened.survey(), survey.readings)) std::abort();
  return 0;
}
