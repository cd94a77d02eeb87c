#include "data/byte_scan.h"

#include "machine/vector.h"

namespace zunta {

std::size_t ordinaryRun(std::string_view bytes, const ItemStops& set, const StopSet& stops,
                        unsigned& high) {
  std::size_t run = 0;
#if ZUNTA_VECTOR
  // Sixteen bytes at a time, compared with every stop byte; the blank and
  // the TAB stop only some runs.
  const bool blank = stops[' '];
  const bool tab = stops['\t'] && set.delimiter != '\t';
  const __m128i tabs = _mm_set1_epi8('\t');
  const __m128i comma = _mm_set1_epi8(set.delimiter), cr = _mm_set1_epi8('\r'),
                lf = _mm_set1_epi8('\n');
  const __m128i nul = _mm_setzero_si128(), eof = _mm_set1_epi8(0x1A), quote = _mm_set1_epi8('"');
  const __m128i space = _mm_set1_epi8(' ');
  const bool quoted = stops['"'];
  while (run + 16 <= bytes.size()) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + run));
    __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(chunk, nul), _mm_cmpeq_epi8(chunk, eof));
    if (quoted) {
      hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, quote));
    } else {
      hit = _mm_or_si128(
          hit, _mm_or_si128(_mm_cmpeq_epi8(chunk, comma),
                            _mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
      if (blank) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, space));
      if (tab) hit = _mm_or_si128(hit, _mm_cmpeq_epi8(chunk, tabs));
    }
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    auto tops = static_cast<unsigned>(_mm_movemask_epi8(chunk));
    if (mask != 0) {
      unsigned at = static_cast<unsigned>(__builtin_ctz(mask));
      high |= tops & ((1u << at) - 1);
      return run + at;
    }
    high |= tops;
    run += 16;
  }
#else
  (void)set;
#endif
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
