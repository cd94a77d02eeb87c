#pragma once

#include <signal.h>

namespace zunta::posix {

/// The STOP signals as the system's set; for this folder's own use, since it
/// is a system type.
sigset_t stopSignalSet();

}  // namespace zunta::posix
