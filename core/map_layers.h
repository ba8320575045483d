// The maps a plan can be drawn as: the Map tab's "Layer" list, a script's `map P LAYER` and the
// settings file name them from this one table, in its order; a new layer is one more entry here.
// No graphics.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Values as the Map tab's list holds them (its index), so they never change.
enum MapLayer : int32_t { kCapacityLayer = 0, kSignalLayer = 1, kChannelLayer = 2, kHeardLayer = 3, kSinrLayer = 4 };

inline constexpr const char* kSignalMapNeedsIndoorModel = "The signal map needs the indoor radio model";
inline constexpr const char* kChannelMapNeedsIndoorModel = "The channel map needs the indoor radio model";
inline constexpr const char* kHeardMapNeedsIndoorModel = "The heard map needs the indoor radio model";
inline constexpr const char* kSinrMapNeedsIndoorModel = "The SINR map needs the indoor radio model";

struct MapLayerEntry {
  MapLayer layer;
  std::string_view name;  // as the list, the script and the settings file give it
  std::string_view kind;  // the console's "Signal map of protocol g written to file map_1.png"
  // Why the layer cannot be had in a model without a signal in dBm (the basic one); none for a
  // layer every model has.
  const char* needs_indoor_model;
};

inline constexpr MapLayerEntry kMapLayers[] = {
    {kCapacityLayer, "capacity", "Coverage", nullptr},
    {kSignalLayer, "signal", "Signal", kSignalMapNeedsIndoorModel},
    {kChannelLayer, "channel", "Channel", kChannelMapNeedsIndoorModel},
    {kHeardLayer, "heard", "Heard", kHeardMapNeedsIndoorModel},
    {kSinrLayer, "sinr", "SINR", kSinrMapNeedsIndoorModel},
};

// The entry of a layer value; the capacity layer's for a value that is none.
const MapLayerEntry& map_layer_entry(int32_t layer);
std::optional<MapLayer> map_layer_named(std::string_view name);
// Whether the layer can be shown and written in a model that has (or has not) a signal in dBm.
bool map_layer_available(int32_t layer, bool model_has_signal);
