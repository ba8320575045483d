// Screen labels: collected from the network like the scene's, placed greedily against a coarse
// grid of the boxes placed so far, drawn as one array of bands and one of glyphs taken from the
// font's bitmaps once. Depends on freeglut's bitmap font.
#include "view/screen_labels.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "view/scene_drawing.h"
#include "view/scene_layout.h"
#include "view/shown_view.h"
#include "view/window_pixels.h"

namespace {

// The glyphs stand 2 pixels below their raster position and 11 above it.
constexpr int kGlyphDescent = 2;
constexpr float kBandColour[3] = {0.1f, 0.1f, 0.15f};
// The scene's label colours, the red lightened to read on the dark band.
constexpr float kApLabelColour[3] = {1.0f, 1.0f, 0.0f};
constexpr float kCardLabelColour[3] = {1.0f, 0.4f, 0.4f};
// Placed boxes are looked up by the squares of this many pixels they touch.
constexpr int kBucketPixels = 64;

// The font's printable glyphs as one alpha texture, a cell of 8 x 13 texels each, 16 to a row. A
// glyph drawn as a bitmap costs llvmpipe a texture upload of its own; from the texture every
// label's text is one draw call.
constexpr int kFirstGlyph = 32;
constexpr int kLastGlyph = 126;
constexpr int kGlyphColumns = 16;
// Rounds up to whole rows: 95 glyphs give 94 / 16 + 1 = 6 rows, the last one holding 15.
constexpr int kGlyphRows = (kLastGlyph - kFirstGlyph) / kGlyphColumns + 1;
constexpr int kAtlasSize = 128;  // texels a side, a power of two as GL 1.1 needs
// Cells of 8 x 13 fill the width exactly (16 * 8 = 128) and reach 78 texels up; a larger cell or
// more columns must fail here rather than run off the texture.
static_assert(kGlyphColumns * kLabelCharWidth <= kAtlasSize && kGlyphRows * kLabelLineHeight <= kAtlasSize);

// The same point the scene's own labels start from: turning a node about the vertical does not
// move a point straight above it, so adding the height is enough.
WorldPoint anchor_above(const std::array<float, 3>& position) {
  return {position[0], position[1] + kLabelHeight, position[2]};
}

ScreenLabel access_point_label(const AccessPoint& ap, bool with_channel) {
  ScreenLabel label{};
  label.anchor = anchor_above(access_point_world_position(ap));
  std::snprintf(label.lines[0], sizeof label.lines[0], "Access Point ID : %d", ap.ssid);
  std::snprintf(label.lines[1], sizeof label.lines[1], "Connected Cards: %d", static_cast<int>(ap.connected_cards.size()));
  label.line_count = 2;
  if (with_channel) {
    std::snprintf(label.lines[2], sizeof label.lines[2], "Channel: %d", ap.channel);
    label.line_count = 3;
  }
  // Chooses the text colour in draw_screen_labels; card_label leaves it at its initial value.
  label.access_point = true;
  return label;
}

ScreenLabel card_label(const WifiCard& card) {
  ScreenLabel label{};
  label.anchor = anchor_above(card_world_position(card));
  if (card.connected_ap == -1) {
    std::snprintf(label.lines[0], sizeof label.lines[0], "Not connected");
  } else {
    std::snprintf(label.lines[0], sizeof label.lines[0], "Connected AP: (%d)", card.connected_ap);
  }
  return label;
}

// The boxes placed so far, by bucket.
class PlacedBoxes {
 public:
  // Rounds up so a partly covered square at the edge still counts: 1000 pixels give 1063 / 64 = 16
  // columns. At least one column and row remain for an empty window, since the clamps in visit_in
  // need an upper bound of 0 or more.
  PlacedBoxes(int width, int height)
      : columns_(std::max(1, (width + kBucketPixels - 1) / kBucketPixels)),
        rows_(std::max(1, (height + kBucketPixels - 1) / kBucketPixels)),
        buckets_(static_cast<std::size_t>(columns_ * rows_)) {}

  // Two boxes that overlap share a pixel and therefore a bucket, so looking only in the buckets
  // this box touches misses none. A placed box spanning several buckets may be tested more than
  // once, which does not change the answer.
  bool free_for(const LabelBox& box) const {
    bool free = true;
    visit(box, [&](const std::vector<LabelBox>& bucket) {
      for (const LabelBox& placed : bucket) free = free && !placed.overlaps(box);
    });
    return free;
  }
  // Stores a copy in each bucket the box touches; free_for relies on that to find it from
  // whichever side a later box comes.
  void add(const LabelBox& box) {
    visit(box, [&](std::vector<LabelBox>& bucket) { bucket.push_back(box); });
  }

