// The map layers' table, looked up by value and by name.
#include "core/map_layers.h"

const MapLayerEntry& map_layer_entry(int32_t layer) {
  for (const MapLayerEntry& entry : kMapLayers) {
    if (entry.layer == layer) return entry;
  }
  return kMapLayers[0];
}

std::optional<MapLayer> map_layer_named(std::string_view name) {
  for (const MapLayerEntry& entry : kMapLayers) {
    if (entry.name == name) return entry.layer;
  }
  return std::nullopt;
}

bool map_layer_available(int32_t layer, bool model_has_signal) {
  return model_has_signal || map_layer_entry(layer).needs_indoor_model == nullptr;
}
