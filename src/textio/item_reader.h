#pragma once

#include <string>

#include "textio/buffered_reader.h"
#include "textio/single.h"

namespace zunta {

/// Splits the data file into items: blanks skipped before an item; quoted
/// text items; a comma or a CR (with the LF after it) ends an item, and so
/// does a blank a numeric one; NUL bytes are dropped; the end of the bytes or
/// the first 0x1A is the end of the file. An item that would begin there
/// raises RunError 62.
class ItemReader {
 public:
  explicit ItemReader(BufferedReader& source) : source_(source) {}

  /// The next item as a label, shaped with the full-width folding.
  std::string readTextItem();
  /// The next item as a number.
  Single readNumberItem();

 private:
  int peek() {
    int b = source_.peek();
    return b == 0x1A ? BufferedReader::kEnd : b;
  }
  std::string collect(bool numeric);
  void lookAhead();

  BufferedReader& source_;
};

/// The label of a collected text item: leading blanks, TABs and LFs skipped;
/// a quoted label up to the next quote; otherwise up to a full-width comma,
/// with trailing blanks removed.
std::string shapeLabel(std::string_view item);

}  // namespace zunta
