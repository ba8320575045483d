// The walls' material colours and their key's entries.
#include "maps/wall_colours.h"

#include <array>

#include "core/text_format.h"

namespace {

constexpr std::array<Colour, 7> kWallColours = {{
    {120, 215, 230},  // glass: pale cyan
    {235, 225, 190},  // drywall: cream
    {150, 95, 45},    // wood: brown
    {185, 55, 40},    // brick: brick red
    {115, 115, 120},  // concrete: a grey darker than the no-service grey
    {40, 50, 65},     // metal: dark steel
    {210, 60, 190},   // custom: magenta
}};

}  // namespace

Colour wall_colour(WallMaterial material) { return kWallColours[static_cast<size_t>(material)]; }

std::vector<WallMaterial> materials_present(std::span<const Wall> walls, int32_t first_floor, int32_t last_floor) {
  std::array<bool, kWallColours.size()> present{};
  for (const Wall& wall : walls) {
    if (wall.floor >= first_floor && wall.floor <= last_floor) present[static_cast<size_t>(wall.material)] = true;
  }
  std::vector<WallMaterial> materials;
  for (size_t i = 0; i < present.size(); ++i) {
    if (present[i]) materials.push_back(static_cast<WallMaterial>(i));
  }
  return materials;
}

std::string wall_key_label(WallMaterial material) {
  const std::optional<float> loss = material_loss_db(material);
  if (!loss) return "custom loss";
  const std::string_view name = material_name(material);
  return format_text("%.*s, %g dB", static_cast<int>(name.size()), name.data(), static_cast<double>(*loss));
}
