// Every example the documents show runs through the real ardenet-plan and gives what they show, so
// a document cannot drift from the program; the markers that find them are read strictly, so a
// slip in one fails here instead of dropping its example; and every link between the documents
// leads to a heading that exists.
#include "tests/docs/doc_examples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSourceDir = ARDENET_SOURCE_DIR;

// The parameter is a whole parsed example, so each one in the documents becomes a test case with
// its own name and result.
class DocExampleTest : public ::testing::TestWithParam<DocExample> {};

TEST_P(DocExampleTest, ShowsWhatTheProgramGives) {
  // EXPECT rather than ASSERT, so one run reports each part that differs: script, status, streams
  // and files.
  for (const ShownAndActual& pair : run_doc_example(GetParam(), kSourceDir, ARDENET_PLAN_PATH)) {
    EXPECT_EQ(pair.actual, pair.shown) << pair.what;
  }
}

// Uses the examples and ignores the errors, so a misread marker merely shortens this list;
// EveryMarkerOfTheDocumentsIsRead is what fails for it. gtest wants case names that are unique and
// made of letters, digits and '_', which example_test_name and that same test provide.
INSTANTIATE_TEST_SUITE_P(Documents, DocExampleTest, ::testing::ValuesIn(examples_of_documents(kSourceDir).examples),
                         [](const auto& info) { return example_test_name(info.param); });

TEST(DocExamplesTest, EveryMarkerOfTheDocumentsIsRead) {
  const DocExamples all = examples_of_documents(kSourceDir);
  for (const std::string& error : all.errors) ADD_FAILURE() << error;
  std::set<std::string> names;
  for (const DocExample& example : all.examples) {
    // insert gives false for a name already taken. The full test name is compared, so two
    // documents may both have an example "basic" as long as their stems differ.
    EXPECT_TRUE(names.insert(example_test_name(example)).second)
        << example.document << ":" << example.line << ": a second example named '" << example.name << "'";
  }
}

// An example file shipped in docs/ that no document runs could drift unseen.
TEST(DocExamplesTest, EveryExampleScriptOfTheDocsFolderRuns) {
  // Holds the scripts as the markers spell them, relative to the source tree, which is why "docs/"
  // is put before the file names below.
  std::set<std::string> run;
  for (const DocExample& example : examples_of_documents(kSourceDir).examples) run.insert(example.args.back());
  for (const fs::directory_entry& entry : fs::directory_iterator(kSourceDir / "docs")) {
    if (entry.path().extension() != ".plan") continue;
    const std::string name = "docs/" + entry.path().filename().string();
    EXPECT_TRUE(run.count(name)) << name << " is the script of no example";
  }
}

// A heading's anchor as the documents link to it: lower case, spaces as '-', other punctuation gone.
std::string anchor_of(const std::string& heading) {
  // "Exit status: 0-3" gives "exit-status-0-3". Each space gives its own '-', so "a & b" becomes
  // "a--b" with two. The casts to unsigned char are needed because isalnum and tolower are
  // undefined for negative values.
  std::string anchor;
  for (const char c : heading) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
      anchor += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else if (c == ' ' || c == '-' || c == '_') {
      anchor += c == ' ' ? '-' : c;
    }
  }
  return anchor;
}

std::set<std::string> anchors_of(const std::string& text) {
  // A set, so a heading that occurs twice in a document gives one anchor.
  std::set<std::string> anchors;
  std::istringstream in(text);
  bool in_block = false;  // a script's comment in a fenced block is no heading
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("```")) in_block = !in_block;
    // Skips all leading '#' and spaces, so the heading's level does not matter: "## Exit status"
    // and "# Exit status" both give "exit-status".
    if (!in_block && line.starts_with("#")) anchors.insert(anchor_of(line.substr(line.find_first_not_of("# "))));
  }
  return anchors;
}

