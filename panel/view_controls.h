// The camera controls of the bottom strip: two drag areas for translation and an arcball for
// rotation. Each writes its live variable while dragged and returns true when it changed it.
// Need a current ImGui frame.
#pragma once

#include <array>

#include "panel/arcball.h"

// Dragging right raises x, dragging up raises y, by speed world units per pixel.
bool translation_xy_area(const char* label, std::array<float, 2>& value, float speed, float size);
// Dragging up raises the value (the camera moves away), by speed world units per pixel.
bool translation_z_area(const char* label, float& value, float speed, float size);
// Turns the rotation about the world origin; it stays a proper rotation.
bool rotation_area(const char* label, Matrix4& rotation, float size);
