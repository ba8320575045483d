// The client card ("antenna"): a PC card with a printed label on top, a dark antenna housing
// with a green status light at its back, and an upright rod antenna. Model units are metres-ish;
// start-up scales by 20, so the card ends up about 2.2 units across and 2.6 tall.
#include "tools/models/bmp_writer.h"
#include "tools/models/mesh_builder.h"
#include "tools/models/model_set.h"

namespace {

const char kHeader[] = "# Ardenet client card model, written by tools/make_models\n";

// The label seen from above: white card with a blue band carrying the Wi-Fi arcs, gold contacts
// along the edge that points away from the antenna (the bottom of the picture).
Image card_label() {
  const Colour white{236, 238, 242}, blue{24, 78, 168}, light{250, 250, 255}, gold{214, 176, 60},
      dark_gold{120, 96, 30}, grey{150, 155, 165};
  Image img(64, 64, white);
  img.fill_rect(0, 0, 64, 36, blue);
  for (double r : {7.0, 13.0, 19.0}) img.fill_arc(32, 32, r, r + 3.0, 45, 135, light);
  img.fill_circle(32, 31, 3.0, light);
  img.fill_rect(8, 42, 56, 44, grey);  // printed text lines
  img.fill_rect(8, 47, 44, 49, grey);
  for (int x = 0; x < 64; ++x) img.fill_rect(x, 56, x + 1, 64, x % 4 == 3 ? dark_gold : gold);
  return img;
}

}  // namespace

void add_card_files(std::map<std::string, std::string>& files) {
  const double half_width = 0.054, body_back = -0.0545, body_front = 0.0315, housing_front = 0.0545;
  const double body_top = 0.012, housing_top = 0.022;
  MeshBuilder mesh;

  mesh.use_group("body", "card_metal");
  mesh.box({-half_width, 0, body_back}, {half_width, body_top, body_front}, MeshBuilder::kSkipTop);
  const int c2 = mesh.box_corner(2), c3 = mesh.box_corner(3), c6 = mesh.box_corner(6), c7 = mesh.box_corner(7);

  // The label covers the body's top face; v grows towards the housing, so the picture's top
  // (the blue band) lies next to the antenna.
  mesh.use_group("label", "label");
  const int t0 = mesh.texcoord({0, 0}), t1 = mesh.texcoord({1, 0}), t2 = mesh.texcoord({1, 1}),
            t3 = mesh.texcoord({0, 1});
  mesh.face_textured({c2, c3, c7, c6}, {t0, t1, t2, t3}, {0, 0, (body_back + body_front) / 2});

  mesh.use_group("housing", "plastic");
  mesh.box({-half_width, 0, body_front}, {half_width, housing_top, housing_front});

  mesh.use_group("status_light", "led_green");
  mesh.box({0.030, housing_top, 0.039}, {0.042, housing_top + 0.003, 0.047});

  mesh.use_group("antenna", "antenna_black");
  mesh.cylinder({-0.034, housing_top, 0.043}, 0.008, 0.008, 0, 12);
  mesh.cylinder({-0.034, housing_top + 0.008, 0.043}, 0.0045, 0.092, 0.008, 12);

  std::vector<MeshMaterial> materials(5);
  materials[0] = {"card_metal", {0.25, 0.25, 0.27}, {0.68, 0.70, 0.74}, {0.6, 0.6, 0.6}, 60, ""};
  materials[1] = {"label", {0.45, 0.45, 0.45}, {1, 1, 1}, {0.1, 0.1, 0.1}, 10, "antenna_label.bmp"};
  materials[2] = {"plastic", {0.11, 0.11, 0.12}, {0.22, 0.22, 0.25}, {0.3, 0.3, 0.3}, 30, ""};
  materials[3] = {"led_green", {0.1, 0.5, 0.15}, {0.15, 0.95, 0.25}, {0.5, 0.5, 0.5}, 40, ""};
  materials[4] = {"antenna_black", {0.04, 0.04, 0.04}, {0.08, 0.08, 0.09}, {0.5, 0.5, 0.5}, 80, ""};

  files["antenna.obj"] = mesh.obj_text(kHeader, "antenna.mtl");
  files["antenna.mtl"] = MeshBuilder::mtl_text(kHeader, materials);
  files["antenna_label.bmp"] = card_label().bmp_bytes();
}
