// Plan text: the layout written, the round trip of every value a network holds bit for bit, the
// card list read in parts agreeing with one pass, and the refusals, each a small text named for
// its case with the message that says where and what.
#include "files/plan_format.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "core/floor_image_editing.h"
#include "core/network_editing.h"
#include "core/radio_model_editing.h"
#include "core/random_draws.h"
#include "core/wall_editing.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/files/plan_networks.h"

namespace {

// Two access points and three cards as the association leaves them: card 1 joined access point 0
// before card 0 did, and the access point of power 0 offers card 2 a NaN (0 / 0 on its own cell).
Network association_network() {
  // The order of the calls decides the lists. Card 0 comes while only access point 0 exists, on
  // another floor, and ends with no offers; card 1 joins access point 0; access point 1 arrives
  // with power 0 and card 2 on its cell; card 3 joins access point 0 last, giving the list 1, 3.
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 4, 1, 10, 'g'));
    add_card(network, make_card(12, 12, 2, 'g'));
    add_card(network, make_card(3, 4, 1, 'g'));
    add_access_point(network, make_ap(12, 12, 2, 0, 'a'));
    add_card(network, make_card(12, 12, 2, 'a'));
    add_card(network, make_card(5, 5, 1, 'g'));
  });
  return network;
}

// Compared byte for byte with the writer's text, down to the spaces and the last line end. Other
// tests insert their members just before the closing brace, so the ending of bracket, line end,
// brace, line end must stay as it is.
constexpr const char* kAssociationPlan = R"({
  "format": "ardenet-plan",
  "version": 1,
  "access_points": [
    {"ssid": 0, "x": 3, "y": 4, "floor": 1, "power": 10, "protocol": "g", "max_rate": 54, "connected_cards": [1,3]},
    {"ssid": 1, "x": 12, "y": 12, "floor": 2, "power": 0, "protocol": "a", "max_rate": 54, "connected_cards": []}
  ],
  "cards": [
    {"number": 0, "x": 12, "y": 12, "floor": 2, "protocol": "g", "connected_ap": -1, "candidates": []},
    {"number": 1, "x": 3, "y": 4, "floor": 1, "protocol": "g", "connected_ap": 0, "candidates": [[0,54]]},
    {"number": 2, "x": 12, "y": 12, "floor": 2, "protocol": "a", "connected_ap": -1, "candidates": [[1,"-nan"]]},
    {"number": 3, "x": 5, "y": 5, "floor": 1, "protocol": "g", "connected_ap": 0, "candidates": [[0,0.011668264]]}
  ]
}
)";

Network opened(const std::string& text) {
  // The network starts empty and is returned even when the plan is refused, so a caller's
  // comparison then fails as well.
  Network network;
  const Status status = replace_network_from_plan(network, text);
  // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a function
  // that returns a Network. The message after it is evaluated only on failure, so error() is not
  // asked of a good status.
  EXPECT_TRUE(status.ok()) << status.error().message;
  return network;
}

TEST(PlanFormatTest, NetworkOfTheAssociationIsWrittenOneLinePerRecord) {
  // The records cover an empty list, a single offer, an unconnected card's -1 and a NaN in quotes.
  // JSON has no NaN literal, so it must be written as a string.
  EXPECT_EQ(encode_plan(association_network()), kAssociationPlan);
  EXPECT_EQ(encode_plan(Network{}),
            "{\n  \"format\": \"ardenet-plan\",\n  \"version\": 1,\n  \"access_points\": [],\n  \"cards\": []\n}\n");
}

TEST(PlanFormatTest, OpenedPlanIsTheSavedNetworkInEveryField) {
  const Network saved = association_network();
  const Network back = opened(encode_plan(saved));
  // Networks are compared through their descriptions: a NaN is unequal to itself, so comparing the
  // capacities with == would fail on card 2 even after a perfect round trip.
  EXPECT_EQ(describe_network(back), describe_network(saved));
  // Only a NaN compares unequal to itself, so a false result proves that the string -nan was read
  // back as a number of that kind and not as 0.
  EXPECT_EQ(back.cards()[2].candidates[0].capacity == back.cards()[2].candidates[0].capacity, false) << "a NaN";
}

// Every value a network can hold, many times over: each comes back with the same bits, and the
// text written again is the same text.
TEST(PlanFormatTest, RandomNetworksComeBackBitForBit) {
  // One generator runs through all rounds, so each round draws a different network, and the fixed
  // seed lets a failing round number be met again.
  std::mt19937 random(17);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const Network saved = random_plan_network(random, 6, 12);
    const std::string text = encode_plan(saved);
    const Network back = opened(text);
    // The text is added to the message because the round number alone does not show the value that
    // was lost. The second check then asks that writing is stable: a text opened and written again
    // does not drift.
    ASSERT_EQ(describe_network(back), describe_network(saved)) << text;
    EXPECT_EQ(encode_plan(back), text);
  }
}

