// The OBJ and MTL reader on tiny fixture files (tests/assets/fixtures/), read through parse_obj
// with a texture maker that only records names, and through read_obj_file and read_mtl_file for
// the files they open themselves. The trace is read from the console.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "assets/mtl_reader.h"
#include "assets/obj_geometry.h"
#include "assets/obj_reader.h"
#include "assets/obj_tables.h"
#include "core/console.h"
#include "tests/core/console_capture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The name is joined by literal concatenation, so ARDENET_SOURCE_DIR must be a string literal. The
// trailing slash matters: callers append file names directly, and the folder tests pass this
// string as the folder.
const std::string kFixtures = ARDENET_SOURCE_DIR "/tests/assets/fixtures/";

// Result of one load() call. Either model is set or fatal_line holds the error message, while
// trace is filled in both cases, so a failed model check can print fatal_line as its reason.
struct Loaded {
  std::unique_ptr<ObjModel> model;
  std::string trace;
  std::string fatal_line;
  std::vector<std::string> textures;  // names the texture maker was asked for
};

// Runs parse_obj on a fixture given without its extension. The file source puts the fixtures
// folder in front of each name the parser asks for, so a library named in an OBJ is found there
// too, whatever the working directory.
Loaded load(const std::string& base_name) {
  Loaded out;
  const FileSource files = [](const std::string& name) { return read_model_file(kFixtures + name); };
  const TextureMaker maker = [&out](const std::string& name) {
    out.textures.push_back(name);
    // The name is pushed before the size is read, so the first texture is 101, the second 102. An
    // id is therefore never 0, and tests can tell which request produced it.
    return static_cast<uint32_t>(100 + out.textures.size());
  };
  // The capture has to exist before parse_obj runs, since the trace is read back from it
  // afterwards.
  const ConsoleCapture capture;
  Result<std::unique_ptr<ObjModel>> r = parse_obj(base_name, files, maker);
  out.trace = capture.text();
  if (r) {
    out.model = std::move(r).value();
  } else {
    out.fatal_line = r.error().message;
  }
  return out;
}

using Triple = std::array<int32_t, 3>;

// Vertex indices of a group's triangles in the order of its triangle_list, whose entries are
// positions in the model-wide triangle table. An unknown group gives an empty list, so a
// comparison fails instead of indexing with -1.
std::vector<Triple> group_vertices(const ObjModel& m, const std::string& group) {
  std::vector<Triple> out;
  const int32_t g = find_group(m, group);
  if (g < 0) return out;
  for (uint32_t t : m.groups[g].triangle_list) out.push_back(m.triangles[t].vertex);
  return out;
}

// Looks a group up for tests that need a reference. An unknown name is recorded as a failure and
// group 0 returned, so the model must have at least one group. EXPECT is used because gtest's
// ASSERT macros need a function returning void.
const ObjGroup& group_named(const ObjModel& m, const std::string& name) {
  const int32_t g = find_group(m, name);
  EXPECT_GE(g, 0) << "no group " << name;
  return m.groups[g < 0 ? 0 : g];
}

std::string material_of(const ObjModel& m, const std::string& group) {
  return m.materials[group_named(m, group).material].name;
}

// Counts occurrences of part, overlapping ones included, because the search resumes one character
// after each hit: "aa" occurs twice in "aaa".
int count_of(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ObjReader, FacesBecomeFansAroundTheirFirstVertexAndAllCount) {
  const Loaded l = load("quad_fan");
  ASSERT_TRUE(l.model) << l.fatal_line;
  EXPECT_EQ(l.model->triangle_count, 5u);
  EXPECT_THAT(l.trace, HasSubstr("Faces    : 5\n"));
  // A face of n corners gives n - 2 triangles, each starting at corner 1: the quad gives two and
  // the five-corner face three, 5 in total.
  EXPECT_EQ(group_vertices(*l.model, "default"),
            (std::vector<Triple>{{1, 2, 3}, {1, 3, 4}, {1, 2, 3}, {1, 3, 4}, {1, 4, 5}}));
}

