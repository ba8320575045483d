// Topology file: export bytes and numbering, import trace and rebuild, the round trip, and damaged
// or missing files, or names that are no file at all, that must leave the network, its
// connections and the spinner range untouched and tell the caller why.
#include "files/topology_file.h"

#include <sys/stat.h>  // mkfifo

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/association.h"
#include "tests/core/console_capture.h"
#include "tests/core/network_builders.h"
#include "tests/core/network_checks.h"
#include "tests/files/full_disk.h"
#include "tests/files/scratch_dir.h"
#include "tests/files/topology_bytes.h"

namespace {

using Lines = std::vector<std::string>;

// Runs export_topology and import_topology on real files in the scratch folder and checks what
// they leave behind: the console lines, the FileOutcome, the bytes on disk, the network and the
// export counter. The fixture supplies that counter and a network with some history, so that a
// rebuild from file can be told from the network it replaced. The helpers from sound_file() on
// build one good file and spoil it in a single place for the table of damaged files. Calls that
// print run inside console_lines_of(), which hands back their lines for comparison or lets a test
// drop them.
class TopologyFileTest : public ScratchDirTest {
 protected:
  // Two access points, three cards, one of them waiting, and a recalculation, so that the
  // connections differ from what a fresh build in file order would give. The next export of the
  // run is Top_5.txt.
  Network working_network() {
    // A test that wants another number has to set it after calling this function, as the two
    // failing-export tests do.
    files_.topology_count = 5;
    Network network;
    RandomDraws random;
    console_lines_of([&] {
      add_access_point(network, make_ap(3, 3, 1, 20, 'g'));
      add_card(network, make_card(4, 3, 1, 'g'));
      add_card(network, make_card(3, 4, 1, 'b'));
      add_card(network, make_card(5, 5, 1, 'g'));
      // Added after the cards, whereas a file lists its access points first, so an import cannot
      // repeat this order of building.
      add_access_point(network, make_ap(5, 5, 1, 90, 'g'));
      recalculate(network, random);
    });
    return network;
  }

  // GoogleTest makes a new fixture object for each test, so numbering starts afresh at 1 unless a
  // test changes it.
  FileCounters files_;
};

TEST_F(TopologyFileTest, ExportWritesTheExampleBytesAndNumbersFiles) {
  Network network;
  console_lines_of([&] {
    // The same access point and card as in kExampleFile. That file is 4 + 21 + 4 + 17 = 46 bytes:
    // two counts, an access point of five 4-byte fields and a letter, and a card of four such
    // fields and a letter.
    add_access_point(network, make_ap(3, 4, 1, 10, 'g'));
    add_card(network, make_card(5, 5, 1, 'g'));
  });
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = export_topology(network, files_); }),
            Lines{"Network topology extracted to file Top_1.txt"});
  // The expected bytes were written out by hand, so field order and byte order are checked against
  // something the export code did not produce. A round trip would miss a mistake made alike in
  // both directions.
  EXPECT_EQ(read_bytes("Top_1.txt"), kExampleFile);
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.file_name, "Top_1.txt");
  EXPECT_EQ(outcome.status, "") << "a good export has nothing to show";

  clear_network(network);
  EXPECT_EQ(console_lines_of([&] { export_topology(network, files_); }),
            Lines{"Network topology extracted to file Top_2.txt"});
  // An empty network still makes a file: two counts of zero, 4 bytes each.
  EXPECT_EQ(read_bytes("Top_2.txt"), std::vector<uint8_t>(8, 0));
  // The counter holds the next number to try, not the last one used.
  EXPECT_EQ(files_.topology_count, 3);
}

// An earlier run's export, a link or a folder of the name: passed over and left as it was.
TEST_F(TopologyFileTest, ExportPassesOverNamesThatExist) {
  // A length and a byte value that no export in this test would produce, so overwriting or
  // truncating the file would show.
  write_bytes("Top_1.txt", std::vector<uint8_t>(100, 0xee));
  // The name counts as taken whatever it leads to. An export that opened it would write through
  // the link to a full device and fail, where it should simply move on to the next number.
  std::filesystem::create_symlink("/dev/full", "Top_2.txt");
  block_file_name("Top_3.txt");
  Network network;
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = export_topology(network, files_); }),
            Lines{"Network topology extracted to file Top_4.txt"});
  EXPECT_EQ(outcome.file_name, "Top_4.txt");
  EXPECT_EQ(read_bytes("Top_4.txt"), std::vector<uint8_t>(8, 0));
  EXPECT_EQ(read_bytes("Top_1.txt"), std::vector<uint8_t>(100, 0xee));
  // Counting starts at 1, passes over 1 to 3, uses 4 and so stops at 5: names passed over use up
  // their numbers.
  EXPECT_EQ(files_.topology_count, 5);
}

