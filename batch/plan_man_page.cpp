// The manual page of ardenet-plan: fixed sections around the command list, which comes from the
// script's command table (plan_command_usages), so the page cannot name a command --help lacks.
// No date in the page: the same table makes the same bytes, which the test compares.
#include "batch/plan_man_page.h"

#include <cctype>

#include "batch/plan_script.h"

namespace {

constexpr std::string_view kHead = R"(.\" The manual page of ardenet-plan. Made from its command table by tools/make_man_page:
.\" cmake --build build --target man-page. Do not edit by hand.
.TH ARDENET-PLAN 1 "" "Ardenet" "Ardenet manual"
.SH NAME
ardenet-plan \- plan a building's 802.11 network from a script of planner commands
.SH SYNOPSIS
.B ardenet-plan
[\fB\-\-seed\fR \fIN\fR] [\fIFILE\fR]
.br
.B ardenet-plan \-\-help
.br
.B ardenet-plan \-\-version
.SH DESCRIPTION
.B ardenet-plan
runs Ardenet's planner commands from a script, one command a line, through the same commands as
the window's buttons, without a window.
It reads
.I FILE,
or standard input when
.I FILE
is absent or
.BR \- .
A FIFO or a pipe is read like a file; a folder or a script of more than 64 MiB is refused.
.PP
Blank lines are skipped, and
.B #
starts a comment.
The whole script is checked before anything runs: a line with an unknown command, the wrong number
of values or a value that is not one the command takes is reported on standard error as
.IB FILE : LINE :
and what is wrong, and nothing runs.
A UTF\-8 byte\-order mark at the start is skipped, and control bytes of a line shown in an error are
escaped.
.PP
Then standard output carries the console lines the window prints for the same actions, and
standard error the status messages the window shows, one a line.
An entry outside the window's ranges, or a device that does not exist, is refused when its line
runs, with
.IB FILE : LINE :
and the reason on standard error, and the run goes on.
.SH OPTIONS
.TP
.BR \-\-seed " \fIN\fR, " \-\-seed=\fIN\fR
Seed the random generator with
.I N
(0 to 4294967295) instead of the clock, so demonstration networks and the order of a
recalculation repeat from run to run.
.TP
.BR \-\-help ", " \-h
Print the usage and the commands, and exit.
.TP
.B \-\-version
Print the version, the line the window's
.B \-\-version
prints, and exit.
.SH COMMANDS
Access points are named by their SSID
.RI ( K ),
cards and walls by their number
.RI ( N ),
each its place in its list counted from 0.
.I X
and
.I Y
are cells 1 to 16,
.I FLOOR
0 to 5, wall corners 0 to 16,
.I PROTOCOL
a, b or g.
A
.I NAME
is the rest of the line.
)";

constexpr std::string_view kTail = R"(.SH EXIT STATUS
.TP
.B 0
The script ran to its end, everything it asked for was written and every line was taken.
.TP
.B 1
It ran, but a report, topology, plan, map, table or residuals file, or standard output, could not be written.
This comes before 4 and 3.
.TP
.B 2
The command line or the script was wrong, or the script could not be read: nothing ran.
.TP
.B 3
It ran and wrote everything, but a line, or a line of a survey file, was refused for its values.
.TP
.B 4
It ran and wrote everything, but a file it was to import, open or load could not be read, or a
survey file left no reading.
This comes before 3.
.SH FILES
Reports
.RI ( res_N.txt ),
topology files
.RI ( Top_N.txt ),
coverage and signal maps
.RI ( map_N.png " and " map_N.csv ),
the report's tables
.RI ( aps_N.csv " and " cards_N.csv )
and the survey's residuals
.RI ( survey_N.csv )
are written in the working directory, each kind under the first number from 1 up whose name no
file holds, so nothing an earlier or a concurrent run wrote is replaced; plan files take the name
their line gives.
Every file is written whole or not at all.
.SH EXAMPLES
Run a script with a fixed seed:
.PP
.RS
.B ardenet\-plan \-\-seed 1 office.plan
.RE
.PP
Keep the console lines and the status messages apart:
.PP
.RS
.B ardenet\-plan office.plan > console.txt 2> status.txt
.RE
.SH SEE ALSO
The window,
.BR ardenet (1);
docs/scripts.md among Ardenet's documents (in /usr/share/doc/ardenet/ when installed from its
package), with every command's lines and examples.
)";

bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

bool is_value_name(std::string_view word) {
  for (const char c : word) {
    if (std::islower(static_cast<unsigned char>(c)) != 0) return false;
  }
  return true;
}

// A command's usage: the words to type in bold, the values' names in italics, brackets and bars
// as they stand.
std::string roff_usage(const PlanCommandUsage& command) {
  std::string usage = std::string(command.word);
  if (!command.values.empty()) usage += " " + std::string(command.values);
  std::string out;
  std::size_t i = 0;
  while (i < usage.size()) {
    if (!is_word_char(usage[i])) {
      out += roff_text(usage.substr(i, 1));
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < usage.size() && is_word_char(usage[end])) ++end;
    const std::string word = usage.substr(i, end - i);
    out += (is_value_name(word) ? "\\fI" : "\\fB") + roff_text(word) + "\\fR";
    i = end;
  }
  return out;
}

}  // namespace

std::string roff_text(std::string_view text) {
  std::string out;
  if (!text.empty() && (text.front() == '.' || text.front() == '\'')) out += "\\&";
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

std::string plan_man_page() {
  std::string page(kHead);
  for (const PlanCommandUsage& command : plan_command_usages()) {
    std::string meaning(command.meaning);
    if (!meaning.empty()) meaning.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(meaning.front())));
    page += ".TP\n" + roff_usage(command) + "\n" + roff_text(meaning) + ".\n";
  }
  page += kTail;
  return page;
}
