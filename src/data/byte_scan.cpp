#include "data/byte_scan.h"

#include "machine/byte_lanes.h"

namespace zunta {

std::size_t ordinaryRun(std::string_view bytes, const ItemStops& set, const StopSet& stops,
                        unsigned& high) {
  std::size_t run = 0;
  // Sixteen bytes at a time, compared with every stop byte; the blank and
  // the TAB stop only some runs.
  const bool blank = stops[' '];
  const bool tab = stops['\t'] && set.delimiter != '\t';
  const bool quoted = stops['"'];
  // The rest of a line stops at no delimiter.
  const bool delimiter = stops[static_cast<unsigned char>(set.delimiter)];
  while (run + 16 <= bytes.size()) {
    const machine::Lanes16 chunk = machine::load16(bytes.data() + run);
    machine::LaneMask hit = equalTo(chunk, '\0') | equalTo(chunk, 0x1A);
    if (quoted) {
      hit = hit | equalTo(chunk, '"');
    } else {
      hit = hit | equalTo(chunk, '\r') | equalTo(chunk, '\n');
      if (delimiter) hit = hit | equalTo(chunk, set.delimiter);
      if (blank) hit = hit | equalTo(chunk, ' ');
      if (tab) hit = hit | equalTo(chunk, '\t');
    }
    const std::uint32_t mask = bits(hit);
    const std::uint32_t tops = highBits(chunk);
    if (mask != 0) {
      const auto at = static_cast<unsigned>(__builtin_ctz(mask));
      high |= tops & ((1u << at) - 1);
      return run + at;
    }
    high |= tops;
    run += 16;
  }
  while (run < bytes.size() && !stops[static_cast<unsigned char>(bytes[run])]) {
    high |= static_cast<unsigned char>(bytes[run]) & 0x80u;
    ++run;
  }
  return run;
}

void takeRestOfLineEnd(BufferedReader& source) {
  while (peekDataByte(source) == 0) source.take();
  if (peekDataByte(source) == '\n') source.take();
}

bool skipToNextItem(BufferedReader& source, const ItemStops& stops) {
  for (int b = peekDataByte(source); b == ' ' || b == 0 || (b == '\t' && stops.tabIsBlank);
       b = peekDataByte(source))
    source.take();
  int b = peekDataByte(source);
  const int separator = static_cast<unsigned char>(stops.delimiter);
  if (b != separator && b != '\r' && b != '\n') return false;
  source.take();
  // CR LF is one line end; a lone LF is one as well.
  if (b == '\r') takeRestOfLineEnd(source);
  return b != separator;
}

}  // namespace zunta