TEST_F(TopologyFileTest, ImportOfTheExamplePrintsTheTraceInOrder) {
  write_bytes("Top_1.txt", kExampleFile);
  Network network;
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = import_topology(network, "Top_1.txt"); }),
            (Lines{"Importing network topology from Top_1.txt ........",
                   "Importing AP: SSID=0 (3,4,1) Power=10 Protocol=g",
                   "Importing WC: #=0 (5,5,1) Protocol=g", "WC 0 connected to AP 0"}));
  EXPECT_TRUE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "");
  ASSERT_EQ(network.access_points().size(), 1u);
  EXPECT_EQ(network.access_points()[0].power, 10.0f);
  // The rate is not stored in the file; it has to be worked out again from the protocol letter on
  // import.
  EXPECT_EQ(network.access_points()[0].max_rate, 54);
  ASSERT_EQ(network.cards().size(), 1u);
  EXPECT_EQ(network.cards()[0].connected_ap, 0);
  EXPECT_EQ(access_point_range(network), (ApRange{0, 0}));
}

TEST_F(TopologyFileTest, StoredSsidsAndNumbersAppearOnlyInTheTrace) {
  // The stored numbers are out of order, have gaps and include a negative one, so none of them
  // could pass for a position in the list. The powers 2.5 and 0.125 are exact in a float and print
  // without rounding.
  write_bytes("mine.top", TopologyBytes()
                              .i32(2)
                              .ap(7, 1, 2, 0, 2.5f, 'a')
                              .ap(3, 9, 9, 4, 0.125f, 'b')
                              .i32(2)
                              .card(41, 1, 3, 0, 'a')
                              .card(-6, 16, 16, 5, 'g')
                              .bytes());
  Network network;
  // Each "Importing" line shows the stored number and the line after a card shows its new one:
  // card 41 becomes WC 0 and card -6 becomes WC 1.
  EXPECT_EQ(console_lines_of([&] { import_topology(network, "mine.top"); }),
            (Lines{"Importing network topology from mine.top ........",
                   "Importing AP: SSID=7 (1,2,0) Power=2.5 Protocol=a",
                   "Importing AP: SSID=3 (9,9,4) Power=0.125 Protocol=b",
                   "Importing WC: #=41 (1,3,0) Protocol=a", "WC 0 connected to AP 0",
                   "Importing WC: #=-6 (16,16,5) Protocol=g",
                   "WC 1 found no suitable AP to connect"}));
  ASSERT_EQ(network.access_points().size(), 2u);
  EXPECT_EQ(network.access_points()[0].ssid, 0);
  EXPECT_EQ(network.access_points()[1].ssid, 1);
  EXPECT_EQ(network.access_points()[1].power, 0.125f);
  EXPECT_EQ(access_point_range(network), (ApRange{0, 1}));
}

TEST_F(TopologyFileTest, RoundTripRebuildsAsAFreshBuildInFileOrder) {
  Network network = working_network();
  console_lines_of([&] { export_topology(network, files_); });
  // Two counts, two access points and three cards: 8 + 42 + 51 = 101 bytes.
  EXPECT_EQ(read_bytes("Top_5.txt").size(), 8u + 21u * 2 + 17u * 3);

  // The cards were reconnected after the second access point; the import builds anew.
  Network fresh;
  // The reference is built in the order the file lists things, access points before cards, and
  // without a recalculation, since an import does none.
  console_lines_of([&] {
    add_access_point(fresh, make_ap(3, 3, 1, 20, 'g'));
    add_access_point(fresh, make_ap(5, 5, 1, 90, 'g'));
    add_card(fresh, make_card(4, 3, 1, 'g'));
    add_card(fresh, make_card(3, 4, 1, 'b'));
    add_card(fresh, make_card(5, 5, 1, 'g'));
  });
  // Imports into the network that made the export, which still holds its old contents, so records
  // added to them rather than replacing them would show up as doubles.
  console_lines_of([&] { import_topology(network, "Top_5.txt"); });
  expect_same_network(network, fresh);
  // Checked on its own because the comparison above would also pass if both networks were wrong in
  // the same way. This card shares its cell with access point 1, which also has the higher power,
  // 90 against 20.
  EXPECT_EQ(network.cards()[2].connected_ap, 1);
}

