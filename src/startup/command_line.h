// Reading the host's command line: the run mode letter and the preview pane's handle.
// All text is UTF-8; "characters" are Unicode code points.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantor::startup {

// The text after the program's own path in a full Windows command line (as GetCommandLine gives
// it): a quoted or unquoted program path is skipped together with the blanks that follow it.
std::string ArgumentsOfCommandLine(std::string_view fullCommandLine);

// The second character of the upper-cased arguments, or empty when they are shorter than two.
std::string RunModeOf(std::string_view arguments);

// Whether the arguments lead to the show: mode S, or no arguments at all.
bool IsSaverCommandLine(std::string_view arguments);

// The leading number of the arguments from their fourth character on (blanks skipped, reading
// stops at the first character that cannot belong to a number, no number gives 0), rounded to a
// 32-bit handle. Values from 2^31 to 2^32 - 1 are taken as the unsigned form of a handle.
std::int32_t ParentWindowOf(std::string_view arguments);

}  // namespace vantor::startup
