#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "errors/run_error.h"
#include "sjis.h"

namespace zunta::testing {

/// The words, each in brackets, for a test's message: "[-L60][d.txt]".
inline std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "]";
  return text;
}

inline const std::string CRLF = "\r\n";
inline const std::string BEL = "\x07";

/// `piece` `count` times over.
inline std::string repeated(const std::string& piece, std::size_t count) {
  std::string out;
  out.reserve(piece.size() * count);
  for (std::size_t i = 0; i < count; ++i) out += piece;
  return out;
}

/// Data of `count` records "<prefix>1,1", "<prefix>2,2", ..., each ending in CR LF.
inline std::string records(int count, const std::string& prefix = "r") {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += prefix + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  return bytes;
}

/// The typical run: apple 30, banana 12.5, cherry 7 with the default options.
/// Wl = 6, value text width 5, B = 79 - 6 - 5 - 5 = 63, M = 30, scale .476.
/// In UTF-8 the same chart has LF line ends, the title's UTF-8 form, the
/// axis as a blank and U+2502, each value as written after a blank and
/// nothing after it, and the scale 30 / 63 = 0.47619 in four digits; with
/// `printedForm`, the values and the scale as the Shift-JIS chart prints
/// them (what a terminal shows of that chart).
inline std::string fruitChart(bool utf8 = false, bool printedForm = false) {
  const bool linuxText = utf8 && !printedForm;
  const std::string end = utf8 ? "\n" : CRLF;
  const std::string glyph = utf8 ? " │" : kGlyph;
  const std::string heading = utf8 ? "**** 棒グラフ  made by ZUNTA.EXE *****"
                                   : sjis("**** 棒グラフ  made by ZUNTA.EXE *****");
  const std::string scale = linuxText ? "[*]= 0.4762" : "[*]= .476 ";
  const std::string after = linuxText ? "" : " ";  // what follows a value
  auto blanks = [](std::size_t n) { return std::string(n, ' '); };
  std::string axis = blanks(8) + glyph + end;
  return end + heading + end + end + blanks(21) + scale + end + end + axis +                    //
         " apple" + blanks(2) + glyph + std::string(63, '*') + " 30" + after + end + axis +     //
         " banana" + blanks(1) + glyph + std::string(26, '*') + " 12.5" + after + end + axis +  //
         " cherry" + blanks(1) + glyph + std::string(15, '*') + " 7" + after + end + axis;
}

inline const std::string kFruit = "apple,30\r\nbanana,12.5\r\ncherry,7\r\n";

/// The usage screen's lines as people read them.
inline const std::vector<std::string>& usageLines() {
  static const std::vector<std::string> lines = {
      "",
      "**** 棒グラフのテキスト出力プログラム ZUNTA.EXE ****",
      "",
      "",
      "【使用法】",
      "",
      "ZUNTA <options> データ入力ファイル名 <グラフ出力ファイル名>",
      "",
      " 《オプション》",
      "",
      "  -L 列数       :グラフを表示する最大列数を指定。デフォルトは７８。",
      "  -S [0,1]      :-S1でデータをソート、-S0なら元のまま。デフォルトはソート。",
      "  -G グラフ文字 :グラフの文字を半角で指定。デフォルトは「*」。",
      "  -D データ数   :データ数が１００個を超える場合に指定。",
      "  -P 行数       :１ページごとに止まって表示する。行数指定も可能。",
  };
  return lines;
}

/// The usage screen as a redirected console writes it.
inline std::string usageScreen() {
  std::string screen = BEL + BEL;
  for (const std::string& line : usageLines()) screen += sjis(line) + CRLF;
  return screen;
}

/// The error line: two beeps, エラーです！ (12 bytes) and the blanks to the next
/// print zone, " 0 " and the blanks to the zone after, then the number. At
/// column 0 the blanks are 2 and 11 (columns 14 and 28).
inline std::string errorLine(int number, int blanksAfterHead = 2, int blanksAfterZero = 11) {
  return BEL + BEL + sjis("エラーです！") +
         std::string(static_cast<std::size_t>(blanksAfterHead), ' ') + " 0 " +
         std::string(static_cast<std::size_t>(blanksAfterZero), ' ') + " " +
         std::to_string(number) + " " + CRLF;
}

/// The report of an error that the trap cannot take.
inline std::string untrappedReport(const std::string& message) {
  return CRLF + message + " in line No line number in module ZUNTA    at address 0000:0000" + CRLF;
}

/// The number of the RunError that `action` raises, 0 when it raises none.
template <typename Action>
int errorNumberOf(Action&& action) {
  try {
    action();
  } catch (const RunError& e) {
    return e.number();
  }
  return 0;
}

/// The number of the RunError that `action` raises and what it says the
/// error is about (RunError::cause); 0 and "" when it raises none.
struct RaisedError {
  int number = 0;
  std::string cause;
  bool operator==(const RaisedError&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const RaisedError& e) {
    return out << e.number << " \"" << e.cause << "\"";
  }
};

template <typename Action>
RaisedError errorOf(Action&& action) {
  try {
    action();
  } catch (const RunError& e) {
    return {e.number(), std::string(e.cause())};
  }
  return {};
}

}  // namespace zunta::testing
