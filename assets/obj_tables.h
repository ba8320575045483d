// Lookups and appends on a model's material and group tables, used while an OBJ file is read.
// Depends on obj_model.h and core/console.
#pragma once

#include <cstdint>
#include <string>

#include "assets/obj_model.h"

// First material, from 0 upwards, named exactly `name`. When none is, writes the FindMaterial
// line to the console and returns 0, the default material.
int32_t find_material(const ObjModel& model, const std::string& name);

// First group, from 0 upwards, named exactly `name`; -1 when none is.
int32_t find_group(const ObjModel& model, const std::string& name);

// The index of the group named `name`, appending an empty one (material 0) when there is none.
int32_t add_group(ObjModel& model, const std::string& name);

// Appends a triangle number to the group's list, growing its room 50 entries at a time.
void group_add_triangle(ObjGroup& group, uint32_t triangle);
