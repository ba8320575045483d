// Topology bytes: the packed layout both ways, and the checks that refuse a short or long buffer,
// a negative count, a bad letter or a power that is no number or below 0, each with the field it
// names.
#include "files/topology_format.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/files/topology_bytes.h"

namespace {

// Pins the topology byte layout from both sides: encode_topology must give exact bytes, and
// parse_topology must give back the records or one exact message. The layout is the access point
// count, the access points, the card count, then the cards, packed with no padding. Other inputs
// are put together field by field with TopologyBytes, so a test can state values that the example
// network lacks. Tests that parse check ok() before they read the value or the error from the
// Result.
TEST(TopologyFormatTest, ExampleNetworkEncodesToTheFortySixBytes) {
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 4, 1, 10, 'g'));
    add_card(network, make_card(5, 5, 1, 'g'));
  });
  // A count takes 4 bytes, an access point 21 (four 4-byte integers, a 4-byte float, a letter) and
  // a card 17 (the same without the float), so one of each gives 4 + 21 + 4 + 17 = 46.
  EXPECT_EQ(encode_topology(network), kExampleFile);
  // An empty network still writes both counts, which gives eight zero bytes and not an empty
  // buffer.
  EXPECT_EQ(encode_topology(Network{}), std::vector<uint8_t>(8, 0));
}

TEST(TopologyFormatTest, ExampleBytesParseToTheirRecords) {
  const Result<TopologyRecords> parsed = parse_topology(kExampleFile);
  // Has to be an ASSERT: the lines below read the parsed value, which a failed Result does not
  // hold.
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const TopologyRecords& records = *parsed;
  ASSERT_EQ(records.access_points.size(), 1u);
  const ApRecord& ap = records.access_points[0];
  EXPECT_EQ(ap.ssid, 0);
  EXPECT_EQ(ap.cell.x, 3);
  EXPECT_EQ(ap.cell.y, 4);
  EXPECT_EQ(ap.cell.floor, 1);
  EXPECT_EQ(ap.power, 10.0f);
  EXPECT_EQ(ap.protocol, Protocol::kG);
  ASSERT_EQ(records.cards.size(), 1u);
  const CardRecord& card = records.cards[0];
  EXPECT_EQ(card.number, 0);
  EXPECT_EQ(card.cell.x, 5);
  EXPECT_EQ(card.cell.y, 5);
  EXPECT_EQ(card.cell.floor, 1);
  EXPECT_EQ(card.protocol, Protocol::kG);
}

// Parsing checks the counts, the length, the power and the letter, but not whether a number, cell
// or floor makes sense. A floor of 99 or a y of 70000 must come through unchanged, neither clamped
// nor refused.
TEST(TopologyFormatTest, FieldsOutsideThePanelRangesAreTakenAsTheyAre) {
  const std::vector<uint8_t> bytes = TopologyBytes()
                                         .i32(1)
                                         .ap(-4, 0, 17, 99, 1e30f, 'a')
                                         .i32(1)
                                         .card(-9, -1, 70000, -2, 'b')
                                         .bytes();
  const Result<TopologyRecords> parsed = parse_topology(bytes);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  const TopologyRecords& records = *parsed;
  ASSERT_EQ(records.access_points.size(), 1u);
  EXPECT_EQ(records.access_points[0].cell.floor, 99);
  // Exact comparison is right here, as the float travels as its four bytes and is never rounded.
  // 1e30 is huge but finite, so the power check lets it pass.
  EXPECT_EQ(records.access_points[0].power, 1e30f);
  ASSERT_EQ(records.cards.size(), 1u);
  EXPECT_EQ(records.cards[0].number, -9);
  EXPECT_EQ(records.cards[0].cell.x, -1);
  EXPECT_EQ(records.cards[0].cell.y, 70000);
  EXPECT_EQ(records.cards[0].cell.floor, -2);
  EXPECT_EQ(records.cards[0].protocol, Protocol::kB);

  // Two zero counts and nothing else: a sound empty network.
  const Result<TopologyRecords> empty = parse_topology(std::vector<uint8_t>(8, 0));
  ASSERT_TRUE(empty.ok()) << empty.error().message;
  EXPECT_TRUE(empty->access_points.empty());
  EXPECT_TRUE(empty->cards.empty());
}