// A channel is written only where it differs from what the rule gives the access point after those
// before it, as they stand; so a plan whose channels all came from the rule is the text it was,
// and one set by hand can make the rule's choice for a later one differ too.
TEST(PlanFormatTest, AChannelIsWrittenOnlyWhereItDiffersFromTheRule) {
  // The first three access points share the default protocol of make_ap and get 1, 6 and 11 from
  // the rule; the fourth is of protocol a and starts its own band at 36. The cases below depart
  // from this state.
  Network network;
  console_lines_of([&] {
    add_access_point(network, make_ap(3, 4, 1, 10));   // 1
    add_access_point(network, make_ap(4, 4, 1, 10));   // 6
    add_access_point(network, make_ap(5, 4, 1, 10));   // 11
    add_access_point(network, make_ap(5, 4, 1, 10, 'a'));  // 36
  });
  const std::string ruled = encode_plan(network);
  EXPECT_EQ(ruled.find("\"channel\""), std::string::npos) << ruled;
  struct Case {
    const char* name;
    int32_t ssid;
    int32_t channel;
    // Zero can stand for an absent member because a channel must be 1 or more, and a plan that
    // writes 0 is refused.
    std::vector<int32_t> written;  // each access point's member, 0 where there is none
  };
  // The first case sets access point 2 to the 11 it has already, so nothing is written: what
  // counts is the value, not whether it was set by hand. The last case shows that the two bands
  // are separate, since a change to the a one leaves the g ones unwritten.
  const Case cases[] = {
      {"set to the rule's own", 2, 11, {0, 0, 0, 0}},
      {"the last g one off the rule", 2, 3, {0, 0, 3, 0}},
      // With 0 on 11 the rule gives the second 1 and the third 1: both differ then.
      {"the first one on 11", 0, 11, {11, 6, 11, 0}},
      // With 1 on 1 the third's rule is 6.
      {"the second one on 1", 1, 1, {0, 1, 11, 0}},
      {"an a one off the rule", 3, 149, {0, 0, 0, 149}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes a fresh copy, since a channel left over from the case before would shift
    // the rule's choices for the later access points.
    Network changed = network;
    console_lines_of([&] { ASSERT_TRUE(set_access_point_channel(changed, c.ssid, c.channel)); });
    const std::string text = encode_plan(changed);
    // parse_plan is used here and not opened(), because the records still show which members the
    // text had, while an opened network has the rule's channels filled in.
    const Result<PlanRecords> records = parse_plan(text);
    ASSERT_TRUE(records) << records.error().message;
    std::vector<int32_t> written;
    for (const AccessPoint& ap : records->access_points) written.push_back(ap.channel);
    EXPECT_EQ(written, c.written) << text;
    // The unwritten channels have to be worked out again in order, each from the access points
    // before it. Getting the same text back shows that reading and writing apply the same rule.
    const Network back = opened(text);
    EXPECT_EQ(describe_network(back), describe_network(changed));
    EXPECT_EQ(encode_plan(back), text);
  }
}

// Walls come after the cards, one line each, only when there are any; a plan without them opens
// with none, whatever the network held.
TEST(PlanFormatTest, WallsAreWrittenAfterTheCardsAndComeBack) {
  Network network = association_network();
  // The first wall is on floor 1 and the second on floor 0, and they are written in that order.
  // Unlike floor images, walls are not sorted by floor.
  ASSERT_TRUE(replace_network(network, network.access_points(), network.cards(),
                              {wall_of(WallMaterial::kConcrete, 1, 4, 0, 4, 9), custom_wall(0.3f, 0, 0, 3, 16, 3)}));
  const std::string text = encode_plan(network);
  std::string expected = kAssociationPlan;
  // The last three characters, line end, brace and line end, are exchanged for a comma, the new
  // member and the same ending. The comma has to follow the bracket that closes the cards.
  expected.replace(expected.rfind("\n}\n"), 3,
                   ",\n  \"walls\": [\n"
                   "    {\"floor\": 1, \"x1\": 4, \"y1\": 0, \"x2\": 4, \"y2\": 9, \"loss_db\": 12, \"material\": \"concrete\"},\n"
                   "    {\"floor\": 0, \"x1\": 0, \"y1\": 3, \"x2\": 16, \"y2\": 3, \"loss_db\": 0.3, \"material\": \"custom\"}\n"
                   "  ]\n}\n");
  EXPECT_EQ(text, expected);
  EXPECT_EQ(describe_network(opened(text)), describe_network(network));

  Network walled = opened(text);
  // Opened over a network that has two walls, a plan without the member must clear them: absent
  // means none, not unchanged.
  ASSERT_TRUE(replace_network_from_plan(walled, kAssociationPlan));
  EXPECT_TRUE(walled.walls().empty()) << "the plan's walls: none";
}

// Floor images come last, one line each, only when there are any: the file as the network names
// it (or as the writer is told to), the opacity; the pixels are no part of the text.
TEST(PlanFormatTest, FloorImagesAreWrittenLastAndComeBackWithoutTheirPixels) {
  Network network = association_network();
  // One pixel of four bytes is enough, as the test only asks that pixels held by the network do
  // not reach the text. Both images share the one buffer.
  auto pixels = std::make_shared<ImagePixels>(ImagePixels{1, 1, {1, 2, 3, 4}});
  // Floor 5 is given before floor 1, yet the expected text has floor 1 first, so the list is
  // ordered by floor.
  ASSERT_TRUE(replace_floor_images(network, {{5, "top floor.jpg", 1.0f, pixels}, {1, "office-1.png", 0.6f, pixels}}));
  std::string expected = kAssociationPlan;
  expected.replace(expected.rfind("\n}\n"), 3,
                   ",\n  \"floor_images\": [\n"
                   "    {\"floor\": 1, \"file\": \"office-1.png\", \"opacity\": 0.6},\n"
                   "    {\"floor\": 5, \"file\": \"top floor.jpg\", \"opacity\": 1}\n"
                   "  ]\n}\n");
  EXPECT_EQ(encode_plan(network), expected);
  const Network back = opened(expected);
  ASSERT_EQ(back.floor_images().size(), 2u);
  EXPECT_EQ(back.floor_images()[0].file, "office-1.png");
  EXPECT_EQ(back.floor_images()[1].opacity, 1.0f);
  EXPECT_EQ(back.floor_images()[1].pixels, nullptr);
  // The opacity 0.6 is held as the nearest float, 0x1.333334p-1 or about 0.60000002. The text says
  // just 0.6, which is enough to give the same bits back.
  EXPECT_EQ(describe_network(back), describe_network(association_network()) +
                                        "image 1 office-1.png 0x1.333334p-1\nimage 5 top floor.jpg 0x1p+0\n");

  // The third argument is applied to each file name as it is written. It lets a caller write names
  // as seen from another folder without changing the network.
  const std::string renamed = encode_plan(network, {}, [](const std::string& file) { return "../drawings/" + file; });
  EXPECT_NE(renamed.find(R"({"floor": 1, "file": "../drawings/office-1.png", "opacity": 0.6})"), std::string::npos);
  Network emptied = opened(expected);
  ASSERT_TRUE(replace_network_from_plan(emptied, kAssociationPlan));
  EXPECT_TRUE(emptied.floor_images().empty()) << "the plan's images: none";
}

// The names a plan may hold come back as they were: quotes, backslashes, control bytes and UTF-8;
// a byte that is no part of UTF-8 is written as the character of its value, so the text opens.
TEST(PlanFormatTest, AnyFileNameIsWrittenAsJsonThatOpens) {
  // The UTF-8 name has sequences of two, three and four bytes. The escape byte and the tab are
  // control characters, which JSON does not allow raw in a string, so they must be written as
  // escapes.
  const std::string names[] = {"a \"quoted\" name.png", "back\\slash.png", "tab\there.png", "\x1b[2J.png",
                               "\xc3\xa9tage \xe2\x82\xac \xf0\x9f\x8f\xa2.png", "del\x7f.png"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    Network network;
    ASSERT_TRUE(replace_floor_images(network, {{2, name, 0.5f, nullptr}}));
    const Network back = opened(encode_plan(network));
    ASSERT_EQ(back.floor_images().size(), 1u);
    EXPECT_EQ(back.floor_images()[0].file, name);
  }
  Network stray;
  // E9 is followed by a space and C3 by a dot, so neither starts a valid sequence. Each byte
  // becomes the character of its value: U+00E9, in UTF-8 C3 A9, and U+00C3, in UTF-8 C3 83. The
  // text opens, but such a name comes back longer than it was.
  ASSERT_TRUE(replace_floor_images(stray, {{2, "caf\xe9 \xc3.png", 0.5f, nullptr}}));
  const Network back = opened(encode_plan(stray));
  ASSERT_EQ(back.floor_images().size(), 1u);
  EXPECT_EQ(back.floor_images()[0].file, "caf\xc3\xa9 \xc3\x83.png");
}

TEST(PlanFormatTest, AnImageLeftWithoutItsOpacityHasTheDefault) {
  // The file stands before the floor here, so this also shows that an image's members may come in
  // any order.
  const Result<PlanRecords> records = parse_plan(R"({"format": "ardenet-plan", "version": 1, "access_points": [],
    "cards": [], "floor_images": [{"file": "plan.png", "floor": 0}]})");
  ASSERT_TRUE(records) << records.error().message;
  ASSERT_EQ(records->floor_images.size(), 1u);
  EXPECT_EQ(records->floor_images[0].opacity, kDefaultImageOpacity);
}

// An infinity no model offers is still written as one, so the text stays JSON; opening refuses it.
TEST(PlanFormatTest, FloatsAreWrittenShortestAndSpecialValuesSpelledOut) {
  // The powers are the awkward ends of zero: -0.0 differs from 0 only in its sign bit, and
  // denorm_min is the smallest float above zero. Both count as not negative, so the plan opens
  // again.
  std::vector<AccessPoint> aps = {with_ssid(make_ap(0, 0, 0, -0.0f, 'g'), 0),
                                  with_ssid(make_ap(0, 0, 0, std::numeric_limits<float>::denorm_min(), 'g'), 1)};
  WifiCard card = make_card(1, 1, 0, 'g');
  // quiet_NaN() has its sign bit clear and is written nan, while the NaN of the association above
  // is written -nan. The sign is kept because the round trip promises the same bits.
  card.candidates = {{0, std::numeric_limits<float>::quiet_NaN()}, {1, 0.1f}};
  WifiCard other = make_card(1, 1, 0, 'g');
  other.candidates = {{0, -0.0f}, {1, std::numeric_limits<float>::denorm_min()}};
  Network network;
  ASSERT_TRUE(replace_network(network, aps, {card, other}).ok());
  const std::string text = encode_plan(network);
  EXPECT_NE(text.find("\"power\": -0.0,"), std::string::npos) << "-0 alone would read as the integer 0";
  // denorm_min is about 1.4e-45, yet 1e-45 is enough: it lies nearer to that float than to zero,
  // so it reads back as the same bits.
  EXPECT_NE(text.find("\"power\": 1e-45,"), std::string::npos);
  EXPECT_NE(text.find("[[0,\"nan\"],[1,0.1]]"), std::string::npos);
  EXPECT_NE(text.find("[[0,-0.0],[1,1e-45]]"), std::string::npos);
  EXPECT_EQ(describe_network(opened(text)), describe_network(network));

  WifiCard infinite = make_card(1, 1, 0, 'g');
  // replace_network accepts these offers, so a network can hold an infinity even though no saved
  // plan that has one will open.
  infinite.candidates = {{0, std::numeric_limits<float>::infinity()}, {1, -std::numeric_limits<float>::infinity()}};
  ASSERT_TRUE(replace_network(network, aps, {card, infinite}).ok());
  const std::string unreachable = encode_plan(network);
  EXPECT_NE(unreachable.find("[[0,\"inf\"],[1,\"-inf\"]]"), std::string::npos);
  // The refusal comes from the bound on capacities and not from the spelling: inf is a form the
  // reader knows, but it is above the 54 of protocol g.
  const Result<PlanRecords> parsed = parse_plan(unreachable);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().message,
            "cards[1].candidates[0][1] is \"inf\"; it must be 0 to 54 for protocol g in the basic model");
}

// Texts a person may write: other spacing, members in another order, numbers in other forms
// that name the same float.
TEST(PlanFormatTest, HandWrittenPlanReadsAsItsValues) {
  // 2.50e0 is read as 2.5 and 1E2 as 100, since power and capacity may be any JSON number.
  // Whole-number members are stricter: a position written 3e0 is refused.
  const std::string text = R"({"cards": [{"candidates": [[0, 2.50e0]], "connected_ap": 0, "protocol": "b",
    "floor": -3, "y": 70000, "x": 0, "number": 0}], "version": 1, "access_points": [
    {"connected_cards": [0], "max_rate": 54, "protocol": "b", "power": 1E2, "floor": 9, "y": -1, "x": 17, "ssid": 0}],
    "format": "ardenet-plan"})";
  const Network network = opened(text);
  ASSERT_EQ(network.access_points().size(), 1u);
  const AccessPoint& ap = network.access_points()[0];
  EXPECT_EQ(ap.cell.x, 17);
  EXPECT_EQ(ap.cell.floor, 9);
  EXPECT_EQ(ap.power, 100.0f);
  EXPECT_EQ(ap.max_rate, 54);
  EXPECT_EQ(ap.connected_cards, std::vector<int32_t>{0});
  ASSERT_EQ(network.cards().size(), 1u);
  // Nothing limits a card's or an access point's position beyond 32 bits. Walls differ: their
  // corners must lie from 0 to 16 and their floor from 0 to 5.
  EXPECT_EQ(network.cards()[0].cell.y, 70000) << "positions off the grid are kept";
  EXPECT_EQ(network.cards()[0].candidates, (std::vector<ApCandidate>{{0, 2.5f}}));
}

