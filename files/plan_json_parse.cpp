// The SAX events of nlohmann::json (its DOM would hold millions of values) go to the reader of
// the container they are in; exceptions the parser throws end at parse_json. Depends on
// plan_record_readers.h for the readers.
#include "files/plan_json_parse.h"

#include <nlohmann/json.hpp>  // the SAX parser: syntax, strings and the numbers' text

#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "core/text_format.h"  // quoted_excerpt
#include "files/plan_json_values.h"
#include "files/plan_record_readers.h"

namespace plan_json {

namespace {

// Where the byte nlohmann failed at stands: its line and column, counted from 1, of the last byte
// it read (`position` is the count it read). Its own count has moved on to the next line when that
// byte ended one, so a string cut short at the end of line 11 would be "line 12, column 0".
std::string fault_place(std::string_view text, std::size_t position) {
  const std::size_t at = position == 0 ? 0 : position - 1;
  const std::string_view before = text.substr(0, at < text.size() ? at : text.size());
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - line_start + 1);
}

// nlohmann's message without its exception name and with the fault's own place: "at line 3,
// column 5: syntax error while parsing object - ...". Its "last read" is the text of the token it
// failed in, which may be a string of megabytes: only its start is quoted.
std::string syntax_fault(const std::exception& e, std::string_view text, std::size_t position) {
  std::string what = e.what();
  if (what.starts_with("[json.exception.")) {
    const std::size_t end = what.find("] ");
    if (end != std::string::npos) what.erase(0, end + 2);
  }
  constexpr std::string_view kLastRead = "last read: '";
  const std::size_t token = what.find(kLastRead);
  if (token != std::string::npos) {
    const std::size_t begin = token + kLastRead.size();
    std::size_t end = what.find("'; expected", begin);
    if (end == std::string::npos) end = what.rfind('\'');
    if (end != std::string::npos && end > begin)
      what.replace(begin, end - begin, quoted_excerpt(std::string_view(what).substr(begin, end - begin)));
  }
  for (char& c : what) {
    if (c == '\x7f') c = '?';  // the one control byte nlohmann leaves as it is
  }
  constexpr std::string_view kParseError = "parse error";
  if (!what.starts_with(kParseError)) return "invalid JSON: " + what;
  // "parse error at line 12, column 0: ..." or "parse error: ...": the message after the place.
  const std::size_t colon = what.find(": ");
  const std::string message = colon == std::string::npos ? what.substr(kParseError.size()) : what.substr(colon + 2);
  return "invalid JSON at " + fault_place(text, position) + ": " + message;
}

// nlohmann's scalar events as Scalars, for Self::scalar; the SAX interface's other calls are Self's.
template <typename Self>
class ScalarEvents {
 public:
  bool null() { return self().scalar(Scalar{}); }
  bool boolean(bool value) {
    Scalar s;
    s.kind = Scalar::Kind::kBoolean;
    s.boolean = value;
    return self().scalar(s);
  }
  bool number_integer(int64_t value) {
    Scalar s;
    s.kind = Scalar::Kind::kInteger;
    s.integer = value;
    return self().scalar(s);
  }
  bool number_unsigned(uint64_t value) {
    Scalar s;
    s.kind = Scalar::Kind::kInteger;
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      s.integer = static_cast<int64_t>(value);
    } else {
      s.fits = false;
      s.large = value;
    }
    return self().scalar(s);
  }
  bool number_float(double, const std::string& text) {
    Scalar s;
    s.kind = Scalar::Kind::kFloat;
    s.text = text;
    return self().scalar(s);
  }
  bool string(std::string& value) {
    Scalar s;
    s.kind = Scalar::Kind::kString;
    s.text = value;
    return self().scalar(s);
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// The text's one value, handed to the reader made ready for it: the plan, or a part of the card
// list read on its own.
class DocumentReader : public ValueReader {
 public:
  DocumentReader(ReadState& state, Container kind, ValueReader& value)
      : ValueReader(state), kind_(kind), value_(value) {}

  bool scalar(const Scalar& value) override {
    return fail("the plan is " + described(value) + ", not " + container_name(kind_));
  }
  ValueReader* container(Container kind) override {
    if (kind == kind_) return &value_;
    fail(std::string("the plan is ") + container_name(kind) + ", not " + container_name(kind_));
    return nullptr;
  }

 private:
  Container kind_;
  ValueReader& value_;
};

// The SAX interface nlohmann's parser calls: every event goes to the reader of the container it
// is in, the stack holding the containers open around it with the document at the bottom.
class PlanHandler : public ScalarEvents<PlanHandler> {
 public:
  PlanHandler(ReadState& state, DocumentReader& document, std::string_view text)
      : state_(state), open_{&document}, text_(text) {}

  bool scalar(const Scalar& value) { return open_.back()->scalar(value); }
  bool binary(nlohmann::json::binary_t&) { return fail("invalid JSON: binary data"); }
  bool start_object(std::size_t) { return open(Container::kObject); }
  bool start_array(std::size_t) { return open(Container::kArray); }
  bool key(std::string& name) { return open_.back()->key(name); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception& e) {
    return fail(syntax_fault(e, text_, position));
  }

 private:
  bool fail(std::string message) {
    state_.error = std::move(message);
    return false;
  }

  bool open(Container kind) {
    ValueReader* child = open_.back()->container(kind);
    if (child == nullptr) return false;
    open_.push_back(child);
    return true;
  }

  bool close() {
    const bool ended = open_.back()->end();
    open_.pop_back();
    return ended;
  }

  ReadState& state_;
  std::vector<ValueReader*> open_;
  std::string_view text_;  // the text parsed, for the place of a fault
};

// Runs the parser over `text` into `handler`; false with the reason in `state` when it stopped.
template <typename Handler>
bool parse_json(std::string_view text, Handler& handler, ReadState& state) {
  try {
    return nlohmann::json::sax_parse(text.begin(), text.end(), &handler);
  } catch (const std::exception& e) {
    state.error = "the text could not be read: " + std::string(e.what());
    return false;
  }
}

// When a plan fails before its format and version were read (a tool that sorts its keys puts them
// last), a wrong format or an unknown version is the better reason: the rest was written for
// another reader. Looks at those two members of the top level only, with the plan reader's rules.
class FormatScan : public ScalarEvents<FormatScan> {
 public:
  std::string fault;  // empty when both are right, or not there

  bool scalar(const Scalar& value) {
    const MemberRule<PlanReader>* rule = pending();
    if (rule == nullptr) return true;
    const Status right = rule == &PlanReader::kMembers[0] ? format_name(value) : known_version(value);
    if (right) return true;
    fault = std::string(rule->name) + " " + right.error().message;
    return false;
  }
  bool binary(nlohmann::json::binary_t&) { return false; }
  bool start_object(std::size_t) { return open(Container::kObject); }
  bool start_array(std::size_t) { return open(Container::kArray); }
  bool key(std::string& name) {
    if (depth_ == 1) member_ = name;
    return true;
  }
  bool end_object() { return --depth_, true; }
  bool end_array() { return --depth_, true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) { return false; }

 private:
  // The rule of the format or version member whose value comes next, if that is next.
  const MemberRule<PlanReader>* pending() const {
    if (depth_ != 1) return nullptr;
    for (std::size_t i = 0; i < 2; ++i) {
      if (PlanReader::kMembers[i].name == member_) return &PlanReader::kMembers[i];
    }
    return nullptr;
  }
  bool open(Container kind) {
    const MemberRule<PlanReader>* rule = pending();
    ++depth_;
    if (rule == nullptr) return true;
    fault = std::string(rule->name) + " is " + container_name(kind) + ", not " + rule->expected;
    return false;
  }

  int depth_ = 0;
  std::string member_;
};

}  // namespace

Result<PlanRecords> read_in_one_piece(std::string_view text) {
  PlanRecords records;
  ReadState state;
  PlanReader plan(state, records);
  DocumentReader document(state, Container::kObject, *plan.begin());
  PlanHandler handler(state, document, text);
  if (parse_json(text, handler, state)) return records;
  if (!plan.format_read || !plan.version_read) {
    FormatScan scan;
    ReadState ignored;
    parse_json(text, scan, ignored);
    if (!scan.fault.empty()) return Error{scan.fault};
  }
  return Error{state.error};
}

bool read_card_part(std::string_view items, std::size_t first_item, std::vector<WifiCard>& cards) {
  std::string list;
  list.reserve(items.size() + 2);
  list.append("[").append(items).append("]");
  ReadState state;
  RecordListReader<WifiCard, CardReader> reader(state, "cards");
  DocumentReader document(state, Container::kArray, *reader.begin(cards, first_item));
  PlanHandler handler(state, document, list);
  // Every cut is a comma between two items: a part without one was cut at a comma with nothing
  // after it, which the whole text may not have.
  return parse_json(list, handler, state) && !cards.empty();
}

}  // namespace plan_json
