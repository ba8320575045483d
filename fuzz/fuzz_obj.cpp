// libFuzzer target for the OBJ and MTL readers. The input is an OBJ file, optionally followed by
// a NUL byte and an MTL file that every "mtllib" name opens; without the NUL every library is
// missing. After a load the model must keep the reader's guarantees: no index names an entry
// outside its table.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "assets/obj_reader.h"
#include "core/console.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool in_table(int32_t index, std::size_t entries) { return index >= 1 && static_cast<std::size_t>(index) < entries; }

void check_model(const ObjModel& m) {
  check(m.vertices.size() == std::size_t{m.vertex_count} + 1);
  check(m.triangles.size() == m.triangle_count);
  check(m.groups.size() == m.group_count && m.group_count >= 1);
  check(m.materials.size() == m.material_count && m.material_count >= 1);
  std::size_t grouped = 0;
  for (const ObjGroup& g : m.groups) {
    check(g.material >= 0 && static_cast<uint32_t>(g.material) < m.material_count);
    check(g.triangle_list.size() == g.triangle_count);
    grouped += g.triangle_count;
    for (uint32_t t : g.triangle_list) check(t < m.triangle_count);
  }
  check(grouped == m.triangle_count);
  for (const ObjTriangle& t : m.triangles) {
    for (int k = 0; k < 3; ++k) {
      check(in_table(t.vertex[k], m.vertices.size()));
      if (t.has_normals) check(in_table(t.normal[k], m.normals.size()));
      if (t.has_texcoords) check(in_table(t.texcoord[k], m.texcoords.size()));
    }
  }
}

}  // namespace

// The readers' console lines would swamp the fuzzer's own output.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  set_console_sink(&null_console_sink());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string obj = input.substr(0, split);
  const bool has_mtl = split != std::string::npos;
  const std::string mtl = has_mtl ? input.substr(split + 1) : std::string();

  const FileSource files = [&](const std::string& name) -> Result<std::string, FileError> {
    if (name == "fuzz.obj") return obj;
    if (has_mtl) return mtl;
    return FileError{FileErrorKind::kNoFile, "no such library in the input", {}};
  };
  uint32_t textures = 0;
  const TextureMaker maker = [&textures](const std::string&) { return ++textures; };
  Result<std::unique_ptr<ObjModel>> r = parse_obj("fuzz", files, maker);
  if (r) {
    check(*r != nullptr);
    check_model(**r);
    scale_model(**r, 2, 3, 4);
  } else {
    check(!r.error().message.empty());
  }
  return 0;
}