TEST(ObjReader, FileWithoutGroupsOrLibraryUsesDefaultGroupAndMaterial) {
  const Loaded l = load("quad_fan");
  ASSERT_TRUE(l.model);
  const ObjModel& m = *l.model;
  ASSERT_EQ(m.group_count, 1u);
  ASSERT_EQ(m.groups.size(), 1u);
  EXPECT_EQ(m.groups[0].name, "default");
  EXPECT_EQ(m.groups[0].triangle_count, 5u);
  ASSERT_EQ(m.material_count, 1u);
  // The count and the table size are checked separately because they are separate fields. Entry 0
  // exists even though no library was read, which is what lets group 0 refer to material 0.
  ASSERT_EQ(m.materials.size(), 1u);
  EXPECT_EQ(m.materials[0].name, "default");
  EXPECT_EQ(m.groups[0].material, 0);
  EXPECT_THAT(l.trace, HasSubstr("Group default has 5 faces and material default, \t \n"));
}

TEST(ObjReader, GroupNamedAgainCollectsBothRunsAndTakesCurrentMaterialAtEachStatement) {
  const Loaded l = load("groups");
  ASSERT_TRUE(l.model) << l.fatal_line;
  const ObjModel& m = *l.model;
  ASSERT_EQ(m.group_count, 3u);  // default, a, b in order of first appearance
  EXPECT_EQ(m.groups[1].name, "a");
  EXPECT_EQ(m.groups[2].name, "b");
  EXPECT_EQ(group_vertices(m, "a"), (std::vector<Triple>{{1, 2, 3}, {1, 3, 2}}));
  // The list holds model-wide triangle numbers. Triangle 1 went to another group between the two
  // runs of "a", hence the gap between 0 and 2.
  EXPECT_EQ(m.groups[1].triangle_list, (std::vector<uint32_t>{0, 2}));
  EXPECT_EQ(material_of(m, "b"), "blue");
  // "a", named again, then selected red and panel in turn: the second selection wins.
  EXPECT_EQ(material_of(m, "a"), "panel");
  EXPECT_EQ(material_of(m, "default"), "red");  // usemtl before the first g applies to default
}

TEST(ObjReader, BareGroupStatementReturnsToDefaultGroup) {
  const Loaded l = load("bare_group");
  ASSERT_TRUE(l.model);
  // The default group already exists at that point, so returning to it adds no third entry.
  EXPECT_EQ(l.model->group_count, 2u);
  EXPECT_EQ(group_vertices(*l.model, "default"), (std::vector<Triple>{{1, 3, 2}}));
  EXPECT_EQ(group_vertices(*l.model, "a"), (std::vector<Triple>{{1, 2, 3}}));
}

TEST(ObjReader, UsemtlOfUnknownNamePrintsLineAndSelectsDefault) {
  const Loaded l = load("usemtl_unknown");
  ASSERT_TRUE(l.model);
  EXPECT_EQ(material_of(*l.model, "first"), "default");
  // An unknown name and an explicit "default" both end at entry 0, so the index alone can't tell
  // them apart; the FindMaterial line in the trace does.
  EXPECT_EQ(group_named(*l.model, "first").material, 0);
  EXPECT_THAT(l.trace, HasSubstr("FindMaterial():  can't find material \"nosuch\".\n"));
  // "usemtl default" after "usemtl red" selects entry 0 and prints no FindMaterial line.
  EXPECT_EQ(group_named(*l.model, "second").material, 0);
  EXPECT_EQ(count_of(l.trace, "FindMaterial"), 1);
  EXPECT_THAT(l.trace, HasSubstr("loadmtl default\n"));
}

TEST(ObjReader, FirstOfTwoMaterialsWithOneNameWins) {
  const Loaded l = load("duplicates");
  ASSERT_TRUE(l.model);
  const ObjModel& m = *l.model;
  // Both materials of the same name stay in the table, after the default entry: 1 + 2 = 3. Lookup
  // returns the lower index, so the second is stored but not reachable by name.
  ASSERT_EQ(m.material_count, 3u);
  EXPECT_EQ(m.groups[0].material, 1);
  EXPECT_FLOAT_EQ(m.materials[1].diffuse[0], 0.25f);
}

