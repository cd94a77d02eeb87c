#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>

namespace zunta::testing {

/// `text` converted by the C library's table from one encoding to another.
inline std::string converted(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no CP932 conversion");
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  char* into = out.data();
  std::size_t inLeft = text.size(), outLeft = out.size();
  std::size_t done = iconv(cd, &in, &inLeft, &into, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible: " + text);
  out.resize(out.size() - outLeft);
  return out;
}

/// The Shift-JIS bytes of UTF-8 text, through the C library's CP932 table:
/// expected texts are written as people read them.
inline std::string sjis(const std::string& utf8) {
  return converted(utf8, "UTF-8", "CP932");
}

/// The UTF-8 form of Shift-JIS text, through the same table.
inline std::string utf8Of(const std::string& shiftJis) {
  return converted(shiftJis, "CP932", "UTF-8");
}

/// The chart's axis character.
inline const std::string kGlyph = "\x86\xA5";

}  // namespace zunta::testing
