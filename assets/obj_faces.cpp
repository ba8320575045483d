// The four face forms (v, v/t, v/t/n, v//n) and their corner patterns.
// Depends on text_scanner.h.
#include "assets/obj_faces.h"

#include <string>

namespace {

// One corner in the given form at the scanner's position ("%d//%d", "%d/%d/%d", "%d/%d" or
// "%d"); on failure the position is restored to where the corner would have started.
bool read_corner(TextScanner& in, FaceForm form, FaceCorner& corner) {
  in.skip_blanks();
  const std::size_t start = in.position();
  FaceCorner c;
  bool ok = in.read_int(c.vertex);
  switch (form) {
    case FaceForm::VertexNormal:
      ok = ok && in.read_literal("//") && in.read_int(c.normal);
      break;
    case FaceForm::VertexTexcoordNormal:
      ok = ok && in.read_literal("/") && in.read_int(c.texcoord) && in.read_literal("/") && in.read_int(c.normal);
      break;
    case FaceForm::VertexTexcoord:
      ok = ok && in.read_literal("/") && in.read_int(c.texcoord);
      break;
    case FaceForm::Vertex:
      break;
  }
  if (!ok) {
    in.set_position(start);
    return false;
  }
  corner = c;
  return true;
}

// How many of the integers of "%d/%d/%d" a word yields, as sscanf would count them.
int leading_triple(const std::string& word, FaceCorner& c) {
  TextScanner w(word);
  if (!w.read_int(c.vertex)) return 0;
  if (!w.read_literal("/") || !w.read_int(c.texcoord)) return 1;
  if (!w.read_literal("/") || !w.read_int(c.normal)) return 2;
  return 3;
}

}  // namespace

bool form_has_normals(FaceForm form) {
  return form == FaceForm::VertexNormal || form == FaceForm::VertexTexcoordNormal;
}

bool form_has_texcoords(FaceForm form) {
  return form == FaceForm::VertexTexcoordNormal || form == FaceForm::VertexTexcoord;
}

ObjFace read_face(TextScanner& in) {
  ObjFace face;
  std::string word;
  if (!in.read_word(word)) return face;

  FaceCorner first;
  if (word.find("//") != std::string::npos) {
    face.form = FaceForm::VertexNormal;
    TextScanner w(word);
    // A word such as "//5" leaves its vertex unset (0), which the reader rejects later.
    if (w.read_int(first.vertex) && w.read_literal("//")) w.read_int(first.normal);
  } else {
    FaceCorner c;
    const int n = leading_triple(word, c);
    if (n == 3) {
      face.form = FaceForm::VertexTexcoordNormal;
      first = c;
    } else if (n == 2) {
      face.form = FaceForm::VertexTexcoord;
      first.vertex = c.vertex;
      first.texcoord = c.texcoord;
    } else {
      face.form = FaceForm::Vertex;
      first.vertex = c.vertex;
    }
  }
  face.corners.push_back(first);

  FaceCorner next;
  while (read_corner(in, face.form, next)) face.corners.push_back(next);
  return face;
}