// The view's choices, each away from its default on its own and all together.
std::vector<ViewChoices> choices_away_from_the_defaults() {
  std::vector<ViewChoices> all;
  // Floor 0 is included because it is a choice of its own: the default is every floor, written
  // all, and a reader or writer that took 0 for not chosen would lose it.
  for (int32_t floor = 0; floor <= 5; ++floor) all.push_back({.floor = floor});
  all.push_back({.from_above = true});
  all.push_back({.labels = LabelStyle::kScreen});
  all.push_back({.rings = RingsShown::kSelected});
  all.push_back({.rings = RingsShown::kNone});
  all.push_back({.messages = MessagePlace::kOverView});
  // With the six floors and the five single choices this makes twelve entries. The last sets every
  // member away from its default, so a member written over another's would show.
  all.push_back({.floor = 5, .from_above = true, .labels = LabelStyle::kScreen, .rings = RingsShown::kNone,
                 .messages = MessagePlace::kOverView});
  return all;
}

TEST(PlanFormatTest, ViewChoicesAtTheirDefaultsLeaveTheTextAsItWas) {
  // Passing the defaults must give the same bytes as passing no choices at all, so saving an
  // untouched view adds no line.
  EXPECT_EQ(encode_plan(association_network(), ViewChoices{}), kAssociationPlan);
  const Result<PlanRecords> parsed = parse_plan(kAssociationPlan);
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed->view, ViewChoices{}) << "a plan without a view opens with the defaults";
}

TEST(PlanFormatTest, ViewChoicesAreOneLineAfterTheVersion) {
  const ViewChoices choices{.floor = 5, .from_above = true, .labels = LabelStyle::kScreen,
                            .rings = RingsShown::kSelected, .messages = MessagePlace::kOverView};
  // floors is a number when one floor is chosen and the string all otherwise, so the reader has to
  // take both types for this member.
  EXPECT_EQ(encode_plan(Network{}, choices),
            "{\n  \"format\": \"ardenet-plan\",\n  \"version\": 1,\n"
            "  \"view\": {\"floors\": 5, \"from_above\": true, \"labels\": \"screen\", \"rings\": \"selected\", "
            "\"messages\": \"over\"},\n"
            "  \"access_points\": [],\n  \"cards\": []\n}\n");
  // Only the rings differ from the default here, yet all five members are written: the line is
  // left out whole or written whole.
  EXPECT_NE(encode_plan(Network{}, {.rings = RingsShown::kNone}).find(
                "\"view\": {\"floors\": \"all\", \"from_above\": false, \"labels\": \"scene\", \"rings\": \"none\", "
                "\"messages\": \"in_place\"}"),
            std::string::npos);
}

TEST(PlanFormatTest, ViewChoicesComeBackWithTheNetwork) {
  for (const ViewChoices& choices : choices_away_from_the_defaults()) {
    const std::string text = encode_plan(association_network(), choices);
    // The trace shows the text up to the access points, which is the part with the view line, so a
    // failure names the choices without printing the records.
    SCOPED_TRACE(text.substr(0, text.find("access_points")));
    Network network;
    ViewChoices back;
    // The choices come back through the optional third argument. The other tests leave it out and
    // open the same texts for the network alone.
    const Status status = replace_network_from_plan(network, text, &back);
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(back, choices);
    EXPECT_EQ(describe_network(network), describe_network(association_network()));
    EXPECT_EQ(encode_plan(network, back), text);
  }
}

// A person may leave members out, put them in any order or the view anywhere in the plan.
TEST(PlanFormatTest, ViewMembersLeftOutKeepTheirDefaults) {
  // The view stands after the cards here, so the reader cannot count on having met it before the
  // records.
  const std::string text = R"({"cards": [], "view": {"rings": "none", "floors": 3}, "format": "ardenet-plan",
    "access_points": [], "version": 1})";
  const Result<PlanRecords> parsed = parse_plan(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error().message;
  EXPECT_EQ(parsed->view, (ViewChoices{.floor = 3, .rings = RingsShown::kNone}));
  // An empty object is accepted and means the same as no view at all.
  const Result<PlanRecords> empty_view = parse_plan(R"({"format": "ardenet-plan", "version": 1, "view": {},
    "access_points": [], "cards": []})");
  ASSERT_TRUE(empty_view.ok());
  EXPECT_EQ(empty_view->view, ViewChoices{});
}

TEST(PlanFormatTest, RefusedPlanLeavesTheViewChoices) {
  const ViewChoices before{.floor = 2, .labels = LabelStyle::kScreen};
  ViewChoices choices = before;
  Network network;
  // Cutting three characters takes away the closing brace and the line ends around it. The view
  // was read in full long before that point, so the test fails if choices are handed over before
  // the whole text has proved good.
  const std::string text = encode_plan(association_network(), {.rings = RingsShown::kNone});
  EXPECT_FALSE(replace_network_from_plan(network, text.substr(0, text.size() - 3), &choices).ok());
  EXPECT_EQ(choices, before);
}

TEST(PlanFormatTest, ViewChoicesOfALargePlanReadInParts) {
  std::mt19937 random(3);
  const ViewChoices choices{.floor = 4, .messages = MessagePlace::kOverView};
  const std::string text = encode_plan(random_plan_network(random, 5, 80), choices);
  // The view lies outside the card list, so it must come through the same whether the list is read
  // in one part or divided. One part is the plain reading the others are measured by.
  for (const size_t parts : {1u, 3u, 7u}) {
    const Result<PlanRecords> parsed = parse_plan_in_parts(text, parts);
    ASSERT_TRUE(parsed.ok()) << parts;
    EXPECT_EQ(parsed->view, choices) << parts;
  }
}

// The radio model: written only when indoor, so a plan of the basic model is the text it was;
// read back whatever the order, absent meaning the default; the network opened computes with it.
TEST(PlanFormatTest, TheIndoorModelIsOneLineAfterTheVersionAndComesBack) {
  // The cards are added in the basic model and the switch comes after them, so the plan holds
  // whatever offers the switch leaves.
  Network indoor = association_network();
  console_lines_of([&] { switch_radio_model(indoor, RadioModel::kIndoor); });
  // The same records in the basic model, which can make every offer the indoor one makes.
  Network basic;
  // Only the two lists are passed, so the new network keeps the default model. Its text then
  // differs from the indoor one by the model line alone, which is added by hand below.
  ASSERT_TRUE(replace_network(basic, indoor.access_points(), indoor.cards()));
  std::string expected = encode_plan(basic);
  // The new line goes in front of the access points, which places it straight after the version as
  // long as there is no view line.
  expected.insert(expected.find("  \"access_points\""), "  \"radio_model\": \"indoor\",\n");
  EXPECT_EQ(encode_plan(indoor), expected);

  Network network;
  const Status status = replace_network_from_plan(network, expected);
  ASSERT_TRUE(status.ok()) << status.error().message;
  EXPECT_EQ(network.radio_model(), RadioModel::kIndoor);
  EXPECT_EQ(describe_network(network), describe_network(indoor)) << "the stored offers as they were saved";
  EXPECT_EQ(encode_plan(network), expected);

  // A plan of the basic model opened over an indoor network brings the default back.
  ASSERT_TRUE(replace_network_from_plan(network, kAssociationPlan).ok());
  // A plan without the member sets the default; it does not leave the model as it was. Otherwise
  // basic offers would be read under the lower indoor bounds.
  EXPECT_EQ(network.radio_model(), RadioModel::kBasic);
  EXPECT_EQ(encode_plan(network), kAssociationPlan);

  // The writer never produces this text, as it leaves the default out, but a person may spell it
  // and the reader accepts it.
  const Result<PlanRecords> named = parse_plan(R"({"radio_model": "basic", "format": "ardenet-plan",
    "access_points": [], "version": 1, "cards": []})");
  ASSERT_TRUE(named.ok()) << named.error().message;
  EXPECT_EQ(named->radio_model, RadioModel::kBasic);
  // Here the model comes after the cards it governs. Capacities are judged by the model, so they
  // cannot be judged for good until the whole plan has been read.
  const Result<PlanRecords> last = parse_plan(R"({"format": "ardenet-plan", "version": 1, "access_points": [],
    "cards": [], "radio_model": "indoor"})");
  ASSERT_TRUE(last.ok()) << last.error().message;
  EXPECT_EQ(last->radio_model, RadioModel::kIndoor);
}

// Every model of the table is written by its name (the first, the default, not at all) and
// opened again as itself.
TEST(PlanFormatTest, EveryModelOfTheTableIsSavedByItsNameAndOpenedAgain) {
  for (const RadioModelEntry& entry : kRadioModels) {
    SCOPED_TRACE(std::string(entry.name));
    Network saved = association_network();
    console_lines_of([&] { switch_radio_model(saved, entry.model); });
    const std::string text = encode_plan(saved);
    const bool named = text.find("\"radio_model\": \"" + std::string(entry.name) + "\"") != std::string::npos;
    // The name must be present for every model except the first of the table. Moving another model
    // to the front would therefore change what existing plans without the member mean.
    EXPECT_EQ(named, entry.model != kRadioModels[0].model);
    // This local network hides the helper opened() inside the loop, so the plan is read through
    // replace_network_from_plan directly.
    Network opened;
    const Status status = replace_network_from_plan(opened, text);
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(opened.radio_model(), entry.model);
    EXPECT_EQ(encode_plan(opened), text);

    // The name from the table is pasted between the quotes, so a model added to the table is
    // tested here without a new text.
    const Result<PlanRecords> written = parse_plan(R"({"format": "ardenet-plan", "version": 1, "access_points": [],
      "cards": [], "radio_model": ")" + std::string(entry.name) + "\"}");
    ASSERT_TRUE(written.ok()) << written.error().message;
    EXPECT_EQ(written->radio_model, entry.model) << "the default may be written too";
  }
}

