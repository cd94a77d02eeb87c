#pragma once

#include "errors/run_error.h"

namespace zunta::testing {

/// The number of the RunError that `action` raises, 0 when it raises none.
template <typename Action>
int errorNumberOf(Action&& action) {
  try {
    action();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace zunta::testing
