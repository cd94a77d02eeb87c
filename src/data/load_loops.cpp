/*
 * Turns the record form, known only at run time, into template arguments, so that shape, comment
 * skipping and labels up to the line end are constants inside each loop. loadOtherShapes chooses a
 * loop once per call; reader, table and slot pass through by reference, so the caller sees how far
 * the load came.
 */
#include "data/load_loops.h"

namespace zunta::detail {

namespace {

// The loop of one shape, apart from the others.
template <RecordShape kShape, bool kTexts, QuickTake kTake = QuickTake{}>
[[gnu::noinline]] LoopEnd loadShapeIn(RecordReader& reader, DataTable& table, int& slot) {
  // kHandOnBeyondAscii keeps its default, false, so no loop here returns kHandOn.
  return loadRecordsIn<kShape, kTexts, kTake>(reader, table, slot);
}

// A form that skips comment lines: the quick way leaves them to the careful
// way, which skips them where a record begins a line.
template <bool kTexts>
LoopEnd loadSkippingLines(RecordReader& reader, DataTable& table, int& slot) {
  using enum RecordShape;
  constexpr QuickTake kSkip{.comments = true};
  switch (reader.form().shape) {
    case kLabelFirst:
      return loadShapeIn<kLabelFirst, kTexts, kSkip>(reader, table, slot);
    case kValueFirst:
      if (reader.form().labelToLineEnd)
        return loadShapeIn<kValueFirst, kTexts, QuickTake{.lineLabels = true, .comments = true}>(
            reader, table, slot);
      return loadShapeIn<kValueFirst, kTexts, kSkip>(reader, table, slot);
    case kColumns:
      return loadShapeIn<kColumns, kTexts, kSkip>(reader, table, slot);
    case kValueLast:
      return loadShapeIn<kValueLast, kTexts, kSkip>(reader, table, slot);
  }
  // Each case above returns, so only a shape value that none of them names gets here.
  return LoopEnd::kDataEnded;
}

}  // namespace

template <bool kTexts>
LoopEnd loadOtherShapes(RecordReader& reader, DataTable& table, int& slot) {
  using enum RecordShape;
  // Tested before the shape, since the loops chosen below do not ask for comment skipping.
  if (reader.form().comments != 0) return loadSkippingLines<kTexts>(reader, table, slot);
  switch (reader.form().shape) {
    case kValueFirst:
      if (reader.form().labelToLineEnd)
        return loadShapeIn<kValueFirst, kTexts, QuickTake{.lineLabels = true}>(reader, table, slot);
      return loadShapeIn<kValueFirst, kTexts>(reader, table, slot);
    case kColumns:
      return loadShapeIn<kColumns, kTexts>(reader, table, slot);
    case kValueLast:
      return loadShapeIn<kValueLast, kTexts>(reader, table, slot);
    case kLabelFirst:
      break;
  }
  return loadShapeIn<kLabelFirst, kTexts>(reader, table, slot);
}

// The header declares these two extern, so other units link to the code made here.
template LoopEnd loadOtherShapes<false>(RecordReader&, DataTable&, int&);
template LoopEnd loadOtherShapes<true>(RecordReader&, DataTable&, int&);

}  // namespace zunta::detail