TEST(PlanFormatTest, TheRadioModelOfALargePlanReadInParts) {
  std::mt19937 random(5);
  // The model is read outside the card list but decides which capacities in it are allowed, so
  // each part's cards must be judged by the indoor bounds.
  const std::string text = encode_plan(random_plan_network(random, 5, 80, RadioModel::kIndoor));
  for (const size_t parts : {1u, 3u, 7u}) {
    const Result<PlanRecords> parsed = parse_plan_in_parts(text, parts);
    ASSERT_TRUE(parsed.ok()) << parts;
    EXPECT_EQ(parsed->radio_model, RadioModel::kIndoor) << parts;
  }
}

// The sound plan the refusals are made from: two access points, three cards.
constexpr const char* kSoundPlan = R"({
  "format": "ardenet-plan",
  "version": 1,
  "access_points": [
    {"ssid": 0, "x": 3, "y": 4, "floor": 1, "power": 10, "protocol": "g", "max_rate": 54, "connected_cards": [1,0]},
    {"ssid": 1, "x": 12, "y": 12, "floor": 2, "power": 0.5, "protocol": "a", "max_rate": 54, "connected_cards": []}
  ],
  "cards": [
    {"number": 0, "x": 5, "y": 5, "floor": 1, "protocol": "g", "connected_ap": 0, "candidates": [[0,0.005834132]]},
    {"number": 1, "x": 3, "y": 4, "floor": 1, "protocol": "g", "connected_ap": 0, "candidates": [[0,27]]},
    {"number": 2, "x": 12, "y": 12, "floor": 2, "protocol": "a", "connected_ap": -1, "candidates": [[1,"-nan"]]}
  ]
}
)";

// The sound plan (or `text` made from it) with the first `from` (which must be there) made `to`.
std::string with(const std::string& from, const std::string& to, std::string text = kSoundPlan) {
  // Only the first match is changed, so a case that means a later record quotes enough around it.
  // An empty connected_cards list, for instance, is found only in access point 1. As the text is
  // passed by value, calls can be nested to make two edits.
  const size_t at = text.find(from);
  // Without this failure, a search text that no longer matched would leave the plan unchanged, and
  // the case would test something other than its name says.
  if (at == std::string::npos) ADD_FAILURE() << "not in the sound plan: " << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Keeps the first length bytes. Callers give the position of a token as the length, so the text
// ends just before it, or a few characters into it.
std::string cut(size_t length) { return std::string(kSoundPlan).substr(0, length); }

constexpr const char* kConcreteWall = R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "loss_db": 12, "material": "concrete"})";

// The sound plan with a "walls" member after its cards, holding `items` (or `value` whole).
std::string with_walls(const std::string& items, const std::string& rest = "", const char* value = nullptr) {
  // A value given is used as it stands and the other two arguments are ignored, which allows a
  // member that is no list. rest is appended directly after items, so it must bring its own comma.
  const std::string walls = value != nullptr ? value : "[" + items + rest + "]";
  // The pattern fits the end of the cards only: the bracket that closes the access points is
  // followed by a comma and not by the plan's closing brace.
  return with("\n  ]\n}", "\n  ],\n  \"walls\": " + walls + "\n}");
}

// The sound plan with a "floor_images" member after its cards, holding `items`.
std::string with_images(const std::string& items) {
  // items is the complete value with its brackets, unlike the items of with_walls, so a case can
  // pass an object just as well as a list.
  return with("\n  ]\n}", "\n  ],\n  \"floor_images\": " + items + "\n}");
}

// The text in the indoor model.
std::string indoor(std::string text) {
  // The member goes before the access points. A text without that indented name would make insert
  // throw, so this fits only texts laid out as the writer does.
  return text.insert(text.find("  \"access_points\""), "  \"radio_model\": \"indoor\",\n");
}

// An indoor plan of one access point of protocol b whose card stores `capacity`.
std::string indoor_b(const std::string& capacity) {
  // capacity is pasted in as JSON text, so its digits reach the parser as the case wrote them.
  // Protocol b needs a plan of its own because its indoor top rate, 6.23, is lower than the 30.5
  // of a and g, and the sound plan has no b.
  return R"({"format": "ardenet-plan", "version": 1, "radio_model": "indoor", "access_points": [
    {"ssid": 0, "x": 3, "y": 4, "floor": 1, "power": 10, "protocol": "b", "max_rate": 54, "connected_cards": [0]}],
    "cards": [{"number": 0, "x": 3, "y": 5, "floor": 1, "protocol": "b", "connected_ap": 0,
    "candidates": [[0,)" + capacity + "]]}]}";
}

// name also becomes the name of a generated test, so it must be unique and hold only letters,
// digits and underscores. message is compared whole, so any change in wording or in a line or
// column number shows.
struct RefusedText {
  const char* name;
  std::string text;
  std::string message;
};

// GoogleTest prints a parameter through this operator. It has to be in the same namespace as the
// type to be found, and without it the listing would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RefusedText& c) { return out << c.name; }

