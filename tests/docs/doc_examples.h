// The examples the documents show, found by their markers, run through the real ardenet-plan and
// compared with what the documents show. A marker is an HTML comment on a line of its own, so a
// rendered document does not show it:
//
//   <!-- example NAME: ardenet-plan ARGS -->          an example; its script is the last of ARGS
//   <!-- example NAME: ardenet-plan ARGS; exit 3 -->  one that must end with that status (else 0)
//   <!-- script -->                                   the fenced block below is the script
//   <!-- stdout -->, <!-- stderr -->                  the block below is that stream, whole
//   <!-- file NAME -->                                the block below is the file NAME it writes
//   <!-- file NAME: first lines -->                   ... the file's first lines
//   <!-- file NAME: some lines -->                    ... lines the file holds, in this order
//   <!-- input NAME -->                               the block below is written as NAME first
//
// Block markers belong to the example above them. A stream an example does not show must be
// empty. Without a script block the script is the file of the source tree ARGS names
// (docs/editing_example.plan); with one that names a file of the tree, the block must be that file.
// Every HTML comment in a document is a marker: one that is not is an error. A marker inside a
// `code span` is only shown.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct ShownFile {
  enum class Match { kWhole, kFirstLines, kSomeLines };
  std::string name;
  Match match = Match::kWhole;
  std::string text;
};

struct DocExample {
  std::string document;  // as the source tree names it: "docs/scripts.md"
  int line = 0;          // of its marker
  std::string name;
  std::vector<std::string> args;  // after "ardenet-plan"; the last names the script
  int exit_status = 0;
  std::optional<std::string> script;
  std::string shown_stdout;
  std::string shown_stderr;
  std::vector<ShownFile> files;
  std::vector<ShownFile> inputs;  // written whole into the working folder before the run
};

struct DocExamples {
  std::vector<DocExample> examples;
  std::vector<std::string> errors;  // "docs/scripts.md:12: what is wrong"
};

// How a failing case names its example: "docs/scripts.md:40 editing".
void PrintTo(const DocExample& example, std::ostream* out);

DocExamples parse_doc_examples(std::string_view text, const std::string& document);

// README.md, CONTRIBUTING.md and every docs/*.md of the source tree, in that order.
std::vector<std::string> example_documents(const std::filesystem::path& source_dir);
DocExamples examples_of_documents(const std::filesystem::path& source_dir);

// "scripts_editing": the document's name without its folder and extension (- as _), then the
// example's.
std::string example_test_name(const DocExample& example);

// One thing the document shows and what the run gave in its place.
struct ShownAndActual {
  std::string what;  // "docs/scripts.md:40: example 'editing', stdout"
  std::string shown;
  std::string actual;
};

// Runs the example in a scratch folder of its own, which it removes, and pairs everything the
// example shows (its exit status included) with what the run gave.
std::vector<ShownAndActual> run_doc_example(const DocExample& example, const std::filesystem::path& source_dir,
                                            const std::string& program);
