// The two models in models/: they are what tools/make_models writes, they load with their
// counts and without error lines, their textures read, they have the size start-up expects, and
// every part is a closed shell whose faces point outwards (so lighting shows their fronts).
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "assets/bmp_loader.h"
#include "assets/obj_reader.h"
#include "tests/core/console_capture.h"
#include "tools/models/model_set.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The macro has to expand to a quoted literal, because the path is built by joining adjacent
// string literals.
const std::string kModels = ARDENET_SOURCE_DIR "/models";

// Reads in binary mode so line endings stay as stored. A file that cannot be opened gives an empty
// string, so callers see a mismatch or a failed size check.
std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShippedModels, CommittedFilesAreExactlyTheGeneratorOutput) {
  const std::map<std::string, std::string> generated = make_model_files();
  std::set<std::string> committed;
  for (const auto& e : std::filesystem::directory_iterator(kModels)) committed.insert(e.path().filename().string());
  std::set<std::string> names;
  for (const auto& [name, bytes] : generated) {
    names.insert(name);
    EXPECT_EQ(file_bytes(kModels + "/" + name), bytes) << name << " differs: run tools/make_models and commit";
  }
  // The loop above visits generated names only, so a stray file in the directory, or a
  // subdirectory, is caught by this comparison of the two name sets.
  EXPECT_EQ(committed, names);
}

struct Shipped {
  const char* base;
  float scale;
  uint32_t vertices, normals, triangles, groups;
};

// GoogleTest finds this by argument lookup and prints the base name in failures; without it the
// struct would be shown as raw bytes.
void PrintTo(const Shipped& s, std::ostream* os) { *os << s.base; }

// Fields follow the struct's order: antenna is scaled by 20 and has 73 vertices, 40 normals, 126
// triangles and 6 groups. A change to the generated geometry needs new counts here.
const Shipped kShipped[] = {
    {"antenna", 20, 73, 40, 126, 6},
    {"wrt54g1", 18, 138, 80, 240, 5},
};

class ShippedModel : public ::testing::TestWithParam<Shipped> {
 protected:
  // Loads the model anew for each test, so a test may scale it in place. A fatal failure here
  // makes GoogleTest skip the test body, which is why the bodies use model_ without a null check.
  void SetUp() override {
    char old[4096];
    ASSERT_NE(getcwd(old, sizeof old), nullptr);
    // The reader is given a bare base name, so the load has to run from inside the models
    // directory.
    ASSERT_EQ(chdir(kModels.c_str()), 0);
    const ConsoleCapture capture;
    // Stands in for create_texture without needing GL: it decodes the bitmap, records the result
    // and hands back a running number, 1 for the first file.
    Result<std::unique_ptr<ObjModel>> read = read_obj_file(GetParam().base, [this](const std::string& file) {
      BmpLoader loader;
      codes_.push_back(bmp_code(read_bmp(file, loader)));
      textures_.push_back(file);
      return static_cast<uint32_t>(textures_.size());
    });
    trace_ = capture.text();
    // The working directory belongs to the whole process, so it is restored before the load result
    // is checked; a failed load then cannot strand later tests in the models directory.
    ASSERT_EQ(chdir(old), 0);
    ASSERT_TRUE(read.ok()) << read.error().message;
    model_ = std::move(read).value();
  }
  std::unique_ptr<ObjModel> model_;
  std::string trace_;
  // Runs parallel to textures_: entry i is the decode result of file i.
  std::vector<BmpCode> codes_;
  std::vector<std::string> textures_;
};

TEST_P(ShippedModel, LoadsWithItsCountsAndNoErrorLines) {
  const Shipped& s = GetParam();
  EXPECT_EQ(model_->vertex_count, s.vertices);
  EXPECT_EQ(model_->normal_count, s.normals);
  EXPECT_EQ(model_->triangle_count, s.triangles);
  EXPECT_EQ(model_->group_count, s.groups);
  EXPECT_THAT(trace_, Not(HasSubstr("FindMaterial")));
  EXPECT_THAT(trace_, Not(HasSubstr("dropped")));
  ASSERT_FALSE(codes_.empty());
  for (std::size_t i = 0; i < codes_.size(); ++i) EXPECT_EQ(codes_[i], BmpCode::kNone) << textures_[i];
}

TEST_P(ShippedModel, UsesGroupsMaterialsNormalsAndATwentyFourBitTexture) {
  bool lit_group = false, textured_group = false;
  std::set<int32_t> materials;
  for (const ObjGroup& g : model_->groups) {
    // An empty group draws nothing, so its material must not count towards the three required
    // below.
    if (g.triangle_count == 0) continue;
    materials.insert(g.material);
    lit_group = lit_group || g.has_normals;
    const ObjMaterial& m = model_->materials[g.material];
    if (g.has_texcoords && m.textured) {
      textured_group = true;
      const std::string bmp = file_bytes(kModels + "/" + m.texture_file);
      ASSERT_GT(bmp.size(), 28u);
      // Offset 28 holds the low byte of the bits-per-pixel field in a BMP header; the size check
      // above keeps the index in range.
      EXPECT_EQ(bmp[28], 24) << m.texture_file;
    }
  }
  EXPECT_TRUE(lit_group);
  EXPECT_TRUE(textured_group);
  EXPECT_GE(materials.size(), 3u);
  // The last group is untextured, so drawing leaves texturing off for what the scene draws next.
  EXPECT_FALSE(model_->materials[model_->groups.back().material].textured);
}

