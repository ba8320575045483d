// The protocol of an access point or card: the one place that knows the letters a, b and g, the
// panel lists' values 1, 2 and 3 that stand for them, and each protocol's channel bandwidth.
// Records hold a Protocol; a letter read from outside becomes one here, where it is read, and
// files and console lines take its letter back from here.
#pragma once

#include <cstdint>
#include <optional>

enum class Protocol : char { kA = 'a', kB = 'b', kG = 'g' };

// What a new record, a protocol list and a card or access point entry start with.
inline constexpr Protocol kDefaultProtocol = Protocol::kG;

// 'a', 'b' or 'g'; nothing for any other byte (upper case included).
std::optional<Protocol> protocol_from_letter(char letter);
// 1 'a', 2 'b', 3 'g'; nothing for any other value.
std::optional<Protocol> protocol_from_list_value(int32_t list_value);

char protocol_letter(Protocol protocol);
// One of the three. A value cast from another byte is not; the link model offers it no link
// rather than end the program.
bool is_known_protocol(Protocol protocol);
int32_t protocol_list_value(Protocol protocol);

// The channel bandwidth the link model uses: 20 for 802.11a, 22 for b and g.
int32_t channel_bandwidth(Protocol protocol);
