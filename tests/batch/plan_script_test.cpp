// Planning scripts and the command line of ardenet-plan: what is accepted, what each faulty
// line is reported as, and which options are refused. No network is touched here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/plan_options.h"
#include "batch/plan_script.h"

namespace {

// One script line that must be refused and the reason it must be refused with. A row runs as a
// test of its own: the line is parsed as a whole one-line script, and the parser must answer with
// no command and with this message behind the script's name and line number.
struct ErrorCase {
  // Becomes the last part of the test's name, so it must differ from the names of the other rows
  // and consist of letters, digits or underscores; GoogleTest stops the program at start-up on a
  // duplicate or an unfit name.
  const char* name;
  // Being a plain C string, the line ends at its first zero byte, so a script with zero bytes in
  // it cannot be a row here and has a test of its own further down.
  const char* line;
  const char* message;  // after "plan.txt:1: "
};

// GoogleTest prints a failing parameter through this operator; without it a failure would show the
// struct's raw bytes. The lookup goes by the argument's type, so the operator has to stay in the
// same namespace as the struct.
std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

// Holds no state, as the tests share nothing. It binds the parameter type to the suite name that
// the parameterised test and its instantiation below both refer to.
class ScriptErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Rows are independent, so their order carries no meaning. In messages about control bytes the
// backslash is doubled, because the parser must print the four visible characters \x01 and not the
// byte itself. Where a hex escape is followed by a letter from a to f, the literal is split in
// two, since "\x01ard" would take the a as a further hex digit. Several rows sit one step beyond a
// limit: 2147483648 is one more than a signed 32-bit number holds, floor 6 one above the top,
// corner 17 one beyond 16, -121 one below the lowest signal.
const ErrorCase kErrorCases[] = {
    {"UnknownCommand", "aps 1 1 0 0 g", "unknown command 'aps'"},
    {"CommandsAreLowerCase", "AP 1 1 0 0 g", "unknown command 'AP'"},
    {"WindowOnlyQuit", "quit", "unknown command 'quit'"},
    {"ApTooFewWords", "ap 1 1 0 g", "'ap' takes 5 values, found 4: ap X Y FLOOR POWER PROTOCOL"},
    {"ApTooManyWords", "ap 1 1 0 0 g g", "'ap' takes 5 values, found 6: ap X Y FLOOR POWER PROTOCOL"},
    {"CardTooFewWords", "card 1 1 g", "'card' takes 4 values, found 3: card X Y FLOOR PROTOCOL"},
    {"NoValuesWanted", "recalculate now", "'recalculate' takes no values, found 1"},
    {"ReportNoValues", "report 1 2", "'report' takes no values, found 2"},
    {"UndoNoValues", "undo 2", "'undo' takes no values, found 1"},
    {"RedoNoValues", "redo all", "'redo' takes no values, found 1"},
    {"UndoUpperCase", "Undo", "unknown command 'Undo'"},
    {"ImportWithoutName", "import   ", "'import' needs a file name: import NAME"},
    {"ImportNameOnlyComment", "import # Top_1.txt", "'import' needs a file name: import NAME"},
    {"DecimalNumber", "ap 1.5 1 0 0 g", "X '1.5' is not a whole number"},
    {"WordForNumber", "card 1 two 0 g", "Y 'two' is not a whole number"},
    {"PlusSign", "card 1 1 +2 g", "FLOOR '+2' is not a whole number"},
    {"TrailingLetters", "ap 1 1 0 10dB g", "POWER '10dB' is not a whole number"},
    {"TooLargeForField", "ap 1 1 0 2147483648 g", "POWER '2147483648' is too large for a whole number of 32 bits"},
    {"ProtocolLetterN", "ap 1 1 0 0 n", "PROTOCOL 'n' is not a, b or g"},
    {"ProtocolUpperCase", "card 1 1 0 G", "PROTOCOL 'G' is not a, b or g"},
    {"ProtocolListNumber", "card 1 1 0 3", "PROTOCOL '3' is not a, b or g"},
    {"ProtocolWord", "card 1 1 0 ab", "PROTOCOL 'ab' is not a, b or g"},
    {"PlaceTooFewWords", "place g 10",
     "'place' takes 3 to 5 values, found 2: place PROTOCOL POWER RATE [coverage|capacity] [exact]"},
    {"PlaceTooManyWords", "place g 10 1 capacity exact now",
     "'place' takes 3 to 5 values, found 6: place PROTOCOL POWER RATE [coverage|capacity] [exact]"},
    {"PlaceExactNotLast", "place g 10 1 exact now", "'exact' comes last, not before 'now'"},
    {"PlaceExactBeforeTarget", "place g 10 1 exact capacity", "'exact' comes last, not before 'capacity'"},
    {"PlaceOtherMethodAfterTarget", "place g 10 1 capacity greedy",
     "the word after 'capacity' can only be 'exact', not 'greedy'"},
    {"PlaceTargetUpperCase", "place g 10 1 Capacity",
     "the word after RATE can only be 'coverage', 'capacity' or 'exact', not 'Capacity'"},
    {"PlaceProtocol", "place x 10 1", "PROTOCOL 'x' is not a, b or g"},
    {"PlacePowerZero", "place g 0 1", "POWER '0' must be 1 or more to place access points"},
    {"PlacePowerNegative", "place a -20 1", "POWER '-20' must be 1 or more to place access points"},
    {"PlacePowerDecimal", "place g 2.5 1", "POWER '2.5' is not a whole number"},
    {"PlaceRateNegative", "place g 10 -0.5", "RATE '-0.5' must be 0 or more"},
    {"PlaceRateWord", "place g 10 fast", "RATE 'fast' is not a decimal number"},
    {"PlaceRateUnit", "place g 10 2Mbit", "RATE '2Mbit' is not a decimal number"},
    {"PlaceRateComma", "place g 10 0,5", "RATE '0,5' is not a decimal number"},
    {"PlaceRateNan", "place g 10 nan", "RATE 'nan' is not a decimal number"},
    {"PlaceRateInfinite", "place g 10 inf", "RATE 'inf' is not a decimal number"},
    {"PlaceRateTooLarge", "place g 10 1e39", "RATE '1e39' is out of range for a decimal number"},
    {"PlaceSignalTooLow", "place g 10 -121 signal", "RATE '-121' must be -120 to 0 dBm for the signal target"},
    {"PlaceSignalPositive", "place g 10 3 signal", "RATE '3' must be -120 to 0 dBm for the signal target"},
    {"PlaceSignalWord", "place g 10 strong signal", "RATE 'strong' is not a decimal number"},
    {"PlaceSignalOtherMethod", "place g 10 -67 signal greedy", "the word after 'signal' can only be 'exact', not 'greedy'"},
    {"PlaceSignalTooMany", "place g 10 -67 signal exact now",
     "'place' takes 3 to 5 values, found 6: place PROTOCOL POWER RATE [coverage|capacity] [exact]"},
    {"PlaceNegativeWithoutSignal", "place g 10 -67", "RATE '-67' must be 0 or more"},
    {"PlaceOtherMethod", "place g 10 1 greedy",
     "the word after RATE can only be 'coverage', 'capacity' or 'exact', not 'greedy'"},
    {"PlaceMethodUpperCase", "place g 10 1 Exact",
     "the word after RATE can only be 'coverage', 'capacity' or 'exact', not 'Exact'"},
    {"PlacePowerTooLarge", "place g 2147483648 1", "POWER '2147483648' is too large for a whole number of 32 bits"},
    // A wrong count is told before any value's fault; of several faulty values, the first.
    {"CountBeforeFaultyValues", "card x 1", "'card' takes 4 values, found 2: card X Y FLOOR PROTOCOL"},
    {"PlaceCountBeforeFaultyValues", "place x 0 nan greedy now later",
     "'place' takes 3 to 5 values, found 6: place PROTOCOL POWER RATE [coverage|capacity] [exact]"},
    {"FirstFaultyValue", "ap x y 0 0 n", "X 'x' is not a whole number"},
    {"PlaceFirstFaultyValue", "place g 0 nan greedy", "POWER '0' must be 1 or more to place access points"},
    // Control bytes never reach the terminal raw.
    {"ControlByteInCommand", "c\x01" "ard 1 1 0 g", "unknown command 'c\\x01ard'"},
    {"TerminalEscapeInNumber", "card 1 \x1b[31m 0 g", "Y '\\x1b[31m' is not a whole number"},
    {"DeleteInProtocol", "card 1 1 0 \x7f", "PROTOCOL '\\x7f' is not a, b or g"},
    {"ByteOrderMarkInsideTheScript", "ap 1 1 0 0 \xef\xbb\xbfg", "PROTOCOL '\xef\xbb\xbfg' is not a, b or g"},
    {"MapWithoutProtocol", "map", "'map' takes 1 to 4 values, found 0: map PROTOCOL [RATE] [floors F1-F2]"},
    {"MapTwoProtocols", "map g a", "RATE 'a' is not a decimal number"},
    {"MapNegativeRate", "map g -0.5", "RATE '-0.5' must be 0 or more"},
    {"MapThreeValues", "map g 1 2", "the word after '1' can only be 'floors', not '2'"},
    {"MapSignalAndRate", "map g signal 1", "the word after 'signal' can only be 'floors', not '1'"},
    {"MapFiveValues", "map g 1 floors 0-2 3", "'map' takes 1 to 4 values, found 5: map PROTOCOL [RATE] [floors F1-F2]"},
    {"MapFloorsWithoutRange", "map g floors", "'map' takes 1 to 4 values, found 2: map PROTOCOL [RATE] [floors F1-F2]"},
    {"MapFloorsBackwards", "map g floors 3-1", "The map's floors run from 3 to 1; the first must be the lower"},
    {"MapFloorSix", "map g 1 floors 2-6", "Floor 6 is not a floor; floors are 0 to 5"},
    {"MapFloorNegative", "map g floors -1", "Floor -1 is not a floor; floors are 0 to 5"},
    {"MapFloorsWord", "map g signal floors 1-x", "F1-F2 '1-x' is not a floor or a run of floors such as 1-3"},
    {"MapFloorsOpenEnded", "map g floors 1-", "F1-F2 '1-' is not a floor or a run of floors such as 1-3"},
    {"MapFloorsInCapitals", "map g Floors 1-2", "RATE 'Floors' is not a decimal number"},
    {"MapSignalInCapitals", "map g Signal", "RATE 'Signal' is not a decimal number"},
    {"MapProtocolNumber", "map 3", "PROTOCOL '3' is not a, b or g"},
    {"MapProtocolUpperCase", "map A", "PROTOCOL 'A' is not a, b or g"},
    {"CsvNoValues", "csv aps", "'csv' takes no values, found 1"},
    {"SaveWithoutName", "save", "'save' needs a file name: save NAME"},
    {"OpenNameOnlyComment", "open   # office.json", "'open' needs a file name: open NAME"},
    {"SaveNotJson", "save office.txt", "NAME 'office.txt' must end in .json"},
    {"OpenTopologyFile", "open Top_1.txt", "NAME 'Top_1.txt' must end in .json"},
    {"SaveJsonInCapitals", "save OFFICE.JSON", "NAME 'OFFICE.JSON' must end in .json"},
    {"OpenNameWithControlByte", "open x\x01.txt", "NAME 'x\\x01.txt' must end in .json"},
    // The editing commands: a second word naming the kind of device, then its number and values.
    {"MoveAlone", "move", "'move' needs 'ap' or 'card' next: move ap K X Y FLOOR or move card N X Y FLOOR"},
    {"RemoveAlone", "remove  # what?",
     "'remove' needs 'ap', 'card' or 'wall' next: remove ap K, remove card N or remove wall N"},
    {"MoveOtherDevice", "move wc 1 2 3 4", "the word after 'move' can only be 'ap' or 'card', not 'wc'"},
    {"SetDeviceUpperCase", "set AP 0 1 1 0 10 g", "the word after 'set' can only be 'ap' or 'card', not 'AP'"},
    {"RemoveNumberForDevice", "remove 3", "the word after 'remove' can only be 'ap', 'card' or 'wall', not '3'"},
    {"DeviceGluedToCommand", "removeap 1", "unknown command 'removeap'"},
    {"MoveApTooFewWords", "move ap 0 1 1", "'move ap' takes 4 values, found 3: move ap K X Y FLOOR"},
    {"MoveCardTooManyWords", "move card 0 1 1 0 g", "'move card' takes 4 values, found 5: move card N X Y FLOOR"},
    {"SetApTooFewWords", "set ap 0 1 1 0 10",
     "'set ap' takes 6 values, found 5: set ap K X Y FLOOR POWER PROTOCOL"},
    {"SetCardTooFewWords", "set card 0 1 1 0", "'set card' takes 5 values, found 4: set card N X Y FLOOR PROTOCOL"},
    {"RemoveApWithoutNumber", "remove ap", "'remove ap' takes 1 value, found 0: remove ap K"},
    {"RemoveCardTwoNumbers", "remove card 1 2", "'remove card' takes 1 value, found 2: remove card N"},
    {"MoveApNumberWord", "move ap x 1 1 0", "K 'x' is not a whole number"},
    {"MoveApNegative", "move ap -1 1 1 0", "K '-1' must be 0 or more to name an access point"},
    {"RemoveCardNegative", "remove card -3", "N '-3' must be 0 or more to name a card"},
    {"RemoveApTooLarge", "remove ap 2147483648", "K '2147483648' is too large for a whole number of 32 bits"},
    {"MoveCardPositionWord", "move card 0 1 two 0", "Y 'two' is not a whole number"},
    {"SetApDecimalPower", "set ap 0 1 1 0 1.5 g", "POWER '1.5' is not a whole number"},
    {"ChannelTooFewWords", "channel 3", "'channel' takes 2 values, found 1: channel K C"},
    {"ChannelNotANumber", "channel 3 six", "C 'six' is not a whole number"},
    {"ChannelNegativeAp", "channel -1 6", "K '-1' must be 0 or more to name an access point"},
    {"SetCardProtocol", "set card 0 1 1 0 n", "PROTOCOL 'n' is not a, b or g"},
    {"SetCountBeforeFaultyValues", "set card -1 x", "'set card' takes 5 values, found 2: set card N X Y FLOOR PROTOCOL"},
    // Walls: read as a wall must be, a material by its name or a loss in dB.
    {"WallTooFewWords", "wall 1 4 0 4 9", "'wall' takes 6 values, found 5: wall FLOOR X1 Y1 X2 Y2 MATERIAL"},
    {"WallUnknownMaterial", "wall 1 4 0 4 9 stone",
     "MATERIAL 'stone' is neither glass, drywall, wood, brick, concrete or metal nor a loss in dB"},
    {"WallMaterialInCapitals", "wall 1 4 0 4 9 Concrete",
     "MATERIAL 'Concrete' is neither glass, drywall, wood, brick, concrete or metal nor a loss in dB"},
    {"WallCustomWithoutLoss", "wall 1 4 0 4 9 custom",
     "MATERIAL 'custom' is neither glass, drywall, wood, brick, concrete or metal nor a loss in dB"},
    {"WallLossNotFinite", "wall 1 4 0 4 9 inf",
     "MATERIAL 'inf' is neither glass, drywall, wood, brick, concrete or metal nor a loss in dB"},
    {"WallLossTooHigh", "wall 1 4 0 4 9 101", "The wall loses 101 dB; a wall loses 0.1 to 100 dB"},
    {"WallDiagonal", "wall 1 4 0 5 9 brick", "The wall is diagonal: (4,0) to (5,9)"},
    {"WallOfNoLength", "wall 0 3 3 3 3 glass", "The wall has no length: (3,3) to (3,3)"},
    {"WallOffTheGrid", "wall 0 17 3 17 8 glass", "The wall leaves the grid: (17,3) to (17,8); corners are 0 to 16"},
    {"WallOnFloorSix", "wall 6 3 3 3 8 glass", "The wall is on floor 6; floors are 0 to 5"},
    {"WallCornerWord", "wall 0 3 x 3 8 glass", "Y1 'x' is not a whole number"},
    {"RemoveWallNegative", "remove wall -1", "N '-1' must be 0 or more to name a wall"},
    // Rooms are read as walls are, then checked as a room; a copy names its floors.
    {"RoomTooFewWords", "room 1 2 3 6", "'room' takes 6 values, found 4: room FLOOR X1 Y1 X2 Y2 MATERIAL"},
    {"RoomOfNoSize", "room 0 3 3 3 3 glass", "The room has no walls: (3,3) to (3,3)"},
    {"RoomOffTheGrid", "room 0 0 0 17 4 glass", "The room leaves the grid: (0,0) to (17,4); corners are 0 to 16"},
    {"RoomOnFloorSix", "room 6 0 0 4 4 glass", "The room is on floor 6; floors are 0 to 5"},
    {"RoomUnknownMaterial", "room 0 0 0 4 4 stone",
     "MATERIAL 'stone' is neither glass, drywall, wood, brick, concrete or metal nor a loss in dB"},
    {"RoomLossTooHigh", "room 0 0 0 4 4 101", "The room loses 101 dB; a wall loses 0.1 to 100 dB"},
    {"CopyAlone", "copy", "'copy' needs 'walls' next: copy walls FROM TO [TO2]"},
    {"CopyOtherThanWalls", "copy cards 0 1", "the word after 'copy' can only be 'walls', not 'cards'"},
    {"CopyWallsOneFloor", "copy walls 0", "'copy walls' takes 2 or 3 values, found 1: copy walls FROM TO [TO2]"},
    {"CopyWallsFourFloors", "copy walls 0 1 2 3", "'copy walls' takes 2 or 3 values, found 4: copy walls FROM TO [TO2]"},
    {"CopyWallsToFloorSix", "copy walls 0 1 6", "Floor 6 is not a floor; floors are 0 to 5"},
    {"CopyWallsDownwards", "copy walls 0 3 1", "The floors to copy to run from 3 to 1; the first must be the lower"},
    {"CopyWallsFloorWord", "copy walls 0 one", "TO 'one' is not a whole number"},
    // Floor images: a floor, a file, an opacity that may be left out; "none" alone.
    {"ImageAlone", "image", "'image' takes 2 or 3 values, found 0: image FLOOR FILE [OPACITY]"},
    {"ImageWithoutFile", "image 1", "'image' takes 2 or 3 values, found 1: image FLOOR FILE [OPACITY]"},
    {"ImageOnFloorSix", "image 6 office.png", "FLOOR '6' must be 0 to 5"},
    {"ImageBelowTheGround", "image -1 office.png", "FLOOR '-1' must be 0 to 5"},
    {"ImageFloorWord", "image first office.png", "FLOOR 'first' is not a whole number"},
    {"ImageOpaqueBeyondOne", "image 1 office.png 1.5", "OPACITY '1.5' must be 0.1 to 1"},
    {"ImageTooFaint", "image 1 office.png 0.05", "OPACITY '0.05' must be 0.1 to 1"},
    {"ImageNameEndingInANumber", "image 1 floor 5", "OPACITY '5' must be 0.1 to 1"},
    {"ImageNoneWithAnOpacity", "image 1 none 0.5", "'none' takes the image away and takes no OPACITY, found '0.5'"},
    // The radio model: one of its two names.
    {"ModelUnknown", "model outdoor", "MODEL 'outdoor' is not basic or indoor"},
    {"ModelInCapitals", "model Indoor", "MODEL 'Indoor' is not basic or indoor"},
    {"ModelAlone", "model", "'model' takes 1 value, found 0: model MODEL"},
    {"ModelTwoWords", "model indoor office", "'model' takes 1 value, found 2: model MODEL"},
    // The channel plan: only "exact" may follow, and then a time limit above 0.
    {"ChannelsSecondsWithoutExact", "channels 60", "the word after 'channels' can only be 'exact', not '60'"},
    {"ChannelsOtherWord", "channels greedy", "the word after 'channels' can only be 'exact', not 'greedy'"},
    {"ChannelsNoTime", "channels exact 0", "SECONDS '0' must be more than 0 seconds"},
    {"ChannelsNegativeTime", "channels exact -5", "SECONDS '-5' must be more than 0 seconds"},
    {"ChannelsTimeWord", "channels exact soon", "SECONDS 'soon' is not a decimal number"},
    {"ChannelsInfiniteTime", "channels exact inf", "SECONDS 'inf' is not a decimal number"},
    {"ChannelsTooManyValues", "channels exact 5 more",
     "'channels' takes 0 to 2 values, found 3: channels [exact [SECONDS]]"},
};

// The script is named plan.txt and has a single line, so the place in front of the message is the
// same for the whole table. For the first row, "aps 1 1 0 0 g" has to give exactly "plan.txt:1:
// unknown command 'aps'".
TEST_P(ScriptErrorTest, LineIsRefusedWithItsPlaceAndReason) {
  const ErrorCase& c = GetParam();
  PlanScript script = parse_plan_script(c.line, "plan.txt");
  // A refused line must leave no command behind, not even a partly filled one, or a caller that
  // looked at the commands alone would run something the script did not properly say.
  EXPECT_TRUE(script.commands.empty());
  // Exactly one error is wanted even when a line has several faults: "ap x y 0 0 n" is wrong in X,
  // Y and PROTOCOL, yet just X is reported. This has to be an ASSERT, because the next line reads
  // the first error and would run past the end of an empty list.
  ASSERT_EQ(script.errors.size(), 1u);
  // The whole text is compared, so a change in a message's wording, or in the usage text it ends
  // with, has to be made in the table too. The prefix is made a std::string first because two C
  // strings cannot be joined with +.
  EXPECT_EQ(script.errors[0], std::string("plan.txt:1: ") + c.message);
}

// The function at the end turns a row into its test name in place of a running number, so a
// failure reads Lines/ScriptErrorTest.LineIsRefusedWithItsPlaceAndReason/UnknownCommand and a
// single row can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptTest, EveryFaultyLineIsReportedWithItsOwnNumber) {
  PlanScript script = parse_plan_script("ap 1 1 0 0 g\n\n# note\nbogus\r\ncard 1 1 0 g\ncard x 1 0 g\n", "s");
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(script.errors[0], "s:4: unknown command 'bogus'");
  EXPECT_EQ(script.errors[1], "s:6: X 'x' is not a whole number");
}

