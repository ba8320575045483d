// The "Calibration" group's layout: a line per band over the two buttons. Depends on the core's
// text formatting for the lines.
#include "panel/calibration_group.h"

#include <imgui.h>

#include "core/text_format.h"
#include "panel/control_ids.h"
#include "panel/control_rects.h"
#include "panel/framed_group.h"

// Shows the indoor model's figures, a line per band with a tooltip, above the two calibration
// buttons. Both text functions treat a null result from calibration.band as a band on published
// figures, and a non-null one as fitted. The drawing function builds these texts anew on each call
// and reports button presses through on_control once the group is closed.
std::string calibration_band_text(const IndoorCalibration& calibration, IndoorBand band) {
  const BandFigures f = calibration.figures(band);
  const std::string name(band_name(band));
  const BandCalibration* fitted = calibration.band(band);
  if (fitted == nullptr) {
    return format_text("%s: published, N %.1f, floors %.1f + %.1f dB", name.c_str(),
                       static_cast<double>(f.distance_coefficient), static_cast<double>(f.first_floor_db),
                       static_cast<double>(f.further_floor_db));
  }
  std::string text = format_text("%s: N %.1f, floors %.1f + %.1f dB, ", name.c_str(),
                                 static_cast<double>(f.distance_coefficient), static_cast<double>(f.first_floor_db),
                                 static_cast<double>(f.further_floor_db));
  // The held-out error is optional even for a fitted band, so it is tested before it is read.
  text += fitted->held_out_rms_db ? format_text("held-out %.1f dB", static_cast<double>(*fitted->held_out_rms_db))
                                  : std::string("no held-out");
  return text;
}

std::string calibration_band_detail(const IndoorCalibration& calibration, IndoorBand band) {
  const BandCalibration* fitted = calibration.band(band);
  if (fitted == nullptr) return "ITU-R P.1238's office figures";
  std::string text = format_text("Fitted to %d surveyed cells; ", fitted->cells);
  // The comparison needs both errors; if either is absent, the text falls back to the cell count
  // and the reason.
  if (fitted->held_out_rms_db && fitted->defaults_rms_db) {
    text += format_text("held-out RMS %.1f dB, the published figures %.1f dB with the same offsets fitted",
                        static_cast<double>(*fitted->held_out_rms_db), static_cast<double>(*fitted->defaults_rms_db));
  } else {
    text += "too few cells to hold half out";
  }
  return text;
}

void draw_calibration_group(const IndoorCalibration& calibration, const ControlCallback& on_control) {
  begin_framed_group("Calibration", kCalibrationGroupWidth);
  for (const IndoorBand band : {IndoorBand::k24GHz, IndoorBand::k5GHz}) {
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(calibration_band_text(calibration, band).c_str());
    note_control_rect("Calibration/" + std::string(band_name(band)));
    // IsItemHovered asks about the last item submitted, so no other widget may come between the
    // text and this test. The "%s" keeps a percent sign in the detail from being read as a format.
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", calibration_band_detail(calibration, band).c_str());
  }
  // Two buttons and the spacing between them fill the line: 380 wide with a spacing of 8 gives 186
  // each.
  const float half = (width_to_content_edge() - ImGui::GetStyle().ItemSpacing.x) / 2.0f;
  const bool calibrate = ImGui::Button("Calibrate", ImVec2(half, 0.0f));
  note_control_rect("Calibrate");
  ImGui::SameLine();
  const bool reset = ImGui::Button("Reset Calibration", ImVec2(half, 0.0f));
  note_control_rect("Reset Calibration");
  end_framed_group();
  // The presses are held until the group has ended, so a handler runs outside its begin and end,
  // and after the last read of calibration here.
  if (calibrate) on_control(ID_CALIBRATE);
  if (reset) on_control(ID_RESET_CALIBRATION);
}