TEST(ObjReader, CommentGluedToItsWordIsReadWordByWord) {
  const Loaded l = load("glued_comment");
  ASSERT_TRUE(l.model) << l.fatal_line;
  const ObjModel& m = *l.model;
  // "#x newmtl late" is not a comment line, so its newmtl opens a material, and the Ks after it
  // lands there; a table sized by the line-start count alone would have no room for it.
  ASSERT_EQ(m.material_count, 3u);
  ASSERT_EQ(m.materials.size(), 3u);
  const ObjMaterial& kept = m.materials[1];
  EXPECT_EQ(kept.name, "kept");
  EXPECT_FLOAT_EQ(kept.diffuse[0], 0.5f);  // "# Kd 0.9 ..." skipped as a line
  EXPECT_EQ(kept.ambient, (std::array<float, 4>{0.25f, 0.5f, 0.75f, 1.0f}));  // "#note Ka ..." applied
  EXPECT_EQ(m.materials[2].name, "late");
  EXPECT_FLOAT_EQ(m.materials[2].specular[0], 0.3f);
  // Still the initial zero: the Ks statement went to "late", the material open at that moment, and
  // not back to "kept".
  EXPECT_FLOAT_EQ(kept.specular[0], 0.0f);
}

TEST(ObjReader, MaterialStatementsFillTheirFieldsAndMakeTextures) {
  const Loaded l = load("groups");
  ASSERT_TRUE(l.model);
  const ObjModel& m = *l.model;
  // The default entry plus red, blue and panel, so the library's materials start at index 1.
  ASSERT_EQ(m.material_count, 4u);
  const ObjMaterial& red = m.materials[1];
  EXPECT_EQ(red.ambient, (std::array<float, 4>{0.1f, 0, 0, 1}));
  EXPECT_EQ(red.diffuse, (std::array<float, 4>{1, 0, 0, 1}));
  EXPECT_EQ(red.specular, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1}));
  // The reader keeps the fraction. Truncation to an integer happens only when draw_model passes
  // the value to GL.
  EXPECT_FLOAT_EQ(red.shininess, 12.7f);
  EXPECT_FALSE(red.textured);
  const ObjMaterial& blue = m.materials[2];
  EXPECT_EQ(blue.ambient, (std::array<float, 4>{0.2f, 0.2f, 0.2f, 1}));  // initial values kept
  const ObjMaterial& panel = m.materials[3];
  EXPECT_TRUE(panel.textured);
  EXPECT_EQ(panel.texture_file, "panel.bmp");
  EXPECT_EQ(panel.texture, 101u);
  EXPECT_EQ(l.textures, (std::vector<std::string>{"panel.bmp"}));
}

TEST(ObjReader, TraceHasEveryLineInOrder) {
  const Loaded l = load("trace");
  ASSERT_TRUE(l.model);
  // The whole trace is compared, so a missing, extra or moved line fails the test. The texture
  // lines come before "loadmtl colours.mtl" because textures are made while the library is being
  // read; 101 is the id from load()'s maker.
  EXPECT_EQ(l.trace,
            "101 \t   \n\npanel.bmp \t   \n\n"
            "loadmtl colours.mtl\n"
            "Vertices : 4\n"
            "Normals  : 1\n"
            "Faces    : 2\n"
            "Groups   : 2\n"
            "0\n0\n"
            "loadmtl panel\n"
            "Model has 2 faces\n"
            "Group default has 0 faces and material default, \t \n"
            "Group top has 2 faces and material panel, \t \n");
  EXPECT_EQ(l.model->texcoord_count, 1u);  // counted, never printed
  // The field ends up with the material selected last, not with the library name that an earlier
  // loadmtl line shows.
  EXPECT_EQ(l.model->last_mtl_name, "panel");
  EXPECT_EQ(l.model->name, "trace");
}

// The texture maker's own line (the program's prints the BMP message) comes before the texture's
// lines, and a line too long for the console's fast path comes out whole.
TEST(ObjReader, TraceKeepsTheTextureMakersLinesAndLongLinesInOrder) {
  const std::string group(300, 'n');
  // parse_obj is given "long" and asks for "long.obj", whereas the library is requested exactly as
  // the mtllib statement spells it.
  const FileSource files = [&group](const std::string& name) -> Result<std::string, FileError> {
    if (name == "long.obj") return "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\ng " + group + "\nf 1 2 3\n";
    if (name == "m.mtl") return std::string("newmtl a\nmap_Kd a.bmp\n");
    return FileError{FileErrorKind::kNoFile, "not among the test's files", {}};
  };
  const TextureMaker maker = [](const std::string& name) {
    console_line("made %s", name.c_str());
    return 5u;
  };
  const ConsoleCapture capture;
  const Result<std::unique_ptr<ObjModel>> model = parse_obj("long", files, maker);
  const std::string trace = capture.text();
  ASSERT_TRUE(model.ok()) << model.error().message;
  EXPECT_THAT(trace, ::testing::StartsWith("made a.bmp\n5 \t   \n\na.bmp \t   \n\nloadmtl m.mtl\nVertices : 3\n"));
  // The default group is listed although it has no faces. The long group reports material default
  // because the OBJ has no usemtl; loading a library selects nothing by itself.
  EXPECT_THAT(trace, ::testing::EndsWith("Group default has 0 faces and material default, \t \n"
                                         "Group " + group + " has 1 faces and material default, \t \n"));
}