// A byte-order mark is skipped at the start only; the lines keep their numbers.
TEST(ScriptTest, ByteOrderMarkAtTheStartIsSkipped) {
  PlanScript script = parse_plan_script("\xef\xbb\xbf" "ap 1 1 0 0 g\nbogus\n", "s");
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].line, 1);
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0], "s:2: unknown command 'bogus'");

  // A file holding the mark and nothing else counts as an empty script, not as a line with a
  // strange word on it.
  EXPECT_TRUE(parse_plan_script("\xef\xbb\xbf", "s").errors.empty());
  // With two of the three bytes the text is not a mark, so they stay in the line and spoil it,
  // which gives the one error.
  EXPECT_EQ(parse_plan_script("\xef\xbb" "ap 1 1 0 0 g\n", "s").errors.size(), 1u) << "half a mark is no mark";
}

// Zero bytes are neither blanks nor the end of the text here: two of them form a word, which is
// then an unknown command, and one after the x belongs to that value. In the script's name a tab
// is shown as \t and the escape byte as \x1b, so the name is escaped in the same spirit as the
// quoted words.
TEST(ScriptTest, NulBytesInTheScriptAndControlBytesInItsNameAreShownEscaped) {
  using namespace std::string_view_literals;
  // The sv suffix takes the length from the literal itself. Passed as an ordinary C string, this
  // script would end at its first byte and be empty, and the test would check nothing about zero
  // bytes.
  PlanScript script = parse_plan_script("\0\0\ncard 1 x\0 0 g\n"sv, "my\tplan\x1b");
  ASSERT_EQ(script.errors.size(), 2u);
  EXPECT_EQ(script.errors[0], "my\\tplan\\x1b:1: unknown command '\\x00\\x00'");
  EXPECT_EQ(script.errors[1], "my\\tplan\\x1b:2: Y 'x\\x00' is not a whole number");
}

