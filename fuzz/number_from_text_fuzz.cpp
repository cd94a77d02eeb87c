// Any text gives a number or one of the errors a number can raise; the
// bytes it took read as the same number, its shortest text reads back as
// the same single, and the readings with a decimal comma and of a unit keep
// within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "errors/run_error.h"
#include "number/decimal_comma.h"
#include "number/number_forms.h"
#include "number/number_from_text.h"
#include "number/number_text.h"
#include "number/single.h"
#include "number/units.h"

namespace {

bool isNumberError(const zunta::RunError& e) {
  int n = e.number();
  return n == zunta::err::kSyntaxError || n == zunta::err::kOverflow ||
         n == zunta::err::kTypeMismatch;
}

void checkForms(zunta::Single single) {
  std::string shown = zunta::numberText(single);
  if (shown.size() < 2 || shown.size() > 13 || shown.size() != zunta::numberTextLength(single))
    std::abort();
  std::string shortest = zunta::shortestNumberText(single);
  if (shortest.size() > 15) std::abort();
  double back = zunta::numberFromText(shortest, zunta::TextMode::kUtf8);
  if (zunta::toSingle(back).bits() != (single.isZero() ? 0u : single.bits())) std::abort();
  if (zunta::fourDigitText(single).size() > 10) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (zunta::TextMode mode : {zunta::TextMode::kShiftJis, zunta::TextMode::kUtf8}) {
    try {
      zunta::NumberBytes taken;
      double value = zunta::numberFromText(text, mode, nullptr, true, &taken);
      if (value != value) std::abort();  // no NaN
      checkForms(zunta::toSingle(value));
      // The bytes the number took lie in the text and read as the same number.
      if (taken.begin > taken.end || taken.end > size) std::abort();
      const double again = zunta::numberFromText(taken.of(text), mode);
      if (again != value && !(again == 0 && value == 0)) std::abort();
    } catch (const zunta::RunError& e) {
      if (!isNumberError(e)) std::abort();
    }
  }
  for (zunta::TextMode mode : {zunta::TextMode::kShiftJis, zunta::TextMode::kUtf8}) {
    try {
      zunta::CommaNumber n = zunta::readDecimalComma(text, mode, size % 2 == 0);
      if (n.begin > n.end || n.end > size || n.value != n.value) std::abort();
    } catch (const zunta::RunError& e) {
      if (!isNumberError(e)) std::abort();
    }
  }
  std::optional<zunta::Unit> unit = zunta::readUnit(text, true);
  if (unit && (unit->length == 0 || unit->length > 4 || unit->length > size)) std::abort();
  return 0;
}
