#pragma once

#include <optional>
#include <string>

#include "platform/posix_io.h"

namespace zunta {

/// Makes the process safe to run in: the STOP signals caught, descriptors 0,
/// 1 and 2 open (on /dev/null when closed), SIGPIPE and SIGXFSZ ignored so
/// failed writes come back as errors.
void preparePlatform();

namespace posix {
/// True when the first of LC_ALL, LC_MESSAGES and LANG that is set and not
/// empty begins with "ja".
bool localeIsJapanese();
/// True when NO_COLOR is unset or empty and TERM is set, not empty and not
/// "dumb".
bool terminalTakesColor();
/// The value of the environment variable `name`; none when it is unset.
std::optional<std::string> environmentValue(const char* name);
}  // namespace posix

}  // namespace zunta
