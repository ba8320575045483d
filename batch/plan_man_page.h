// The manual page of ardenet-plan, in roff (man -l shows it), its command list made from the same
// table as --help. tools/make_man_page writes it to docs/ardenet-plan.1, which is committed.
#pragma once

#include <string>
#include <string_view>

std::string plan_man_page();

// Text as roff prints it literally: backslashes and dashes escaped, and a line that would start
// with a control character ('.' or ') kept as text.
std::string roff_text(std::string_view text);
