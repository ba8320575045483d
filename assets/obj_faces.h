// Reads one OBJ face statement's corners. The first corner's word fixes the form of the whole
// face; the others are read with that form's pattern until a read fails. Depends on
// text_scanner.h.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/text_scanner.h"

enum class FaceForm { VertexNormal, VertexTexcoordNormal, VertexTexcoord, Vertex };

// Indices as written; 0 marks one the corner's word did not supply (0 names no entry).
struct FaceCorner {
  int64_t vertex = 0;
  int64_t texcoord = 0;
  int64_t normal = 0;
};

struct ObjFace {
  FaceForm form = FaceForm::Vertex;
  std::vector<FaceCorner> corners;  // empty when nothing followed the keyword
};

bool form_has_normals(FaceForm form);
bool form_has_texcoords(FaceForm form);

// Reads the corners after an "f" keyword. A word that is not a corner (the next statement's
// keyword) is left unread, except that the first corner is always taken as a whole word.
ObjFace read_face(TextScanner& in);
