#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>

namespace zunta::testing {

/// The Shift-JIS bytes of UTF-8 text, through the C library's CP932 table:
/// expected texts are written as people read them.
inline std::string sjis(const std::string& utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 conversion");
  std::string out(utf8.size() * 2 + 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  std::size_t inLeft = utf8.size(), outLeft = out.size();
  std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible: " + utf8);
  out.resize(out.size() - outLeft);
  return out;
}

/// The chart's axis character.
inline const std::string kGlyph = "\x86\xA5";

}  // namespace zunta::testing