TEST_F(TopologyFileTest, SoundFileWithNoRecordsEmptiesTheNetwork) {
  // Eight zero bytes are a sound file of two zero counts, unlike a file of no bytes at all, which
  // the table below refuses.
  write_bytes("none.bin", TopologyBytes().i32(0).i32(0).bytes());
  Network network = working_network();
  EXPECT_EQ(console_lines_of([&] { import_topology(network, "none.bin"); }),
            Lines{"Importing network topology from none.bin ........"});
  EXPECT_TRUE(network.access_points().empty());
  EXPECT_TRUE(network.cards().empty());
  // A network with just access point 0 has this same range, so the range alone would not prove the
  // network empty; the two checks above do.
  EXPECT_EQ(access_point_range(network), (ApRange{0, 0}));
}

// The problem text ends both the console line and the status; the two differ only in the words
// before the file name.
struct DamagedFile {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* problem;  // what the console line says after the file name
};

// The sound file the damaged ones are cut from: two access points, then two cards.
//   0 N | 4 AP 1 | 25 AP 2 | 46 M | 50 card 1 | 67 card 2 | 84 end
std::vector<uint8_t> sound_file() {
  return TopologyBytes()
      .i32(2)
      .ap(0, 2, 2, 0, 30, 'g')
      .ap(1, 6, 6, 1, 40, 'a')
      .i32(2)
      .card(0, 2, 3, 0, 'g')
      .card(1, 6, 7, 1, 'a')
      .bytes();
}

// The length is an offset from the map above. Access point 2 starts at 25, so cut(25) ends cleanly
// between records, while cut(27) leaves two bytes of its ssid; the messages tell these apart. A
// length above 84 would pad with zeros instead of cutting.
std::vector<uint8_t> cut(size_t length) {
  std::vector<uint8_t> bytes = sound_file();
  bytes.resize(length);
  return bytes;
}

// Changes one byte and keeps the length, so the offset must be below 84. The table uses 24 and 83,
// the protocol letters that end access point 1 and card 2.
std::vector<uint8_t> with_byte(size_t offset, uint8_t value) {
  std::vector<uint8_t> bytes = sound_file();
  bytes[offset] = value;
  return bytes;
}

// Overwrites the count at 0 or 46 and leaves the records, so the two disagree. With a huge count
// at 0, the card count and the cards are read on as access points: records start at 4, 25, 46 and
// 67, and the fourth has 17 bytes left, 16 for its first four fields and one for its power. That
// is why the message names record 4 and the power field.
std::vector<uint8_t> with_count(size_t offset, int32_t count) {
  std::vector<uint8_t> bytes = sound_file();
  std::vector<uint8_t> field = TopologyBytes().i32(count).bytes();
  std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  return bytes;
}

// The added bytes are zeros, but it is their number that is reported: the counts fix the exact
// length of a sound file. In the same way 1024 zeros are two zero counts and 1016 bytes too many.
std::vector<uint8_t> longer(size_t extra) {
  std::vector<uint8_t> bytes = sound_file();
  bytes.resize(bytes.size() + extra, 0x00);
  return bytes;
}

// The power of the access-point record that starts at `record`.
std::vector<uint8_t> with_power(size_t record, float power) {
  // Power comes after four 4-byte fields, hence the 16: the record at 25 has it in bytes 41 to 44.
  // The length and the protocol letter stay good, so the value itself has to be what is refused.
  std::vector<uint8_t> bytes = sound_file();
  std::vector<uint8_t> field = TopologyBytes().f32(power).bytes();
  std::copy(field.begin(), field.end(), bytes.begin() + static_cast<std::ptrdiff_t>(record + 16));
  return bytes;
}

