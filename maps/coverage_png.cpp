// The coverage map PNG: cairo draws the tiles, marks, colour bar and caption on an image surface
// and streams the PNG into memory. Depends on cairo, the colour scale and the map layout.
#include "maps/coverage_png.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <functional>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/survey_comparison.h"
#include "core/text_format.h"
#include "maps/colour_scale.h"
#include "maps/floor_image_tile.h"
#include "maps/floor_summary.h"
#include "maps/map_layout.h"
#include "maps/wall_png.h"

namespace {

constexpr const char* kFont = "DejaVu Sans";  // installed with the build's packages
constexpr Colour kBackground{255, 255, 255};
constexpr Colour kInk{20, 20, 20};
constexpr double kTitleSize = 16.0;
// A tile's title and, under it, its rate line, in pixels above the tile.
constexpr double kTitleAboveTile = 24.0;
constexpr double kRateLineAboveTile = 8.0;
constexpr double kNumberSize = 11.0;
constexpr double kSsidSize = 9.0;
constexpr double kCaptionSize = 18.0;
constexpr double kKeySize = 13.0;
constexpr double kMarkSize = 6.0;  // side of another protocol's access point mark
constexpr double kCardRadius = 2.5;
constexpr double kSurveyDiscRadius = 6.0;

enum class Align { kLeft, kCentre, kRight };

// Floor, x, y: the order the labels of the access points are drawn in.
using LabelPlace = std::tuple<int32_t, int32_t, int32_t>;

struct BarTick {
  double position = 0.0;  // 0 at the bottom of the bar, 1 at the top
  std::string label;
};

// What sets one kind of map apart from the other; the layout, the marks and the drawing are shared.
struct MapPicture {
  Protocol protocol = kDefaultProtocol;
  FloorRange floors;  // the tiles drawn, in floor order
  std::function<Colour(const Cell& cell)> cell_colour;
  std::array<std::string, kMapFloors> titles;
  std::array<std::string, kMapFloors> subtitles;
  std::string unit;
  std::vector<BarTick> ticks;
  std::optional<BarTick> target;  // marked across the bar, its label on the bar's left
  bool keyed = false;             // classes: a key in place of the bar
  std::vector<KeyEntry> key;      // one swatch a class, top first; none on a map showing no class
  std::string caption;
  std::string no_service_key;
  double no_service_key_width = 120;
  // The survey's cells, each a disc in the colour of its strongest access point's mean measured
  // signal; none on a coverage map or without a survey.
  std::vector<std::pair<Cell, Colour>> survey_discs;
};

void set_colour(cairo_t* cr, Colour c) {
  cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

void fill_rect(cairo_t* cr, const PixelRect& r, Colour c, double alpha = 1.0) {
  if (alpha < 1.0) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
  } else {
    set_colour(cr, c);
  }
  cairo_rectangle(cr, r.left, r.top, r.width, r.height);
  cairo_fill(cr);
}

void set_font(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, kFont, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Text placed by its horizontal alignment at x, its ink centred vertically on y.
void draw_text(cairo_t* cr, const std::string& text, double x, double y, Align align) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double left = x - e.x_bearing;
  if (align == Align::kCentre) left -= e.width / 2;
  if (align == Align::kRight) left -= e.width;
  cairo_move_to(cr, left, y - e.y_bearing - e.height / 2);
  cairo_show_text(cr, text.c_str());
}

bool on_map(const Cell& cell, const FloorRange& floors) {
  return cell.x >= 1 && cell.x <= kMapGridSize && cell.y >= 1 && cell.y <= kMapGridSize && floors.contains(cell.floor);
}

// Over the floor's plan image when it has one, through which the cells let the drawing show.
void draw_cells(cairo_t* cr, const MapPicture& picture, int32_t floor, const FloorImage* image) {
  const bool under = image != nullptr && image->pixels != nullptr;
  if (under) draw_floor_image_tile(cr, *image->pixels, tile_rect(floor, picture.floors));
  for (int32_t y = 1; y <= kMapGridSize; ++y) {
    for (int32_t x = 1; x <= kMapGridSize; ++x) {
      const Cell cell{x, y, floor};
      fill_rect(cr, cell_rect(cell, picture.floors), picture.cell_colour(cell), under ? kCellsOverImage : 1.0);
    }
  }
  // Faint cell lines on the cell edges, so rows and columns can be counted; centres stay clean.
  const PixelRect tile = tile_rect(floor, picture.floors);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_set_line_width(cr, 1);
  for (int32_t i = 1; i < kMapGridSize; ++i) {
    const double at = i * kMapCellPx + 0.5;
    cairo_move_to(cr, tile.left + at, tile.top);
    cairo_line_to(cr, tile.left + at, tile.top + tile.height);
    cairo_move_to(cr, tile.left, tile.top + at);
    cairo_line_to(cr, tile.left + tile.width, tile.top + at);
  }
  cairo_stroke(cr);
  set_colour(cr, kInk);
  cairo_rectangle(cr, tile.left - 0.5, tile.top - 0.5, tile.width + 1, tile.height + 1);
  cairo_stroke(cr);
}

void draw_tile_labels(cairo_t* cr, const MapPicture& picture, int32_t floor) {
  const PixelRect tile = tile_rect(floor, picture.floors);
  set_colour(cr, kInk);
  set_font(cr, kNumberSize, false);
  for (int32_t i = 1; i <= kMapGridSize; ++i) {
    const PixelRect column = cell_rect({i, 1, floor}, picture.floors);
    draw_text(cr, std::to_string(i), column.left + column.width / 2.0, tile.top + tile.height + 12,
              Align::kCentre);
    const PixelRect row = cell_rect({1, i, floor}, picture.floors);
    draw_text(cr, std::to_string(i), tile.left - 6, row.top + row.height / 2.0, Align::kRight);
  }
  set_font(cr, kTitleSize, true);
  draw_text(cr, picture.titles[static_cast<size_t>(floor)], tile.left, tile.top - kTitleAboveTile, Align::kLeft);
  set_font(cr, kNumberSize + 1, false);
  draw_text(cr, picture.subtitles[static_cast<size_t>(floor)], tile.left, tile.top - kRateLineAboveTile, Align::kLeft);
}

void draw_other_ap_mark(cairo_t* cr, const PixelRect& cell) {
  cairo_rectangle(cr, cell.left + 2.5, cell.top + 2.5, kMarkSize, kMarkSize);
  set_colour(cr, kBackground);
  cairo_fill_preserve(cr);
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// At the cell's centre, under the marks, ringed in ink so it stands out on a cell of its colour.
void draw_survey_disc(cairo_t* cr, const PixelRect& cell, Colour colour) {
  const double cx = cell.left + cell.width / 2.0;
  const double cy = cell.top + cell.height / 2.0;
  cairo_new_path(cr);  // text leaves a current point, which the arc would join with a line
  cairo_arc(cr, cx, cy, kSurveyDiscRadius, 0, 6.2832);
  set_colour(cr, colour);
  cairo_fill_preserve(cr);
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

void draw_card_mark(cairo_t* cr, const PixelRect& cell) {
  // In the lower right quarter, clear of the cell's edges so it cannot be read as the neighbour's.
  const double cx = cell.left + cell.width * 0.78;
  const double cy = cell.top + cell.height * 0.78;
  cairo_arc(cr, cx, cy, kCardRadius + 1.5, 0, 6.2832);
  set_colour(cr, kBackground);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, kCardRadius, 0, 6.2832);
  set_colour(cr, kInk);
  cairo_fill(cr);
}

// A white box with the SSIDs at the cell's centre; several access points in one cell share it.
// A box wider than its cell is kept inside the tile (limits), clear of the row numbers.
void draw_ap_label(cairo_t* cr, const PixelRect& cell, const std::string& ssids, double low,
                   double high) {
  set_font(cr, kSsidSize, true);
  cairo_text_extents_t e;
  cairo_text_extents(cr, ssids.c_str(), &e);
  const double w = std::ceil(e.width) + 5;
  const double h = 12;
  const double left =
      std::clamp(std::floor(cell.left + (cell.width - w) / 2), low, std::max(low, high - w));
  const double top = std::floor(cell.top + (cell.height - h) / 2);
  cairo_rectangle(cr, left + 0.5, top + 0.5, w - 1, h - 1);
  set_colour(cr, kBackground);
  cairo_fill_preserve(cr);
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  draw_text(cr, ssids, left + w / 2, top + h / 2, Align::kCentre);
}

std::string joined_ssids(const std::string& so_far, int32_t ssid) {
  return so_far.empty() ? std::to_string(ssid) : so_far + "," + std::to_string(ssid);
}

// Labels first: the small marks sit in the cells' corners and stay visible on top of them.
void draw_marks(cairo_t* cr, const Network& network, Protocol protocol, const FloorRange& floors) {
  std::map<LabelPlace, std::string> labels;
  for (const AccessPoint& ap : network.access_points()) {
    if (ap.protocol != protocol || !on_map(ap.cell, floors)) continue;
    std::string& label = labels[{ap.cell.floor, ap.cell.x, ap.cell.y}];
    label = joined_ssids(label, ap.ssid);
  }
  for (const auto& [place, ssids] : labels) {
    const auto& [floor, x, y] = place;
    const PixelRect tile = tile_rect(floor, floors);
    draw_ap_label(cr, cell_rect({x, y, floor}, floors), ssids, tile.left, tile.left + tile.width);
  }
  for (const AccessPoint& ap : network.access_points()) {
    if (ap.protocol != protocol && on_map(ap.cell, floors)) {
      draw_other_ap_mark(cr, cell_rect(ap.cell, floors));
    }
  }
  for (const WifiCard& card : network.cards()) {
    if (on_map(card.cell, floors)) draw_card_mark(cr, cell_rect(card.cell, floors));
  }
}

// A map of classes: a swatch each down the bar's place, its label on the right, as tall as the
// bar allows but never taller than the key needs.
void draw_key(cairo_t* cr, const MapPicture& picture) {
  const PixelRect bar = colour_bar_rect(picture.floors);
  set_colour(cr, kInk);
  set_font(cr, kNumberSize + 1, false);
  draw_text(cr, picture.unit, bar.left + bar.width / 2.0, bar.top - 16, Align::kCentre);
  const auto entries = static_cast<int32_t>(picture.key.size());
  for (int32_t i = 0; i < entries; ++i) {
    const PixelRect swatch = map_key_swatch_rect(i, entries, picture.floors);
    fill_rect(cr, swatch, picture.key[static_cast<size_t>(i)].colour);
    set_colour(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, swatch.left - 0.5, swatch.top - 0.5, swatch.width + 1, swatch.height + 1);
    cairo_stroke(cr);
    draw_text(cr, picture.key[static_cast<size_t>(i)].label, bar.left + bar.width + 10, swatch.top + swatch.height / 2.0,
              Align::kLeft);
  }
}

void draw_colour_bar(cairo_t* cr, const MapPicture& picture) {
  if (picture.keyed) {
    draw_key(cr, picture);
    return;
  }
  const PixelRect bar = colour_bar_rect(picture.floors);
  // One pixel row per step, each the colour the cells use for that position.
  for (int32_t row = 0; row < bar.height; ++row) {
    const double position = (row + 0.5) / bar.height;
    fill_rect(cr, {bar.left, bar.top + bar.height - 1 - row, bar.width, 1},
              colour_at_position(position));
  }
  set_colour(cr, kInk);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, bar.left - 0.5, bar.top - 0.5, bar.width + 1, bar.height + 1);
  cairo_stroke(cr);
  set_font(cr, kNumberSize + 1, false);
  draw_text(cr, picture.unit, bar.left + bar.width / 2.0, bar.top - 16, Align::kCentre);
  double last_label = 1e9;  // labels closer than a line apart are left out, the tick stays
  for (const BarTick& tick : picture.ticks) {
    const double y = bar.top + bar.height - tick.position * bar.height;
    cairo_move_to(cr, bar.left + bar.width, static_cast<int>(y) + 0.5);
    cairo_line_to(cr, bar.left + bar.width + 6, static_cast<int>(y) + 0.5);
    cairo_stroke(cr);
    if (last_label - y < kNumberSize + 4) continue;
    draw_text(cr, tick.label, bar.left + bar.width + 10, y, Align::kLeft);
    last_label = y;
  }
  if (picture.target) {
    // Across the whole bar and past it on both sides, so it reads as a line and not a tick.
    const double y = static_cast<int>(bar.top + bar.height - picture.target->position * bar.height) + 0.5;
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, bar.left - 6, y);
    cairo_line_to(cr, bar.left + bar.width + 6, y);
    cairo_stroke(cr);
    set_font(cr, kNumberSize + 1, true);
    draw_text(cr, picture.target->label, bar.left - 10, y, Align::kRight);
  }
}

