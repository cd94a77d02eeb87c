#include "console/key_source.h"

#include "errors/run_error.h"
#include "platform/waits.h"
#include "stop/stop_key_trap.h"
#include "text/text_mode.h"
#include "text/utf8_text.h"

namespace zunta {

Key StreamKeySource::pollKey() {
  int first = BufferedReader::kEnd;
  if (!input_.hasBuffered()) {
    out_.flush();
    if (input_.fd() >= 0 && !input_.atEnd() && !waitReadableUnlessStopped(input_.fd())) return {};
  }
  try {
    first = input_.peek();
  } catch (const RunError&) {
    first = BufferedReader::kEnd;  // an unreadable input is an exhausted one
  }
  if (first == BufferedReader::kEnd) return {Key::State::kInputEnded, {}};
  // The bytes after the first, as long as they go on with its character;
  // they are taken only once the key is known.
  std::string key(1, static_cast<char>(first));
  while (isCutAtEnd(mode_, key, 0)) {
    std::string_view held;
    try {
      held = input_.holdAtLeast(key.size() + 1);
    } catch (const RunError&) {
    }
    // The input is exhausted while the key is read: the run ends here too.
    if (held.size() <= key.size()) return {Key::State::kInputEnded, {}};
    key = std::string(held.substr(0, key.size() + 1));
  }
  // A UTF-8 sequence broken inside: its first byte is a key of its own.
  if (charLength(mode_, key, 0) != key.size()) key.resize(1);
  input_.takeHeld(key.size());
  return {Key::State::kKey, key};
}

namespace {

// The length of the first key in `typed`: an escape sequence, or one UTF-8 character.
std::size_t keyLength(std::string_view typed) {
  auto first = static_cast<unsigned char>(typed[0]);
  if (first == 0x1B && typed.size() > 1) {
    if (typed[1] == 'O' && typed.size() > 2) return 3;
    if (typed[1] != '[') return 2;  // ESC and one key, as terminals send Alt
    std::size_t i = 2;
    while (i < typed.size() && static_cast<unsigned char>(typed[i]) >= 0x20 &&
           static_cast<unsigned char>(typed[i]) <= 0x3F) {
      ++i;
    }
    return i < typed.size() ? i + 1 : typed.size();
  }
  std::size_t length = utf8PrefixLength(typed, 0);
  if (length == 0) length = 1;  // a byte of no character is a key of its own
  return length < typed.size() ? length : typed.size();
}

}  // namespace

Key TerminalKeySource::pollKey() {
  char buffer[256];
  long n = posix::readAvailable(fd_, buffer, sizeof buffer);
  if (n < 0 && typed_.empty()) return {Key::State::kInputEnded, {}};  // the terminal is gone
  if (n > 0) typed_.append(buffer, static_cast<std::size_t>(n));
  if (typed_.empty()) return {};
  std::size_t length = keyLength(typed_);
  Key key{Key::State::kKey, typed_.substr(0, length)};
  typed_.erase(0, length);
  return key;
}

void TerminalKeySource::waitForInput() {
  out_.flush();
  if (typed_.empty()) waitReadableUnlessStopped(fd_);
}

}  // namespace zunta
