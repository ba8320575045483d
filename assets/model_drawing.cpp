// Issues a model group by group in immediate mode: texture, material, texture-coordinate
// generation, then one GL_TRIANGLES pair; or records the same calls into a display list. Restores
// nothing. Depends on obj_model.h and OpenGL.
#include "assets/model_drawing.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// Entry `index` of a table, or a zero entry when the index names none, so a model that breaks
// the reader's guarantees still draws without reading outside its arrays.
template <typename Entry>
const Entry& entry(const std::vector<Entry>& table, int64_t index) {
  static const Entry zero{};
  return index >= 0 && static_cast<uint64_t>(index) < table.size() ? table[static_cast<std::size_t>(index)] : zero;
}

// Shininess truncated toward zero; values no int holds (and NaN) must not reach the conversion.
GLint shininess_of(float s) {
  if (std::isnan(s)) return 0;
  if (s >= static_cast<float>(std::numeric_limits<GLint>::max())) return std::numeric_limits<GLint>::max();
  if (s <= static_cast<float>(std::numeric_limits<GLint>::min())) return std::numeric_limits<GLint>::min();
  return static_cast<GLint>(s);
}

void apply_texture(const ObjMaterial& m) {
  if (!m.textured) {
    glDisable(GL_TEXTURE_2D);
  } else if (m.texture != 0) {
    glBindTexture(GL_TEXTURE_2D, m.texture);
    glEnable(GL_TEXTURE_2D);
  }
}

void apply_material(const ObjMaterial& m) {
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m.ambient.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m.diffuse.data());
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, m.specular.data());
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, shininess_of(m.shininess));
}

// Without coordinates of its own a group gets object-linear ones: s follows x, t follows y.
void apply_texture_generation(const ObjGroup& g) {
  if (!g.has_texcoords) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
  } else {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
  }
}

void issue_triangles(const ObjModel& model, const ObjGroup& g) {
  glBegin(GL_TRIANGLES);
  for (uint32_t number : g.triangle_list) {
    const ObjTriangle& t = entry(model.triangles, number);
    for (int k = 0; k < 3; ++k) {
      // A triangle uses the indices its own face carried; a group may mix face forms.
      const std::array<float, 3>& n = t.has_normals ? entry(model.normals, t.normal[k]) : t.facet_normal;
      glNormal3f(n[0], n[1], n[2]);
      if (g.has_texcoords) {
        const std::array<float, 2> uv = t.has_texcoords ? entry(model.texcoords, t.texcoord[k]) : std::array<float, 2>{};
        glTexCoord2f(uv[0], uv[1]);
      }
      const std::array<float, 3>& v = entry(model.vertices, t.vertex[k]);
      glVertex3f(v[0], v[1], v[2]);
    }
  }
  glEnd();
}

}  // namespace

void draw_model(const ObjModel& model) {
  for (uint32_t i = 0; i < model.group_count && i < model.groups.size(); ++i) {
    const ObjGroup& g = model.groups[i];
    const ObjMaterial& m = entry(model.materials, g.material);
    apply_texture(m);
    apply_material(m);
    apply_texture_generation(g);
    issue_triangles(model, g);
  }
}

uint32_t compile_model(const ObjModel& model) {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  // Mesa turns the recorded triangles into one buffer per group, and replaying the list sets the
  // same state and leaves the same current normal and texture coordinate as the calls themselves.
  glNewList(list, GL_COMPILE);
  draw_model(model);
  glEndList();
  return list;
}

uint32_t compile_model_state(const ObjModel& model) {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  // The same state calls in the same order, so a conditional texture bind ends as it does in the
  // model's own list; then the last normal and coordinate its triangles gave.
  glNewList(list, GL_COMPILE);
  const std::array<float, 3>* last_normal = nullptr;
  std::optional<std::array<float, 2>> last_uv;
  for (uint32_t i = 0; i < model.group_count && i < model.groups.size(); ++i) {
    const ObjGroup& g = model.groups[i];
    const ObjMaterial& m = entry(model.materials, g.material);
    apply_texture(m);
    apply_material(m);
    apply_texture_generation(g);
    if (g.triangle_list.empty()) continue;
    const ObjTriangle& t = entry(model.triangles, g.triangle_list.back());
    last_normal = t.has_normals ? &entry(model.normals, t.normal[2]) : &t.facet_normal;
    if (g.has_texcoords) last_uv = t.has_texcoords ? entry(model.texcoords, t.texcoord[2]) : std::array<float, 2>{};
  }
  if (last_normal != nullptr) glNormal3f((*last_normal)[0], (*last_normal)[1], (*last_normal)[2]);
  if (last_uv) glTexCoord2f((*last_uv)[0], (*last_uv)[1]);
  glEndList();
  return list;
}

void draw_compiled_model(uint32_t list) {
  if (list != 0) glCallList(list);
}

void set_compiled_model_state(uint32_t list) {
  if (list == 0) return;
  glCallList(list);
  // Mesa holds material values set outside glBegin until the next draw or query; the model's own
  // list draws at once, so a query here lands them at the same point, before colour material is
  // turned on again for a label.
  GLfloat normal[4];
  glGetFloatv(GL_CURRENT_NORMAL, normal);
}