 private:
  // One body for both visits: Self is const for free_for and not for add, and the buckets handed
  // to f follow it.
  template <typename Self, typename F>
  static void visit_in(Self& self, const LabelBox& box, F f) {
    // A box may reach past the window's edge, as only its anchor is checked. Clamping files the
    // overhang under the last column, where other overhanging boxes are looked up too, and keeps
    // the index in range.
    const auto column = [&](int x) { return std::clamp(x / kBucketPixels, 0, self.columns_ - 1); };
    const auto row = [&](int y) { return std::clamp(y / kBucketPixels, 0, self.rows_ - 1); };
    // Ends at the last pixel inside the box, hence the - 1: a box with left 60 and width 20 covers
    // pixels 60 to 79, columns 0 and 1, while one of width 4 stops at 63 and stays in column 0.
    for (int r = row(box.bottom); r <= row(box.bottom + box.height - 1); ++r) {
      for (int c = column(box.left); c <= column(box.left + box.width - 1); ++c) {
        f(self.buckets_[static_cast<std::size_t>(r * self.columns_ + c)]);
      }
    }
  }
  template <typename F>
  void visit(const LabelBox& box, F f) const { visit_in(*this, box, f); }
  template <typename F>
  void visit(const LabelBox& box, F f) { visit_in(*this, box, f); }

  int columns_;
  int rows_;
  std::vector<std::vector<LabelBox>> buckets_;
};

bool printable(unsigned char c) { return c >= kFirstGlyph && c <= kLastGlyph; }

// The way without a texture. The raster position is set once a line, because glutBitmapCharacter
// moves it on by the glyph's width.
void draw_line_by_glyphs(const char* text, int x, int line_bottom) {
  glRasterPos2i(x, line_bottom + kGlyphDescent);
  for (const char* c = text; *c != '\0'; ++c) glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(*c));
}

// Quads of every glyph of every line, in window pixels, with their texture cells and colours.
struct GlyphQuads {
  GLuint texture = 0;  // the label font's
  // The three arrays grow together, four vertices a glyph: 8 corner values, 8 texture coordinates
  // and 12 colour values. glDrawArrays reads them by one index, so they must stay in step.
  std::vector<GLint> corners;
  std::vector<GLfloat> cells;
  std::vector<GLfloat> colours;

  // Finds each glyph's cell by its code: 'A' is 65, so glyph 33, column 1 of row 2, with u = 8 /
  // 128 and v = 26 / 128.
  void add_line(const char* text, int x, int line_bottom, const float (&colour)[3]) {
    constexpr float kCellWidth = static_cast<float>(kLabelCharWidth) / kAtlasSize;
    constexpr float kCellHeight = static_cast<float>(kLabelLineHeight) / kAtlasSize;
    for (const char* c = text; *c != '\0'; ++c, x += kLabelCharWidth) {
      const auto code = static_cast<unsigned char>(*c);
      // A space or an unprintable character adds no quad, but the loop's step still moves x, so
      // the characters after it keep their places.
      if (!printable(code) || code == ' ') continue;
      const int glyph = code - kFirstGlyph;
      const float u = static_cast<float>(glyph % kGlyphColumns) * kCellWidth;
      const float v = static_cast<float>(glyph / kGlyphColumns) * kCellHeight;
      const int right = x + kLabelCharWidth;
      const int top = line_bottom + kLabelLineHeight;
      corners.insert(corners.end(), {x, line_bottom, right, line_bottom, right, top, x, top});
      cells.insert(cells.end(), {u, v, u + kCellWidth, v, u + kCellWidth, v + kCellHeight, u, v + kCellHeight});
      for (int corner = 0; corner < 4; ++corner) colours.insert(colours.end(), std::begin(colour), std::end(colour));
    }
  }

  // Texels of alpha 0 are left out, so each glyph's pixels are the bitmap's.
  void draw() const {
    // Also the case when the text was drawn glyph by glyph: no texture is bound and no state is
    // touched.
    if (corners.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_GEN_S);  // the models leave object-linear generation on
    glDisable(GL_TEXTURE_GEN_T);
    // An alpha texture carries no colour of its own: modulating keeps the vertex colour and takes
    // the alpha from the texel, which the alpha test below then reads.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.5f);
    // Array pointers and enables are client state, which glPushAttrib does not save, so they get a
    // push of their own.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(2, GL_INT, 0, corners.data());
    glTexCoordPointer(2, GL_FLOAT, 0, cells.data());
    glColorPointer(3, GL_FLOAT, 0, colours.data());
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size() / 2));
    glPopClientAttrib();
  }
};

}  // namespace