TEST(ObjReader, OnlyFirstNameOfMtllibAndOfGroupStatementIsUsed) {
  const Loaded l = load("two_names");
  ASSERT_TRUE(l.model) << l.fatal_line;
  EXPECT_THAT(l.trace, HasSubstr("loadmtl first.mtl\n"));
  EXPECT_EQ(l.model->materials[1].name, "from_first");
  // Default plus from_first. A third entry or a different name would mean the second library on
  // the mtllib line had been read as well.
  EXPECT_EQ(l.model->material_count, 2u);
  EXPECT_EQ(l.model->groups[1].name, "left");
  EXPECT_EQ(find_group(*l.model, "right"), -1);
  EXPECT_EQ(material_of(*l.model, "left"), "from_first");
}

TEST(ObjReader, LaterLibraryReplacesEarlierTable) {
  const Loaded l = load("two_libraries");
  ASSERT_TRUE(l.model);
  // Default plus from_second: the second library starts the table afresh instead of adding to it.
  // A usemtl naming a material of the first library then fails the lookup.
  ASSERT_EQ(l.model->material_count, 2u);
  EXPECT_EQ(l.model->materials[1].name, "from_second");
  EXPECT_THAT(l.trace, HasSubstr("FindMaterial():  can't find material \"from_first\".\n"));
  EXPECT_EQ(material_of(*l.model, "default"), "from_second");
}

TEST(ObjReader, FacetNormalsAreUnitAndZeroForDegenerateTriangle) {
  const Loaded l = load("degenerate");
  ASSERT_TRUE(l.model);
  ASSERT_EQ(l.model->triangle_count, 2u);
  // The cross product of a degenerate triangle has length 0, and dividing by it would give NaN.
  // The normal must stay exactly zero.
  EXPECT_EQ(l.model->triangles[0].facet_normal, (std::array<float, 3>{0, 0, 0}));
  // (3,0,0) x (0,0,4) = (0,-12,0)
  EXPECT_EQ(l.model->triangles[1].facet_normal, (std::array<float, 3>{0, -1, 0}));
}

TEST(ObjReader, EachFaceFormStoresItsIndicesAndSetsGroupFlags) {
  const Loaded l = load("face_forms");
  ASSERT_TRUE(l.model) << l.fatal_line;
  const ObjModel& m = *l.model;
  struct Case {
    const char* group;
    bool normals, texcoords;
    Triple vertex, texcoord, normal;
  };
  // Expected indices are {0, 0, 0} where the face form carries none. Indices count from 1, so 0
  // can't be mistaken for a real entry.
  const Case cases[] = {
      {"plain", false, false, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}},
      {"textured", false, true, {1, 2, 3}, {1, 2, 3}, {0, 0, 0}},
      {"full", true, true, {2, 4, 3}, {3, 2, 1}, {1, 2, 3}},
      {"lit", true, false, {1, 2, 3}, {0, 0, 0}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    const ObjGroup& g = group_named(m, c.group);
    EXPECT_EQ(g.has_normals, c.normals);
    EXPECT_EQ(g.has_texcoords, c.texcoords);
    ASSERT_GE(g.triangle_count, 1u);
    const ObjTriangle& t = m.triangles[g.triangle_list[0]];
    EXPECT_EQ(t.vertex, c.vertex);
    EXPECT_EQ(t.texcoord, c.texcoord);
    EXPECT_EQ(t.normal, c.normal);
    EXPECT_EQ(t.has_normals, c.normals);
    EXPECT_EQ(t.has_texcoords, c.texcoords);
  }
  const ObjGroup& lit = group_named(m, "lit");  // a four-corner v//n face: the fan keeps normals
  ASSERT_EQ(lit.triangle_count, 2u);
  EXPECT_EQ(m.triangles[lit.triangle_list[1]].vertex, (Triple{1, 3, 4}));
  // The first triangle's corners have normals 3, 2, 1. The second reuses corners 1 and 3 with
  // their normals 3 and 1, then adds corner 4 with normal 1, giving {3, 1, 1}.
  EXPECT_EQ(m.triangles[lit.triangle_list[1]].normal, (Triple{3, 1, 1}));
  EXPECT_EQ(m.vertex_count, 4u);
  EXPECT_EQ(m.normal_count, 3u);
  EXPECT_EQ(m.texcoord_count, 3u);
  // One more than normal_count: slot 0 is a placeholder, so the file's 1-based indices address the
  // table directly.
  EXPECT_EQ(m.normals.size(), 4u);
  EXPECT_EQ(m.texcoords[2], (std::array<float, 2>{1, 0}));
  EXPECT_EQ(m.normals[3], (std::array<float, 3>{1, 0, 0}));
}

