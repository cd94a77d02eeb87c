/*
 * Turns a FailureCause into the one line for standard error: the program's name, the file or word
 * at fault, the cause, and a hint if there is one. Names come from the user and may hold any
 * bytes, so diagnosticLine() passes them through shownName(), which escapes what could upset a
 * terminal; the cause's other texts go in as they are.
 */
#include "driver/diagnostics.h"

#include <cstdint>
#include <cstring>

#include "text/utf8_text.h"

namespace zunta {

namespace {

// The length of the well-formed UTF-8 character at the start of `text` that
// a terminal may get as it is (no control, no backslash, nothing that
// reorders the line), else 0.
std::size_t printableCharLength(std::string_view text) {
  auto first = static_cast<std::uint8_t>(text[0]);
  // ASCII from 0x20 to 0x7E counts as one byte. That includes the backslash, which shownName()
  // therefore tests for before it looks at the length.
  if (first < 0x80) return first >= 0x20 && first != 0x7F ? 1 : 0;
  Utf8Char c = readUtf8(text, 0);
  if (c.length == 0 || isUnsafeOnATerminal(c.code)) return 0;
  return c.length;
}

}  // namespace

std::string shownName(std::string_view name) {
  std::string shown;
  while (!name.empty()) {
    std::size_t length = printableCharLength(name);
    if (name[0] == '\\') {
      shown += "\\\\";  // so that \xNN is never ambiguous
      length = 1;
    } else if (length == 0) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      auto b = static_cast<std::uint8_t>(name[0]);
      shown += "\\x";
      shown += kHex[b >> 4];
      shown += kHex[b & 0xF];
      // Takes a single byte, so that reading resumes at the very next one and the loop moves on
      // even where the length was 0. An ESC byte, 0x1B, becomes \x1B.
      length = 1;
    } else {
      shown.append(name.substr(0, length));
    }
    name.remove_prefix(length);
  }
  return shown;
}

std::string diagnosticLine(const FailureCause& cause) {
  std::string line = "zunta: ";
  // The one cause left out here places the name inside its own sentence below.
  if (!cause.fileName.empty() && cause.kind != FailureCause::Kind::kOutputIsDataFile)
    line += shownName(cause.fileName) + ": ";
  switch (cause.kind) {
    case FailureCause::Kind::kNone:
      // No failure gives an empty string without even the LF, dropping the head already built.
      return {};
    case FailureCause::Kind::kRunError: {
      const RunError& e = cause.error;
      line += e.cause().empty() ? e.message() : e.cause();
      if (err::isNumbered(e.number())) line += " (error " + std::to_string(e.number()) + ")";
      break;
    }
    case FailureCause::Kind::kNoDataFileName:
      line += "no data file named";
      break;
    case FailureCause::Kind::kStrayWord:
      line += "neither an option nor a file name (too many file names?)";
      break;
    case FailureCause::Kind::kOptionAfterNames:
      // The name is shown twice: for -x the line starts with "-x: " and ends by offering ./-x,
      // which does not begin with "-" and so is not read as an option.
      line += "an option after the file names (a chart file of this name is ./";
      line += shownName(cause.fileName) + ")";
      break;
    case FailureCause::Kind::kGraphCharWidth:
      line += "-G takes a character one column wide";
      break;
    case FailureCause::Kind::kBadLongOption:
    case FailureCause::Kind::kOptionConflict:
      line += cause.detail;
      break;
    case FailureCause::Kind::kPagingRefused:
      line += "paging (-P) cannot be combined with a chart file";
      break;
    case FailureCause::Kind::kOutputIsDataFile:
      line += "standard output is the data file " + shownName(cause.fileName) + " (error " +
              std::to_string(err::kFileAlreadyOpen) + ")";
      break;
    case FailureCause::Kind::kStandardOutput:
      line += "cannot write to standard output: ";
      // A systemError of 0 means that the write left no errno to name, so the line speaks of a
      // short write instead.
      line +=
          cause.systemError != 0 ? std::strerror(cause.systemError) : "short write (disk full?)";
      break;
  }
  if (!cause.hint.empty()) {
    line += "; ";
    line += cause.hint;
  }
  return line + '\n';
}

}  // namespace zunta