// Edges that only touch do not overlap: a box from 0 of width 10 and one starting at 10 can stand
// side by side.
bool LabelBox::overlaps(const LabelBox& other) const {
  return left < other.left + other.width && other.left < left + width && bottom < other.bottom + other.height &&
         other.bottom < bottom + height;
}

// The box grows right and up from the given corner, as wide as its longest line. Widths are
// counted in bytes, which suits the fixed-width font.
LabelBox label_box(const ScreenLabel& label, int left, int bottom) {
  std::size_t widest = 0;
  for (int i = 0; i < label.line_count; ++i) widest = std::max(widest, std::strlen(label.lines[i]));
  return {left, bottom, static_cast<int>(widest) * kLabelCharWidth + 2 * kLabelPadX,
          label.line_count * kLabelLineHeight + 2 * kLabelPadY};
}

// The order is the priority: place_screen_labels gives room to earlier labels first, so the
// selected device comes before the access points, and those before the cards.
std::vector<ScreenLabel> screen_labels_of(const Network& network, const ViewState& view) {
  const std::optional<int32_t> only_floor = single_floor(view.choices);
  const auto shown = [&](const auto& record) { return !only_floor || record.cell.floor == *only_floor; };
  const std::vector<AccessPoint>& aps = network.access_points();
  const std::vector<WifiCard>& cards = network.cards();
  std::vector<ScreenLabel> labels;
  labels.reserve(aps.size() + cards.size());
  // The selected device first: a card the editor selected, else the highlighted access point.
  std::optional<std::size_t> first_card;
  std::optional<std::size_t> first_ap;
  const std::optional<int32_t> selected_card = view.editor.selected_card;
  // A valid selected card decides alone: when its floor is not shown, the access point below is
  // not tried and no label is marked selected.
  if (selected_card && *selected_card >= 0 && static_cast<std::size_t>(*selected_card) < cards.size()) {
    if (shown(cards[static_cast<std::size_t>(*selected_card)])) first_card = static_cast<std::size_t>(*selected_card);
  } else if (view.selected_ap >= 0 && static_cast<std::size_t>(view.selected_ap) < aps.size() &&
             shown(aps[static_cast<std::size_t>(view.selected_ap)])) {
    first_ap = static_cast<std::size_t>(view.selected_ap);
  }
  if (first_card) labels.push_back(card_label(cards[*first_card]));
  const bool with_channel = network.environment().model_entry().uses_channels;
  if (first_ap) labels.push_back(access_point_label(aps[*first_ap], with_channel));
  // At most one of the two pushes above has run, so the front is the selected device; this must
  // come before the loops add the others.
  if (!labels.empty()) labels.front().selected = true;
  for (std::size_t i = 0; i < aps.size(); ++i) {
    // An empty first_ap compares unequal to every index, so nothing is skipped when no access
    // point went first.
    if (i != first_ap && shown(aps[i])) labels.push_back(access_point_label(aps[i], with_channel));
  }
  for (std::size_t n = 0; n < cards.size(); ++n) {
    if (n != first_card && shown(cards[n])) labels.push_back(card_label(cards[n]));
  }
  return labels;
}

// Each result keeps the index of its label in `labels`, so draw_screen_labels must be given the
// same sequence. Labels that find no room are simply absent.
std::vector<PlacedLabel> place_screen_labels(std::span<const ScreenLabel> labels, const Camera& camera, int width,
                                             int height) {
  const Matrix4d all = view_projection(camera, width, height);
  const double view_left = kLeftStripWidth;
  const double view_bottom = kBottomStripHeight;  // in GL's pixels, from the bottom
  PlacedBoxes boxes(width, height);
  std::vector<PlacedLabel> placed;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::optional<std::array<double, 2>> at = window_position(all, labels[i].anchor, width, height);
    if (!at) continue;
    const double x = (*at)[0];
    // Turned from a distance below the top to one above the bottom: in a window 600 high, 100
    // becomes 500.
    const double y = height - (*at)[1];
    // Only the anchor has to lie in the view. Written as a negated range so that a coordinate that
    // is not a number is dropped as well.
    if (!(x >= view_left && x < width && y >= view_bottom && y < height)) continue;
    const LabelBox box = label_box(labels[i], static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    // The selected label is placed whatever it covers, yet is still added, so later ones make way
    // for it.
    if (!labels[i].selected && !boxes.free_for(box)) continue;
    boxes.add(box);
    placed.push_back({box, i});
  }
  return placed;
}