void draw_caption(cairo_t* cr, const MapPicture& picture) {
  const Protocol protocol = picture.protocol;
  set_colour(cr, kInk);
  set_font(cr, kCaptionSize, true);
  draw_text(cr, picture.caption, kMapTileLeft, 22, Align::kLeft);

  // The key, on one line: what the grey and the marks stand for.
  set_font(cr, kKeySize, false);
  const double y = 46;
  double x = kMapTileLeft;
  fill_rect(cr, {static_cast<int32_t>(x), static_cast<int32_t>(y) - 7, 14, 14}, kNoServiceColour);
  set_colour(cr, kInk);
  draw_text(cr, picture.no_service_key, x + 20, y, Align::kLeft);
  x += picture.no_service_key_width;
  draw_ap_label(cr, {static_cast<int32_t>(x), static_cast<int32_t>(y) - 12, 24, 24}, "7", x,
                x + 24);
  set_colour(cr, kInk);
  set_font(cr, kKeySize, false);
  draw_text(cr, std::string("access point of protocol ") + protocol_letter(protocol) + " and its SSID", x + 26, y,
            Align::kLeft);
  x += 330;
  draw_other_ap_mark(cr, {static_cast<int32_t>(x), static_cast<int32_t>(y) - 5, 22, 22});
  set_colour(cr, kInk);
  draw_text(cr, "access point of another protocol", x + 16, y, Align::kLeft);
  x += 270;
  draw_card_mark(cr, {static_cast<int32_t>(x) - 12, static_cast<int32_t>(y) - 16, 22, 22});
  set_colour(cr, kInk);
  draw_text(cr, "Wi-Fi card (any protocol)", x + 12, y, Align::kLeft);
  if (!picture.survey_discs.empty()) {
    x += 230;
    draw_survey_disc(cr, {static_cast<int32_t>(x) - 12, static_cast<int32_t>(y) - 12, 24, 24}, kNoServiceColour);
    set_colour(cr, kInk);
    draw_text(cr, "surveyed cell, mean measured", x + 12, y, Align::kLeft);
  }
}

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
  bytes->insert(bytes->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<uint8_t> render_picture(const Network& network, const MapPicture& picture) {
  const int32_t height = map_image_height(picture.floors);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kMapImageWidth, height);
  cairo_t* cr = cairo_create(surface);

  fill_rect(cr, {0, 0, kMapImageWidth, height}, kBackground);
  for (int32_t floor = picture.floors.first; floor <= picture.floors.last; ++floor) {
    draw_cells(cr, picture, floor, network.floor_image(floor));
    draw_tile_labels(cr, picture, floor);
  }
  // Walls over the cells, the survey over the walls, the marks over both so every device stays in sight.
  draw_map_walls(cr, network.walls(), picture.floors);
  for (const auto& [cell, colour] : picture.survey_discs) {
    if (on_map(cell, picture.floors)) draw_survey_disc(cr, cell_rect(cell, picture.floors), colour);
  }
  draw_marks(cr, network, picture.protocol, picture.floors);
  draw_colour_bar(cr, picture);
  draw_caption(cr, picture);
  draw_map_wall_key(cr, network.walls(), picture.floors);

  std::vector<uint8_t> bytes;
  cairo_surface_flush(surface);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  if (!drawn ||
      cairo_surface_write_to_png_stream(surface, append_bytes, &bytes) != CAIRO_STATUS_SUCCESS) {
    bytes.clear();
  }
  cairo_surface_destroy(surface);
  return bytes;
}

}  // namespace

