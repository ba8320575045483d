// Finds the documents' examples by their markers and runs them; see doc_examples.h for the
// markers. Depends on tests/support/program_run.h for the child process.
#include "tests/docs/doc_examples.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "tests/support/program_run.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProgram = "ardenet-plan";

// A final newline adds no empty last line: "a\nb\n" and "a\nb" both give {"a", "b"}, while an
// empty line between two others is kept. A '\r' before the newline stays part of the line.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Puts a newline after the last line too, so text that lacked a final one gains it on the way
// through lines_of and joined. No lines give "".
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Gives a view into the caller's characters, which must outlive it. '\r' is cut at the back, so
// the marker line "<!-- script -->\r" is still recognised.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits on runs of whitespace and knows no quoting, so an argument of an example cannot hold a
// space.
std::vector<std::string> words_of(std::string_view s) {
  std::vector<std::string> words;
  std::istringstream in{std::string(s)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The ranges are spelled out rather than asked of the locale: capitals, '-' and the empty string
// all fail.
bool is_name(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The line without its `code spans`, where a document may show a marker without making one.
std::string outside_code_spans(std::string_view line) {
  std::string out;
  // Starts false on each call, so a span does not carry over to the next line. An unpaired
  // backtick drops what follows it on its line.
  bool in_code = false;
  for (const char c : line) {
    if (c == '`') {
      in_code = !in_code;
    } else if (!in_code) {
      out += c;
    }
  }
  return out;
}

// The text inside "<!-- ... -->", when the line is such a comment and nothing else.
std::optional<std::string_view> comment_of(std::string_view line) {
  line = trimmed(line);
  // 7 is the 4 characters of the opener plus the 3 of the closer. "<!-->" passes both other tests
  // with its dashes counted twice; at 5 characters it is refused here, before size() - 7 could
  // wrap around.
  if (!line.starts_with("<!--") || !line.ends_with("-->") || line.size() < 7) return std::nullopt;
  return trimmed(line.substr(4, line.size() - 7));
}

// Walks the lines once with next_ as the shared cursor. fenced_block moves it onto a block's
// closing fence, so the contents of a marker's block are not searched for markers; a fenced block
// without a marker is searched like other text. Mistakes are collected in found_.errors and the
// walk goes on, so one pass reports several of them.
class Parser {
 public:
  Parser(std::string_view text, const std::string& document) : lines_(lines_of(text)), document_(document) {}

  DocExamples parse() {
    for (next_ = 0; next_ < lines_.size(); ++next_) {
      const std::string_view line = lines_[next_];
      // Looks for the opener alone, so a comment spread over several lines is caught at its first
      // line and then refused by comment_of.
      if (outside_code_spans(line).find("<!--") == std::string::npos) continue;
      const std::optional<std::string_view> marker = comment_of(line);
      if (!marker) {
        fault("an HTML comment must be a marker on a line of its own");
      } else {
        read_marker(*marker);
      }
    }
    // A member is not moved by a plain return, hence std::move. It leaves the parser without its
    // result, so parse is good for one call.
    return std::move(found_);
  }

 private:
  // Reports wherever next_ stands, counted from 1. Once fenced_block has succeeded that is the
  // closing fence, so later checks that mean the marker need its line saved beforehand.
  void fault(const std::string& what) {
    found_.errors.push_back(document_ + ":" + std::to_string(next_ + 1) + ": " + what);
  }

  // Cuts at the first space: "file cards_1.csv: first lines" gives the kind "file" and the rest
  // "cards_1.csv: first lines". A marker refused before fenced_block leaves next_ in place, so the
  // lines below it are read as ordinary text.
  void read_marker(std::string_view marker) {
    const std::size_t space = marker.find(' ');
    const std::string_view kind = marker.substr(0, space);
    // Without the npos test, space + 1 would wrap to 0 and a marker of one word would get itself
    // as its rest.
    const std::string_view rest = space == std::string_view::npos ? "" : trimmed(marker.substr(space + 1));
    if (kind == "example") {
      read_example(rest);
      return;
    }
    if (kind != "script" && kind != "stdout" && kind != "stderr" && kind != "file" && kind != "input") {
      fault("unknown marker '" + std::string(marker) + "'");
      return;
    }
    // The blocks are attached to examples.back(), which needs a non-empty list.
    if (found_.examples.empty()) {
      fault("'" + std::string(kind) + "' before any example");
      return;
    }
    if (kind != "file" && kind != "input" && !rest.empty()) {
      fault("'" + std::string(kind) + "' takes nothing after it");
      return;
    }
    // Saved now because fenced_block moves next_; the file and input readers check their names
    // after that.
    const int marker_line = static_cast<int>(next_ + 1);
    const std::optional<std::string> block = fenced_block();
    // fenced_block has already recorded the reason.
    if (!block) return;
    DocExample& example = found_.examples.back();
    if (kind == "script") {
      if (example.script) fault("a second script for example '" + example.name + "'");
      example.script = *block;
    } else if (kind == "stdout") {
      example.shown_stdout = *block;
    } else if (kind == "stderr") {
      example.shown_stderr = *block;
    } else if (kind == "input") {
      read_input_block(rest, *block, marker_line);
    } else {
      read_file_block(rest, *block, marker_line);
    }
  }

  // example NAME: ardenet-plan ARGS[; exit N]
  void read_example(std::string_view rest) {
    const std::size_t colon = rest.find(':');
    DocExample example;
    example.document = document_;
    example.line = static_cast<int>(next_ + 1);
    example.name = std::string(trimmed(rest.substr(0, colon)));
    if (colon == std::string_view::npos || !is_name(example.name)) {
      fault("an example is 'example NAME: ardenet-plan ARGS', NAME in a-z, 0-9 and _");
      return;
    }
    std::string_view command = rest.substr(colon + 1);
    // For "lone_card: ardenet-plan --seed 1 plan.txt; exit 3" the status words are {"exit", "3"},
    // and the command is cut before the ';', which leaves {"--seed", "1", "plan.txt"} as the
    // arguments. Without a ';' exit_status keeps its default 0.
    if (const std::size_t semicolon = command.find(';'); semicolon != std::string_view::npos) {
      const std::vector<std::string> status = words_of(command.substr(semicolon + 1));
      // Words are never empty, so finding no other character means at least one digit. A sign is
      // refused as well: "exit -1" is an error.
      if (status.size() != 2 || status[0] != "exit" || status[1].find_first_not_of("0123456789") != std::string::npos) {
        fault("after ';' an example takes 'exit N'");
        return;
      }
      example.exit_status = std::atoi(status[1].c_str());
      command = command.substr(0, semicolon);
    }
    std::vector<std::string> words = words_of(command);
    // Asking for two words keeps args from being empty, which run_doc_example relies on when it
    // takes args.back() as the script.
    if (words.size() < 2 || words.front() != kProgram) {
      fault("an example runs ardenet-plan on a script: 'ardenet-plan [OPTIONS] SCRIPT'");
      return;
    }
    example.args.assign(words.begin() + 1, words.end());
    // Added once all its parts have passed, so an example with a faulty marker is not run.
    found_.examples.push_back(std::move(example));
  }

  // file NAME[: first lines|: some lines]
  void read_file_block(std::string_view rest, const std::string& block, int marker_line) {
    ShownFile file;
    const std::size_t colon = rest.find(':');
    file.name = std::string(trimmed(rest.substr(0, colon)));
    if (colon != std::string_view::npos) {
      const std::string_view match = trimmed(rest.substr(colon + 1));
      if (match == "first lines") {
        file.match = ShownFile::Match::kFirstLines;
      } else if (match == "some lines") {
        file.match = ShownFile::Match::kSomeLines;
      } else {
        // Built by hand from marker_line, since fault would give the line of the closing fence.
        found_.errors.push_back(document_ + ":" + std::to_string(marker_line) +
                                ": a file block is 'file NAME', 'file NAME: first lines' or 'file NAME: some lines'");
        return;
      }
    }
    // Any '/' is refused, so both "../x.csv" and "sub/x.csv" are errors.
    if (file.name.empty() || file.name.find('/') != std::string::npos) {
      found_.errors.push_back(document_ + ":" + std::to_string(marker_line) +
                              ": a file block names a file of the working folder");
      return;
    }
    file.text = block;
    found_.examples.back().files.push_back(std::move(file));
  }

  // input NAME
  void read_input_block(std::string_view rest, const std::string& block, int marker_line) {
    // No ':' part is split off here: "x.txt: first lines" is taken as one name and refused for its
    // space.
    const std::string name(rest);
    if (name.empty() || name.find('/') != std::string::npos || name.find(' ') != std::string::npos) {
      found_.errors.push_back(document_ + ":" + std::to_string(marker_line) +
                              ": an input block names a file of the working folder");
      return;
    }
    found_.examples.back().inputs.push_back({name, ShownFile::Match::kWhole, block});
  }

  // The fenced block after the marker line, blank lines allowed between; `next_` ends on its close.
  std::optional<std::string> fenced_block() {
    std::size_t open = next_ + 1;
    while (open < lines_.size() && trimmed(lines_[open]).empty()) ++open;
    // The bounds test must come first, as the loop above may run off the end. The opening fence
    // may carry a word, as in "```text".
    if (open == lines_.size() || !lines_[open].starts_with("```")) {
      fault("a marker must stand right above a fenced block (```)");
      return std::nullopt;
    }
    std::vector<std::string> content;
    for (std::size_t i = open + 1; i < lines_.size(); ++i) {
      // The close must be exactly three backticks, so a line such as "```text" inside the block
      // counts as content. A block closed at once gives "", which still counts as a block.
      if (lines_[i] == "```") {
        // Moved on success alone: a failure is reported at the marker's line, and parse resumes
        // just below it.
        next_ = i;
        return joined(content);
      }
      content.push_back(lines_[i]);
    }
    fault("the fenced block below the marker is never closed");
    return std::nullopt;
  }

  // Not changed after construction, because the marker views passed between the methods point into
  // these strings.
  std::vector<std::string> lines_;
  std::string document_;
  std::size_t next_ = 0;
  DocExamples found_;
};

// What stands in the shown block's place: the file whole, its first lines as many as shown, or
// the shown lines that the file holds in that order.
std::string actual_for(const ShownFile& shown, const std::optional<std::string>& file) {
  if (!file) return "(" + shown.name + " was not written)\n";
  if (shown.match == ShownFile::Match::kWhole) return *file;
  const std::vector<std::string> wanted = lines_of(shown.text);
  const std::vector<std::string> lines = lines_of(*file);
  if (shown.match == ShownFile::Match::kFirstLines) {
    // A file shorter than the block gives all it has, and the comparison then shows the missing
    // lines.
    return joined(std::vector<std::string>(lines.begin(), lines.begin() + std::min(wanted.size(), lines.size())));
  }
  std::vector<std::string> held;
  // Moves past each line found, so order and repeats count: a line shown twice must be in the file
  // twice. A missing line leaves it in place, so the lines after it are still looked for.
  auto from = lines.begin();
  for (const std::string& line : wanted) {
    const auto at = std::find(from, lines.end(), line);
    if (at == lines.end()) {
      held.push_back("(not in " + shown.name + " here)");
    } else {
      held.push_back(line);
      from = at + 1;
    }
  }
  return joined(held);
}

}  // namespace

void PrintTo(const DocExample& example, std::ostream* out) {
  *out << example.document << ":" << example.line << " " << example.name;
}

DocExamples parse_doc_examples(std::string_view text, const std::string& document) {
  return Parser(text, document).parse();
}

// Does not look into subfolders of docs. The two fixed names are listed whether or not they exist;
// examples_of_documents reports an absent one.
std::vector<std::string> example_documents(const fs::path& source_dir) {
  std::vector<std::string> documents = {"README.md", "CONTRIBUTING.md"};
  std::vector<std::string> docs;
  for (const fs::directory_entry& entry : fs::directory_iterator(source_dir / "docs")) {
    if (entry.path().extension() == ".md") docs.push_back("docs/" + entry.path().filename().string());
  }
  // A directory is iterated in no set order; sorting keeps the order of examples and errors the
  // same on each machine.
  std::sort(docs.begin(), docs.end());
  documents.insert(documents.end(), docs.begin(), docs.end());
  return documents;
}

DocExamples examples_of_documents(const fs::path& source_dir) {
  DocExamples all;
  for (const std::string& document : example_documents(source_dir)) {
    if (!fs::exists(source_dir / document)) {
      all.errors.push_back(document + " is missing");
      continue;
    }
    DocExamples found = parse_doc_examples(read_file(source_dir / document), document);
    all.examples.insert(all.examples.end(), found.examples.begin(), found.examples.end());
    all.errors.insert(all.errors.end(), found.errors.begin(), found.errors.end());
  }
  return all;
}

// "docs/two-floors.md" with the example "basic" gives "two_floors_basic". The folder is dropped,
// so documents with equal stems share one set of names.
std::string example_test_name(const DocExample& example) {
  std::string stem = fs::path(example.document).stem().string();
  std::replace(stem.begin(), stem.end(), '-', '_');  // a test's name is letters, digits and _
  return stem + "_" + example.name;
}

std::vector<ShownAndActual> run_doc_example(const DocExample& example, const fs::path& source_dir,
                                            const std::string& program) {
  const std::string where = example.document + ":" + std::to_string(example.line) + ": example '" + example.name + "', ";
  std::vector<ShownAndActual> pairs;
  // mkdtemp needs the six X at the end and writes the folder's real name over them, so the string
  // must be modifiable.
  std::string pattern = (fs::temp_directory_path() / "ardenet-docs-XXXXXX").string();
  // Failure is returned as a pair whose two sides differ, so the caller's ordinary comparison
  // reports it.
  if (mkdtemp(pattern.data()) == nullptr) return {{where + "its scratch folder", "", "(mkdtemp failed)"}};
  const fs::path scratch = pattern;
  // The captured streams go beside this folder, not into it, so they cannot be mistaken for files
  // the example wrote.
  const fs::path work = scratch / "work";
  fs::create_directory(work);

  // The script: the shown one, which must be the tree's file when it names one, or the tree's.
  const std::string& script_name = example.args.back();
  const fs::path in_tree = source_dir / script_name;
  // Joining an absolute path to source_dir would discard source_dir, so an absolute name is not
  // taken as a file of the tree.
  const bool tree_has_it = fs::path(script_name).is_relative() && fs::is_regular_file(in_tree);
  if (example.script && tree_has_it) {
    pairs.push_back({where + "its script against " + script_name, *example.script, read_file(in_tree)});
  } else if (!example.script && !tree_has_it) {
    pairs.push_back({where + "its script", "(a script block, or a file of the tree)", "(neither)"});
  }
  const fs::path script = work / script_name;
  // The name may hold folders: "docs/undo_example.plan" needs work/docs before the script can be
  // written.
  fs::create_directories(script.parent_path());
  // A shown script wins over the tree's file; a difference between them is already recorded as a
  // pair.
  write_file(script, example.script ? *example.script : read_file(in_tree));
  for (const ShownFile& input : example.inputs) write_file(work / input.name, input.text);

  const int status = run_program(program, example.args, work, "/dev/null", scratch / "stdout", scratch / "stderr");
  pairs.push_back({where + "exit status", std::to_string(example.exit_status) + "\n", std::to_string(status) + "\n"});
  pairs.push_back({where + "standard output", example.shown_stdout, read_file(scratch / "stdout")});
  pairs.push_back({where + "standard error", example.shown_stderr, read_file(scratch / "stderr")});
  for (const ShownFile& shown : example.files) {
    const fs::path path = work / shown.name;
    // A folder of that name counts as not written.
    const std::optional<std::string> file = fs::is_regular_file(path) ? std::optional(read_file(path)) : std::nullopt;
    pairs.push_back({where + shown.name, shown.text, actual_for(shown, file)});
  }
  // Comes last, since the pairs above are read from this folder; they hold their own copies of the
  // text.
  fs::remove_all(scratch);
  return pairs;
}
