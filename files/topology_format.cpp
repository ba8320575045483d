// Topology file format: encoding a network and checking and decoding a buffer of records.
// Depends on core/network.h for the records it encodes; nothing here touches files.
#include "files/topology_format.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "core/byte_order.h"
#include "core/protocol.h"
#include "core/text_format.h"

namespace {

// Field names by record offset, for the message about a record that is cut short.
struct FieldName {
  std::size_t end;  // offset just past the field
  const char* name;
};
constexpr FieldName kApFields[] = {{4, "ssid"}, {8, "x"},      {12, "y"},
                                   {16, "floor"}, {20, "power"}, {21, "protocol"}};
constexpr FieldName kCardFields[] = {
    {4, "number"}, {8, "x"}, {12, "y"}, {16, "floor"}, {17, "protocol"}};

void put_i32(std::vector<uint8_t>& out, int32_t value) { append_le32(out, static_cast<uint32_t>(value)); }

void put_f32(std::vector<uint8_t>& out, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  append_le32(out, bits);
}

int32_t get_i32(const uint8_t* in) { return static_cast<int32_t>(read_le32(in)); }

float get_f32(const uint8_t* in) {
  uint32_t bits = read_le32(in);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string describe_byte(uint8_t byte) {
  if (byte >= 0x20 && byte < 0x7f) return format_text("0x%02x ('%c')", byte, byte);
  return format_text("0x%02x", byte);
}

// Reads a count at `offset`. A negative one is damage, not "no records": junk must not pass for
// an empty network and wipe the one on screen.
Result<std::size_t> read_count(std::span<const uint8_t> bytes, std::size_t offset, const char* what) {
  std::size_t available = bytes.size() - offset;
  if (available < kCountSize) {
    if (bytes.empty()) return Error{"the file is empty"};
    if (available == 0)
      return Error{format_text("the file ends before the %s count, after %zu bytes", what, bytes.size())};
    return Error{format_text("the %s count is cut short, the file ends after %zu bytes", what, bytes.size())};
  }
  const int32_t value = get_i32(bytes.data() + offset);
  if (value < 0) return Error{format_text("the %s count is %d, less than 0", what, value)};
  return static_cast<std::size_t>(value);
}

// Checks that `count` records of `record_size` bytes follow `offset`, without trusting the count
// for any allocation or loop: a short file is found from its size alone.
template <std::size_t N>
Status check_records_fit(std::span<const uint8_t> bytes, std::size_t offset, std::size_t count,
                         std::size_t record_size, const char* what, const FieldName (&fields)[N]) {
  std::size_t available = bytes.size() - offset;
  std::size_t whole = available / record_size;
  if (whole >= count) return {};
  std::size_t cut = available % record_size;
  if (cut == 0) return Error{format_text("the file ends before %s record %zu of %zu", what, whole + 1, count)};
  const char* field = fields[0].name;
  for (const FieldName& f : fields) {
    if (cut < f.end) {
      field = f.name;
      break;
    }
  }
  return Error{format_text("%s record %zu of %zu is cut short in its %s field", what, whole + 1, count, field)};
}

// Nothing may follow the cards: bytes the counts do not account for mean the counts are wrong.
Status check_file_ends(std::span<const uint8_t> bytes, std::size_t end) {
  if (bytes.size() == end) return {};
  const std::size_t extra = bytes.size() - end;
  return Error{format_text("the file has %zu byte%s more than its counts need", extra, extra == 1 ? "" : "s")};
}

// A power of NaN or infinity would reach every capacity the access point offers; a negative one
// offers negative capacities, and no entry makes one. Negative zero is 0.
Status check_power(float power, std::size_t index, std::size_t count) {
  if (!std::isfinite(power)) {
    return Error{format_text("access point record %zu of %zu has power %g, not a finite number", index + 1, count,
                             static_cast<double>(power))};
  }
  if (power < 0.0f) {
    return Error{format_text("access point record %zu of %zu has power %g, less than 0", index + 1, count,
                             static_cast<double>(power))};
  }
  return {};
}

Result<Protocol> read_protocol(uint8_t byte, const char* what, std::size_t index, std::size_t count) {
  if (const std::optional<Protocol> protocol = protocol_from_letter(static_cast<char>(byte))) return *protocol;
  return Error{format_text("%s record %zu of %zu has protocol byte %s, not a, b or g", what, index + 1, count,
                           describe_byte(byte).c_str())};
}

}  // namespace

AccessPoint access_point_from(const ApRecord& record) {
  AccessPoint ap;
  ap.cell = record.cell;
  ap.power = record.power;
  ap.protocol = record.protocol;
  ap.ssid = record.ssid;
  return ap;
}

WifiCard card_from(const CardRecord& record) {
  WifiCard card;
  card.cell = record.cell;
  card.protocol = record.protocol;
  return card;
}

namespace {

// Both encoders write records that carry these fields under these names; a network's card takes
// its number from its position.
template <typename Ap, typename Card, typename NumberOf>
std::vector<uint8_t> encode_records(const std::vector<Ap>& access_points, const std::vector<Card>& cards,
                                    NumberOf number_of) {
  std::vector<uint8_t> out;
  out.reserve(2 * kCountSize + kApRecordSize * access_points.size() + kCardRecordSize * cards.size());
  put_i32(out, static_cast<int32_t>(access_points.size()));
  for (const Ap& ap : access_points) {
    put_i32(out, ap.ssid);
    put_i32(out, ap.cell.x);
    put_i32(out, ap.cell.y);
    put_i32(out, ap.cell.floor);
    put_f32(out, ap.power);
    out.push_back(static_cast<uint8_t>(protocol_letter(ap.protocol)));
  }
  put_i32(out, static_cast<int32_t>(cards.size()));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    put_i32(out, number_of(card, i));
    put_i32(out, card.cell.x);
    put_i32(out, card.cell.y);
    put_i32(out, card.cell.floor);
    out.push_back(static_cast<uint8_t>(protocol_letter(card.protocol)));
  }
  return out;
}

}  // namespace