// A word of 10 MiB, as a command, a value or a plan's name, is quoted by its first 80
// characters: the error stays a line of a terminal's width or so, not 10 MB of standard error.
TEST(ScriptTest, AnErrorQuotesAtMostEightyCharactersOfAWord) {
  // 10 * 1024 * 1024 is 10,485,760 letters. The script below uses this word four times, as a
  // command, a number, a file name and a model, to reach four different messages that quote it.
  const std::string huge(10 * 1024 * 1024, 'w');
  // The dots stand inside the closing quote and come on top of the 80 characters, so a cut word
  // takes 85 characters with its quotes.
  const std::string shown = "'" + std::string(80, 'w') + "...'";
  const PlanScript script =
      parse_plan_script(huge + "\ncard " + huge + " 1 0 g\nsave " + huge + "\nmodel \x1b" + huge + "\n", "s");
  // Each of the four lines must fail with one error, as the checks below pair errors with lines by
  // position.
  ASSERT_EQ(script.errors.size(), 4u);
  EXPECT_EQ(script.errors[0], "s:1: unknown command " + shown);
  EXPECT_EQ(script.errors[1], "s:2: X " + shown + " is not a whole number");
  EXPECT_EQ(script.errors[2], "s:3: NAME " + shown + " must end in .json");
  // The escape byte counts as one of the 80 characters, which leaves 79 letters, although it is
  // shown as the four characters \x1b. If escaping came before cutting, just 76 letters would be
  // left. Cutting first also means that an escape is not broken off in its middle.
  EXPECT_EQ(script.errors[3], "s:4: MODEL '\\x1b" + std::string(79, 'w') + "...' is not basic or indoor")
      << "cut first, then escaped";
}