TEST(ObjReader, FacesWithIndicesOutsideTheirTablesAreDroppedWithOneLineEach) {
  const Loaded l = load("bad_indices");
  ASSERT_TRUE(l.model);
  const ObjModel& m = *l.model;
  // This line is printed from the number of triangles described, before index checks; "Model has"
  // below reports what was kept. Here 8 - 6 dropped = 2.
  EXPECT_THAT(l.trace, HasSubstr("Faces    : 8\n"));  // all described triangles
  EXPECT_EQ(m.triangle_count, 2u);                    // only the kept ones
  EXPECT_EQ(m.triangles.size(), 2u);
  EXPECT_THAT(l.trace, HasSubstr("Model has 2 faces\n"));
  EXPECT_EQ(group_vertices(m, "default"), (std::vector<Triple>{{1, 2, 3}, {2, 3, 1}}));
  // Each statement breaks a different rule: past the last vertex, negative (relative indices are
  // not resolved), zero, past the texture coordinates, past the normals, and a number too large
  // for a 64-bit integer. One bad corner drops the whole face.
  for (const char* statement : {"f 1 2 4", "f -3 -2 -1", "f 0 1 2", "f 1/1 2/1 3/2", "f 1//1 2//2 3//1",
                                "f 1 2 99999999999999999999"}) {
    EXPECT_EQ(count_of(l.trace, std::string("Face \"") + statement +
                                    "\" uses an index outside its table; its triangles are dropped.\n"),
              1)
        << statement;
  }
  EXPECT_EQ(count_of(l.trace, "uses an index outside"), 6);  // "f 1 2" is short, not wrong
}

TEST(ObjReader, GroupMixingFormsKeepsWhichIndicesEachTriangleCarries) {
  const Loaded l = load("mixed_forms");
  ASSERT_TRUE(l.model);
  const ObjModel& m = *l.model;
  const ObjGroup& mixed = group_named(m, "mixed");
  EXPECT_FALSE(mixed.has_normals);  // flags follow the last face
  EXPECT_FALSE(mixed.has_texcoords);
  ASSERT_EQ(mixed.triangle_count, 3u);
  // The three faces keep their own flags although the group's flags describe just one state.
  // draw_model relies on this to fall back to the facet normal, or to (0, 0), for a triangle
  // without those indices.
  const ObjTriangle& full = m.triangles[mixed.triangle_list[0]];
  const ObjTriangle& tex = m.triangles[mixed.triangle_list[1]];
  const ObjTriangle& plain = m.triangles[mixed.triangle_list[2]];
  EXPECT_TRUE(full.has_normals && full.has_texcoords);
  EXPECT_TRUE(!tex.has_normals && tex.has_texcoords);
  EXPECT_EQ(tex.normal, (Triple{0, 0, 0}));
  EXPECT_TRUE(!plain.has_normals && !plain.has_texcoords);
  // v/t after v/t/n leaves has_normals as it was
  const ObjGroup& g = group_named(m, "lit_then_tex");
  // True although the last face carries no normals, so a group flag doesn't promise that every
  // triangle in the group has normal indices.
  EXPECT_TRUE(g.has_normals);
  EXPECT_TRUE(g.has_texcoords);
}

