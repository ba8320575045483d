// Writing a plan: the network and the view's choices as JSON text, built with std::to_chars so
// every float keeps its exact value. Depends on core/network.h for the records.
#include "files/plan_format.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <optional>
#include <utility>

#include "core/channels.h"  // the rule an absent channel member stands for
#include "core/protocol.h"
#include "files/plan_json_values.h"  // float_text
#include "files/plan_view_names.h"

namespace {

using plan_json::kAllFloors;
using plan_json::kLabelStyleNames;
using plan_json::kMessagePlaceNames;
using plan_json::kRingsShownNames;

// The length of the UTF-8 character `s` starts with, or 0 when it starts with none (a stray or
// overlong byte, a surrogate, a code point beyond U+10FFFF).
std::size_t utf8_length(std::string_view s) {
  const auto at = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned lead = at(0);
  const auto continuation = [&](std::size_t i) { return (at(i) & 0xc0u) == 0x80u; };
  if (lead >= 0xc2 && lead <= 0xdf) return continuation(1) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    const unsigned second = at(1);
    const bool in_range = (lead != 0xe0 || second >= 0xa0) && (lead != 0xed || second < 0xa0);
    return in_range && continuation(1) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    const unsigned second = at(1);
    const bool in_range = (lead != 0xf0 || second >= 0x90) && (lead != 0xf4 || second < 0x90);
    return in_range && continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

class PlanText {
 public:
  explicit PlanText(std::size_t expected_size) { text_.reserve(expected_size); }

  PlanText& raw(std::string_view s) {
    text_.append(s);
    return *this;
  }

  PlanText& whole(int64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
    return *this;
  }

  // The shortest text that reads back as the same float (plan_json::float_text).
  PlanText& number(float value) {
    char digits[32];
    return raw(plan_json::float_text(value, digits));
  }

  // A protocol's letter as a one-character string; any other byte escaped, so the text stays JSON
  // whatever the record holds (the reader refuses it).
  PlanText& letter(Protocol protocol) {
    const char c = protocol_letter(protocol);
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\') {
      const char quoted[] = {'"', c, '"'};
      return raw(std::string_view(quoted, sizeof quoted));
    }
    constexpr char kHex[] = "0123456789abcdef";
    const char escaped[] = {'"', '\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf], '"'};
    return raw(std::string_view(escaped, sizeof escaped));
  }

  // A string as JSON text. A byte that is no part of UTF-8 (a file name may hold any) is written
  // as the character of its value, so the plan stays text the reader takes.
  PlanText& string(std::string_view s) {
    constexpr char kHex[] = "0123456789abcdef";
    text_ += '"';
    for (std::size_t i = 0; i < s.size();) {
      const auto byte = static_cast<unsigned char>(s[i]);
      if (byte == '"' || byte == '\\') {
        text_ += {'\\', static_cast<char>(byte)};
      } else if (byte < 0x20) {
        text_ += {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      } else if (byte >= 0x80) {
        const std::size_t length = utf8_length(s.substr(i));
        if (length > 0) {
          text_.append(s.substr(i, length));
          i += length;
          continue;
        }
        text_ += {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xf]};
      } else {
        text_ += static_cast<char>(byte);
      }
      ++i;
    }
    text_ += '"';
    return *this;
  }

  std::string take() { return std::move(text_); }

 private:
  std::string text_;
};

// `rule_channel`: what an absent "channel" member gives it, so the member is written only when the
// channel differs and a plan whose channels all came from the rule reads as it always has.
void write_access_point(PlanText& out, const AccessPoint& ap, int32_t rule_channel) {
  out.raw("{\"ssid\": ").whole(ap.ssid).raw(", \"x\": ").whole(ap.cell.x).raw(", \"y\": ").whole(ap.cell.y);
  out.raw(", \"floor\": ").whole(ap.cell.floor).raw(", \"power\": ").number(ap.power).raw(", \"protocol\": ");
  out.letter(ap.protocol).raw(", \"max_rate\": ").whole(ap.max_rate);
  if (ap.channel != rule_channel) out.raw(", \"channel\": ").whole(ap.channel);
  out.raw(", \"connected_cards\": [");
  for (std::size_t i = 0; i < ap.connected_cards.size(); ++i) {
    if (i > 0) out.raw(",");
    out.whole(ap.connected_cards[i]);
  }
  out.raw("]}");
}

void write_card(PlanText& out, const WifiCard& card, std::size_t number) {
  out.raw("{\"number\": ").whole(static_cast<int64_t>(number)).raw(", \"x\": ").whole(card.cell.x);
  out.raw(", \"y\": ").whole(card.cell.y).raw(", \"floor\": ").whole(card.cell.floor).raw(", \"protocol\": ");
  out.letter(card.protocol).raw(", \"connected_ap\": ").whole(card.connected_ap).raw(", \"candidates\": [");
  for (std::size_t i = 0; i < card.candidates.size(); ++i) {
    out.raw(i > 0 ? ",[" : "[").whole(card.candidates[i].ssid).raw(",").number(card.candidates[i].capacity).raw("]");
  }
  out.raw("]}");
}

void write_reading(PlanText& out, const SurveyReading& reading) {
  out.raw("[").whole(reading.floor).raw(",").number(reading.x_m).raw(",").number(reading.y_m).raw(",");
  out.whole(reading.ap).raw(",").number(reading.rssi_dbm).raw("]");
}

void write_band(PlanText& out, const BandCalibration& band) {
  out.raw("{\"n\": ").number(band.figures.distance_coefficient);
  out.raw(", \"first_floor_db\": ").number(band.figures.first_floor_db);
  out.raw(", \"further_floor_db\": ").number(band.figures.further_floor_db);
  out.raw(", \"common_offset_db\": ").number(band.common_offset_db).raw(", \"offsets_db\": [");
  for (std::size_t k = 0; k < band.offsets.size(); ++k) {
    out.raw(k > 0 ? ",[" : "[").whole(band.offsets[k].ssid).raw(",").number(band.offsets[k].db).raw("]");
  }
  out.raw("], \"cells\": ").whole(band.cells);
  if (band.held_out_rms_db) out.raw(", \"held_out_rms_db\": ").number(*band.held_out_rms_db);
  if (band.defaults_rms_db) out.raw(", \"defaults_rms_db\": ").number(*band.defaults_rms_db);
  out.raw("}");
}

void write_calibration(PlanText& out, const IndoorCalibration& calibration) {
  out.raw("{");
  bool first = true;
  for (std::size_t b = 0; b < kIndoorBands; ++b) {
    const std::optional<BandCalibration>& band = calibration.bands[b];
    if (!band) continue;
    out.raw(first ? "\n    \"" : ",\n    \"").raw(band_key(static_cast<IndoorBand>(b))).raw("\": ");
    write_band(out, *band);
    first = false;
  }
  out.raw("\n  }");
}

void write_wall(PlanText& out, const Wall& wall) {
  out.raw("{\"floor\": ").whole(wall.floor).raw(", \"x1\": ").whole(wall.x1).raw(", \"y1\": ").whole(wall.y1);
  out.raw(", \"x2\": ").whole(wall.x2).raw(", \"y2\": ").whole(wall.y2).raw(", \"loss_db\": ").number(wall.loss_db);
  out.raw(", \"material\": \"").raw(material_name(wall.material)).raw("\"}");
}

void write_floor_image(PlanText& out, const FloorImage& image, const ImageNaming& image_name) {
  out.raw("{\"floor\": ").whole(image.floor).raw(", \"file\": ");
  out.string(image_name ? image_name(image.file) : image.file).raw(", \"opacity\": ").number(image.opacity).raw("}");
}

template <typename Choice, std::size_t N>
std::string_view choice_name(Choice choice, const std::string_view (&names)[N]) {
  const auto index = static_cast<std::size_t>(choice);
  return index < N ? names[index] : names[0];
}

void write_view(PlanText& out, const ViewChoices& view) {
  out.raw("{\"floors\": ");
  if (view.floor) {
    out.whole(*view.floor);
  } else {
    out.raw("\"").raw(kAllFloors).raw("\"");
  }
  out.raw(", \"from_above\": ").raw(view.from_above ? "true" : "false");
  out.raw(", \"labels\": \"").raw(choice_name(view.labels, kLabelStyleNames));
  out.raw("\", \"rings\": \"").raw(choice_name(view.rings, kRingsShownNames));
  out.raw("\", \"messages\": \"").raw(choice_name(view.messages, kMessagePlaceNames)).raw("\"}");
}

// Enough for every record at its usual length, so the text is not copied as it grows.
std::size_t expected_plan_size(const Network& network) {
  std::size_t size = 128 + 128 * network.access_points().size() + 128 * network.cards().size() +
                     128 * network.walls().size() + 48 * network.survey().size();
  for (const AccessPoint& ap : network.access_points()) size += 8 * ap.connected_cards.size();
  for (const WifiCard& card : network.cards()) size += 24 * card.candidates.size();
  return size;
}

}  // namespace

std::string encode_plan(const Network& network, const ViewChoices& view, const ImageNaming& image_name) {
  PlanText out(expected_plan_size(network));
  out.raw("{\n  \"format\": \"").raw(kPlanFormatName).raw("\",\n  \"version\": ").whole(kPlanFormatVersion);
  if (view != ViewChoices{}) {
    out.raw(",\n  \"view\": ");
    write_view(out, view);
  }
  if (network.radio_model() != RadioModel::kBasic) {
    out.raw(",\n  \"radio_model\": \"").raw(radio_model_name(network.radio_model())).raw("\"");
  }
  out.raw(",\n  \"access_points\": [");
  const std::vector<AccessPoint>& access_points = network.access_points();
  for (std::size_t i = 0; i < access_points.size(); ++i) {
    out.raw(i > 0 ? ",\n    " : "\n    ");
    write_access_point(out, access_points[i], rule_channel_after(network.environment(), access_points, i));
  }
  out.raw(access_points.empty() ? "],\n  \"cards\": [" : "\n  ],\n  \"cards\": [");
  const std::vector<WifiCard>& cards = network.cards();
  for (std::size_t n = 0; n < cards.size(); ++n) {
    out.raw(n > 0 ? ",\n    " : "\n    ");
    write_card(out, cards[n], n);
  }
  out.raw(cards.empty() ? "]" : "\n  ]");
  // Written only when there are any, so a plan without walls reads as it always has.
  const std::vector<Wall>& walls = network.walls();
  if (!walls.empty()) {
    out.raw(",\n  \"walls\": [");
    for (std::size_t k = 0; k < walls.size(); ++k) {
      out.raw(k > 0 ? ",\n    " : "\n    ");
      write_wall(out, walls[k]);
    }
    out.raw("\n  ]");
  }
  // The survey and the calibration likewise.
  const std::vector<SurveyReading>& survey = network.survey();
  if (!survey.empty()) {
    out.raw(",\n  \"survey\": [");
    for (std::size_t i = 0; i < survey.size(); ++i) {
      out.raw(i > 0 ? ",\n    " : "\n    ");
      write_reading(out, survey[i]);
    }
    out.raw("\n  ]");
  }
  if (!network.calibration().empty()) {
    out.raw(",\n  \"calibration\": ");
    write_calibration(out, network.calibration());
  }
  // The same for the images.
  const std::vector<FloorImage>& images = network.floor_images();
  if (!images.empty()) {
    out.raw(",\n  \"floor_images\": [");
    for (std::size_t k = 0; k < images.size(); ++k) {
      out.raw(k > 0 ? ",\n    " : "\n    ");
      write_floor_image(out, images[k], image_name);
    }
    out.raw("\n  ]");
  }
  out.raw("\n}\n");
  return out.take();
}
