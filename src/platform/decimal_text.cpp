#include "platform/decimal_text.h"

#include <locale.h>
#include <stdlib.h>

namespace zunta::posix {

double correctlyRoundedDecimal(const std::string& text) {
  // strtod_l with a locale of its own: the point is always ".". (from_chars
  // would do too, but it brings in the maths library, a cost at every start.)
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  if (c == static_cast<locale_t>(nullptr)) return strtod(text.c_str(), nullptr);
  return strtod_l(text.c_str(), nullptr, c);
}

}  // namespace zunta::posix
