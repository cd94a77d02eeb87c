/*
 * Holds the driver's fixed texts as constants. Each FixedText pairs the Shift-JIS bytes with the
 * same text in UTF-8; the console screens pick one by text mode, while the usage screen as Linux
 * text reads the UTF-8 half directly, so a change of wording has to be made in both halves. A
 * Shift-JIS literal is split wherever a byte's escape is followed by a character that is also a
 * hex digit: \x83 then "e" in one literal would be read as the single escape \x83e. The first line
 * of kHelpHead repeats kEnglishUsageLine of console_screens.h, and the two should change together.
 */
#pragma once

#include <array>
#include <string_view>

#include "text/fixed_text.h"

namespace zunta {

/// The console texts of the driver, in both modes.

/// The usage screen, one entry a line.
inline constexpr std::array<FixedText, 15> kUsageScreenLines = {{
    {"", ""},
    {"**** \x96_\x83O\x83\x89\x83t\x82\xCC\x83"
     "e\x83L\x83X\x83g\x8Fo\x97\xCD\x83v\x83\x8D\x83O\x83\x89\x83\x80 ZUNTA.EXE ****",
     "**** 棒グラフのテキスト出力プログラム ZUNTA.EXE ****"},
    {"", ""},
    {"", ""},
    {"\x81y\x8Eg\x97p\x96@\x81z", "【使用法】"},
    {"", ""},
    {"ZUNTA <options> \x83"
     "f\x81[\x83^\x93\xFC\x97\xCD\x83t\x83@\x83"
     "C\x83\x8B\x96\xBC <\x83O\x83\x89\x83t\x8Fo\x97\xCD\x83t\x83@\x83"
     "C\x83\x8B\x96\xBC>",
     "ZUNTA <options> データ入力ファイル名 <グラフ出力ファイル名>"},
    {"", ""},
    {" \x81s\x83I\x83v\x83V\x83\x87\x83\x93\x81t", " 《オプション》"},
    {"", ""},
    {"  -L \x97\xF1\x90\x94       "
     ":\x83O\x83\x89\x83t\x82\xF0\x95\x5C\x8E\xA6\x82\xB7\x82\xE9\x8D\xC5\x91\xE5\x97\xF1\x90\x94"
     "\x82\xF0\x8Ew\x92\xE8\x81"
     "B\x83"
     "f\x83t\x83H\x83\x8B\x83g\x82\xCD\x82V\x82W\x81"
     "B",
     "  -L 列数       :グラフを表示する最大列数を指定。デフォルトは７８。"},
    {"  -S [0,1]      :-S1\x82\xC5\x83"
     "f\x81[\x83^\x82\xF0\x83\x5C\x81[\x83g\x81"
     "A-S0\x82\xC8\x82\xE7\x8C\xB3\x82\xCC\x82\xDC\x82\xDC\x81"
     "B\x83"
     "f\x83t\x83H\x83\x8B\x83g\x82\xCD\x83\x5C\x81[\x83g\x81"
     "B",
     "  -S [0,1]      :-S1でデータをソート、-S0なら元のまま。デフォルトはソート。"},
    {"  -G \x83O\x83\x89\x83t\x95\xB6\x8E\x9A "
     ":\x83O\x83\x89\x83t\x82\xCC\x95\xB6\x8E\x9A\x82\xF0\x94\xBC\x8Ap\x82\xC5\x8Ew\x92\xE8\x81"
     "B\x83"
     "f\x83t\x83H\x83\x8B\x83g\x82\xCD\x81u*\x81v\x81"
     "B",
     "  -G グラフ文字 :グラフの文字を半角で指定。デフォルトは「*」。"},
    {"  -D \x83"
     "f\x81[\x83^\x90\x94   :\x83"
     "f\x81[\x83^"
     "\x90\x94\x82\xAA\x82P\x82O\x82O\x8C\xC2\x82\xF0\x92\xB4\x82\xA6\x82\xE9\x8F\xEA\x8D\x87\x82"
     "\xC9\x8Ew\x92\xE8\x81"
     "B",
     "  -D データ数   :データ数が１００個を超える場合に指定。"},
    {"  -P \x8Ds\x90\x94       "
     ":\x82P\x83y\x81[\x83W\x82\xB2\x82\xC6\x82\xC9\x8E~"
     "\x82\xDC\x82\xC1\x82\xC4\x95\x5C\x8E\xA6\x82\xB7\x82\xE9\x81"
     "B\x8Ds\x90\x94\x8Ew\x92\xE8\x82\xE0\x89\xC2\x94\x5C\x81"
     "B",
     "  -P 行数       :１ページごとに止まって表示する。行数指定も可能。"},
}};

/// エラーです！
inline constexpr FixedText kErrorHead = {"\x83G\x83\x89\x81[\x82\xC5\x82\xB7\x81I", "エラーです！"};
/// 中断します
inline constexpr FixedText kAbortMessage = {
    "\x92\x86\x92"
    "f\x82\xB5\x82\xDC\x82\xB7",
    "中断します"};
/// ファイル出力においてページ制御は行えません！！
inline constexpr FixedText kPagingRefusal = {
    "\x83t\x83@\x83"
    "C\x83\x8B\x8Fo\x97\xCD\x82\xC9\x82\xA8\x82\xA2\x82\xC4\x83y\x81["
    "\x83W\x90\xA7\x8C\xE4\x82\xCD\x8Ds\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81I\x81I",
    "ファイル出力においてページ制御は行えません！！"};

/// --help in English, before and after the long options.
inline constexpr std::string_view kHelpHead =
    "Usage: zunta [options] [DATAFILE [CHARTFILE]]\n"
    "Draws the labels and numbers of DATAFILE as a horizontal bar chart of\n"
    "characters, on the terminal or into CHARTFILE. Two names are the data file,\n"
    "then the chart file, as with cp; \"-\" is standard input or output. Without\n"
    "a DATAFILE, data piped in is read: du -s * | zunta\n"
    "\n"
    "Options, each one word, the number right after the letter:\n"
    "  -Lnn           widest chart line in columns, two digits read (78; a terminal's)\n"
    "  -S1, -S0       value order, largest first (the default), or file order\n"
    "  -Gc            the character the bars are drawn with (*)\n"
    "  -Pnn           pause after each page of nn lines, console only (24; a terminal's)\n"
    "  -Dnnnn         the most records, four digits read (default: the data's, to 16000)\n"
    "  -U1, -U0       UTF-8 text, or the old Shift-JIS bytes (the data decides)\n"
    "  -H, -?         this help (the original usage screen under a Japanese locale)\n"
    "  --             the words after it are file names, even ones that begin with -\n";
// helpText() joins kHelpHead, a line for each of longOptions(), and this. The head ends right
// after its last option, so that the long options continue its list; the LF that opens this text
// makes the blank line after them. Nothing ties the wording to the code it describes: the exit
// statuses repeat the values of ExitStatus (0, 1, 2, 130 and 141), and the options are named by
// hand, so a change to either has to be carried over here. Each line brings its own LF, the last
// one included, as helpText() adds none after it.
inline constexpr std::string_view kHelpTail =
    "\n"
    "A chart file is written only over a chart of an earlier run, an empty file,\n"
    "a terminal, a pipe or a device; any other file is kept as it is.\n"
    "Text modes: UTF-8 or ASCII data gives a UTF-8 chart; other data (under a\n"
    "Japanese locale ASCII with CR LF too) is old Shift-JIS text: the old bytes.\n"
    "Without --delimiter, --value-first, --value-last, --columns or --count, UTF-8\n"
    "data is read as its first lines fit, which a note names; warnings name fixes.\n"
    "Scripts: standard output gets the chart alone (a terminal also the usage\n"
    "line; under a Japanese locale the old screens), standard error the warnings\n"
    "and the cause of a failure. Exit status: 0 when the chart is written, 1 after\n"
    "an error, 2 after a bad command line or a missing file, 130 when stopped,\n"
    "141 when the reader of standard output has gone.\n"
    "ZUNTA_OPTIONS may hold --compact, --blocks, --color and --width for charts\n"
    "shown on a terminal; redirected or with a chart file it is not read.\n"
    "This help goes to standard output, and so does the chart;\n"
    "under a Japanese locale zunta -H shows the original usage screen; man zunta has every "
    "error.\n";

}  // namespace zunta
