#include "driver/diagnostics.h"

#include <cstdint>
#include <cstring>

namespace zunta {

namespace {

// The length of the well-formed UTF-8 character at the start of `text` that
// is no control (C0, DEL or C1), else 0.
std::size_t printableCharLength(std::string_view text) {
  auto b = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t first = b(0);
  if (first < 0x80) return first >= 0x20 && first != 0x7F ? 1 : 0;
  std::size_t length = first >= 0xC2 && first <= 0xDF   ? 2
                       : first >= 0xE0 && first <= 0xEF ? 3
                       : first >= 0xF0 && first <= 0xF4 ? 4
                                                        : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
  }
  // No overlong forms, no surrogates, nothing above U+10FFFF, no C1 controls.
  if (first == 0xE0 && b(1) < 0xA0) return 0;
  if (first == 0xED && b(1) >= 0xA0) return 0;
  if (first == 0xF0 && b(1) < 0x90) return 0;
  if (first == 0xF4 && b(1) >= 0x90) return 0;
  if (first == 0xC2 && b(1) < 0xA0) return 0;
  return length;
}

}  // namespace

std::string shownName(std::string_view name) {
  std::string shown;
  while (!name.empty()) {
    std::size_t length = printableCharLength(name);
    if (length == 0) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      auto b = static_cast<std::uint8_t>(name[0]);
      shown += "\\x";
      shown += kHex[b >> 4];
      shown += kHex[b & 0xF];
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
  if (!cause.fileName.empty()) line += shownName(cause.fileName) + ": ";
  switch (cause.kind) {
    case FailureCause::Kind::kNone:
      return {};
    case FailureCause::Kind::kRunError: {
      const RunError& e = cause.error;
      line += e.cause().empty() ? e.message() : e.cause();
      line += " (error " + std::to_string(e.number()) + ")";
      break;
    }
    case FailureCause::Kind::kNoDataFileName:
      line += "no data file named";
      break;
    case FailureCause::Kind::kStrayWord:
      line += "neither an option nor a file name (too many file names?)";
      break;
    case FailureCause::Kind::kOptionAfterNames:
      line += "an option after the file names (a chart file of this name is ./";
      line += shownName(cause.fileName) + ")";
      break;
    case FailureCause::Kind::kPagingRefused:
      line += "paging (-P) cannot be combined with a chart file";
      break;
    case FailureCause::Kind::kStandardOutput:
      line += "cannot write to standard output: ";
      line +=
          cause.systemError != 0 ? std::strerror(cause.systemError) : "short write (disk full?)";
      break;
  }
  return line + '\n';
}

}  // namespace zunta
