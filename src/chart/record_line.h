#pragma once

#include <cstddef>
#include <string_view>

#include "number/number_text.h"
#include "number/single.h"

namespace zunta {

/// One record as the chart's lines show it.
struct RecordLine {
  std::string_view label;
  std::size_t labelWidth;  // its columns
  Single value;
  NumberDigits digits;  // the value's, as measured
};

}  // namespace zunta