TEST(TopologyFormatTest, NegativeCountsExtraBytesAndPowersThatAreNoNumberAreDamage) {
  // NaN compares false with everything, so a "less than 0" check alone would let it through. Minus
  // infinity is below 0 but is expected to be called not finite, so the finite check has to come
  // first.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Each message is compared in full. Record numbers in it count from 1, so a bad second access
  // point is "record 2 of 2". The kibibyte of zeros reads as two zero counts, which use 8 bytes
  // and leave 1024 - 8 = 1016 over.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"negative access point count", TopologyBytes().i32(-3).i32(0).bytes(), "the access point count is -3, less than 0"},
      {"lowest card count", TopologyBytes().i32(0).i32(-2147483647 - 1).bytes(),
       "the card count is -2147483648, less than 0"},
      {"one byte after the cards", TopologyBytes().i32(0).i32(1).card(0, 1, 1, 0, 'g').byte(0).bytes(),
       "the file has 1 byte more than its counts need"},
      {"a kibibyte of zeros", std::vector<uint8_t>(1024, 0), "the file has 1016 bytes more than its counts need"},
      {"power NaN", TopologyBytes().i32(1).ap(0, 1, 1, 0, nan, 'g').i32(0).bytes(),
       "access point record 1 of 1 has power nan, not a finite number"},
      {"power infinity", TopologyBytes().i32(2).ap(0, 1, 1, 0, 5, 'g').ap(1, 1, 1, 0, inf, 'g').i32(0).bytes(),
       "access point record 2 of 2 has power inf, not a finite number"},
      {"power minus infinity", TopologyBytes().i32(1).ap(0, 1, 1, 0, -inf, 'a').i32(0).bytes(),
       "access point record 1 of 1 has power -inf, not a finite number"},
      {"power negative", TopologyBytes().i32(2).ap(0, 1, 1, 0, 5, 'g').ap(1, 1, 1, 0, -5, 'g').i32(0).bytes(),
       "access point record 2 of 2 has power -5, less than 0"},
      {"power just below 0",
       TopologyBytes().i32(1).ap(0, 1, 1, 0, -std::numeric_limits<float>::denorm_min(), 'b').i32(0).bytes(),
       "access point record 1 of 1 has power -1.4013e-45, less than 0"},
  };
  // The ASSERT in the loop ends the whole test at the first buffer that is wrongly accepted, so
  // the cases after it do not run.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<TopologyRecords> parsed = parse_topology(c.bytes);
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error().message, c.error);
  }
}

// A power of 0 is what an entry of 0 gives; negative zero compares as 0 and keeps its bits.
TEST(TopologyFormatTest, PowerZeroOfEitherSignIsAccepted) {
  const Result<TopologyRecords> parsed =
      parse_topology(TopologyBytes().i32(2).ap(0, 1, 1, 0, 0.0f, 'g').ap(1, 1, 1, 0, -0.0f, 'a').i32(0).bytes());
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  // The sign bit is read directly because 0.0f == -0.0f: an equality check could not tell whether
  // the sign was kept.
  EXPECT_FALSE(std::signbit(parsed->access_points[0].power));
  EXPECT_TRUE(std::signbit(parsed->access_points[1].power));
  EXPECT_EQ(parsed->access_points[1].power, 0.0f);
}

TEST(TopologyFormatTest, RefusedBufferLeavesNoRecords) {
  // Access point sound, card letter bad: the good access point is not kept either.
  const std::vector<uint8_t> bytes =
      TopologyBytes().i32(1).ap(0, 1, 1, 0, 5, 'a').i32(1).card(0, 1, 1, 0, 'G').bytes();
  const Result<TopologyRecords> parsed = parse_topology(bytes);
  ASSERT_FALSE(parsed.ok());
  // Letters are case-sensitive: 'G' is refused although 'g' is a valid protocol. The message gives
  // the byte in hex as well as the character.
  EXPECT_EQ(parsed.error().message, "card record 1 of 1 has protocol byte 0x47 ('G'), not a, b or g");
}

// Tries every length from 0 to 3 past the full one. The full buffer has 4 + 2 * 21 + 4 + 17 = 67
// bytes, so of the lengths 0 to 70 only 67 may parse.
TEST(TopologyFormatTest, OnlyTheLengthTheCountsNeedIsAccepted) {
  const std::vector<uint8_t> full =
      TopologyBytes().i32(2).ap(7, 1, 2, 0, 2.5f, 'a').ap(3, 4, 4, 1, 9, 'b').i32(1).card(0, 2, 2, 0, 'g').bytes();
  for (size_t length = 0; length <= full.size() + 3; ++length) {
    // Up to the full length this copies a prefix, and the resize below changes nothing. Beyond it,
    // std::min keeps the iterator inside the buffer and the resize appends the extra zero bytes.
    std::vector<uint8_t> bytes(full.begin(), full.begin() + std::min(length, full.size()));
    bytes.resize(length, 0x00);
    const Result<TopologyRecords> parsed = parse_topology(bytes);
    EXPECT_EQ(parsed.ok(), length == full.size()) << length;
    if (!parsed.ok()) {
      EXPECT_FALSE(parsed.error().message.empty()) << length;
    }
  }
}

}  // namespace