TEST_F(TopologyFileTest, DamagedFileLeavesTheNetworkAsItWas) {
  const DamagedFile cases[] = {
      {"empty", {}, "the file is empty"},
      {"access point count cut", cut(2), "the access point count is cut short, the file ends after 2 bytes"},
      {"no access point record", cut(4), "the file ends before access point record 1 of 2"},
      {"second access point missing", cut(25), "the file ends before access point record 2 of 2"},
      {"cut in ssid", cut(27), "access point record 2 of 2 is cut short in its ssid field"},
      {"cut in x", cut(31), "access point record 2 of 2 is cut short in its x field"},
      {"cut in y", cut(35), "access point record 2 of 2 is cut short in its y field"},
      {"cut in floor", cut(39), "access point record 2 of 2 is cut short in its floor field"},
      {"cut in power", cut(43), "access point record 2 of 2 is cut short in its power field"},
      {"cut before protocol", cut(45), "access point record 2 of 2 is cut short in its protocol field"},
      {"card count missing", cut(46), "the file ends before the card count, after 46 bytes"},
      {"card count cut", cut(48), "the card count is cut short, the file ends after 48 bytes"},
      {"no card record", cut(50), "the file ends before card record 1 of 2"},
      {"cut in number", cut(68), "card record 2 of 2 is cut short in its number field"},
      {"cut in card x", cut(73), "card record 2 of 2 is cut short in its x field"},
      {"cut in card y", cut(75), "card record 2 of 2 is cut short in its y field"},
      {"cut in card floor", cut(80), "card record 2 of 2 is cut short in its floor field"},
      {"cut before card protocol", cut(83), "card record 2 of 2 is cut short in its protocol field"},
      {"huge access point count", with_count(0, 2147483647),
       "access point record 4 of 2147483647 is cut short in its power field"},
      {"huge card count", with_count(46, 2147483647),
       "the file ends before card record 3 of 2147483647"},
      {"bad letter in an access point", with_byte(24, 'x'),
       "access point record 1 of 2 has protocol byte 0x78 ('x'), not a, b or g"},
      {"bad letter in a card", with_byte(83, 0x00),
       "card record 2 of 2 has protocol byte 0x00, not a, b or g"},
      {"negative access point count", with_count(0, -5), "the access point count is -5, less than 0"},
      {"negative card count", with_count(46, -1), "the card count is -1, less than 0"},
      {"a byte after the last card", longer(1), "the file has 1 byte more than its counts need"},
      {"a record's worth after the last card", longer(17), "the file has 17 bytes more than its counts need"},
      {"a kibibyte of zeros", std::vector<uint8_t>(1024, 0), "the file has 1016 bytes more than its counts need"},
      {"power NaN", with_power(25, std::numeric_limits<float>::quiet_NaN()),
       "access point record 2 of 2 has power nan, not a finite number"},
      {"power infinity", with_power(4, std::numeric_limits<float>::infinity()),
       "access point record 1 of 2 has power inf, not a finite number"},
      {"power negative", with_power(25, -5.0f), "access point record 2 of 2 has power -5, less than 0"},
  };
  const Network before = working_network();
  for (const DamagedFile& c : cases) {
    SCOPED_TRACE(c.name);
    // Writing truncates what the last case left under this name, so a shorter file does not keep
    // the tail of a longer one.
    write_bytes("Top_1.txt", c.bytes);
    Network network = before;
    FileOutcome outcome;
    EXPECT_EQ(console_lines_of([&] { outcome = import_topology(network, "Top_1.txt"); }),
              Lines{std::string("Error reading file Top_1.txt: ") + c.problem});
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.status, std::string("Could not read file Top_1.txt: ") + c.problem);
    expect_same_network(network, before);
    // A network cleared and then put back would still pass the comparison above; the unchanged
    // revision rules that out.
    EXPECT_EQ(network.revision(), before.revision()) << "not even cleared";
  }
}

