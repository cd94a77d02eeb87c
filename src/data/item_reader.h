#pragma once

#include <array>
#include <string>

#include "io/buffered_reader.h"
#include "number/single.h"
#include "text/text_mode.h"

namespace zunta {

/// Splits the data file into items: blanks skipped before an item; quoted
/// text items; a comma, a CR (with the LF after it) or a lone LF ends an
/// item, and so does a blank a numeric one; NUL bytes are dropped; the end of the bytes or
/// the first 0x1A is the end of the file. An item that would begin there
/// raises RunError 62.
class ItemReader {
 public:
  ItemReader(BufferedReader& source, TextMode mode) : source_(source), mode_(mode) {}

  /// The most bytes a label keeps: one wider than 32,765 columns ends every
  /// run before any label is written, so only its width counts beyond these.
  static constexpr std::size_t kMaxLabelBytes = 32766;

  /// The next item as a label, shaped with the full-width folding; the view
  /// holds until the next read. At most kMaxLabelBytes of it are kept.
  std::string_view readTextItem();
  /// The columns of the label last read, also of the part of a label too
  /// long to keep whole.
  std::size_t labelWidth() const { return labelWidth_; }
  /// The next item as a number.
  Single readNumberItem();
  /// The common record in one go, when both of its items lie whole in the
  /// buffer: a label of ASCII bytes ended by a comma, then a plain decimal of
  /// at most seven digits on each side of its point, ended by a comma or a
  /// line end. The same as readTextItem and then
  /// readNumberItem; false, with nothing taken, for any other record. The
  /// label lies at the start of kRecordWindow bytes that can be read.
  bool readPlainRecord(std::string_view& label, Single& value);
  static constexpr std::size_t kRecordWindow = 64;

 private:
  int peek() {
    int b = source_.peek();
    return b == 0x1A ? BufferedReader::kEnd : b;
  }
  const std::string& collect(bool numeric);
  // The careful way for a label: collected, kept short, then shaped.
  [[gnu::noinline]] std::string_view readCollectedLabel();
  // The quick way for an item that lies whole in the buffer: its bytes as a
  // view there, already taken; false when the item needs the careful way.
  bool takeWholeItem(bool numeric, std::string_view& item);
  // Quicker still for the common number, a plain decimal ended by a comma,
  // a CR or a blank; false (nothing taken) for anything else.
  bool takePlainNumber(Single& value);
  void copyOrdinary(const std::array<bool, 256>& stops, bool numeric);
  // Keeps of a long item only what can still count, so that no item makes
  // the memory grow without bound.
  void compact(bool numeric);
  // `whole`: the item has ended, so a lead byte at its end stands alone.
  void compactLabel(bool whole);
  void lookAhead();

  BufferedReader& source_;
  TextMode mode_;
  std::string item_;  // the item being collected, kept to reuse its memory
  // The state of a long item's collection; see compact().
  bool settled_ = false;           // nothing after this can change the item: bytes are only taken
  bool bodyStarted_ = false;       // its leading blanks are behind
  std::size_t keptEnd_ = 0;        // a long label: item_ keeps bytes up to here, and a short tail
  std::size_t extraWidth_ = 0;     // columns beyond the kept bytes, up to the last non-blank
  std::size_t pendingBlanks_ = 0;  // blanks after that, which count only if more follows
  std::size_t labelWidth_ = 0;
};

/// The label of a collected text item: leading blanks, TABs and LFs skipped;
/// a quoted label up to the next quote; otherwise up to a full-width comma,
/// with trailing blanks removed.
/// `width`, when given, is set to the label's columns.
std::string_view shapeLabel(std::string_view item, TextMode mode, std::size_t* width = nullptr);

}  // namespace zunta
