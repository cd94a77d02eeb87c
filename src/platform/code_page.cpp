/*
 * Converts between CP932 and Unicode with iconv: single two-byte characters go through one
 * converter kept open between calls, whole strings through a converter opened for each call.
 */
#include "platform/code_page.h"

#include <iconv.h>

#include <cstddef>

namespace zunta::posix {

char32_t cp932CodePoint(unsigned char lead, unsigned char trail) {
  static iconv_t cd = iconv_open("UTF-32LE", "CP932");
  // iconv_open's failure is this very value.
  if (cd == reinterpret_cast<iconv_t>(-1)) return 0;  // NOLINT(performance-no-int-to-ptr)
  // The converter outlives the call, so it goes back to its initial state before each character.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char out[8] = {};
  char* inp = in;
  char* outp = reinterpret_cast<char*>(out);
  std::size_t inLeft = 2, outLeft = sizeof out;
  // Exactly one UTF-32 unit must come out: 0x41 0x42 decodes as two characters, leaves outLeft at
  // 0 and gives 0.
  if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || outLeft != 4)
    return 0;
  return static_cast<char32_t>(out[0]) | static_cast<char32_t>(out[1]) << 8 |
         static_cast<char32_t>(out[2]) << 16 | static_cast<char32_t>(out[3]) << 24;
}

std::optional<std::string> cp932FromUtf8(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  // iconv_open's failure is this very value.
  const auto failed = reinterpret_cast<iconv_t>(-1);  // NOLINT(performance-no-int-to-ptr)
  if (cd == failed) return std::nullopt;
  std::string in(utf8);
  // CP932 takes at most two bytes where UTF-8 takes one or more.
  std::string out(2 * in.size() + 1, '\0');
  char* inp = in.data();
  char* outp = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  const bool converted = iconv(cd, &inp, &inLeft, &outp, &outLeft) != static_cast<std::size_t>(-1);
  // Closed before the result is checked, so the failure return releases it too.
  iconv_close(cd);
  if (!converted || inLeft != 0) return std::nullopt;
  // Drops the unused tail: U+3042, three bytes in UTF-8, gets 7 bytes of room, fills 2 and leaves
  // 5.
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace zunta::posix
