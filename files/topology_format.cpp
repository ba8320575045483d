// Topology file format: encoding a network and checking and decoding a buffer of records.
// Depends on core/network.h for the records it encodes; nothing here touches files.
#include "files/topology_format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/byte_order.h"
#include "core/protocol.h"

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

std::string format(const char* pattern, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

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
  if (byte >= 0x20 && byte < 0x7f) return format("0x%02x ('%c')", byte, byte);
  return format("0x%02x", byte);
}

// Reads a count at `offset`. A negative one is damage, not "no records": junk must not pass for
// an empty network and wipe the one on screen.
bool read_count(std::span<const uint8_t> bytes, std::size_t offset, const char* what,
                std::size_t& count, std::string& error) {
  std::size_t available = bytes.size() - offset;
  if (available < kCountSize) {
    if (bytes.empty())
      error = "the file is empty";
    else if (available == 0)
      error = format("the file ends before the %s count, after %zu bytes", what, bytes.size());
    else
      error = format("the %s count is cut short, the file ends after %zu bytes", what, bytes.size());
    return false;
  }
  const int32_t value = get_i32(bytes.data() + offset);
  if (value < 0) {
    error = format("the %s count is %d, less than 0", what, value);
    return false;
  }
  count = static_cast<std::size_t>(value);
  return true;
}

// Checks that `count` records of `record_size` bytes follow `offset`, without trusting the count
// for any allocation or loop: a short file is found from its size alone.
template <std::size_t N>
bool check_records_fit(std::span<const uint8_t> bytes, std::size_t offset, std::size_t count,
                       std::size_t record_size, const char* what, const FieldName (&fields)[N],
                       std::string& error) {
  std::size_t available = bytes.size() - offset;
  std::size_t whole = available / record_size;
  if (whole >= count) return true;
  std::size_t cut = available % record_size;
  if (cut == 0) {
    error = format("the file ends before %s record %zu of %zu", what, whole + 1, count);
    return false;
  }
  const char* field = fields[0].name;
  for (const FieldName& f : fields) {
    if (cut < f.end) {
      field = f.name;
      break;
    }
  }
  error = format("%s record %zu of %zu is cut short in its %s field", what, whole + 1, count, field);
  return false;
}

// Nothing may follow the cards: bytes the counts do not account for mean the counts are wrong.
bool check_file_ends(std::span<const uint8_t> bytes, std::size_t end, std::string& error) {
  if (bytes.size() == end) return true;
  const std::size_t extra = bytes.size() - end;
  error = format("the file has %zu byte%s more than its counts need", extra, extra == 1 ? "" : "s");
  return false;
}

// A power of NaN or infinity would reach every capacity the access point offers.
bool check_power(float power, std::size_t index, std::size_t count, std::string& error) {
  if (std::isfinite(power)) return true;
  error = format("access point record %zu of %zu has power %g, not a finite number", index + 1, count,
                 static_cast<double>(power));
  return false;
}

bool check_protocol(uint8_t byte, const char* what, std::size_t index, std::size_t count,
                    std::string& error) {
  if (protocol_from_letter(static_cast<char>(byte))) return true;
  error = format("%s record %zu of %zu has protocol byte %s, not a, b or g", what, index + 1, count,
                 describe_byte(byte).c_str());
  return false;
}

}  // namespace

AccessPoint access_point_from(const ApRecord& record) {
  AccessPoint ap;
  ap.x = record.x;
  ap.y = record.y;
  ap.floor = record.floor;
  ap.power = record.power;
  ap.protocol = record.protocol;
  ap.ssid = record.ssid;
  return ap;
}

WifiCard card_from(const CardRecord& record) {
  WifiCard card;
  card.x = record.x;
  card.y = record.y;
  card.floor = record.floor;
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
    put_i32(out, ap.x);
    put_i32(out, ap.y);
    put_i32(out, ap.floor);
    put_f32(out, ap.power);
    out.push_back(static_cast<uint8_t>(ap.protocol));
  }
  put_i32(out, static_cast<int32_t>(cards.size()));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const Card& card = cards[i];
    put_i32(out, number_of(card, i));
    put_i32(out, card.x);
    put_i32(out, card.y);
    put_i32(out, card.floor);
    out.push_back(static_cast<uint8_t>(card.protocol));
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

bool parse_topology(std::span<const uint8_t> bytes, TopologyRecords& records, std::string& error) {
  records = {};
  std::size_t offset = 0;

  std::size_t ap_count = 0;
  if (!read_count(bytes, offset, "access point", ap_count, error)) return false;
  offset += kCountSize;
  if (!check_records_fit(bytes, offset, ap_count, kApRecordSize, "access point", kApFields, error))
    return false;
  std::size_t ap_offset = offset;
  offset += ap_count * kApRecordSize;  // cannot overflow: the records fit in the buffer

  std::size_t card_count = 0;
  if (!read_count(bytes, offset, "card", card_count, error)) return false;
  offset += kCountSize;
  if (!check_records_fit(bytes, offset, card_count, kCardRecordSize, "card", kCardFields, error))
    return false;
  std::size_t card_offset = offset;
  if (!check_file_ends(bytes, card_offset + card_count * kCardRecordSize, error)) return false;

  TopologyRecords parsed;
  parsed.access_points.reserve(ap_count);
  for (std::size_t i = 0; i < ap_count; ++i) {
    const uint8_t* in = bytes.data() + ap_offset + i * kApRecordSize;
    if (!check_protocol(in[20], "access point", i, ap_count, error)) return false;
    const float power = get_f32(in + 16);
    if (!check_power(power, i, ap_count, error)) return false;
    parsed.access_points.push_back(
        ApRecord{get_i32(in), get_i32(in + 4), get_i32(in + 8), get_i32(in + 12), power, static_cast<char>(in[20])});
  }
  parsed.cards.reserve(card_count);
  for (std::size_t i = 0; i < card_count; ++i) {
    const uint8_t* in = bytes.data() + card_offset + i * kCardRecordSize;
    if (!check_protocol(in[16], "card", i, card_count, error)) return false;
    parsed.cards.push_back(CardRecord{get_i32(in), get_i32(in + 4), get_i32(in + 8),
                                      get_i32(in + 12), static_cast<char>(in[16])});
  }
  records = std::move(parsed);
  return true;
}