// The list is built on the first call and shared after that. The parameterised test checks each
// message, and CardListReadInPartsAgreesWithOnePass feeds the same texts to the divided reading,
// so a case added here is covered by both.
const std::vector<RefusedText>& refused_texts() {
  // Many values sit one step past a bound. 2147483648 is one above the largest 32-bit integer, and
  // 4294967296 would become 0 if it were cut to 32 bits before the range check. 54.000004 and
  // 30.500002 are the next floats above 54 and 30.5, so a bound with any slack would let them
  // through.
  static const std::vector<RefusedText> cases = {
      // The format and its version.
      {"WrongFormatName", with("\"ardenet-plan\"", "\"ardenet-topology\""),
       "format is \"ardenet-topology\", not \"ardenet-plan\""},
      {"FormatNameAsNumber", with("\"ardenet-plan\"", "1"), "format is 1, not \"ardenet-plan\""},
      {"UnknownVersion", with("\"version\": 1", "\"version\": 2"),
       "version is 2, but this program reads only version 1"},
      {"VersionAsString", with("\"version\": 1", "\"version\": \"1\""), "version is \"1\", not a whole number"},
      {"VersionWithFraction", with("\"version\": 1", "\"version\": 1.0"), "version is 1.0, not a whole number"},
      // Written by a tool that sorts its keys, a later version's new member comes before its version.
      {"UnknownVersionAfterItsNewMembers",
       R"({"access_points": [{"colour": "red"}], "cards": [], "format": "ardenet-plan", "version": 2})",
       "version is 2, but this program reads only version 1"},
      {"WrongFormatAfterItsMembers", R"({"cards": 5, "format": "other"})", "format is \"other\", not \"ardenet-plan\""},
      // Members unknown, repeated or missing, at each level.
      {"UnknownTopLevelMember", with("\"version\": 1,", "\"version\": 1, \"rooms\": [],"),
       "the plan has an unknown member \"rooms\""},
      {"UnknownAccessPointMember",
       with("\"max_rate\": 54, \"connected_cards\": []", "\"max_rate\": 54, \"colour\": 1, \"connected_cards\": []"),
       "access_points[1] has an unknown member \"colour\""},
      {"UnknownCardMember", with("\"number\": 2,", "\"number\": 2, \"colour\": \"red\","),
       "cards[2] has an unknown member \"colour\""},
      {"UnknownMemberWithControlBytes", with("\"number\": 2,", "\"number\": 2, \"\\u001b[31m\": 0,"),
       "cards[2] has an unknown member \"\\u001b[31m\""},
      {"RepeatedMember", with("\"x\": 5,", "\"x\": 5, \"x\": 5,"), "cards[0] has the member \"x\" twice"},
      {"RepeatedTopLevelMember", with("\"version\": 1,", "\"version\": 1, \"version\": 1,"),
       "the plan has the member \"version\" twice"},
      {"MissingMaxRate", with("\"max_rate\": 54, \"connected_cards\": []", "\"connected_cards\": []"),
       "access_points[1] has no member \"max_rate\""},
      {"MissingCandidates", with(", \"candidates\": [[0,27]]", ""), "cards[1] has no member \"candidates\""},
      {"MissingCards", R"({"format": "ardenet-plan", "version": 1, "access_points": []})",
       "the plan has no member \"cards\""},
      {"MissingFormat", R"({"version": 1, "access_points": [], "cards": []})", "the plan has no member \"format\""},
      // Values of the wrong type.
      {"PositionAsString", with("\"x\": 3,", "\"x\": \"3\","), "access_points[0].x is \"3\", not a whole number"},
      {"PositionWithFraction", with("\"x\": 3,", "\"x\": 3.5,"), "access_points[0].x is 3.5, not a whole number"},
      {"PositionWithExponent", with("\"x\": 3,", "\"x\": 3e0,"), "access_points[0].x is 3e0, not a whole number"},
      {"PositionNull", with("\"y\": 5,", "\"y\": null,"), "cards[0].y is null, not a whole number"},
      {"FloorAsList",
       with("\"floor\": 2, \"protocol\": \"a\", \"connected_ap\"",
            "\"floor\": [2], \"protocol\": \"a\", \"connected_ap\""),
       "cards[2].floor is an array, not a whole number"},
      {"PowerAsBoolean", with("\"power\": 10,", "\"power\": true,"),
       "access_points[0].power is true, not a finite number"},
      {"ProtocolLetterX", with("\"protocol\": \"a\", \"max_rate\"", "\"protocol\": \"x\", \"max_rate\""),
       "access_points[1].protocol is \"x\", not \"a\", \"b\" or \"g\""},
      {"ProtocolUpperCase",
       with("\"protocol\": \"g\", \"connected_ap\": 0, \"candidates\": [[0,27]]",
            "\"protocol\": \"G\", \"connected_ap\": 0, \"candidates\": [[0,27]]"),
       "cards[1].protocol is \"G\", not \"a\", \"b\" or \"g\""},
      {"ProtocolWord", with("\"protocol\": \"g\"", "\"protocol\": \"gb\""),
       "access_points[0].protocol is \"gb\", not \"a\", \"b\" or \"g\""},
      {"ProtocolAsNumber", with("\"protocol\": \"g\"", "\"protocol\": 3"),
       "access_points[0].protocol is 3, not \"a\", \"b\" or \"g\""},
      {"ConnectedCardsAsObject", with("\"connected_cards\": []", "\"connected_cards\": {}"),
       "access_points[1].connected_cards is an object, not an array of card numbers"},
      {"ConnectedCardAsString", with("[1,0]", "[1,\"0\"]"),
       "access_points[0].connected_cards[1] is \"0\", not a whole number"},
      {"CandidatesAsNumber", with("[[0,27]]", "27"),
       "cards[1].candidates is 27, not an array of [ssid, capacity] pairs"},
      {"CandidateAsNumber", with("[[0,27]]", "[0,27]"), "cards[1].candidates[0] is 0, not an array [ssid, capacity]"},
      {"CandidateAsObject", with("[[0,27]]", "[{\"ssid\": 0}]"),
       "cards[1].candidates[0] is an object, not an array [ssid, capacity]"},
      {"CandidateOfOneItem", with("[[0,27]]", "[[0]]"),
       "cards[1].candidates[0] has 1 item, but a candidate is [ssid, capacity]"},
      {"CandidateOfThreeItems", with("[[0,27]]", "[[0,27,1]]"),
       "cards[1].candidates[0] has more than 2 items, but a candidate is [ssid, capacity]"},
      {"CandidateSsidAsFloat", with("[[0,27]]", "[[0.5,27]]"), "cards[1].candidates[0][0] is 0.5, not a whole number"},
      {"CapacityAsBoolean", with("[[0,27]]", "[[0,false]]"),
       "cards[1].candidates[0][1] is false, not a number, \"nan\", \"-nan\", \"inf\" or \"-inf\""},
      {"CapacityAsOtherWord", with("[[0,27]]", "[[0,\"NaN\"]]"),
       "cards[1].candidates[0][1] is \"NaN\", not a number, \"nan\", \"-nan\", \"inf\" or \"-inf\""},
      {"RecordAsNumber", with("\"access_points\": [", "\"access_points\": [7, "),
       "access_points[0] is 7, not an object"},
      {"RecordAsList", with("\"cards\": [", "\"cards\": [[], "), "cards[0] is an array, not an object"},
      {"AccessPointsAsObject", R"({"format": "ardenet-plan", "version": 1, "access_points": {}, "cards": []})",
       "access_points is an object, not an array of access points"},
      {"PlanAsList", "[1, 2]", "the plan is an array, not an object"},
      {"PlanAsString", "\"ardenet-plan\"", "the plan is \"ardenet-plan\", not an object"},
      // Whole numbers beyond 32 bits, and floats beyond a 32-bit float.
      {"PositionTooLarge", with("\"x\": 3,", "\"x\": 2147483648,"),
       "access_points[0].x is 2147483648, out of range for a 32-bit whole number"},
      {"PositionTooSmall", with("\"x\": 3,", "\"x\": -2147483649,"),
       "access_points[0].x is -2147483649, out of range for a 32-bit whole number"},
      {"PositionBeyond64Bits", with("\"x\": 3,", "\"x\": 123456789012345678901234,"),
       "access_points[0].x is 123456789012345678901234, out of range for a 32-bit whole number"},
      {"MaxRateBeyond64BitsUnsigned",
       with("\"max_rate\": 54, \"connected_cards\": [1", "\"max_rate\": 18446744073709551615, \"connected_cards\": [1"),
       "access_points[0].max_rate is 18446744073709551615, out of range for a 32-bit whole number"},
      {"CardNumberTooLarge", with("\"number\": 1,", "\"number\": 4294967296,"),
       "cards[1].number is 4294967296, out of range for a 32-bit whole number"},
      {"PowerTooLarge", with("\"power\": 10,", "\"power\": 1e39,"),
       "access_points[0].power is 1e39, out of range for a 32-bit float"},
      {"CapacityTooSmall", with("[[0,27]]", "[[0,1e-50]]"),
       "cards[1].candidates[0][1] is 1e-50, out of range for a 32-bit float"},
      // Powers that are no finite number.
      {"PowerInfinite", with("\"power\": 10,", "\"power\": \"inf\","),
       "access_points[0].power is \"inf\", not a finite number"},
      {"PowerNan", with("\"power\": 0.5,", "\"power\": \"nan\","),
       "access_points[1].power is \"nan\", not a finite number"},
      // Values no entry, tool or model of the program makes: a negative power, another rate cap,
      // and stored capacities outside what the plan's model offers one card alone.
      {"PowerNegative", with("\"power\": 10,", "\"power\": -5,"), "access_points[0].power is -5; it must be 0 or more"},
      {"PowerJustBelowZero", with("\"power\": 0.5,", "\"power\": -1e-45,"),
       "access_points[1].power is -1e-45; it must be 0 or more"},
      {"PowerMinusInfinity", with("\"power\": 10,", "\"power\": \"-inf\","),
       "access_points[0].power is \"-inf\", not a finite number"},
      {"MaxRateNegative", with("\"max_rate\": 54, \"connected_cards\": [1", "\"max_rate\": -54, \"connected_cards\": [1"),
       "access_points[0].max_rate is -54; it must be 54"},
      {"ChannelZero", with("\"max_rate\": 54, \"connected_cards\": [1", "\"max_rate\": 54, \"channel\": 0, \"connected_cards\": [1"),
       "access_points[0].channel is 0; it must be 1 or more"},
      {"ChannelNotOfTheProtocol", with("\"max_rate\": 54, \"connected_cards\": [1", "\"max_rate\": 54, \"channel\": 14, \"connected_cards\": [1"),
       "access_points[0].channel is 14, but it must be a channel of protocol g: 1 to 13"},
      {"ChannelOfAnotherBand", with("\"max_rate\": 54, \"connected_cards\": []", "\"max_rate\": 54, \"channel\": 6, \"connected_cards\": []"),
       "access_points[1].channel is 6, but it must be a channel of protocol a: 36 to 64, 100 to 140 or 149 to 165 in steps of 4"},
      {"ChannelAsString", with("\"max_rate\": 54, \"connected_cards\": [1", "\"max_rate\": 54, \"channel\": \"6\", \"connected_cards\": [1"),
       "access_points[0].channel is \"6\", not a whole number"},
      {"ChannelTwice", with("\"max_rate\": 54, \"connected_cards\": [1", "\"channel\": 1, \"max_rate\": 54, \"channel\": 1, \"connected_cards\": [1"),
       "access_points[0] has the member \"channel\" twice"},
      {"MaxRateOfAnotherCap", with("\"max_rate\": 54, \"connected_cards\": []", "\"max_rate\": 11, \"connected_cards\": []"),
       "access_points[1].max_rate is 11; it must be 54"},
      {"CapacityAboveTheCap", with("[[0,27]]", "[[0,999]]"),
       "cards[1].candidates[0][1] is 999; it must be 0 to 54 for protocol g in the basic model"},
      {"CapacityJustAboveTheCap", with("[[0,27]]", "[[0,54.000004]]"),
       "cards[1].candidates[0][1] is 54.000004; it must be 0 to 54 for protocol g in the basic model"},
      {"CapacityNegative", with("[[0,0.005834132]]", "[[0,-1]]"),
       "cards[0].candidates[0][1] is -1; it must be 0 to 54 for protocol g in the basic model"},
      {"CapacityInfinite", with("[[0,27]]", "[[0,\"inf\"]]"),
       "cards[1].candidates[0][1] is \"inf\"; it must be 0 to 54 for protocol g in the basic model"},
      {"CapacityMinusInfinity", with("[[1,\"-nan\"]]", "[[1,\"-inf\"]]"),
       "cards[2].candidates[0][1] is \"-inf\"; it must be 0 to 54 for protocol a in the basic model"},
      // The indoor model offers less, and never a NaN; it is the bound wherever the plan names it.
      {"IndoorCapacityAboveItsTopRate", indoor(with("[[0,27]]", "[[0,30.500002]]", with("[[1,\"-nan\"]]", "[[1,0]]"))),
       "cards[1].candidates[0][1] is 30.500002; it must be 0 to 30.5 for protocol g in the indoor model"},
      {"IndoorNan", indoor(with("[[0,27]]", "[[0,30.5]]")),
       "cards[2].candidates[0][1] is \"-nan\"; it must be 0 to 30.5 for protocol a in the indoor model"},
      {"IndoorModelNamedAfterTheCards",
       with("\n  ]\n}", "\n  ],\n  \"radio_model\": \"indoor\"\n}", with("[[0,27]]", "[[0,30.5]]")),
       "cards[2].candidates[0][1] is \"-nan\"; it must be 0 to 30.5 for protocol a in the indoor model"},
      {"IndoorCapacityAboveTheTopRateOfB", indoor_b("7"),
       "cards[0].candidates[0][1] is 7; it must be 0 to 6.23 for protocol b in the indoor model"},
      // The network's invariants.
      {"ConnectedApMissing", with("\"connected_ap\": -1", "\"connected_ap\": 7"),
       "cards[2].connected_ap is 7, but there are 2 access points"},
      {"ConnectionOnOneSideOnly", with("\"connected_ap\": -1", "\"connected_ap\": 1"),
       "cards[2].connected_ap is 1, but no access point lists it"},
      {"ConnectedCardMissing", with("[1,0]", "[1,0,5]"),
       "access_points[0].connected_cards[2] is 5, but there are 3 cards"},
      {"CardConnectedTwice", with("[1,0]", "[1,0,1]"),
       "access_points[0].connected_cards[2] is 1, which access point 0 names already"},
      {"SsidNotItsPosition", with("\"ssid\": 1,", "\"ssid\": 4,"),
       "access_points[1].ssid is 4, but it must be its position 1"},
      {"CardNumberNotItsPosition", with("\"number\": 1,", "\"number\": 0,"),
       "cards[1].number is 0, but it must be its position 1"},
      {"CandidateOfAnotherProtocol", with("[[0,27]]", "[[0,27],[1,1]]"),
       "cards[1].candidates[1] names access point 1 of protocol a, but the card's protocol is g"},
      {"CandidatesOutOfOrder", with("[[1,\"-nan\"]]", "[[1,\"-nan\"],[1,2]]"),
       "cards[2].candidates[1] names access point 1 after 1; candidates go in ascending order"},
      {"CandidateOfNoAccessPoint", with("[[0,27]]", "[[2,27]]"),
       "cards[1].candidates[0] names access point 2, but there are 2 access points"},
      // Floor images: their members and values, then each image and the list as they must be.
      {"ImagesAsObject", with_images("{}"), "floor_images is an object, not an array of floor images"},
      {"ImageAsString", with_images(R"(["plan.png"])"), "floor_images[0] is \"plan.png\", not an object"},
      {"ImageWithoutFile", with_images(R"([{"floor": 1, "opacity": 0.5}])"), "floor_images[0] has no member \"file\""},
      {"ImageWithoutFloor", with_images(R"([{"file": "a.png"}])"), "floor_images[0] has no member \"floor\""},
      {"ImageOfEmptyName", with_images(R"([{"floor": 1, "file": ""}])"), "floor_images[0].file is \"\", not a file name"},
      {"ImageNamedByNumber", with_images(R"([{"floor": 1, "file": 7}])"), "floor_images[0].file is 7, not a file name"},
      {"ImageWithUnknownMember", with_images(R"([{"floor": 1, "file": "a.png", "scale": 2}])"),
       "floor_images[0] has an unknown member \"scale\""},
      {"ImageOnFloorSix", with_images(R"([{"floor": 6, "file": "a.png"}])"),
       "floor_images[0].floor is 6; it must be 0 to 5"},
      {"ImageOpacityAsString", with_images(R"([{"floor": 1, "file": "a.png", "opacity": "0.5"}])"),
       "floor_images[0].opacity is \"0.5\", not a number"},
      {"ImageTooFaint", with_images(R"([{"floor": 1, "file": "a.png", "opacity": 0.01}])"),
       "floor_images[0].opacity is 0.01; it must be 0.1 to 1"},
      {"TwoImagesForOneFloor", with_images(R"([{"floor": 3, "file": "a.png"}, {"floor": 3, "file": "b.png"}])"),
       "floor_images[1].floor is 3, which floor_images[0] has already; a floor has one image"},
      // Walls: their members and values, then each wall as a wall must be.
      {"WallsAsObject", with_walls("", "", "{}"), "walls is an object, not an array of walls"},
      {"WallAsNumber", with_walls("3"), "walls[0] is 3, not an object"},
      {"WallWithoutLoss", with_walls(R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "material": "brick"})"),
       "walls[0] has no member \"loss_db\""},
      {"WallWithUnknownMember", with_walls(kConcreteWall, R"(, {"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9,
         "loss_db": 8, "material": "brick", "height": 3})"),
       "walls[1] has an unknown member \"height\""},
      {"WallOfUnknownMaterial", with_walls(R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "loss_db": 8,
         "material": "stone"})"),
       "walls[0].material is \"stone\", not \"glass\", \"drywall\", \"wood\", \"brick\", \"concrete\", \"metal\" or "
       "\"custom\""},
      {"WallLossInfinite", with_walls(R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "loss_db": "inf",
         "material": "custom"})"),
       "walls[0].loss_db is \"inf\", not a finite number"},
      {"WallDiagonal", with_walls(kConcreteWall, R"(, {"floor": 1, "x1": 4, "y1": 0, "x2": 5, "y2": 9, "loss_db": 12,
         "material": "concrete"})"),
       "walls[1] is diagonal: (4,0) to (5,9)"},
      {"WallOfNoLength", with_walls(R"({"floor": 1, "x1": 4, "y1": 9, "x2": 4, "y2": 9, "loss_db": 12,
         "material": "concrete"})"),
       "walls[0] has no length: (4,9) to (4,9)"},
      {"WallCornerOffTheGrid", with_walls(R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 17, "loss_db": 12,
         "material": "concrete"})"),
       "walls[0] leaves the grid: (4,0) to (4,17); corners are 0 to 16"},
      {"WallOnFloorSix", with_walls(R"({"floor": 6, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "loss_db": 12,
         "material": "concrete"})"),
       "walls[0] is on floor 6; floors are 0 to 5"},
      {"WallLossOutOfRange", with_walls(R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "loss_db": 0.05,
         "material": "custom"})"),
       "walls[0] loses 0.05 dB; a wall loses 0.1 to 100 dB"},
      {"WallLossNotItsMaterials", with_walls(R"({"floor": 1, "x1": 4, "y1": 0, "x2": 4, "y2": 9, "loss_db": 10,
         "material": "concrete"})"),
       "walls[0] loses 10 dB, but concrete loses 12 dB"},
      // Text that is no JSON, or more than one value.
      {"Empty", "",
       "invalid JSON at line 1, column 1: syntax error while parsing value - unexpected end of input; "
       "expected '[', '{', or a literal"},
      {"CutInsideTheCards", cut(std::string(kSoundPlan).find("\"number\": 1")),
       "invalid JSON at line 10, column 6: syntax error while parsing object key - unexpected end of input; expected "
       "string literal"},
      {"CutInsideANumber", cut(std::string(kSoundPlan).find("0.005834132") + 4),
       "invalid JSON at line 9, column 105: syntax error while parsing array - unexpected end of input; expected ']'"},
      {"GarbageAfterThePlan", std::string(kSoundPlan) + "x",
       "invalid JSON at line 14, column 1: syntax error while parsing value - invalid literal; last read: "
       "'\"-nan\"]]}<U+000A>  ]<U+000A>}<U+000A>x'; expected end of input"},
      // Only the first 80 characters of a long token are shown; a DEL as '?'.
      {"UnendedLongString", "{\"format\": \"ardenet-plan\", \"" + std::string(100, 'z') + "\x7f",
       "invalid JSON at line 1, column 130: syntax error while parsing object key - invalid string: missing closing "
       "quote; last read: '\"" + std::string(79, 'z') + "...'; expected string literal"},
      {"LongUnknownMember", with("\"version\": 1,", "\"version\": 1, \"" + std::string(100, 'm') + "\": 0,"),
       "the plan has an unknown member \"" + std::string(80, 'm') + "...\""},
      {"UnendedStringWithDel", "{\"format\": \"ardenet-plan\", \"zz\x7f",
       "invalid JSON at line 1, column 32: syntax error while parsing object key - invalid string: missing closing "
       "quote; last read: '\"zz?'; expected string literal"},
      // The place is the fault's own: the line end that cuts the string on line 11, not the start
      // of line 12 where the parser's count had got to.
      {"StringCutByTheLineEnd", with("\"-nan\"]]}", "\"-nan]]}"),
       "invalid JSON at line 11, column 112: syntax error while parsing value - invalid string: control character "
       "U+000A (LF) must be escaped to \\u000A or \\n; last read: '\"-nan]]}<U+000A>'"},
      // A CR before each line end is a character of its line.
      {"FaultAfterCrLfLines", "{\r\n  \"format\": \"ardenet-plan\",\r\n  \"version\": 1 x\r\n}",
       "invalid JSON at line 3, column 16: syntax error while parsing object - invalid literal; last read: '1 x'; "
       "expected '}'"},
      {"SecondPlanAfterThePlan", std::string(kSoundPlan) + kSoundPlan,
       "invalid JSON at line 14, column 1: syntax error while parsing value - unexpected '{'; expected end of input"},
      {"TrailingComma", with("[1,0]", "[1,0,]"),
       "invalid JSON at line 5, column 115: syntax error while parsing value - unexpected ']'; expected '[', '{', or a "
       "literal"},
      // Read in parts, a cut at that comma would leave an empty list after it.
      {"CommaAfterTheLastCard", with("[[1,\"-nan\"]]}", "[[1,\"-nan\"]]},"),
       "invalid JSON at line 12, column 3: syntax error while parsing value - unexpected ']'; expected '[', '{', or a "
       "literal"},
      {"NumberBeyondDouble", with("\"power\": 10,", "\"power\": 1e400,"),
       "invalid JSON: number overflow parsing '1e400'"},
      // The view's choices: each member's values, and members unknown or repeated.
      {"ViewAsArray", with("\"version\": 1,", "\"version\": 1, \"view\": [],"),
       "view is an array, not an object of view choices"},
      {"ViewAsString", with("\"version\": 1,", "\"version\": 1, \"view\": \"plan\","),
       "view is \"plan\", not an object of view choices"},
      {"ViewTwice", with("\"version\": 1,", "\"version\": 1, \"view\": {}, \"view\": {},"),
       "the plan has the member \"view\" twice"},
      {"ViewUnknownMember", with("\"version\": 1,", "\"version\": 1, \"view\": {\"zoom\": 2},"),
       "view has an unknown member \"zoom\""},
      {"ViewMemberTwice",
       with("\"version\": 1,", "\"version\": 1, \"view\": {\"labels\": \"scene\", \"labels\": \"screen\"},"),
       "view has the member \"labels\" twice"},
      {"ViewFloorAboveTheBuilding", with("\"version\": 1,", "\"version\": 1, \"view\": {\"floors\": 6},"),
       "view.floors is 6, not \"all\" or a floor 0 to 5"},
      {"ViewFloorBelowTheBuilding", with("\"version\": 1,", "\"version\": 1, \"view\": {\"floors\": -1},"),
       "view.floors is -1, not \"all\" or a floor 0 to 5"},
      {"ViewFloorWithFraction", with("\"version\": 1,", "\"version\": 1, \"view\": {\"floors\": 2.0},"),
       "view.floors is 2.0, not \"all\" or a floor 0 to 5"},
      {"ViewFloorsAsOtherWord", with("\"version\": 1,", "\"version\": 1, \"view\": {\"floors\": \"ALL\"},"),
       "view.floors is \"ALL\", not \"all\" or a floor 0 to 5"},
      {"ViewFloorsAsList", with("\"version\": 1,", "\"version\": 1, \"view\": {\"floors\": [1]},"),
       "view.floors is an array, not \"all\" or a floor"},
      {"ViewFromAboveAsNumber", with("\"version\": 1,", "\"version\": 1, \"view\": {\"from_above\": 1},"),
       "view.from_above is 1, not true or false"},
      {"ViewLabelsAsOtherWord", with("\"version\": 1,", "\"version\": 1, \"view\": {\"labels\": \"big\"},"),
       "view.labels is \"big\", not \"scene\" or \"screen\""},
      {"ViewRingsAsNumber", with("\"version\": 1,", "\"version\": 1, \"view\": {\"rings\": 1},"),
       "view.rings is 1, not \"all\", \"selected\" or \"none\""},
      {"ViewMessagesAsNull", with("\"version\": 1,", "\"version\": 1, \"view\": {\"messages\": null},"),
       "view.messages is null, not \"in_place\" or \"over\""},
      // The radio model: one of two names, once.
      {"RadioModelUnknown", with("\"version\": 1,", "\"version\": 1, \"radio_model\": \"outdoor\","),
       "radio_model is \"outdoor\", not \"basic\" or \"indoor\""},
      {"RadioModelInCapitals", with("\"version\": 1,", "\"version\": 1, \"radio_model\": \"Indoor\","),
       "radio_model is \"Indoor\", not \"basic\" or \"indoor\""},
      {"RadioModelAsNumber", with("\"version\": 1,", "\"version\": 1, \"radio_model\": 1,"),
       "radio_model is 1, not \"basic\" or \"indoor\""},
      {"RadioModelAsObject", with("\"version\": 1,", "\"version\": 1, \"radio_model\": {},"),
       "radio_model is an object, not \"basic\" or \"indoor\""},
      {"RadioModelTwice",
       with("\"version\": 1,", "\"version\": 1, \"radio_model\": \"indoor\", \"radio_model\": \"indoor\","),
       "the plan has the member \"radio_model\" twice"},
  };
  return cases;
}

