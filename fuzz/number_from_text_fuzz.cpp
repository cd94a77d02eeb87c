// Any text gives a number or one of the errors a number can raise.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "errors/run_error.h"
#include "number/number_from_text.h"
#include "number/number_text.h"
#include "number/single.h"

// Converts the input bytes to a double, narrows it and prints it, aborting on a broken result; a
// RunError thrown by any of these steps reaches the same catch.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    double value = zunta::numberFromText(text, zunta::TextMode::kShiftJis);
    // NaN alone compares unequal to itself.
    if (value != value) std::abort();  // no NaN
    zunta::Single single = zunta::toSingle(value);
    std::string shown = zunta::numberText(single);
    // The separately computed length must match the text built; 2 and 13 themselves are allowed.
    if (shown.size() < 2 || shown.size() > 13 || shown.size() != zunta::numberTextLength(single))
      std::abort();
  } catch (const zunta::RunError& e) {
    int n = e.number();
    if (n != zunta::err::kSyntaxError && n != zunta::err::kOverflow &&
        n != zunta::err::kTypeMismatch)
      std::abort();
  }
  return 0;
}
