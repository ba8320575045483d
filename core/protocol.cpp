// Protocol letters, list values and bandwidths, each from one table.
#include "core/protocol.h"

namespace {

// A row holds no letter, because the enumerator's own value is the letter.
struct ProtocolRow {
  Protocol protocol;
  int32_t list_value;
  int32_t bandwidth;
};

constexpr ProtocolRow kProtocols[] = {
    {Protocol::kA, 1, 20},
    {Protocol::kB, 2, 22},
    {Protocol::kG, 3, 22},
};

const ProtocolRow& row_of(Protocol protocol) {
  for (const ProtocolRow& row : kProtocols) {
    if (row.protocol == protocol) return row;
  }
  return kProtocols[2];  // unreachable: every enumerator has a row
}

}  // namespace

std::optional<Protocol> protocol_from_letter(char letter) {
  // Compares with each row's letter, so a protocol missing from the table is not recognised even
  // if the enumeration has it.
  for (const ProtocolRow& row : kProtocols) {
    if (protocol_letter(row.protocol) == letter) return row.protocol;
  }
  return std::nullopt;
}

std::optional<Protocol> protocol_from_list_value(int32_t list_value) {
  for (const ProtocolRow& row : kProtocols) {
    if (row.list_value == list_value) return row.protocol;
  }
  return std::nullopt;
}

char protocol_letter(Protocol protocol) { return static_cast<char>(protocol); }

// The round trip through the table is the test: a value cast from 'x' gives the letter 'x',
// matches no row and yields false.
bool is_known_protocol(Protocol protocol) { return protocol_from_letter(protocol_letter(protocol)).has_value(); }

int32_t protocol_list_value(Protocol protocol) { return row_of(protocol).list_value; }

int32_t channel_bandwidth(Protocol protocol) { return row_of(protocol).bandwidth; }
