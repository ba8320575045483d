// The bottom strip's "Model" tab, beside the "Radio" group: the indoor model's figures per band,
// fitted or published (each line's whole story on hover), and "Calibrate" and "Reset Calibration".
// Dear ImGui only, but for the lines' texts.
#pragma once

#include <string>

#include "core/indoor_calibration.h"
#include "panel/control_strips.h"

inline constexpr float kCalibrationGroupWidth = 392.0f;

// "2.4 GHz: N 27.7, floors 20.5 + 9.5 dB, held-out 7.8 dB" for a fitted band ("no held-out" when
// the fit had too few cells to split), "5 GHz: published, N 31.0, floors 16.0 + 4.0 dB" for the rest.
std::string calibration_band_text(const IndoorCalibration& calibration, IndoorBand band);
// What hovering the line says: "Fitted to 46 surveyed cells; held-out RMS 7.8 dB, the published
// figures 8.4 dB with the same offsets fitted", or "ITU-R P.1238's office figures".
std::string calibration_band_detail(const IndoorCalibration& calibration, IndoorBand band);

// Inside the bottom strip's window, where its cursor stands.
void draw_calibration_group(const IndoorCalibration& calibration, const ControlCallback& on_control);