// Needs a current GL context with a window to draw in. Each early return leaves glyph_texture as
// LabelFont initialises it.
LabelFont build_label_font() {
  LabelFont font;
  constexpr int kWidth = kGlyphColumns * kLabelCharWidth;
  constexpr int kHeight = kGlyphRows * kLabelLineHeight;
  std::vector<GLubyte> texels(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
  {
    // Drawn white on black in a corner of the back buffer, which the first frame clears, and read.
    const WindowPixels frame(GL_ALL_ATTRIB_BITS);
    if (frame.width() < kWidth || frame.height() < kHeight) return font;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glDisable(GL_FOG);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
    // glClear ignores the viewport and heeds the scissor box, so this keeps the clear to the
    // atlas's corner.
    glEnable(GL_SCISSOR_TEST);
    glScissor(frame.left(), frame.bottom(), kWidth, kHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 1.0f, 1.0f);
    for (int code = kFirstGlyph; code <= kLastGlyph; ++code) {
      const int glyph = code - kFirstGlyph;
      // The layout add_line reads back: 'A', glyph 33, goes to x 8 and y 2 * 13 + 2 = 28, the 2
      // making room for descenders.
      glRasterPos2i(glyph % kGlyphColumns * kLabelCharWidth, glyph / kGlyphColumns * kLabelLineHeight + kGlyphDescent);
      glutBitmapCharacter(GLUT_BITMAP_8_BY_13, code);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows are stored at the texture's pitch. glReadPixels and glTexImage2D both start at the
    // bottom row, so nothing needs flipping; the rows above the glyphs stay 0.
    glPixelStorei(GL_PACK_ROW_LENGTH, kAtlasSize);
    glReadPixels(frame.left(), frame.bottom(), kWidth, kHeight, GL_RED, GL_UNSIGNED_BYTE, texels.data());
    glPopClientAttrib();
  }
  // A buffer that could not be read back gives no glyphs: then they are drawn one by one.
  if (std::none_of(texels.begin(), texels.end(), [](GLubyte t) { return t != 0; })) return font;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  font.glyph_texture = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter expects mipmaps, and without them the texture would be
  // incomplete. Nearest also keeps each texel one sharp pixel.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kAtlasSize, kAtlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return font;
}

void draw_screen_labels(const LabelFont& font, std::span<const ScreenLabel> labels, std::span<const PlacedLabel> placed) {
  if (placed.empty()) return;
  // The two groups named here hold the texture and alpha test state that GlyphQuads::draw changes.
  const WindowPixels frame(GL_TEXTURE_BIT | GL_COLOR_BUFFER_BIT);

  std::vector<GLint> bands;
  bands.reserve(placed.size() * 8);
  for (const PlacedLabel& p : placed) {
    const LabelBox& b = p.box;
    bands.insert(bands.end(), {b.left, b.bottom, b.left + b.width, b.bottom, b.left + b.width, b.bottom + b.height,
                               b.left, b.bottom + b.height});
  }
  glColor3fv(kBandColour);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(2, GL_INT, 0, bands.data());
  // Two values a vertex, four vertices a band. All bands go before any text, or a band would paint
  // over glyphs.
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(bands.size() / 2));
  glPopClientAttrib();

  GlyphQuads glyphs{font.glyph_texture};
  for (const PlacedLabel& p : placed) {
    const ScreenLabel& label = labels[p.label];
    const float (&colour)[3] = label.access_point ? kApLabelColour : kCardLabelColour;
    const int x = p.box.left + kLabelPadX;
    for (int i = 0; i < label.line_count; ++i) {
      const int line_bottom = p.box.bottom + kLabelPadY + (label.line_count - 1 - i) * kLabelLineHeight;
      if (font.glyph_texture != 0) {
        glyphs.add_line(label.lines[i], x, line_bottom, colour);
      } else {
        glColor3fv(colour);  // taken by the raster position
        draw_line_by_glyphs(label.lines[i], x, line_bottom);
      }
    }
  }
  glyphs.draw();
}
