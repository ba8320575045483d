// Link model: the worked capacities to the digits given, the range limits, the share read at call
// time, and no link for an unknown protocol letter.
#include "core/link_model.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tests/core/network_builders.h"

namespace {

// The access point comes in by value, so a case can pass a temporary and get the loaded copy back.
// The entries are only fillers, as these tests rely on the length of the list alone. A negative
// count would turn into a huge size in the cast.
AccessPoint ap_with_cards(AccessPoint ap, int connected) {
  ap.connected_cards.resize(static_cast<size_t>(connected));
  return ap;
}

struct WorkedValue {
  const char* name;
  AccessPoint ap;
  WifiCard card;
  // Each floor apart adds half a unit here: two floors straight up give 1.0 and three give 1.5.
  float distance;
  float capacity;
  float tolerance;  // half a unit in the last digit shown
};

// Shares can be checked by hand: 2.7399 for one card becomes 1.3700 for two, and the 54 at
// distance 0 becomes 18 for three. A tolerance of 0 demands the exact value, which suits the
// capped and out-of-range cases.
TEST(LinkModelTest, WorkedValuesMatchToTheDigitsShown) {
  const WorkedValue cases[] = {
      {"one unit away", make_ap(5, 5, 0, 100), make_card(6, 5, 0), 1.0f, 2.7399f, 0.00005f},
      {"protocol a", make_ap(5, 5, 0, 100, 'a'), make_card(5, 6, 0), 1.0f, 2.4908f, 0.00005f},
      {"two cards connected", ap_with_cards(make_ap(5, 5, 0, 100), 2), make_card(6, 5, 0), 1.0f,
       1.3700f, 0.00005f},
      {"own position", make_ap(5, 5, 0, 100), make_card(5, 5, 0), 0.0f, 54.0f, 0.0f},
      {"own position, three connected", ap_with_cards(make_ap(5, 5, 0, 100), 3),
       make_card(5, 5, 0), 0.0f, 18.0f, 0.0f},
      {"two units, power 50", make_ap(5, 5, 0, 50), make_card(7, 5, 0), 2.0f, 0.090994f,
       0.0000005f},
      {"eight units along one axis", make_ap(1, 5, 0, 100), make_card(9, 5, 0), 8.0f,
       0.00071235f, 0.000000005f},
      {"eight and one units", make_ap(1, 5, 0, 100), make_card(9, 6, 0), 8.0623f, 0.0f, 0.0f},
      {"two floors above", make_ap(5, 5, 0, 100), make_card(5, 5, 2), 1.0f, 0.31043f, 0.000005f},
      {"three floors above", make_ap(5, 5, 0, 100), make_card(5, 5, 3), 1.5f, 0.0f, 0.0f},
      {"protocol b, five units", make_ap(2, 2, 1, 100, 'b'), make_card(5, 6, 1), 5.0f,
       0.0046680f, 0.00000005f},
  };
  for (const WorkedValue& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(card_distance(c.ap, c.card), c.distance, 0.00005f);
    EXPECT_NEAR(link_capacity(c.ap, c.card), c.capacity, c.tolerance);
  }
}

TEST(LinkModelTest, AttenuationGrowsByFloorsInEitherDirection) {
  // The factor is 60 on the same floor plus 250 for each floor apart: 60 + 250 = 310, 60 + 2 * 250
  // = 560. The last check goes downwards, so a signed floor difference would fail it.
  EXPECT_EQ(attenuation_factor(make_ap(1, 1, 2, 1), make_card(1, 1, 2)), 60.0f);
  EXPECT_EQ(attenuation_factor(make_ap(1, 1, 2, 1), make_card(1, 1, 3)), 310.0f);
  EXPECT_EQ(attenuation_factor(make_ap(1, 1, 2, 1), make_card(1, 1, 0)), 560.0f);
}

TEST(LinkModelTest, RangeEndsAtEightUnitsAndTwoFloors) {
  const AccessPoint ap = make_ap(8, 8, 2, 100);
  EXPECT_GT(link_capacity(ap, make_card(16, 8, 2)), 0.0f);  // exactly 8.0
  EXPECT_GT(link_capacity(ap, make_card(8, 0, 2)), 0.0f);   // exactly 8.0 the other way
  // Eight across and one up is sqrt(65), just past the limit, while the exact 8.0 above still
  // counts as in range.
  EXPECT_EQ(link_capacity(ap, make_card(16, 9, 2)), 0.0f);  // 8.06
  // Two floors apart is in range, three is not even straight above.
  EXPECT_GT(link_capacity(ap, make_card(8, 8, 4)), 0.0f);
  EXPECT_GT(link_capacity(ap, make_card(8, 8, 0)), 0.0f);
  EXPECT_EQ(link_capacity(ap, make_card(8, 8, 5)), 0.0f);
  // The access point sits on floor 3 here so that three floors down is still floor 0.
  EXPECT_EQ(link_capacity(make_ap(8, 8, 3, 100), make_card(8, 8, 0)), 0.0f);
}

TEST(LinkModelTest, ShareIsReadAtCallTime) {
  AccessPoint ap = make_ap(4, 4, 1, 100);
  const WifiCard card = make_card(5, 4, 1);
  const float alone = link_capacity(ap, card);
  ap.connected_cards.resize(1);
  // An empty list and a single card both give the full capacity, so the divisor never drops below
  // 1.
  EXPECT_EQ(link_capacity(ap, card), alone);
  ap.connected_cards.resize(3);
  EXPECT_EQ(link_capacity(ap, card), alone / 3.0f);
}

TEST(LinkModelTest, CapAppliesBeforeTheShare) {
  AccessPoint ap = make_ap(4, 4, 1, 1.0e12f);
  const WifiCard card = make_card(5, 4, 1);
  EXPECT_EQ(link_capacity(ap, card), 54.0f);
  ap.connected_cards.resize(4);
  // 54 / 4 = 13.5. Sharing first would leave a value still far above the cap, and the result would
  // be 54.
  EXPECT_EQ(link_capacity(ap, card), 13.5f);
}

TEST(LinkModelTest, ZeroPowerGivesZeroAwayAndNotANumberInPlace) {
  const AccessPoint ap = make_ap(4, 4, 1, 0);
  EXPECT_EQ(link_capacity(ap, make_card(5, 4, 1)), 0.0f);
  // NaN equals nothing, itself included, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(link_capacity(ap, make_card(4, 4, 1))));
}

TEST(LinkModelTest, OnlyTheAccessPointsLetterCounts) {
  const AccessPoint ap = make_ap(4, 4, 1, 100, 'b');
  const float g = link_capacity(ap, make_card(6, 5, 1, 'g'));
  EXPECT_EQ(link_capacity(ap, make_card(6, 5, 1, 'a')), g);
  EXPECT_EQ(link_capacity(ap, make_card(6, 5, 1, 'b')), g);
}

// No reader lets such a letter through; should one arrive, the card finds no link and the
// program goes on.
TEST(LinkModelTest, UnknownLetterOffersNoLinkInRangeOrOut) {
  // The same places with a known letter do give a link, so the zero at one unit below comes from
  // the letter and not from the range.
  ASSERT_GT(link_capacity(make_ap(4, 4, 1, 100, 'g'), make_card(5, 4, 1)), 0.0f);
  for (const char letter : {'x', 'G', '\0'}) {
    // Cast to a number so that the zero character shows up in a failure message.
    SCOPED_TRACE(static_cast<int>(letter));
    const AccessPoint ap = make_ap(4, 4, 1, 100, letter);
    EXPECT_EQ(link_capacity(ap, make_card(14, 4, 1)), 0.0f);
    // The card carries the same unknown letter, which shows that matching letters are not enough
    // for a link.
    EXPECT_EQ(link_capacity(ap, make_card(5, 4, 1, letter)), 0.0f);
  }
}

}  // namespace
