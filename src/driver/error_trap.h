#pragma once

#include <string>

#include "textio/output_channel.h"
#include "textio/run_error.h"

namespace zunta {

/// What the error trap does with an error number.
enum class TrapRoute { kResume, kUsageScreen, kErrorLine };

/// 62 resumes; 53, 9, 64 and 76 show the usage screen; any other number the error line.
TrapRoute routeOf(int errorNumber);

/// Two beeps, then the fifteen lines of the usage screen on the console.
void showUsageScreen(OutputChannel& console);

/// Two beeps, then the error line: the head, the line number 0 and the error
/// number, in print zones.
void writeErrorLine(OutputChannel& console, int errorNumber);

/// The fixed report of an error that the trap cannot take, outside the console channel.
std::string untrappedErrorReport(const RunError& error);

/// One beep: BEL to standard output, outside the console's columns.
void beep(OutputChannel& console);

}  // namespace zunta