// Every relative link, [text](file#heading), names a file of the tree and a heading it has.
TEST(DocExamplesTest, EveryLinkOfTheDocumentsLeadsSomewhere) {
  for (const std::string& document : example_documents(kSourceDir)) {
    const std::string text = read_file(kSourceDir / document);
    // Links are relative to the document that holds them: "b.md" means docs/b.md in a file of
    // docs, but b.md at the root in README.md.
    const fs::path folder = (kSourceDir / document).parent_path();
    for (std::size_t at = text.find("]("); at != std::string::npos; at = text.find("](", at + 2)) {
      // For "[t](b.md#x)" at is 2 and the ')' is at 10, so the link is the 10 - 2 - 2 = 6
      // characters from position 4, "b.md#x".
      const std::string link = text.substr(at + 2, text.find(')', at) - at - 2);
      // Web addresses are passed over, so the test needs no network.
      if (link.starts_with("http")) continue;
      const std::size_t hash = link.find('#');
      // "#heading" alone has nothing before the '#' and points into the same document. Without a
      // '#' the substr takes the whole link.
      const fs::path target = link.substr(0, hash).empty() ? kSourceDir / document : folder / link.substr(0, hash);
      // ASSERT because the target is read next: a dead file ends the test here, while a missing
      // heading is recorded and the search goes on.
      ASSERT_TRUE(fs::exists(target)) << document << " links to " << link;
      if (hash == std::string::npos) continue;
      EXPECT_TRUE(anchors_of(read_file(target)).count(link.substr(hash + 1))) << document << " links to " << link;
    }
  }
}

constexpr const char* kOneExample =
    "Some text.\n"
    "<!-- example lone_card: ardenet-plan --seed 1 plan.txt; exit 3 -->\n"
    "<!-- script -->\n"
    "```\n"
    "card 1 1 0 g\n"
    "card 17 1 0 g\n"
    "csv\n"
    "```\n"
    "It prints\n"
    "<!-- stdout -->\n"
    "\n"
    "```text\n"
    "WC 0 found no suitable AP to connect\n"
    "```\n"
    "<!-- stderr -->\n"
    "```\n"
    "plan.txt:2: Card pos X is 17; it must be 1 to 16\n"
    "Created files aps_1.csv and cards_1.csv\n"
    "```\n"
    "<!-- file cards_1.csv: first lines -->\n"
    "```\n"
    "card,x,y,floor,protocol,ap_ssid,ap_x,ap_y,ap_floor,distance_grid,distance_m,capacity_mbps,rssi_dbm,rate_mbps,sinr_db\n"
    "```\n";

TEST(DocExamplesTest, MarkersGiveTheExampleAndItsBlocks) {
  const DocExamples found = parse_doc_examples(kOneExample, "docs/t.md");
  ASSERT_TRUE(found.errors.empty()) << found.errors.front();
  ASSERT_EQ(found.examples.size(), 1u);
  const DocExample& example = found.examples.front();
  EXPECT_EQ(example.line, 2);
  EXPECT_EQ(example.name, "lone_card");
  EXPECT_EQ(example_test_name(example), "t_lone_card");
  EXPECT_EQ(example.args, (std::vector<std::string>{"--seed", "1", "plan.txt"}));
  EXPECT_EQ(example.exit_status, 3);
  // The fences are left out and each line keeps its newline, so the block compares directly with a
  // file's contents.
  EXPECT_EQ(example.script, "card 1 1 0 g\ncard 17 1 0 g\ncsv\n");
  EXPECT_EQ(example.shown_stdout, "WC 0 found no suitable AP to connect\n");
  EXPECT_EQ(example.shown_stderr,
            "plan.txt:2: Card pos X is 17; it must be 1 to 16\nCreated files aps_1.csv and cards_1.csv\n");
  ASSERT_EQ(example.files.size(), 1u);
  EXPECT_EQ(example.files[0].name, "cards_1.csv");
  EXPECT_EQ(example.files[0].match, ShownFile::Match::kFirstLines);
}