// The fixture holds nothing. It exists so that every text gets its own test and one failure
// neither stops nor hides the others.
class PlanRefusalTest : public ::testing::TestWithParam<RefusedText> {};

TEST_P(PlanRefusalTest, SaysWhereAndWhatAndLeavesTheNetwork) {
  const RefusedText& c = GetParam();
  // Parsing alone must already find each fault, including those of the network's invariants such
  // as a connection known on one side only.
  const Result<PlanRecords> parsed = parse_plan(c.text);
  ASSERT_FALSE(parsed.ok());
  EXPECT_EQ(parsed.error().message, c.message);

  // The network is not empty, so a refused plan that cleared it or replaced part of it would
  // change the description.
  Network network = association_network();
  const std::string before = describe_network(network);
  // The revision is checked besides the description: a network changed and then restored would
  // describe the same but make dependants recompute for nothing.
  const uint64_t revision = network.revision();
  const Status opened = replace_network_from_plan(network, c.text);
  ASSERT_FALSE(opened.ok());
  // Both ways in must give the same words, since the file layer puts this message into its console
  // line and its status.
  EXPECT_EQ(opened.error().message, c.message);
  EXPECT_EQ(describe_network(network), before);
  EXPECT_EQ(network.revision(), revision);
}

// The last argument names each test after its case in place of a number, so a single refusal can
// be run by its name.
INSTANTIATE_TEST_SUITE_P(Texts, PlanRefusalTest, ::testing::ValuesIn(refused_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlanFormatTest, SoundPlanOfTheRefusalsOpens) {
  // Guards the table above: its base text is itself sound.
  const Network network = opened(kSoundPlan);
  EXPECT_EQ(network.cards().size(), 3u);
  // The list must stay 1, 0 and not be sorted: the order in which cards joined is part of what a
  // plan keeps.
  EXPECT_EQ(network.access_points()[0].connected_cards, (std::vector<int32_t>{1, 0}));
  EXPECT_TRUE(std::isnan(network.cards()[2].candidates[0].capacity));
  // isnan says nothing of the sign, so the sign bit is tested separately to show that -nan was not
  // read as nan.
  EXPECT_TRUE(std::signbit(network.cards()[2].candidates[0].capacity));
}

// Whatever the program builds, in either model, among walls and off the grid, opens again once
// saved: every offer it made, the NaN of power 0 on its own cell and each model's top rate among
// them. Built only by the operations the window, scripts and imports use, with the offers they
// leave stale.
TEST(PlanFormatTest, EveryNetworkTheProgramBuildsOpensAgainOnceSaved) {
  std::mt19937 random(23);
  // Both ends are included. The standard fixes the numbers of mt19937 but not those of the
  // distributions, so the networks repeat with one standard library and may differ with another.
  const auto draw = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  // Zero is listed twice to make it common, since a power of 0 is what leads to the NaN offers.
  // 3.0e38 is close to the largest float, about 3.4e38, so sums and products with it can overflow.
  const float kPowers[] = {0.0f, 0.0f, 1.0f, 10.0f, 100.0f, 1.0e6f, 3.0e38f};
  // Half the powers come from the table and half are whole numbers from 0 to 100. Zero comes up in
  // about one draw of seven: a half of two sevenths, and a little from the second half.
  const auto power = [&] { return draw(0, 1) == 0 ? kPowers[draw(0, 6)] : static_cast<float>(draw(0, 100)); };
  // The result is dereferenced without a test, which holds because the index keeps to the three
  // letters that name a protocol.
  const auto protocol = [&] { return *protocol_from_letter("abg"[draw(0, 2)]); };
  // Now and then far off the grid, as an import or a plan keeps a position.
  const auto cell = [&]() -> Cell {
    // Nine cells in ten lie on the grid and on floors 0 to 2, close enough together for cards and
    // access points to meet.
    if (draw(0, 9) > 0) return {draw(1, 16), draw(1, 16), draw(0, 2)};
    // The generator's 32 bits are taken as a signed number, so coordinates cover the whole range
    // of the type, negative ones included. Distances between such cells must not upset an offer so
    // far that its plan is refused.
    const auto any = [&] { return static_cast<int32_t>(random()); };
    return {any(), any(), draw(0, 1) == 0 ? any() : draw(0, 2)};
  };
  // These counts are kept over all rounds and read only at the end, to show that the rare offers
  // the test is about did occur.
  int nan_offers = 0;
  int top_offers[kRadioModelCount] = {};
  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE(round);
    Network network;
    // The draws of a recalculation have their own seed, the round number, apart from the generator
    // that picks the steps.
    RandomDraws draws(static_cast<unsigned>(round));
    console_lines_of([&] {
      // The model is chosen before anything is added, so each network keeps to one model and all
      // its offers are made, and later judged, by the same bounds.
      switch_radio_model(network, kRadioModels[static_cast<size_t>(draw(0, kRadioModelCount - 1))].model);
      // The start value is drawn once, giving 0 to 3 walls. Each runs the full depth of the grid
      // from y 0 to 16 at an x of 1 to 15, so it stands between cells where it can come in the way
      // of a link.
      for (int w = draw(0, 3); w > 0; --w) {
        const int32_t at = draw(1, 15);
        add_wall(network, wall_of(kNamedMaterials[static_cast<size_t>(draw(0, 5))], draw(0, 2), at, 0, at, 16));
      }
      for (int step = 0; step < 40; ++step) {
        // Both counts are read again at every step, because the step before may have added or
        // removed a record and they bound the indexes drawn below.
        const auto aps = static_cast<int32_t>(network.access_points().size());
        const auto cards = static_cast<int32_t>(network.cards().size());
        // Twelve equal chances: three add an access point, four add a card, and five change,
        // remove or recompute. Adding outweighs removing, so networks grow over the 40 steps.
        // Actions 8 and 10 do nothing while there are no cards.
        const int action = draw(0, 11);
        // Without an access point every action becomes adding one. The branches below draw an
        // index up to aps - 1, and a distribution whose upper end is below its lower end is
        // undefined.
        if (action <= 2 || aps == 0) {
          const Cell at = cell();
          add_access_point(network, make_ap(at.x, at.y, at.floor, power(), protocol()));
        } else if (action <= 6) {
          // Half the cards on an access point's own cell, where a power of 0 offers 0 / 0.
          const AccessPoint& near = network.access_points()[static_cast<size_t>(draw(0, aps - 1))];
          // near refers to a record inside the network. Its cell is copied here, and its protocol
          // is read for the argument below before add_card starts to change anything.
          const Cell at = draw(0, 1) == 0 ? near.cell : cell();
          // Half the cards take the protocol of the access point chosen, because a card gets
          // offers only from access points of its own protocol.
          add_card(network, make_card(at.x, at.y, at.floor, draw(0, 1) == 0 ? near.protocol : protocol()));
        } else if (action == 7) {
          // Moving an access point or changing its power or protocol touches cards that hold
          // offers from it or are joined to it. What that leaves behind must still pass the
          // reader's checks.
          set_access_point(network, draw(0, aps - 1), cell(), power(), protocol());
        } else if (action == 8 && cards > 0) {
          set_card(network, draw(0, cards - 1), cell(), protocol());
        } else if (action == 9) {
          // A plan opens only if each ssid equals its position and each card's connection is
          // listed on both sides. A removal that left a gap or an old number in any list would
          // therefore be caught when the plan is opened.
          remove_access_point(network, draw(0, aps - 1));
        } else if (action == 10 && cards > 0) {
          remove_card(network, draw(0, cards - 1));
        } else if (action == 11) {
          // Either the association is worked out afresh or only the offers are renewed, with equal
          // chance. Other steps run in between, so many networks are saved with offers older than
          // their last change.
          draw(0, 1) == 0 ? recalculate(network, draws) : refresh_offers(network);
        }
      }
    });
    // The network is saved as the last step left it, with no refresh first, just as it may stand
    // when a user saves.
    const std::string text = encode_plan(network);
    Network back;
    const Status status = replace_network_from_plan(back, text);
    ASSERT_TRUE(status.ok()) << status.error().message << "\n" << text;
    ASSERT_EQ(describe_network(back), describe_network(network));
    const RadioModelEntry& model = radio_model_entry(network.radio_model());
    for (const WifiCard& card : network.cards()) {
      for (const ApCandidate& offer : card.candidates) {
        // The result of isnan counts as 0 or 1. The NaN offers come from the basic model only, as
        // an indoor plan with one would be refused above.
        nan_offers += std::isnan(offer.capacity);
        // Equality is exact on purpose: an offer counts only if it is the very float the reader
        // takes as its upper bound. The model's enumerator is the index, so its values must run
        // from 0 to kRadioModelCount - 1.
        top_offers[static_cast<size_t>(model.model)] += offer.capacity == model.most_alone_mbps(card.protocol);
      }
    }
  }
  // These checks guard the test itself. If a change to the draws or the rules meant that no NaN or
  // no top rate occurred, every round could pass without having tried them.
  EXPECT_GT(nan_offers, 0);
  for (const RadioModelEntry& entry : kRadioModels) EXPECT_GT(top_offers[static_cast<size_t>(entry.model)], 0) << entry.name;
}