std::vector<uint8_t> render_coverage_png(const Network& network, const CoverageMap& map, std::optional<float> rate,
                                         const FloorRange& floors) {
  const ColourScale scale = colour_scale_for(map);
  MapPicture picture;
  picture.protocol = map.protocol;
  picture.floors = floors;
  picture.cell_colour = [&](const Cell& cell) { return cell_colour(scale, map.at(cell)); };
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    picture.titles[static_cast<size_t>(floor)] = floor_served_text(map, floor);
    picture.subtitles[static_cast<size_t>(floor)] = floor_rate_text(map, floor, rate);
  }
  picture.unit = "Mbit/s";
  for (const ScaleTick& tick : scale_ticks(scale)) picture.ticks.push_back({tick.position, tick.label});
  const char letter = protocol_letter(map.protocol);
  picture.caption = std::string("Coverage map, 802.11") + letter + ": the capacity a new " + letter +
                    " card would get in each cell now";
  picture.no_service_key = "no service";
  return render_picture(network, picture);
}

std::vector<uint8_t> render_signal_png(const Network& network, const SignalMap& map, const FloorRange& floors) {
  MapPicture picture;
  picture.protocol = map.protocol;
  picture.floors = floors;
  picture.cell_colour = [&](const Cell& cell) { return signal_cell_colour(map.at(cell)); };
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    picture.titles[static_cast<size_t>(floor)] = floor_signal_share_text(map, floor);
    picture.subtitles[static_cast<size_t>(floor)] = floor_signal_median_text(map, floor);
  }
  picture.unit = "dBm";
  for (const SignalTick& tick : signal_scale_ticks()) picture.ticks.push_back({tick.position, tick.label});
  picture.target = BarTick{signal_scale_position(kDesignTargetDbm), format_text("%.0f", kDesignTargetDbm)};
  const char letter = protocol_letter(map.protocol);
  picture.caption = std::string("Signal map, 802.11") + letter + ": the strongest signal an access point of " + letter +
                    " gives in each cell";
  picture.no_service_key = format_text("below %.0f dBm or no access point", kSignalScaleBottomDbm);
  picture.no_service_key_width = 250;
  for (const SurveyCellMean& mean : strongest_survey_cells(network, map.protocol)) {
    picture.survey_discs.emplace_back(mean.cell, survey_mean_colour(mean.mean_dbm));
  }
  return render_picture(network, picture);
}

