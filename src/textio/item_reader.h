#pragma once

#include <array>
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

  /// The next item as a label, shaped with the full-width folding; the view
  /// holds until the next read.
  std::string_view readTextItem();
  /// The next item as a number.
  Single readNumberItem();

 private:
  int peek() {
    int b = source_.peek();
    return b == 0x1A ? BufferedReader::kEnd : b;
  }
  const std::string& collect(bool numeric);
  // The quick way for an item that lies whole in the buffer: its bytes as a
  // view there, already taken; false when the item needs the careful way.
  bool takeWholeItem(bool numeric, std::string_view& item);
  // Quicker still for the common number, a plain decimal ended by a comma,
  // a CR or a blank; false (nothing taken) for anything else.
  bool takePlainNumber(Single& value);
  void copyOrdinary(const std::array<bool, 256>& stops);
  void lookAhead();

  BufferedReader& source_;
  std::string item_;  // the item being collected, kept to reuse its memory
};

/// The label of a collected text item: leading blanks, TABs and LFs skipped;
/// a quoted label up to the next quote; otherwise up to a full-width comma,
/// with trailing blanks removed.
std::string_view shapeLabel(std::string_view item);

}  // namespace zunta