// Hand edits that stay inside what the program could reach still open, each bound itself included.
TEST(PlanFormatTest, HandEditsWithinReachOpen) {
  // These are the counterparts of the refusals: 54 opens where 54.000004 does not, and -0.0 passes
  // as not below 0. The indoor edits change card 2 as well, because its -nan is not allowed in
  // that model. 3.115 is half of 6.23, the share of two cards.
  const std::pair<const char*, std::string> edits[] = {
      {"BasicCapacityAtTheCap", with("[[0,27]]", "[[0,54]]")},
      {"CapacityZero", with("[[0,27]]", "[[0,0]]")},
      {"CapacityNegativeZero", with("[[0,27]]", "[[0,-0.0]]")},
      {"BasicPositiveNan", with("[[1,\"-nan\"]]", "[[1,\"nan\"]]")},
      {"PowerZero", with("\"power\": 10,", "\"power\": 0,")},
      {"PowerNegativeZero", with("\"power\": 10,", "\"power\": -0.0,")},
      {"PowerLargestFloat", with("\"power\": 10,", "\"power\": 3.4028235e38,")},
      {"IndoorAtTheTopRateOfAAndG",
       indoor(with("[[0,27]]", "[[0,30.5]]", with("[[1,\"-nan\"]]", "[[1,30.5]]")))},
      {"IndoorAtTheTopRateOfB", indoor_b("6.23")},
      {"IndoorShareOfB", indoor_b("3.115")},
  };
  for (const auto& [name, text] : edits) {
    SCOPED_TRACE(name);
    const Result<PlanRecords> parsed = parse_plan(text);
    // Parsing is checked on its own first, so that a failure tells a fault in reading the text
    // from one in putting the records into a network.
    EXPECT_TRUE(parsed.ok()) << parsed.error().message;
    Network network;
    const Status status = replace_network_from_plan(network, text);
    ASSERT_TRUE(status.ok()) << status.error().message;
    // The hand-written text may differ from the writer's, so it is the first saved text that is
    // opened and saved again, and the two saved texts must agree.
    EXPECT_EQ(encode_plan(network), encode_plan(opened(encode_plan(network)))) << "and opens again once saved";
  }
}