std::vector<uint8_t> render_sinr_png(const Network& network, const SinrMap& map, const FloorRange& floors) {
  MapPicture picture;
  picture.protocol = map.protocol;
  picture.floors = floors;
  picture.cell_colour = [&](const Cell& cell) { return sinr_cell_colour(map.at(cell)); };
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    picture.titles[static_cast<size_t>(floor)] = floor_sinr_share_text(map, floor);
    picture.subtitles[static_cast<size_t>(floor)] = floor_sinr_median_text(map, floor);
  }
  picture.unit = "dB";
  for (const SignalTick& tick : sinr_scale_ticks()) picture.ticks.push_back({tick.position, tick.label});
  picture.target = BarTick{sinr_scale_position(kSinrTargetDb), format_text("%.0f", kSinrTargetDb)};
  const char letter = protocol_letter(map.protocol);
  picture.caption = std::string("SINR map, 802.11") + letter + ": the SINR a new " + letter +
                    " card would have at the access point it would join in each cell";
  picture.no_service_key = "no service";
  return render_picture(network, picture);
}

std::vector<uint8_t> render_channel_png(const Network& network, const ChannelMap& map, const FloorRange& floors) {
  MapPicture picture;
  picture.protocol = map.protocol;
  picture.floors = floors;
  picture.cell_colour = [&](const Cell& cell) { return channel_cell_colour(map.protocol, map.at(cell)); };
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    picture.titles[static_cast<size_t>(floor)] = floor_channel_served_text(map, floor);
    picture.subtitles[static_cast<size_t>(floor)] = floor_channels_text(map, floor);
  }
  picture.unit = "channel";
  picture.keyed = true;
  picture.key = channel_key(map.protocol, channels_shown(map, floors.first, floors.last));
  const char letter = protocol_letter(map.protocol);
  picture.caption = std::string("Channel map, 802.11") + letter + ": the channel of the access point a new " + letter +
                    " card would join in each cell";
  picture.no_service_key = "no service";
  return render_picture(network, picture);
}

std::vector<uint8_t> render_heard_png(const Network& network, const HeardMap& map, const FloorRange& floors) {
  MapPicture picture;
  picture.protocol = map.protocol;
  picture.floors = floors;
  picture.cell_colour = [&](const Cell& cell) { return heard_colour(map.at(cell)); };
  for (int32_t floor = 0; floor < kMapFloors; ++floor) {
    picture.titles[static_cast<size_t>(floor)] = floor_heard_two_text(map, floor);
    picture.subtitles[static_cast<size_t>(floor)] = floor_heard_one_text(map, floor);
  }
  picture.unit = "APs";
  picture.keyed = true;
  picture.key = heard_key();
  const char letter = protocol_letter(map.protocol);
  picture.caption = std::string("Heard map, 802.11") + letter + format_text(": how many access points of %c", letter) +
                    format_text(" a card hears at %.0f dBm or more in each cell", kHeardDbm);
  picture.no_service_key = format_text("none at %.0f dBm or more", kHeardDbm);
  picture.no_service_key_width = 250;
  return render_picture(network, picture);
}
