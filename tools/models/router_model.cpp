// The access point ("wrt54g1"): a flat desktop router on four feet, with a blue front panel
// (vents, badge, a row of status lights) and two rod antennas on hinges at its back. Start-up
// scales by 18, so it ends up about 3.2 units across and 3.7 tall.
#include "tools/models/bmp_writer.h"
#include "tools/models/mesh_builder.h"
#include "tools/models/model_set.h"

namespace {

const char kHeader[] = "# Ardenet access point model, written by tools/make_models\n";

// The front panel: 128 x 32 pixels over the router's 0.18 x 0.036 front face.
Image front_panel() {
  const Colour blue{28, 62, 150}, deep{18, 40, 104}, slot{10, 18, 48}, silver{196, 198, 206}, badge_mark{90, 96, 112},
      label{225, 228, 235}, green{70, 235, 90}, amber{245, 170, 35}, glint{235, 255, 235};
  Image img(128, 32, blue);
  img.fill_rect(0, 0, 128, 2, silver);  // bezel edge
  img.fill_rect(0, 28, 128, 32, deep);  // shadowed lower lip
  for (int y = 8; y <= 22; y += 4) img.fill_rect(6, y, 38, y + 2, slot);  // vents
  img.fill_rect(44, 10, 78, 18, silver);  // badge
  for (int x = 47; x < 76; x += 5) img.fill_rect(x, 12, x + 3, 16, badge_mark);
  const Colour lights[] = {green, amber, green, green, green};
  for (int i = 0; i < 5; ++i) {
    const double x = 88 + 8.0 * i;
    img.fill_rect(static_cast<int>(x) - 2, 9, static_cast<int>(x) + 2, 11, label);
    img.fill_circle(x, 19, 2.6, lights[i]);
    img.set(static_cast<int>(x) - 1, 18, glint);
  }
  return img;
}

}  // namespace

void add_router_files(std::map<std::string, std::string>& files) {
  const double half_width = 0.09, half_depth = 0.06, bottom = 0.008, top = 0.044;
  MeshBuilder mesh;

  mesh.use_group("case", "case");
  mesh.box({-half_width, bottom, -half_depth}, {half_width, top, half_depth}, MeshBuilder::kSkipFront);
  const int c4 = mesh.box_corner(4), c5 = mesh.box_corner(5), c6 = mesh.box_corner(6), c7 = mesh.box_corner(7);

  mesh.use_group("front_panel", "front");
  const int t0 = mesh.texcoord({0, 0}), t1 = mesh.texcoord({1, 0}), t2 = mesh.texcoord({1, 1}),
            t3 = mesh.texcoord({0, 1});
  mesh.face_textured({c4, c5, c7, c6}, {t0, t1, t2, t3}, {0, (bottom + top) / 2, 0});

  mesh.use_group("feet", "rubber");
  for (double x : {-0.075, 0.063}) {
    for (double z : {-0.048, 0.036}) mesh.box({x, 0, z}, {x + 0.012, bottom, z + 0.012});
  }

  mesh.use_group("antennas", "antenna_black");
  for (double x : {-0.072, 0.072}) {
    mesh.cylinder({x, top, -0.045}, 0.009, 0.012, 0, 12);
    mesh.cylinder({x, top + 0.012, -0.045}, 0.005, 0.14, 0.01, 12);
  }

  std::vector<MeshMaterial> materials(4);
  materials[0] = {"case", {0.12, 0.12, 0.15}, {0.24, 0.25, 0.30}, {0.35, 0.35, 0.4}, 40, ""};
  materials[1] = {"front", {0.45, 0.45, 0.45}, {1, 1, 1}, {0.2, 0.2, 0.2}, 20, "wrt54g1_front.bmp"};
  materials[2] = {"rubber", {0.03, 0.03, 0.03}, {0.05, 0.05, 0.05}, {0, 0, 0}, 0, ""};
  materials[3] = {"antenna_black", {0.04, 0.04, 0.04}, {0.08, 0.08, 0.09}, {0.5, 0.5, 0.5}, 80, ""};

  files["wrt54g1.obj"] = mesh.obj_text(kHeader, "wrt54g1.mtl");
  files["wrt54g1.mtl"] = MeshBuilder::mtl_text(kHeader, materials);
  files["wrt54g1_front.bmp"] = front_panel().bmp_bytes();
}

std::map<std::string, std::string> make_model_files() {
  std::map<std::string, std::string> files;
  add_card_files(files);
  add_router_files(files);
  return files;
}