// Read in parts, a card list gives what one pass gives, faults and their messages included.
TEST(PlanFormatTest, CardListReadInPartsAgreesWithOnePass) {
  std::vector<std::string> texts;
  std::mt19937 random(5);
  // Up to 40 cards give lists long enough to be divided, while the refusal texts added next have
  // three cards or fewer, less than the seven parts asked for below.
  for (int i = 0; i < 40; ++i) texts.push_back(encode_plan(random_plan_network(random, 5, 40)));
  for (const RefusedText& c : refused_texts()) texts.push_back(c.text);
  // A comma after the last card, which a part of its own would read as an empty list.
  texts.push_back(encode_plan(random_plan_network(random, 3, 30)));
  // The five characters are the last record's closing brace, a line end, two spaces and the
  // bracket. Only a comma is slipped in after the brace, so one pass finds an unexpected bracket
  // and a divided reading must say the same, with the same line and column.
  texts.back().replace(texts.back().rfind("}\n  ]"), 5, "},\n  ]");
  // A fault in the last card of a long list, and a text whose cards come before everything else.
  texts.push_back(encode_plan(random_plan_network(random, 5, 60)) + " ");
  // The misspelt name has the same length, so nothing else in the text moves. Being in the last
  // card, the fault lies in the last part, whose reader must still give the record's number in the
  // whole list.
  texts.back().replace(texts.back().rfind("\"number\""), 8, "\"nomber\"");
  // The list starts the text, so the parts cannot rely on the format or version having been read
  // before the cards are divided.
  texts.push_back(R"({"cards": [{"number": 0, "x": 1, "y": 1, "floor": 0, "protocol": "g", "connected_ap": -1,
    "candidates": []}, {"number": 1, "x": 1, "y": 1, "floor": 0, "protocol": "g", "connected_ap": -1, "candidates": []}],
    "format": "ardenet-plan", "version": 1, "access_points": []})");
  for (size_t t = 0; t < texts.size(); ++t) {
    SCOPED_TRACE(t);
    // One part is the reference. Its verdict, message and records are what every division has to
    // reproduce.
    const Result<PlanRecords> one = parse_plan_in_parts(texts[t], 1);
    for (const size_t parts : {2u, 3u, 7u}) {
      const Result<PlanRecords> split = parse_plan_in_parts(texts[t], parts);
      // ASSERT, because the lines after it use the error or the records of both results, and each
      // result has only one of the two.
      ASSERT_EQ(split.ok(), one.ok()) << parts;
      if (!one.ok()) {
        EXPECT_EQ(split.error().message, one.error().message);
        // A refused text has no records to compare, so this goes on to the next number of parts.
        continue;
      }
      Network a;
      Network b;
      // The records are put into networks only so that describe_network can compare them, NaNs
      // included. Access points and cards are all that is passed; the view and the radio model
      // read in parts have their own tests above.
      ASSERT_TRUE(replace_network(a, one->access_points, one->cards).ok());
      ASSERT_TRUE(replace_network(b, split->access_points, split->cards).ok());
      EXPECT_EQ(describe_network(b), describe_network(a)) << parts;
    }
  }
}

}  // namespace