// Line by line, so a failure names the line, and which command it became, before the values.
void expect_commands(const std::vector<PlanCommand>& commands, const std::vector<PlanCommand>& expected) {
  // An ASSERT in a helper returns from the helper alone, and the calling test goes on. The loop is
  // protected by it, but a test that indexes the commands afterwards needs a size check of its
  // own. ASSERT also requires that this function returns void.
  ASSERT_EQ(commands.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Adds the position in the list to the failures below, which would otherwise all point at the
    // same lines of this helper.
    SCOPED_TRACE(i);
    EXPECT_EQ(commands[i].line, expected[i].line);
    // The index says which kind of command the variant holds. Comparing it apart from the values
    // lets a failure tell a line taken for the wrong command from one with a wrong value in it.
    EXPECT_EQ(commands[i].command.index(), expected[i].command.index());
    // Variants are equal when they hold the same alternative with equal values, so undo and redo
    // differ although neither carries a value. Each command type needs its own == for this to
    // compile, and a field left out of that == would go unchecked in the tests that use this
    // helper.
    EXPECT_TRUE(commands[i].command == expected[i].command) << "other values";
  }
}

// Covers what may surround a command without changing it: leading blanks, tabs between words,
// trailing comments, a carriage return before the newline, and a last line that has no newline.
TEST(ScriptTest, GoodLinesBecomeCommandsInOrder) {
  const char* text =
      "  ap\t16 1 5 0 b   # corner\n"
      "card -3 99 -1 a\r\n"  // out of range but whole: the panel's checks reject it when it runs
      "\n"
      "   # only a comment\n"
      "recalculate\n"
      "demo\nclear\nexport\nreport\n"
      "import   my plans/Top 1.txt  \t# saved earlier\n"
      "import Top_2.txt\n"
      "undo\nredo  # again\n"
      "undo";  // no line end at the end
  PlanScript script = parse_plan_script(text, "s");
  // The text behind << is evaluated on failure alone, so front() is not called on the empty list
  // when the test passes. Stopping here shows the parser's own message first, not a confusing
  // difference in the number of commands.
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  const std::vector<PlanCommand> expected = {
      {1, AddApLine{{16, 1, 5}, 0, Protocol::kB}},
      {2, CardLine{{-3, 99, -1}, Protocol::kA}},
      {5, RecalculateLine{}},
      {6, DemoLine{}},
      {7, ClearLine{}},
      {8, ExportLine{}},
      {9, ReportLine{}},
      {10, ImportLine{"my plans/Top 1.txt"}},
      {11, ImportLine{"Top_2.txt"}},
      {12, UndoLine{}},
      {13, RedoLine{}},
      {14, UndoLine{}},
  };
  expect_commands(script.commands, expected);
}

