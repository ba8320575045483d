// Protocol: the three letters and list values both ways with their bandwidths, and the bytes and
// values that are no protocol, nor a known one once cast to it.
#include "core/protocol.h"

#include <gtest/gtest.h>

namespace {

TEST(ProtocolTest, LettersListValuesAndBandwidthsBelongTogether) {
  const struct {
    char letter;
    int32_t list_value;
    int32_t bandwidth;
  } rows[] = {{'a', 1, 20}, {'b', 2, 22}, {'g', 3, 22}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.letter);
    const std::optional<Protocol> from_letter = protocol_from_letter(row.letter);
    ASSERT_TRUE(from_letter);
    EXPECT_EQ(protocol_from_list_value(row.list_value), from_letter);
    EXPECT_EQ(protocol_letter(*from_letter), row.letter);
    EXPECT_EQ(protocol_list_value(*from_letter), row.list_value);
    EXPECT_EQ(channel_bandwidth(*from_letter), row.bandwidth);
    EXPECT_TRUE(is_known_protocol(*from_letter));
  }
  EXPECT_EQ(kDefaultProtocol, protocol_from_letter('g'));
}

TEST(ProtocolTest, OtherLettersAndListValuesAreNoProtocol) {
  for (const char letter : {'A', 'B', 'G', 'c', 'n', 'x', '1', ' ', '\0', '\xff'}) {
    EXPECT_FALSE(protocol_from_letter(letter)) << static_cast<int>(letter);
    EXPECT_FALSE(is_known_protocol(static_cast<Protocol>(letter))) << "a record cast from " << static_cast<int>(letter);
  }
  for (const int32_t value : {0, 4, -1, 97, INT32_MIN, INT32_MAX}) {
    EXPECT_FALSE(protocol_from_list_value(value)) << value;
  }
}

}  // namespace
