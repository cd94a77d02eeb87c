#include "files/file_names.h"

#include <cstdint>

#include "errors/run_error.h"
#include "text/text_mode.h"

namespace zunta {

namespace {

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

DeviceKind deviceOf(std::string_view name) {
  if (name == "-") return DeviceKind::kConsole;  // standard input or output, as on Linux
  if (name.size() < 5 || name[4] != ':') return DeviceKind::kNone;
  std::string head;
  for (char c : name.substr(0, 4)) head += upper(c);
  if (head == "KYBD") return DeviceKind::kKeyboard;
  if (head == "SCRN") return DeviceKind::kScreen;
  if (head == "CONS") return DeviceKind::kConsole;
  for (const char* other : {"COM1", "COM2", "LPT1", "LPT2", "LPT3", "PIPE"}) {
    if (head == other) return DeviceKind::kOther;
  }
  return DeviceKind::kNone;
}

bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool hasDrive(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && isLetter(name[0]);
}

bool isBadByte(std::uint8_t b) {
  if (b < 0x20) return true;
  switch (b) {
    case '"':
    case '+':
    case ',':
    case ';':
    case '<':
    case '=':
    case '>':
    case '[':
    case ']':
    case '|':
    case '*':
    case '?':
      return true;
    default:
      return false;
  }
}

}  // namespace

FileName parseFileName(std::string_view name) {
  FileName result;
  result.device = deviceOf(name);
  if (result.device != DeviceKind::kNone) return result;
  for (std::size_t i = 0; i < name.size(); ++i) {
    auto b = static_cast<std::uint8_t>(name[i]);
    if (isBadByte(b)) throw RunError(err::kBadFileName);
    if (b == ':' && !(i == 1 && hasDrive(name))) throw RunError(err::kBadFileName);
  }
  if (hasDrive(name)) throw RunError(err::kDeviceUnavailable);
  // A "\" inside a two-byte character is part of that character, not a
  // separator. A name that is UTF-8 (as Linux names are) has none inside its
  // characters; a Shift-JIS one with such a "\" never is UTF-8.
  const TextMode mode = isWellFormedUtf8(name) ? TextMode::kUtf8 : TextMode::kShiftJis;
  result.path.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    std::size_t length = charLength(mode, name, i);
    if (length == 1 && name[i] == '\\') {
      result.path += '/';
    } else {
      result.path.append(name.substr(i, length));
    }
    i += length;
  }
  return result;
}

}  // namespace zunta
