#pragma once

#include <string>

#include "errors/run_error.h"
#include "sjis.h"

namespace zunta::testing {

inline const std::string CRLF = "\r\n";
inline const std::string BEL = "\x07";

/// `piece` `count` times over.
inline std::string repeated(const std::string& piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

/// Data of `count` records "<prefix>1,1", "<prefix>2,2", ..., each ending in CR LF.
inline std::string records(int count, const std::string& prefix = "r") {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += prefix + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  return bytes;
}

/// The error line: two beeps, エラーです！ (12 bytes) and the blanks to the next
/// print zone, " 0 " and the blanks to the zone after, then the number. At
/// column 0 the blanks are 2 and 11 (columns 14 and 28).
inline std::string errorLine(int number, int blanksAfterHead = 2, int blanksAfterZero = 11) {
  return BEL + BEL + sjis("エラーです！") +
         std::string(static_cast<std::size_t>(blanksAfterHead), ' ') + " 0 " +
         std::string(static_cast<std::size_t>(blanksAfterZero), ' ') + " " +
         std::to_string(number) + " " + CRLF;
}

/// The report of an error that the trap cannot take.
inline std::string untrappedReport(const std::string& message) {
  return CRLF + message + " in line No line number in module ZUNTA    at address 0000:0000" + CRLF;
}

/// The number of the RunError that `action` raises, 0 when it raises none.
template <typename Action>
int errorNumberOf(Action&& action) {
  try {
    action();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace zunta::testing