std::vector<uint8_t> encode_topology(const Network& network) {
  return encode_records(network.access_points(), network.cards(),
                        [](const WifiCard&, std::size_t i) { return static_cast<int32_t>(i); });
}

std::vector<uint8_t> encode_topology(const TopologyRecords& records) {
  return encode_records(records.access_points, records.cards, [](const CardRecord& card, std::size_t) { return card.number; });
}

Result<TopologyRecords> parse_topology(std::span<const uint8_t> bytes) {
  std::size_t offset = 0;

  const Result<std::size_t> ap_count = read_count(bytes, offset, "access point");
  if (!ap_count) return ap_count.error();
  offset += kCountSize;
  if (Status fit = check_records_fit(bytes, offset, *ap_count, kApRecordSize, "access point", kApFields); !fit)
    return fit.error();
  std::size_t ap_offset = offset;
  offset += *ap_count * kApRecordSize;  // cannot overflow: the records fit in the buffer

  const Result<std::size_t> card_count = read_count(bytes, offset, "card");
  if (!card_count) return card_count.error();
  offset += kCountSize;
  if (Status fit = check_records_fit(bytes, offset, *card_count, kCardRecordSize, "card", kCardFields); !fit)
    return fit.error();
  std::size_t card_offset = offset;
  if (Status ends = check_file_ends(bytes, card_offset + *card_count * kCardRecordSize); !ends) return ends.error();

  TopologyRecords parsed;
  parsed.access_points.reserve(*ap_count);
  for (std::size_t i = 0; i < *ap_count; ++i) {
    const uint8_t* in = bytes.data() + ap_offset + i * kApRecordSize;
    const Result<Protocol> protocol = read_protocol(in[20], "access point", i, *ap_count);
    if (!protocol) return protocol.error();
    const float power = get_f32(in + 16);
    if (Status finite = check_power(power, i, *ap_count); !finite) return finite.error();
    parsed.access_points.push_back(
        ApRecord{get_i32(in), {get_i32(in + 4), get_i32(in + 8), get_i32(in + 12)}, power, *protocol});
  }
  parsed.cards.reserve(*card_count);
  for (std::size_t i = 0; i < *card_count; ++i) {
    const uint8_t* in = bytes.data() + card_offset + i * kCardRecordSize;
    const Result<Protocol> protocol = read_protocol(in[16], "card", i, *card_count);
    if (!protocol) return protocol.error();
    parsed.cards.push_back(CardRecord{get_i32(in), {get_i32(in + 4), get_i32(in + 8), get_i32(in + 12)}, *protocol});
  }
  return parsed;
}
