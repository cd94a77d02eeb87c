#pragma once

#include <string>
#include <string_view>

namespace zunta {

/// What a file name names.
enum class DeviceKind {
  kNone,      // a disk file
  kKeyboard,  // KYBD:
  kScreen,    // SCRN:
  kConsole,   // CONS:, or "-" (standard input or output)
  kOther,     // COM1: COM2: LPT1: LPT2: LPT3: PIPE:
};

struct FileName {
  DeviceKind device = DeviceKind::kNone;
  /// The path to open, with "\" taken as "/" (disk files only).
  std::string path;
};

/// Applies the name rules in their order: a device name; then the bad bytes
/// (RunError 64); then a drive letter and colon (RunError 68).
FileName parseFileName(std::string_view name);

}  // namespace zunta
