/*
 * Cuts the data file into items and shapes them into labels and numbers. collect() takes the raw
 * bytes of one item and what ends it, so that the next call starts at the next item; shapeLabel()
 * or numberFromText() then works on those bytes.
 */
#include "textio/item_reader.h"

#include "textio/full_width_folding.h"
#include "textio/number_from_text.h"
#include "textio/run_error.h"

namespace zunta {

namespace {
constexpr int kEnd = BufferedReader::kEnd;
}

// Takes the blanks after an item and one comma or line end, so that "1 ,2" is two numbers and not
// three items with an empty one between.
void ItemReader::lookAhead() {
  while (peek() == ' ' || peek() == 0) source_.take();
  int b = peek();
  if (b == ',') {
    source_.take();
  } else if (b == '\r') {
    source_.take();
    if (peek() == '\n') source_.take();
  }
}

std::string ItemReader::collect(bool numeric) {
  while (peek() == ' ' || peek() == 0) source_.take();
  if (peek() == kEnd) throw RunError(err::kInputPastEnd);
  std::string item;
  // The opening quote stays in the item to tell shapeLabel() that the text is quoted; the closing
  // one is dropped.
  if (!numeric && peek() == '"') {
    item += '"';
    source_.take();
    int b;
    while ((b = peek()) != kEnd && b != '"') {
      source_.take();
      if (b != 0) item += static_cast<char>(b);
    }
    if (b == '"') {
      source_.take();
      lookAhead();
    }
    return item;
  }
  bool afterLoneLineFeed = false;
  for (int b; (b = peek()) != kEnd;) {
    source_.take();
    if (b == 0) continue;
    if (b == ',') break;
    if (b == '\r') {
      // A CR right after an LF does not end the item, unlike a CR elsewhere.
      if (afterLoneLineFeed) {
        afterLoneLineFeed = false;
        continue;
      }
      if (peek() == '\n') source_.take();
      break;
    }
    if (b == '\n') {
      afterLoneLineFeed = true;
      if (numeric) item += '\n';
      continue;
    }
    afterLoneLineFeed = false;
    if (numeric && b == ' ') {
      lookAhead();
      break;
    }
    item += static_cast<char>(b);
  }
  return item;
}

std::string ItemReader::readTextItem() { return shapeLabel(collect(false)); }

Single ItemReader::readNumberItem() { return toSingle(numberFromText(collect(true))); }

std::string shapeLabel(std::string_view item) {
  std::size_t pos = 0;
  while (pos < item.size()) {
    FoldedChar c = foldedCharAt(item, pos);
    if (c.ch != ' ' && c.ch != '\t' && c.ch != '\n') break;
    pos += c.length;
  }
  if (pos < item.size() && foldedCharAt(item, pos).ch == '"') {
    std::size_t start = pos + foldedCharAt(item, pos).length;
    std::size_t end = start;
    while (end < item.size()) {
      FoldedChar c = foldedCharAt(item, end);
      if (c.ch == '"') break;
      end += c.length;
    }
    return std::string(item.substr(start, end - start));
  }
  std::size_t start = pos;
  std::size_t kept = pos;  // the end of the last character that is not a blank
  while (pos < item.size()) {
    FoldedChar c = foldedCharAt(item, pos);
    if (c.ch == ',') break;
    pos += c.length;
    // Blanks inside stay and those at the end go: "AB CD  " is kept up to the D.
    if (c.ch != ' ') kept = pos;
  }
  return std::string(item.substr(start, kept - start));
}

}  // namespace zunta