// The expected values are given by position, and exact comes before the target there although a
// script writes the target first: "capacity" alone gives false, true and "coverage exact" gives
// true, false.
TEST(ScriptTest, PlaceLinesTakeProtocolPowerRateAndOptionallyTheTargetAndExact) {
  // Powers run from 1, the lowest accepted, to 2147483647, the largest 32-bit number. Rates may be
  // written with an exponent, and 0 is a valid rate; the table of errors has the neighbours that
  // fail, such as power 0 and rate -0.5.
  PlanScript script = parse_plan_script(
      "place g 100 0.5\n"
      "place a 1 0 exact   # the lowest power, any rate\n"
      "place b 2147483647 54\n"
      "place g 20 1e-3\n"
      "place g 20 -0\n"
      "place g 50 1 coverage\n"
      "place g 50 1 capacity\n"
      "place g 50 1 coverage exact\n"
      "place b 50 1 capacity exact\n",
      "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // Rates are compared exactly, not within a tolerance, so the parser has to arrive at the very
  // float the compiler makes of the same decimal: "1e-3" must equal 0.001f to the last bit.
  expect_commands(script.commands, {
      {1, PlaceLine{Protocol::kG, 100, 0.5f, false}},
      {2, PlaceLine{Protocol::kA, 1, 0.0f, true}},
      {3, PlaceLine{Protocol::kB, INT32_MAX, 54.0f, false}},
      {4, PlaceLine{Protocol::kG, 20, 0.001f, false}},
      {5, PlaceLine{Protocol::kG, 20, 0.0f, false}},
      {6, PlaceLine{Protocol::kG, 50, 1.0f, false, false}},
      {7, PlaceLine{Protocol::kG, 50, 1.0f, false, true}},
      {8, PlaceLine{Protocol::kG, 50, 1.0f, true, false}},
      {9, PlaceLine{Protocol::kB, 50, 1.0f, true, true}},
  });
  // The helper's own size check does not stop this test, so it is repeated before a command is
  // picked out by its index.
  ASSERT_EQ(script.commands.size(), 9u);
  // The comparison above cannot see this, since -0.0 == 0.0 is true. The sign bit is what tells
  // the two apart, and it would show as "-0" wherever the rate is printed.
  EXPECT_FALSE(std::signbit(std::get<PlaceLine>(script.commands[4].command).rate)) << "-0 reads as 0";
}

// The time limit is part of the command in all four forms, also when "exact" is not written. The
// last line gives a fraction, so the seconds are not a whole number as most other values in a
// script are.
TEST(ScriptTest, ChannelsLinesTakeExactAndOptionallyItsTimeLimit) {
  PlanScript script = parse_plan_script(
      "channels\n"
      "channels exact\n"
      "channels exact 60\n"
      "channels exact 0.25  # a quarter of a second\n",
      "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // The second line's limit is written out as 10 seconds and not through the constant, so a change
  // of what a bare "exact" means fails here and has to be made on purpose.
  expect_commands(script.commands, {
      {1, ChannelsLine{false, kDefaultChannelSeconds}},
      {2, ChannelsLine{true, 10.0}},
      {3, ChannelsLine{true, 60.0}},
      {4, ChannelsLine{true, 0.25}},
  });
}

// A rate that was not written is kept as an empty optional and not as 0, because 0 would be a rate
// of its own; whoever runs the command can still tell the two apart.
TEST(ScriptTest, MapTakesItsProtocolAndARateAndCsvNothing) {
  PlanScript script = parse_plan_script("map a\ncsv\nmap b  # second\nmap g 0.5\nmap g 1e-3\n", "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  expect_commands(script.commands, {{1, MapLine{Protocol::kA, std::nullopt}},
                                    {2, TablesLine{}},
                                    {3, MapLine{Protocol::kB, std::nullopt}},
                                    {4, MapLine{Protocol::kG, 0.5f}},
                                    {5, MapLine{Protocol::kG, 1e-3f}}});
}

TEST(ScriptTest, ModelLinesNameTheRadioModel) {
  // The model is a setting that may change several times within a script, so repeated lines stay
  // separate commands in their order. The last line starts with a tab and has two blanks before
  // its value.
  PlanScript script = parse_plan_script("model indoor\nmodel basic   # back\n\tmodel  indoor\n", "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  expect_commands(script.commands, {{1, ModelLine{RadioModel::kIndoor}},
                                    {2, ModelLine{RadioModel::kBasic}},
                                    {3, ModelLine{RadioModel::kIndoor}}});
}