TEST(ObjReader, UnknownVertexStatementStopsReading) {
  const Loaded l = load("vp");
  EXPECT_FALSE(l.model);
  EXPECT_EQ(l.fatal_line, "Unknown token \"vp\".");
}

TEST(ObjReader, MissingFilesStopReadingWithTheirNames) {
  const Loaded obj = load("not_a_model");
  EXPECT_FALSE(obj.model);
  // The OBJ is named without its extension, as the caller gave it, while a library appears with
  // the full name written in the OBJ.
  EXPECT_EQ(obj.fatal_line, "File not_a_model is corrupt or does not exist.");
  const Loaded mtl = load("missing_library");
  EXPECT_FALSE(mtl.model);
  EXPECT_EQ(mtl.fatal_line, "File not_here.mtl is corrupt or does not exist.");
}

// The reader says what is wrong and gives no model; ending the program is start-up's decision
// (tests/app/startup_test.cpp).
TEST(ObjReader, ReadObjFileGivesNoModelAfterItsLine) {
  const struct {
    std::string base_name;
    std::string line;
  } cases[] = {
      {kFixtures + "vp", "Unknown token \"vp\"."},
      {kFixtures + "absent", "File " + kFixtures + "absent is corrupt or does not exist."},
      // The library name is opened as written, relative to the working directory.
      {kFixtures + "missing_library", "File not_here.mtl is corrupt or does not exist."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base_name);
    // A new capture for each case, so the text checked below belongs to that case alone.
    const ConsoleCapture capture;
    const auto model = read_obj_file(c.base_name, [](const std::string&) { return 0u; });
    const std::string out = capture.text();
    ASSERT_FALSE(model);
    EXPECT_EQ(model.error().message, c.line);
    // Only the end is compared, since trace lines may come before the failure. The returned
    // message is the printed line without its newline.
    EXPECT_THAT(out, ::testing::EndsWith(c.line + "\n"));
  }
}

TEST(ObjReader, ReadMtlFileOfAMissingLibraryLeavesTheModelAfterItsLine) {
  ObjModel m;
  m.materials.resize(2);
  const std::string line = "File " + kFixtures + "nothing.mtl is corrupt or does not exist.";
  const ConsoleCapture capture;
  const Status missing = read_mtl_file(kFixtures + "nothing.mtl", m, [](const std::string&) { return 0u; });
  EXPECT_EQ(capture.text(), line + "\n");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, line);
  // The failed read must not touch the table: the two entries set up above are still there.
  EXPECT_EQ(m.materials.size(), 2u);
  const Status read = read_mtl_file(kFixtures + "colours.mtl", m, [](const std::string&) { return 0u; });
  EXPECT_TRUE(read.ok());
  // 1 + 3 = 4, not 2 + 3: a successful read replaces the earlier entries instead of appending to
  // them.
  EXPECT_EQ(m.materials.size(), 4u) << "default and the three of the library";
}

TEST(ObjReader, ReadObjFileReturnsModelFromWorkingDirectory) {
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(kFixtures.c_str()), 0);
  const ConsoleCapture capture;
  const auto model = read_obj_file("groups", [](const std::string&) { return 7u; });
  const std::string out = capture.text();
  // The working directory belongs to the whole process. It is restored before the model is
  // checked, because a failing ASSERT returns at once and would leave later tests in the fixtures
  // folder.
  ASSERT_EQ(chdir(old), 0);
  ASSERT_TRUE(model);
  EXPECT_EQ((*model)->triangle_count, 3u);
  EXPECT_EQ((*model)->materials[3].texture, 7u);
  EXPECT_THAT(out, HasSubstr("loadmtl colours.mtl\n"));
  EXPECT_THAT(out, Not(HasSubstr("FindMaterial")));
}

