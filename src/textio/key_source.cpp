/*
 * Takes one key from buffered input, writing held output out first when nothing is buffered, and
 * turns exhausted input into the end of the run.
 */
#include "textio/key_source.h"

#include "textio/run_end.h"
#include "textio/run_error.h"
#include "textio/sjis_text.h"

namespace zunta {

std::string StreamKeySource::pollKey() {
  int first = BufferedReader::kEnd;
  if (!input_.hasBuffered()) out_.flush();
  try {
    first = input_.peek();
  } catch (const RunError&) {
    first = BufferedReader::kEnd;  // an unreadable input is an exhausted one
  }
  if (first == BufferedReader::kEnd) throw RunEnd{status::kSuccess};
  input_.take();
  std::string key(1, static_cast<char>(first));
  if (isLeadByte(static_cast<unsigned char>(first))) {
    int second = BufferedReader::kEnd;
    try {
      second = input_.peek();
    } catch (const RunError&) {
    }
    // A lead byte with no readable byte after it is returned as a one-byte key.
    if (second != BufferedReader::kEnd) {
      input_.take();
      key += static_cast<char>(second);
    }
  }
  return key;
}

}  // namespace zunta