// Names that are no regular file: read without end (a device), wait for ever (a FIFO without a
// writer) or fail part-way (a folder). Each is refused on sight, before a byte is read.
TEST_F(TopologyFileTest, NameThatCannotBeOpenedOrIsNoFileLeavesTheNetworkAsItWas) {
  std::filesystem::create_directory("folder.txt");
  // Mode 0600 lets the owner read it, so the refusal comes from the kind of file and not from its
  // permissions.
  ASSERT_EQ(mkfifo("pipe.txt", 0600), 0);
  // The message for this name speaks of a character device, so the kind is judged after following
  // the link.
  std::filesystem::create_symlink("/dev/urandom", "random.txt");
  const struct {
    const char* file_name;
    const char* line;
    const char* status;
  } cases[] = {
      // The line the original design gives, alone; the window's status says why.
      {"nosuch.txt", "Error opening file nosuch.txt", "Could not open file nosuch.txt: No such file or directory"},
      {"folder.txt", "Error reading file folder.txt: it is a directory, not a regular file",
       "Could not read file folder.txt: it is a directory, not a regular file"},
      {"pipe.txt", "Error reading file pipe.txt: it is a FIFO, not a regular file",
       "Could not read file pipe.txt: it is a FIFO, not a regular file"},
      {"/dev/zero", "Error reading file /dev/zero: it is a character device, not a regular file",
       "Could not read file /dev/zero: it is a character device, not a regular file"},
      {"random.txt", "Error reading file random.txt: it is a character device, not a regular file",
       "Could not read file random.txt: it is a character device, not a regular file"},
  };
  const Network before = working_network();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    Network network = before;
    FileOutcome outcome;
    // An import that opened the FIFO or read from the devices might not return, so a mistake here
    // can show as a test that hangs rather than one that fails.
    EXPECT_EQ(console_lines_of([&] { outcome = import_topology(network, c.file_name); }), Lines{c.line});
    EXPECT_FALSE(outcome.result.ok());
    EXPECT_EQ(outcome.status, c.status);
    expect_same_network(network, before);
    EXPECT_EQ(network.revision(), before.revision()) << "not even cleared";
  }
}

TEST_F(TopologyFileTest, SoundVariantOfTheDamagedFilesImports) {
  // Guards the table above: its base file is itself sound.
  write_bytes("Top_1.txt", sound_file());
  Network network = working_network();
  console_lines_of([&] { import_topology(network, "Top_1.txt"); });
  // The working network also had two access points but three cards, so it is the card count below
  // that shows the contents were replaced.
  EXPECT_EQ(network.access_points().size(), 2u);
  EXPECT_EQ(network.cards().size(), 2u);
  EXPECT_EQ(network.cards()[1].connected_ap, 1);
}

TEST_F(TopologyFileTest, ExportThatCannotCreateItsFileIsReportedWithWhyAndNumberAdvances) {
  Network network = working_network();
  files_.topology_count = 1;
  // From here on a relative name cannot be created, so whatever the test needs from the folder has
  // to be done first. TearDown goes back to the previous folder before it deletes the scratch one.
  lose_working_folder();
  FileOutcome outcome;
  EXPECT_EQ(console_lines_of([&] { outcome = export_topology(network, files_); }),
            Lines{"Error creating file Top_1.txt: No such file or directory"});
  EXPECT_FALSE(outcome.result.ok());
  EXPECT_EQ(outcome.status, "Could not create file Top_1.txt: No such file or directory");
  // The failed attempt uses up its number too, so a later export would try Top_2.txt.
  EXPECT_EQ(files_.topology_count, 2);
}

// A full disk part-way through: not called extracted, and nothing of it is left; the earlier
// export keeps its name and its bytes.
TEST_F(TopologyFileTest, FullDiskLeavesNoFragmentAndTheEarlierExportAsItWas) {
  write_bytes("Top_1.txt", kExampleFile);
  Network network = working_network();
  // Top_1.txt exists, so the export passes over it and the failure falls on Top_2.txt.
  files_.topology_count = 1;
  EXPECT_EQ(console_lines_on_a_full_disk([&] {
              const FileOutcome outcome = export_topology(network, files_);
              // Printing the status makes it a second captured line, so a single comparison covers
              // both the console wording and the status wording.
              console_line("%s", outcome.status.c_str());
            }),
            (Lines{"Error writing file Top_2.txt: File too large", "Could not write file Top_2.txt: File too large"}));
  EXPECT_EQ(read_bytes("Top_1.txt"), kExampleFile);
  // Counts the folder's entries instead of looking for Top_2.txt, so a fragment left under some
  // other name would be caught as well.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

}  // namespace