// Given a folder, the OBJ, its library and its texture all come from there, whatever the working
// directory, and the trace names them as the files do, without the folder.
TEST(ObjReader, ReadObjFileReadsTheModelItsLibraryAndItsTextureFromTheFolderGiven) {
  std::vector<std::string> textures;
  const ConsoleCapture capture;
  const auto model = read_obj_file(
      "groups",
      [&textures](const std::string& name) {
        textures.push_back(name);
        return 7u;
      },
      kFixtures);
  const std::string out = capture.text();
  ASSERT_TRUE(model) << out;
  EXPECT_EQ((*model)->triangle_count, 3u);
  EXPECT_EQ((*model)->materials[3].texture, 7u);
  // The texture maker gets the folder and the name joined, ready to open, while the trace checks
  // below show the bare name.
  EXPECT_EQ(textures, std::vector<std::string>{kFixtures + "panel.bmp"});
  EXPECT_THAT(out, HasSubstr("loadmtl colours.mtl\n"));
  EXPECT_THAT(out, HasSubstr("panel.bmp \t   \n"));
  EXPECT_THAT(out, Not(HasSubstr(kFixtures)));

  // A library missing from the folder is named as the OBJ names it.
  const ConsoleCapture missing_capture;
  const auto missing = read_obj_file("missing_library", [](const std::string&) { return 0u; }, kFixtures);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().message, "File not_here.mtl is corrupt or does not exist.");
}

TEST(ObjGeometry, BoundsCentreAndScale) {
  const Loaded l = load("quad_fan");
  ASSERT_TRUE(l.model);
  ObjModel& m = *l.model;
  EXPECT_EQ(m.bounds_min, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(m.bounds_max, (std::array<float, 3>{1, 2, 0}));
  EXPECT_EQ(m.center, (std::array<float, 3>{0.5f, 1, 0}));
  // A copy, not a reference, so that scaling the model can't change the value it is compared with.
  const auto facet = m.triangles[0].facet_normal;
  scale_model(m, 2, 3, 4);
  // Vertex 5 was (0.5, 2, 0); times (2, 3, 4) it becomes (1, 6, 0). Bounds and centre scale by the
  // same factors, so the maximum (1, 2, 0) becomes (2, 6, 0).
  EXPECT_EQ(m.vertices[5], (std::array<float, 3>{1, 6, 0}));
  EXPECT_EQ(m.bounds_max, (std::array<float, 3>{2, 6, 0}));
  EXPECT_EQ(m.center, (std::array<float, 3>{1, 3, 0}));
  EXPECT_EQ(m.triangles[0].facet_normal, facet);  // normals are not scaled
}

TEST(ObjGeometry, BoundsStartAtFirstVertexNotAtOrigin) {
  ObjModel m;
  m.vertex_count = 2;
  // Slot 0 is the unused placeholder. If it were counted, the minimum would be (0, 0, 0) instead
  // of (5, 6, 7). The centre is the midpoint of the bounds: (5 + 8) / 2 = 6.5 on x.
  m.vertices = {{0, 0, 0}, {5, 6, 7}, {8, 9, 10}};
  compute_bounds(m);
  EXPECT_EQ(m.bounds_min, (std::array<float, 3>{5, 6, 7}));
  EXPECT_EQ(m.center, (std::array<float, 3>{6.5f, 7.5f, 8.5f}));
  ObjModel empty;
  // Only the placeholder slot, with vertex_count left at its initial value: compute_bounds must
  // not read vertices[1] here.
  empty.vertices.resize(1);
  compute_bounds(empty);  // no vertex 1 to start from
  EXPECT_EQ(empty.center, (std::array<float, 3>{0, 0, 0}));
}

TEST(ObjTables, TriangleListGrowsFiftyAtATimeAndKeepsOrder) {
  ObjGroup g;
  for (uint32_t i = 0; i < 101; ++i) {
    group_add_triangle(g, i * 2);
    // Capacity grows just when an entry no longer fits: i = 49 still gives 50, i = 50 gives 100
    // and i = 100 gives 150. Storing i * 2 keeps an entry's value distinct from its position, so
    // entry 100 must hold 200.
    EXPECT_EQ(g.triangle_capacity, (i / 50 + 1) * 50) << i;
  }
  EXPECT_EQ(g.triangle_count, 101u);
  EXPECT_EQ(g.triangle_list[100], 200u);
  ObjModel m;
  EXPECT_EQ(add_group(m, "x"), 0);
  EXPECT_EQ(add_group(m, "y"), 1);
  // Adding an existing name returns its index and creates nothing, which is how a group named
  // again in a file collects both runs.
  EXPECT_EQ(add_group(m, "x"), 0);
  EXPECT_EQ(m.group_count, 2u);
}

}  // namespace
