#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/output_channel.h"
#include "errors/run_error.h"
#include "text/text_mode.h"

namespace zunta {

/// Two beeps, then the fifteen lines of the usage screen on the console.
/// In English, on a terminal, the two lines of a usage line and where help
/// is, no beeps; redirected nothing (standard error's line says why).
void showUsageScreen(ConsoleChannel& console);

/// The usage screen as Linux text: its lines in UTF-8 as a terminal shows
/// them, LF line ends, no beeps.
std::string usageScreenAsLinuxText();

/// What --help writes: the help in English, or under a Japanese locale the
/// usage screen as Linux text and then the long options.
std::string helpText(bool japanese);

/// Two beeps, then the error line: the head, the line number 0 and the error
/// number, in print zones. In English none: standard error's line says it,
/// and a line the chart had begun is ended.
void writeErrorLine(ConsoleChannel& console, int errorNumber);

/// Room for the report below.
using UntrappedReportRoom = std::array<char, 160>;

/// The fixed report of an error that the trap cannot take, outside the
/// console channel, with the line ends of `mode`; made in `room`, without
/// taking memory.
std::string_view untrappedErrorReport(const RunError& error, UntrappedReportRoom& room,
                                      TextMode mode);

/// One beep: BEL to standard output, outside the console's columns.
void beep(OutputChannel& console);

/// Two beeps, then the line that refuses paging into a chart file; in
/// English nothing (standard error's line says it).
void showPagingRefusal(ConsoleChannel& console);

/// The blank line and the message of the STOP key's abort; in English only
/// the end of a line the chart had begun.
void writeAbortLines(ConsoleChannel& console);

/// The English usage screen's two lines.
inline constexpr std::string_view kEnglishUsageLine =
    "Usage: zunta [options] [DATAFILE [CHARTFILE]]";
inline constexpr std::string_view kEnglishHelpHint = "Try 'zunta --help' for more information.";

}  // namespace zunta