// Every model of the table, by the name the table gives it.
TEST(ScriptTest, AModelLineTakesEveryNameOfTheModelTable) {
  // Going through the table itself means that a model added there is tested at once, both for
  // being read by the parser and for being named in the help text.
  for (const RadioModelEntry& entry : kRadioModels) {
    const std::string line = "model " + std::string(entry.name);
    PlanScript script = parse_plan_script(line + "\n", "s");
    ASSERT_TRUE(script.errors.empty()) << script.errors.front();
    expect_commands(script.commands, {{1, ModelLine{entry.model}}});
    EXPECT_NE(plan_command_summary().find(std::string(entry.name)), std::string::npos) << "--help names it";
  }
}

// With "signal" after it, the third value is a signal in dBm, negative as signals are.
TEST(ScriptTest, PlaceSignalReadsTheTargetAsDbm) {
  // The third value keeps its place in the rate field, and the last flag says that it is to be
  // read as dBm. Both ends of the range are included: -120 and 0 pass here, while -121 and 3 are
  // refused in the table of errors. The word decides what is allowed, for "-67" without it is
  // refused as a negative rate.
  PlanScript script = parse_plan_script(
      "place g 50 -67 signal\n"
      "place a 20 -120 signal exact\n"
      "place g 20 -0 signal  # the strongest\n",
      "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  expect_commands(script.commands, {
      {1, PlaceLine{Protocol::kG, 50, -67.0f, false, false, true}},
      {2, PlaceLine{Protocol::kA, 20, -120.0f, true, false, true}},
      {3, PlaceLine{Protocol::kG, 20, 0.0f, false, false, true}},
  });
  // With the signal target a minus sign is normal, so a -0 is an easy thing to write; it must
  // still be stored as plain 0, which the == used above cannot check.
  EXPECT_FALSE(std::signbit(std::get<PlaceLine>(script.commands[2].command).rate)) << "-0 reads as 0";
}