TEST(DocExamplesTest, TheRunMatchesWhatIsShownAndADriftIsTold) {
  // The unchanged example has to match first; otherwise the count of one differing pair below
  // would prove nothing.
  const DocExample example = parse_doc_examples(kOneExample, "docs/t.md").examples.at(0);
  for (const ShownAndActual& pair : run_doc_example(example, kSourceDir, ARDENET_PLAN_PATH)) {
    EXPECT_EQ(pair.actual, pair.shown) << pair.what;
  }

  // Each row spoils one part of the example and names the pair that must notice. The changes are
  // lambdas without captures, which convert to plain function pointers.
  struct Drift {
    const char* what;
    void (*change)(DocExample&);
    const char* told;        // the pair that must differ
    const char* actual;      // what stands in the shown block's place
  };
  const Drift drifts[] = {
      {"another console line", [](DocExample& e) { e.shown_stdout = "WC 0 connected to AP 0\n"; },
       "standard output", "WC 0 found no suitable AP to connect\n"},
      {"a status left out", [](DocExample& e) { e.shown_stderr = "Created files aps_1.csv and cards_1.csv\n"; },
       "standard error", "plan.txt:2: Card pos X is 17; it must be 1 to 16\nCreated files aps_1.csv and cards_1.csv\n"},
      {"another exit status", [](DocExample& e) { e.exit_status = 0; }, "exit status", "3\n"},
      {"a file not written", [](DocExample& e) { e.files[0].name = "aps_2.csv"; }, "aps_2.csv",
       "(aps_2.csv was not written)\n"},
      {"a line the file lacks",
       [](DocExample& e) {
         // The lines differ in ap_ssid alone, -1 against 0. The first is in the file and comes
         // back as shown; the second is replaced by the "not in" line, which proves that lines are
         // compared whole.
         e.files[0] = {"cards_1.csv", ShownFile::Match::kSomeLines, "0,1,1,0,g,-1,,,,,,,,,\n0,1,1,0,g,0,,,,,,,,,\n"};
       },
       "cards_1.csv", "0,1,1,0,g,-1,,,,,,,,,\n(not in cards_1.csv here)\n"},
  };
  for (const Drift& drift : drifts) {
    // A fresh copy for each row, so the changes do not add up.
    DocExample drifted = example;
    drift.change(drifted);
    int differing = 0;
    for (const ShownAndActual& pair : run_doc_example(drifted, kSourceDir, ARDENET_PLAN_PATH)) {
      if (pair.shown == pair.actual) continue;
      ++differing;
      EXPECT_NE(pair.what.find(drift.told), std::string::npos) << drift.what << ": " << pair.what;
      EXPECT_EQ(pair.actual, drift.actual) << drift.what;
    }
    // Zero would mean the drift went unnoticed, and more than one that it spilled into a pair it
    // should not touch.
    EXPECT_EQ(differing, 1) << drift.what;
  }
}

// An input block is a file the script reads: written before the run, it changes what the run gives.
TEST(DocExamplesTest, AnInputIsWrittenBeforeTheRun) {
  const DocExamples found = parse_doc_examples(
      "<!-- example read: ardenet-plan plan.txt -->\n<!-- script -->\n```\nimport Top_9.txt\n```\n"
      "<!-- input Top_9.txt -->\n```\nnot a topology\n```\n",
      "docs/t.md");
  ASSERT_TRUE(found.errors.empty()) << found.errors.front();
  const DocExample& example = found.examples.at(0);
  ASSERT_EQ(example.inputs.size(), 1u);
  EXPECT_EQ(example.inputs[0].name, "Top_9.txt");
  EXPECT_EQ(example.inputs[0].text, "not a topology\n");
  // This example shows no output blocks, so its pairs are not expected to match; the test takes
  // the actual standard output out of them and looks for one message.
  std::string output;
  for (const ShownAndActual& pair : run_doc_example(example, kSourceDir, ARDENET_PLAN_PATH)) {
    if (pair.what.find("standard output") != std::string::npos) output = pair.actual;
  }
  EXPECT_NE(output.find("Error reading file Top_9.txt"), std::string::npos) << output;
}

