#include "data/quick_reads.h"

#ifndef ZUNTA_CAREFUL_ONLY

#include <cstdint>

#include "data/byte_scan.h"
#include "data/label_shape.h"
#include "number/number_from_text.h"

namespace zunta::quick {

namespace {

// How far after a blank that ends a number the quick way looks for a line feed.
constexpr std::size_t kSeparatorReach = 64;

// Takes an item's `taken` bytes through the byte that stopped it: a blank
// (after a number) takes the separator after it as well; a line end counts.
void takeThroughStop(BufferedReader& source, std::size_t taken, char stop, std::uint32_t& line) {
  source.takeHeld(taken);
  if (stop == ' ') {
    line += skipToNextItem(source) ? 1u : 0u;
  } else {
    line += stop != ',' ? 1u : 0u;
  }
}

// After a blank the separator is taken too, which may read the buffer anew
// over the item; not where a line feed soon follows in it, since taking the
// separator stops there at the latest.
bool separatorStaysInBuffer(std::string_view held, std::size_t stop) {
  return held.substr(stop, kSeparatorReach).find('\n') != std::string_view::npos;
}

}  // namespace

bool takeWholeItem(BufferedReader& source, bool numeric, std::string_view& item,
                   std::uint32_t& line) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  std::string_view held = source.held();
  auto first = static_cast<unsigned char>(held[0]);
  if (first == ' ' || first == 0 || first == 0x1A || (!numeric && first == label_rules::kQuote))
    return false;
  unsigned high = 0;
  std::size_t run =
      ordinaryRun(held, kCommaStops, numeric ? kCommaStops.number : kCommaStops.text, high);
  if (run + 1 >= held.size() || (!numeric && high != 0)) return false;
  char stop = held[run];
  std::size_t taken = run + 1;
  if (stop == '\r') {
    if (held[run + 1] == 0) return false;  // NUL bytes before an LF: the careful way
    if (held[run + 1] == '\n') ++taken;
  } else if (stop != ',' && stop != ' ' && stop != '\n') {
    return false;
  }
  if (stop == ' ' && !separatorStaysInBuffer(held, run)) return false;
  item = held.substr(0, run);
  takeThroughStop(source, taken, stop, line);
  return true;
}

bool takePlainNumber(BufferedReader& source, Single& value, std::string_view& text,
                     std::uint32_t& line) {
  if (peekDataByte(source) == BufferedReader::kEnd) return false;
  std::string_view held = source.held();
  if (held[0] == ' ') return false;  // the careful way skips blanks first
  std::size_t length = 0;
  double number = 0.0;
  // 0 may be written without a digit ("."): the careful way tells.
  if (!plainDecimalPrefix(held, length, number) || length + 1 >= held.size() || number == 0.0)
    return false;
  // Only a comma, a CR with its next byte at hand, an LF, or a blank after
  // digits ends the item here; anything else may belong to it.
  char stop = held[length];
  if (stop != ',' && stop != '\r' && stop != '\n' && (stop != ' ' || length == 0)) return false;
  if (stop == '\r' && held[length + 1] == 0) return false;
  if (stop == ' ' && !separatorStaysInBuffer(held, length)) return false;
  value = toSingle(number);
  text = held.substr(0, length);
  std::size_t taken = length + 1;
  if (stop == '\r' && held[length + 1] == '\n') ++taken;
  takeThroughStop(source, taken, stop, line);
  return true;
}

}  // namespace zunta::quick

#endif  // ZUNTA_CAREFUL_ONLY