TEST(ScriptTest, MapFloorsComeLastAfterAnyRateOrSignal) {
  // The four lines put "floors" after a bare protocol, after a rate and after a layer's name.
  // After a bare protocol it stands where a rate would, so it has to be recognised before the word
  // is tried as a number.
  PlanScript script = parse_plan_script(
      "map g floors 1-3\nmap a 2.5 floors 0-0\nmap b signal floors 4\nmap g floors 5-5  # the top\n", "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // The floors are a first and a last one, both included. A single number fills both, so "floors
  // 4" and "floors 4-4" ask for the same thing. A line that names no layer is expected to carry
  // the capacity layer.
  expect_commands(script.commands, {{1, MapLine{Protocol::kG, std::nullopt, kCapacityLayer, {1, 3}}},
                                    {2, MapLine{Protocol::kA, 2.5f, kCapacityLayer, {0, 0}}},
                                    {3, MapLine{Protocol::kB, std::nullopt, kSignalLayer, {4, 4}}},
                                    {4, MapLine{Protocol::kG, std::nullopt, kCapacityLayer, {5, 5}}}});
}

TEST(ScriptTest, MapSignalTakesTheWordInTheRatesPlace) {
  PlanScript script = parse_plan_script("map g signal\nmap a   signal  # dBm\n", "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // No rate is stored next to a layer's name, since the word has taken the rate's place.
  expect_commands(script.commands, {{1, MapLine{Protocol::kG, std::nullopt, kSignalLayer}},
                                    {2, MapLine{Protocol::kA, std::nullopt, kSignalLayer}}});
}

// Every layer of the table but the coverage map's own is named in RATE's place, takes floors after
// it and no rate, and --help names it.
TEST(ScriptTest, MapTakesEveryOtherLayerOfTheTableByItsName) {
  // Reads the names from the table, so a new layer is covered without a change here, provided that
  // it too takes floors and no rate. A layer that did take a rate would need a rule of its own in
  // this loop.
  for (const MapLayerEntry& entry : kMapLayers) {
    // The capacity layer is what a map line means when it names none, so its name is not a word of
    // the script; the check after the loop holds the parser to that.
    if (entry.layer == kCapacityLayer) continue;
    const std::string name(entry.name);
    // One failing layer would otherwise look like another, as the checks are the same for each
    // round of the loop.
    SCOPED_TRACE(name);
    PlanScript script = parse_plan_script("map g " + name + "\nmap a  " + name + " floors 2-3\n", "s");
    ASSERT_TRUE(script.errors.empty()) << script.errors.front();
    expect_commands(script.commands, {{1, MapLine{Protocol::kG, std::nullopt, entry.layer}},
                                      {2, MapLine{Protocol::kA, std::nullopt, entry.layer, {2, 3}}}});
    // The same line that passes with floors after the name must fail with a rate after it, and the
    // message has to quote the layer's own name, not a fixed word such as 'signal'.
    PlanScript rated = parse_plan_script("map g " + name + " 0.5\n", "s");
    ASSERT_EQ(rated.errors.size(), 1u);
    EXPECT_EQ(rated.errors[0], "s:1: the word after '" + name + "' can only be 'floors', not '0.5'");
    // Looking for the name in its quotes keeps the check from passing on a longer word that
    // happens to contain it.
    EXPECT_NE(plan_command_summary().find("'" + name + "'"), std::string::npos) << "--help names it";
  }
  // Without this, a parser that took each name in the table would still pass the loop above, which
  // leaves this layer out.
  PlanScript capacity = parse_plan_script("map g capacity\n", "s");
  EXPECT_EQ(capacity.errors.size(), 1u) << "the coverage map is named by no word";
}

// Whether a device exists is for the line to find when it runs: any number of 0 or more is a
// good line, and positions and powers out of range are the panel's to refuse.
TEST(ScriptTest, EditingLinesTakeTheDeviceNumberThenItsValues) {
  // X 17 and floor -1 pass here although a wall's corners end at 16 and floors start at 0, and so
  // does card number 2147483647. What is checked at this stage is the form of a line: the count of
  // its values, whole numbers, a known protocol and a device number that is not negative. The add
  // and wall lines are mixed in to show that one-word and two-word commands work side by side.
  PlanScript script = parse_plan_script(
      "move ap 0 5 6 1\n"
      "move\tcard  12 16 16 5   # far corner\n"
      "set ap 3 1 1 0 20 a\n"
      "set card 2147483647 17 0 -1 b\n"
      "remove ap 4\n"
      "remove card 0\n"
      "ap 1 1 0 0 g\n"
      "card 1 1 0 g\n"
      "wall 1 4 0 4 9 concrete\n"
      "wall 5 16 3 0 3 7.25  # custom\n"
      "remove wall 1\n"
      "channel 2 14   # checked against its protocol when it runs\n",
      "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // The wall helpers take the material or the loss first and then the floor and corners in the
  // script's order. The expected walls come from these helpers, so if one of them rearranged the
  // corners, the parser would have to agree with it.
  expect_commands(script.commands, {
      {1, MoveApLine{0, {5, 6, 1}}},
      {2, MoveCardLine{12, {16, 16, 5}}},
      {3, SetApLine{3, {1, 1, 0}, 20, Protocol::kA}},
      {4, SetCardLine{INT32_MAX, {17, 0, -1}, Protocol::kB}},
      {5, RemoveApLine{4}},
      {6, RemoveCardLine{0}},
      {7, AddApLine{{1, 1, 0}, 0, Protocol::kG}},
      {8, CardLine{{1, 1, 0}, Protocol::kG}},
      {9, WallLine{wall_of(WallMaterial::kConcrete, 1, 4, 0, 4, 9)}},
      {10, WallLine{custom_wall(7.25f, 5, 16, 3, 0, 3)}},
      {11, RemoveWallLine{1}},
      {12, ChannelLine{2, 14}},
  });
}

TEST(ScriptTest, RoomAndCopyLinesTakeWallsValues) {
  // A room may be flat: the third line has X 4 at both corners and is accepted as a single line of
  // wall. Just a room whose two corners are the same point has no walls and is refused, as the
  // table of errors shows.
  PlanScript script = parse_plan_script(
      "room 1 2 3 6 8 brick\n"
      "room 5 16 0 0 16 7.25  # custom\n"
      "room 0 4 2 4 9 glass   # a line\n"
      "copy walls 0 1 5\n"
      "copy  walls 2 0\n",
      "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // A missing TO2 is filled in with TO, so "copy walls 2 0" becomes 2, 0, 0 and a copy can be run
  // as a span of floors in either form. The source may lie above the target, as it does there; the
  // order that matters is TO before TO2.
  expect_commands(script.commands, {
      {1, RoomLine{room_of(WallMaterial::kBrick, 1, 2, 3, 6, 8)}},
      {2, RoomLine{{5, 16, 0, 0, 16, 7.25f, WallMaterial::kCustom}}},
      {3, RoomLine{room_of(WallMaterial::kGlass, 0, 4, 2, 4, 9)}},
      {4, CopyWallsLine{0, 1, 5}},
      {5, CopyWallsLine{2, 0, 0}},
  });
}

// The file is the rest of the line but a last word that is a number; "none" alone takes the image away.
TEST(ScriptTest, ImageLinesTakeAFloorAFileAndAnOpacity) {
  // A file name may contain blanks and numbers, so the last word decides. In "floor 5 0.1" the 0.1
  // is the opacity and "floor 5" the file, whereas "image 1 floor 5" in the table of errors fails
  // because its 5 is taken as an opacity. With a single word after the floor, as in "image 3 2",
  // that word is the file even if it is a number.
  PlanScript script = parse_plan_script(
      "image 1 office-1.png 0.6\n"
      "image 0 plans/ground floor.jpg\n"
      "image 5\t top 2.png  1  # over everything\n"
      "image 2 floor 5 0.1\n"
      "image 3 2\n"
      "image 4 none\n"
      "image 4 ./none\n",
      "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors.front();
  // The last flag marks taking the image away. It is set for the bare word alone: "./none" leaves
  // it false, which is how a file of that name can still be used.
  expect_commands(script.commands, {
      {1, ImageLine{1, "office-1.png", 0.6f, false}},
      {2, ImageLine{0, "plans/ground floor.jpg", kDefaultImageOpacity, false}},
      {3, ImageLine{5, "top 2.png", 1.0f, false}},
      {4, ImageLine{2, "floor 5", 0.1f, false}},
      {5, ImageLine{3, "2", kDefaultImageOpacity, false}},
      {6, ImageLine{4, "none", kDefaultImageOpacity, true}},
      {7, ImageLine{4, "./none", kDefaultImageOpacity, false}},
  });
}

TEST(ScriptTest, EmptyScriptHasNothingToRun) {
  // No text at all, empty lines, and a comment followed by a line of blanks: none of these is an
  // error, so an empty list of commands has to be a result that callers can handle.
  for (const char* text : {"", "\n\n", "# nothing\n   \t\n"}) {
    PlanScript script = parse_plan_script(text, "s");
    EXPECT_TRUE(script.commands.empty());
    EXPECT_TRUE(script.errors.empty());
  }
}

// The first line has the lowest and the highest number that fit in 32 bits, the second goes one
// below the lowest. The message says "too large" for a negative number as well, as it is about the
// size and not the sign.
TEST(ScriptTest, NumbersAtTheEdgesOf32Bits) {
  PlanScript script = parse_plan_script("ap -2147483648 2147483647 0 0 g\nap -2147483649 1 0 0 g\n", "s");
  ASSERT_EQ(script.commands.size(), 1u);
  // get_if gives a null pointer when the variant holds another command, which the next line turns
  // into an ordinary test failure; std::get would throw instead.
  const AddApLine* ap = std::get_if<AddApLine>(&script.commands[0].command);
  ASSERT_NE(ap, nullptr);
  EXPECT_EQ(ap->cell.x, INT32_MIN);
  EXPECT_EQ(ap->cell.y, INT32_MAX);
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_EQ(script.errors[0], "s:2: X '-2147483649' is too large for a whole number of 32 bits");
}

// --- the command line ---

struct OptionCase {
  const char* name;
  std::vector<const char*> args;  // after the program name
  // This field and the three after it are compared when the command line is accepted. In a row
  // that expects an error they are not looked at, so their values there mean nothing.
  bool help;
  bool version;
  // Needs a type wider than 32 bits, as it has to hold -1 as well as the whole range of seeds up
  // to 4294967295.
  long long seed;  // -1: none
  // A single dash stands for standard input, and it is also what the options hold when no file is
  // given.
  const char* file;
  const char* error;  // empty: accepted
};

// Does for these cases what the operator for ErrorCase does: a failure then shows the row's name.
std::ostream& operator<<(std::ostream& out, const OptionCase& c) { return out << c.name; }

// The plain tests of the same name further down do not use this class. The parameterised ones run
// as Args/OptionTest, a suite of another name, so the two kinds do not clash.
class OptionTest : public ::testing::TestWithParam<OptionCase> {};

// The seed is tried as two words and as one with an equals sign, at both ends of its range and one
// beyond each. In "--seed -1" the -1 is taken as the seed's value and refused as such, not read as
// an unknown option. "--seed 0" has to count as a seed that was given.
const OptionCase kOptionCases[] = {
    {"Nothing", {}, false, false, -1, "-", ""},
    {"FileOnly", {"plan.txt"}, false, false, -1, "plan.txt", ""},
    {"DashIsStdin", {"-"}, false, false, -1, "-", ""},
    {"SeedThenFile", {"--seed", "42", "plan.txt"}, false, false, 42, "plan.txt", ""},
    {"FileThenSeed", {"plan.txt", "--seed", "0"}, false, false, 0, "plan.txt", ""},
    {"SeedWithEquals", {"--seed=4294967295"}, false, false, 4294967295LL, "-", ""},
    {"Help", {"--help"}, true, false, -1, "-", ""},
    {"Version", {"--version"}, false, true, -1, "-", ""},
    {"VersionBesideAFile", {"--version", "plan.txt"}, false, true, -1, "plan.txt", ""},
    {"SeedMissing", {"--seed"}, false, false, -1, "-", "--seed needs a number"},
    {"SeedNegative", {"--seed", "-1"}, false, false, -1, "-", "--seed needs a whole number from 0 to 4294967295, not '-1'"},
    {"SeedTooLarge", {"--seed=4294967296"}, false, false, -1, "-",
     "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
    {"SeedNotNumber", {"--seed", "abc"}, false, false, -1, "-", "--seed needs a whole number from 0 to 4294967295, not 'abc'"},
    {"UnknownOption", {"--sed", "1"}, false, false, -1, "-", "unknown option '--sed'"},
    {"LongUnknownOption", {"--seeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeed"}, false,
     false, -1, "-", "unknown option '--seeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee...'"},
    {"TwoFiles", {"a.plan", "b.plan"}, false, false, -1, "-", "only one script can be given, found 'a.plan' and 'b.plan'"},
};

TEST_P(OptionTest, CommandLineIsReadOrRefused) {
  const OptionCase& c = GetParam();
  // The parser expects the arguments as main gets them, with the program's name first. Without it
  // the first real argument would be skipped. Unlike main's array this one has no null pointer at
  // its end, so the parser must go by the count.
  std::vector<const char*> argv = {"ardenet-plan"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  const Result<PlanOptions> parsed = parse_plan_options(static_cast<int>(argv.size()), argv.data());
  // An accepted command line counts as an empty message, so one comparison covers both directions:
  // a refusal that was not expected shows its text, and a missing one shows up as empty.
  EXPECT_EQ(parsed.ok() ? "" : parsed.error().message, c.error);
  // A refused command line has no options to look at, so the values are read in this branch alone.
  if (parsed.ok()) {
    EXPECT_EQ(parsed->help, c.help);
    EXPECT_EQ(parsed->version, c.version);
    EXPECT_EQ(parsed->file, c.file);
    // No seed and a seed of 0 must stay apart: here the optional has to be empty, while for a row
    // with 0 it has to hold a value.
    if (c.seed < 0) {
      EXPECT_FALSE(parsed->seed.has_value());
    } else {
      // Reading an empty optional is undefined, so the test must stop here if the seed is missing.
      ASSERT_TRUE(parsed->seed.has_value());
      EXPECT_EQ(*parsed->seed, static_cast<unsigned>(c.seed));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Args, OptionTest, ::testing::ValuesIn(kOptionCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The name of a plan file is the rest of the line, as an import's is.
TEST(ScriptTest, SaveAndOpenTakeTheRestOfTheLineAsTheName) {
  // The name keeps its blanks, and the tab and the comment behind it are dropped before the ending
  // is checked; otherwise the first line would not end in .json and would be refused.
  const PlanScript script = parse_plan_script("save  my plans/office 1.json \t# before the move\nopen x.json\n", "s");
  ASSERT_TRUE(script.errors.empty()) << script.errors[0];
  expect_commands(script.commands, {{1, SavePlanLine{"my plans/office 1.json"}}, {2, OpenPlanLine{"x.json"}}});
}

TEST(OptionTest, HelpNamesThePlaceCommand) {
  const std::string usage = plan_usage();
  // Too long to line up with the others, it has its meaning on the line below, in their column.
  EXPECT_NE(usage.find("  place PROTOCOL POWER RATE [coverage|capacity] [exact]\n" + std::string(38, ' ') +
                       "add the fewest new access points"),
            std::string::npos)
      << usage;
  // The meanings still line up after the longest usage.
  EXPECT_NE(usage.find("  ap X Y FLOOR POWER PROTOCOL         add an access point"), std::string::npos) << usage;
}

TEST(OptionTest, HelpNamesEveryCommand) {
  const std::string usage = plan_usage();
  // This list is kept by hand, so a new command is not checked until its usage is added. Blanks
  // around an entry tie it to the column of usages: "undo" alone could be found in the middle of
  // some explanation, but "  undo  " needs the indent before it and the gap after it.
  for (const char* word : {"ap X Y FLOOR POWER PROTOCOL", "card X Y FLOOR PROTOCOL", "recalculate", "demo",
                           "clear", "export", "import NAME", "save NAME", "open NAME", "report", "map PROTOCOL", "csv", "--seed N",
                           "  move ap K X Y FLOOR  ", "  move card N X Y FLOOR  ", "  set ap K X Y FLOOR POWER PROTOCOL  ",
                           "  set card N X Y FLOOR PROTOCOL  ", "  channel K C  ", "  remove ap K  ", "  remove card N  ",
                           "  remove wall N  ", "  wall FLOOR X1 Y1 X2 Y2 MATERIAL", "  room FLOOR X1 Y1 X2 Y2 MATERIAL",
                           "  copy walls FROM TO [TO2]",
                           "  undo  ", "  redo  ", "  model MODEL  "}) {
    // The loop goes on after a failure, and the entry is added to the message, so one run lists
    // all the usages that are missing.
    EXPECT_NE(usage.find(word), std::string::npos) << word;
  }
}

}  // namespace