// Builds the example by hand, since the parser is not under test. The result depends on
// docs/undo_example.plan being in the tree with contents other than "undo\n".
TEST(DocExamplesTest, AShownScriptOfTheTreeMustBeThatFile) {
  DocExample example;
  example.name = "undo";
  example.document = "docs/t.md";
  example.args = {"docs/undo_example.plan"};
  example.script = "undo\n";
  example.shown_stderr = "Nothing to undo\n";
  const std::vector<ShownAndActual> pairs = run_doc_example(example, kSourceDir, ARDENET_PLAN_PATH);
  // Looked up by its text because run_doc_example adds this pair just when the tree has the file;
  // were the file moved, the ASSERT below would say so before the iterator is used.
  const auto against_tree = std::find_if(pairs.begin(), pairs.end(), [](const ShownAndActual& pair) {
    return pair.what.find("its script against docs/undo_example.plan") != std::string::npos;
  });
  ASSERT_NE(against_tree, pairs.end());
  EXPECT_NE(against_tree->shown, against_tree->actual);
}

TEST(DocExamplesTest, MarkersThatCannotBeReadAreErrors) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"<!-- stdout -->\n```\nx\n```\n", "t.md:1: 'stdout' before any example"},
      {"<!-- exampel a: ardenet-plan p -->\n", "t.md:1: unknown marker 'exampel a: ardenet-plan p'"},
      {"<!-- example A b: ardenet-plan p -->\n", "t.md:1: an example is 'example NAME: ardenet-plan ARGS'"},
      {"<!-- example a: ardenet p -->\n", "t.md:1: an example runs ardenet-plan on a script"},
      {"<!-- example a: ardenet-plan p; exit three -->\n", "t.md:1: after ';' an example takes 'exit N'"},
      {"<!-- example a: ardenet-plan p -->\n<!-- stdout -->\ntext\n", "t.md:2: a marker must stand right above"},
      {"<!-- example a: ardenet-plan p -->\n<!-- stderr -->\n```\nx\n", "t.md:2: the fenced block below the marker is never closed"},
      {"<!-- example a: ardenet-plan p -->\n<!-- file x.csv: last lines -->\n```\n```\n",
       "t.md:2: a file block is 'file NAME'"},
      {"<!-- example a: ardenet-plan p -->\n<!-- file ../x.csv -->\n```\n```\n",
       "t.md:2: a file block names a file of the working folder"},
      {"<!-- example a: ardenet-plan p -->\n<!-- stdout lines -->\n```\n```\n", "t.md:2: 'stdout' takes nothing"},
      {"Text <!-- stdout --> in a line\n", "t.md:1: an HTML comment must be a marker on a line of its own"},
      {"<!-- example a: ardenet-plan p -->\n<!-- input ../s.csv -->\n```\n```\n",
       "t.md:2: an input block names a file of the working folder"},
  };
  for (const Case& c : cases) {
    const DocExamples found = parse_doc_examples(c.text, "t.md");
    // Exactly one: a bad marker must not set off further errors from the lines below it. The
    // ASSERT also guards errors[0].
    ASSERT_EQ(found.errors.size(), 1u) << c.text;
    EXPECT_TRUE(found.errors[0].starts_with(c.error)) << found.errors[0];
  }
}

// The opener vanishes with its code span, so parse skips the line. Otherwise the text around the
// comment would make it an error, as in the "Text <!-- stdout --> in a line" case above.
TEST(DocExamplesTest, AMarkerInACodeSpanIsOnlyShown) {
  const DocExamples found = parse_doc_examples("Mark it with `<!-- example NAME: ardenet-plan ARGS -->`.\n", "t.md");
  EXPECT_TRUE(found.errors.empty());
  EXPECT_TRUE(found.examples.empty());
}

}  // namespace
