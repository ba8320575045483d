// Material and group tables of a model: exact-name lookups and appends.
// Depends on obj_model.h, core/console for the FindMaterial line and the standard library.
#include "assets/obj_tables.h"

#include "core/console.h"

namespace {

constexpr uint32_t kTriangleListGrowth = 50;

}  // namespace

// With duplicate names the earliest entry wins. The result can index the table directly as long as
// the default entry exists, which parse_obj ensures before reading.
int32_t find_material(const ObjModel& model, const std::string& name) {
  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    if (model.materials[i].name == name) return static_cast<int32_t>(i);
  }
  console_line("FindMaterial():  can't find material \"%s\".", name.c_str());
  return 0;
}

int32_t find_group(const ObjModel& model, const std::string& name) {
  for (std::size_t i = 0; i < model.groups.size(); ++i) {
    if (model.groups[i].name == name) return static_cast<int32_t>(i);
  }
  return -1;
}

// A repeated name reopens its group: "g a", "g b", "g a" after the default give 1, 2, 1. Appending
// can move the groups in memory, so keep the index rather than a reference across calls.
int32_t add_group(ObjModel& model, const std::string& name) {
  const int32_t found = find_group(model, name);
  if (found >= 0) return found;
  ObjGroup group;
  group.name = name;
  model.groups.push_back(std::move(group));
  model.group_count = static_cast<uint32_t>(model.groups.size());
  return static_cast<int32_t>(model.group_count - 1);
}

void group_add_triangle(ObjGroup& group, uint32_t triangle) {
  // Capacity goes from 0 to 50 on the first triangle and to 100 on the 51st.
  if (group.triangle_count == group.triangle_capacity) {
    group.triangle_capacity += kTriangleListGrowth;
    group.triangle_list.reserve(group.triangle_capacity);
  }
  group.triangle_list.push_back(triangle);
  group.triangle_count = static_cast<uint32_t>(group.triangle_list.size());
}
