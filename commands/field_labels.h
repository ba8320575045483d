// The labels of the panel's number fields, as the fields show them and as every refusal of what
// they hold names them ("AP power is -1; it must be 0 or more"): one spelling for the strips, the
// dispatch, the editor and the entry checks. No graphics.
#pragma once

// The "Add Access Point" group.
inline constexpr const char* kApXLabel = "AP position X";
inline constexpr const char* kApYLabel = "AP position Y";
inline constexpr const char* kApFloorLabel = "AP floor";
inline constexpr const char* kApPowerLabel = "AP power";
// The "Add Wifi Card" group.
inline constexpr const char* kCardXLabel = "Card pos X";
inline constexpr const char* kCardYLabel = "Card pos Y";
inline constexpr const char* kCardFloorLabel = "Card floor";
// The "Editing" tab's field, which "Apply fields" gives the selected access point.
inline constexpr const char* kChannelLabel = "Channel";
// The "Planning" group's one field, the panel's only decimal one; it holds a value per target kind,
// and its refusals name the one shown: the rate's, or the signal's while the target is signal.
inline constexpr const char* kTargetRateLabel = "Target rate";
inline constexpr const char* kTargetSignalLabel = "Target signal";
// The "File" tab's survey field, which "Load Survey" reads.
inline constexpr const char* kSurveyFileLabel = "Survey file";