TEST_P(ShippedModel, ScaledModelFitsACellAndStandsOnTheFloor) {
  scale_model(*model_, GetParam().scale, GetParam().scale, GetParam().scale);
  const auto& lo = model_->bounds_min;
  const auto& hi = model_->bounds_max;
  const float across = std::max(hi[0] - lo[0], hi[2] - lo[2]);
  EXPECT_GE(across, 2.0f);
  EXPECT_LE(across, 4.0f);
  EXPECT_GE(hi[1] - lo[1], 2.0f);
  EXPECT_LE(hi[1] - lo[1], 5.0f);
  EXPECT_FLOAT_EQ(lo[1], 0.0f);
  EXPECT_LT(std::abs(model_->center[0]), 0.5f);
  EXPECT_LT(std::abs(model_->center[2]), 0.5f);
  // Whatever the turn about y, nothing reaches past the 5 x 5 cell around the origin.
  for (std::size_t i = 1; i < model_->vertices.size(); ++i) {
    const auto& v = model_->vertices[i];
    // The distance from the y axis does not change when the model turns about it. A vertex at x 2,
    // z 2 lies 2.83 away and fails, though both coordinates are below 2.5.
    EXPECT_LE(std::hypot(v[0], v[2]), 2.5f) << "vertex " << i;
  }
}

using Edge = std::pair<int32_t, int32_t>;

// Connected parts of the model: triangles that share an edge belong together.
std::vector<std::vector<uint32_t>> parts_of(const ObjModel& m) {
  // A union-find forest: each triangle starts as its own root, and sharing an edge merges two
  // trees. Triangles that touch only at a vertex stay apart.
  std::vector<uint32_t> parent(m.triangles.size());
  std::iota(parent.begin(), parent.end(), 0u);
  // Walks to the root, halving the path on the way so later lookups are short.
  const auto find = [&parent](uint32_t x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  std::map<Edge, uint32_t> first_with_edge;
  for (uint32_t t = 0; t < m.triangles.size(); ++t) {
    const auto& v = m.triangles[t].vertex;
    for (int k = 0; k < 3; ++k) {
      // Ordering the ends makes the key independent of direction: 7-3 and 3-7 both become (3, 7).
      const Edge e = std::minmax(v[k], v[(k + 1) % 3]);
      const auto [it, fresh] = first_with_edge.emplace(e, t);
      // The map keeps the first triangle seen with an edge, and each later one is merged into that
      // triangle's tree.
      if (!fresh) parent[find(t)] = find(it->second);
    }
  }
  std::map<uint32_t, std::vector<uint32_t>> parts;
  // Roots are final only after all merges, hence a second pass. Triangle numbers go in ascending,
  // so a part's first entry is its lowest.
  for (uint32_t t = 0; t < m.triangles.size(); ++t) parts[find(t)].push_back(t);
  std::vector<std::vector<uint32_t>> out;
  for (auto& [root, list] : parts) out.push_back(std::move(list));
  return out;
}

TEST_P(ShippedModel, EveryPartIsAClosedShellFacingOutwards) {
  const ObjModel& m = *model_;
  const auto parts = parts_of(m);
  EXPECT_GE(parts.size(), 3u);
  for (const auto& part : parts) {
    std::map<Edge, int> directed;
    double volume = 0;
    for (uint32_t t : part) {
      const auto& v = m.triangles[t].vertex;
      // Edges keep their direction here. In a closed shell with consistent winding, neighbours run
      // along a shared edge in opposite directions, so each directed edge occurs once and so does
      // its reverse.
      for (int k = 0; k < 3; ++k) ++directed[{v[k], v[(k + 1) % 3]}];
      const auto& a = m.vertices[v[0]];
      const auto& b = m.vertices[v[1]];
      const auto& c = m.vertices[v[2]];
      // Adds the signed volume of the tetrahedron from the origin to the triangle. Corners
      // (1,0,0), (0,1,0), (0,0,1) give +1/6, and the reverse winding gives -1/6. Over a closed
      // shell the sum is positive when faces point outwards, wherever the origin lies.
      volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
                 a[2] * (b[0] * c[1] - b[1] * c[0])) / 6.0;
    }
    for (const auto& [edge, count] : directed) {
      EXPECT_EQ(count, 1) << "edge " << edge.first << "-" << edge.second << " used twice the same way";
      // A missing reverse edge means a hole, or a neighbour wound the other way, which also makes
      // the count above 2.
      EXPECT_EQ(directed.count({edge.second, edge.first}), 1u)
          << "edge " << edge.first << "-" << edge.second << " has no neighbour";
    }
    // Checked for each part, since in a total over the model a large part could hide a small
    // inverted one.
    EXPECT_GT(volume, 0.0) << "part of triangle " << part[0] << " faces inwards";
  }
}

TEST_P(ShippedModel, VertexNormalsAgreeWithTheirFaces) {
  const ObjModel& m = *model_;
  for (uint32_t t = 0; t < m.triangles.size(); ++t) {
    const ObjTriangle& tri = m.triangles[t];
    const auto& f = tri.facet_normal;
    EXPECT_NEAR(std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]), 1.0f, 1e-4f) << "triangle " << t;
    if (!tri.has_normals) continue;
    for (int k = 0; k < 3; ++k) {
      const auto& n = m.normals[tri.normal[k]];
      // For unit normals this is the cosine of the angle between them, so 0.3 allows about 72
      // degrees of smoothing but rejects a normal pointing behind its face.
      EXPECT_GT(n[0] * f[0] + n[1] * f[1] + n[2] * f[2], 0.3f) << "triangle " << t << " corner " << k;
    }
  }
}

// The base name becomes the test's suffix, so it must be unique and contain only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(BothModels, ShippedModel, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return std::string(info.param.base); });

}  // namespace
