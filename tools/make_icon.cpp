// Draws the program's icon with cairo into a hicolor tree under the folder named:
// SIZExSIZE/apps/ardenet.png at each size the desktop entry is installed with, and
// scalable/apps/ardenet.svg from the same drawing. The build runs it; nothing it writes is committed.
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr double kUnits = 256.0;  // the drawing's own square; every size scales it
constexpr double kPi = 3.14159265358979323846;

void rounded_rectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// An access point under its signal: the view's sky blue as the ground, three white arcs, the box
// with its two antennas and a green light.
void draw_icon(cairo_t* cr, double size) {
  cairo_scale(cr, size / kUnits, size / kUnits);
  rounded_rectangle(cr, 8, 8, 240, 240, 44);
  cairo_set_source_rgb(cr, 0.29, 0.49, 0.89);
  cairo_fill(cr);

  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_source_rgb(cr, 1, 1, 1);
  for (int ring = 0; ring < 3; ++ring) {
    cairo_set_line_width(cr, 18);
    cairo_arc(cr, 128, 150, 44 + 34 * ring, -kPi * 0.8, -kPi * 0.2);
    cairo_stroke(cr);
  }

  cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
  cairo_set_line_width(cr, 12);
  cairo_move_to(cr, 84, 176);
  cairo_line_to(cr, 72, 120);
  cairo_move_to(cr, 172, 176);
  cairo_line_to(cr, 184, 120);
  cairo_stroke(cr);
  rounded_rectangle(cr, 52, 168, 152, 52, 12);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.3, 0.85, 0.35);
  cairo_arc(cr, 178, 194, 9, 0, 2 * kPi);
  cairo_fill(cr);
}

bool write_png(const fs::path& file, int size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  draw_icon(cr, size);
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

bool write_svg(const fs::path& file) {
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kUnits, kUnits);
  cairo_t* cr = cairo_create(surface);
  draw_icon(cr, kUnits);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

bool in_new_folder(const fs::path& file) {
  std::error_code failed;
  fs::create_directories(file.parent_path(), failed);
  return !failed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: make_icon FOLDER\n", stderr);
    return 2;
  }
  const fs::path root = argv[1];
  int status = 0;
  for (const int size : kSizes) {
    const std::string square = std::to_string(size) + "x" + std::to_string(size);
    const fs::path file = root / square / "apps" / "ardenet.png";
    if (!in_new_folder(file) || !write_png(file, size)) {
      std::fprintf(stderr, "make_icon: cannot write %s\n", file.c_str());
      status = 1;
    }
  }
  const fs::path svg = root / "scalable" / "apps" / "ardenet.svg";
  if (!in_new_folder(svg) || !write_svg(svg)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", svg.c_str());
    status = 1;
  }
  cairo_debug_reset_static_data();  // so a leak checker at exit sees nothing left
  return status;
}
