/*
 * Writes the screens a run ends with through the console channel, and builds the help text and the
 * untrapped error's report as text for the caller to write. The screens branch on
 * console.english(): in English they print little or nothing, since standard error names the
 * cause, but all save the paging refusal first end a chart line left open. Otherwise their texts
 * come from messages.h in the console's text mode, after two beeps except on an abort.
 */
#include "driver/console_screens.h"

#include <algorithm>
#include <cstring>

#include "driver/command_line.h"
#include "driver/messages.h"
#include "stop/stop_key_trap.h"
#include "text/fixed_text.h"

namespace zunta {

void beep(OutputChannel& console) {
  console.writeOutside("\x07");
}

namespace {

// A line the chart had begun ends before the run does.
void endBegunLine(ConsoleChannel& console) {
  if (console.column() > 0) console.writeText("", Terminator::kLineEnd);
}

}  // namespace

void showPagingRefusal(ConsoleChannel& console) {
  if (console.english()) return;
  beep(console);
  beep(console);
  console.writeText(kPagingRefusal.in(console.textMode()), Terminator::kLineEnd);
}

void writeAbortLines(ConsoleChannel& console) {
  if (console.english()) {
    endBegunLine(console);
    return;
  }
  console.writeText("", Terminator::kLineEnd);
  console.writeText(kAbortMessage.in(console.textMode()), Terminator::kLineEnd);
}

void showUsageScreen(ConsoleChannel& console) {
  if (console.english()) {
    // Comes before the test below, so that an open chart line is ended even where no usage lines
    // follow.
    endBegunLine(console);
    if (!console.showsUsageLines()) return;
    console.writeText(kEnglishUsageLine, Terminator::kLineEnd);
    console.writeText(kEnglishHelpHint, Terminator::kLineEnd);
    return;
  }
  beep(console);
  beep(console);
  for (const FixedText& line : kUsageScreenLines) {
    checkPoint();
    console.writeText(line.in(console.textMode()), Terminator::kLineEnd);
  }
}

std::string usageScreenAsLinuxText() {
  std::string text;
  for (const FixedText& line : kUsageScreenLines) {
    text += line.utf8;
    text += '\n';
  }
  return text;
}

namespace {

// The long options, a line each, as --help lists them.
std::string longOptionLines() {
  std::string lines;
  for (const LongOption& option : longOptions()) {
    std::string line = "  " + std::string(option.synopsis);
    // Pads to 17 characters, where the meanings in kHelpHead start too; a longer word still gets
    // one blank: 12 characters grow to 17, but 22 to 23.
    line.resize(std::max<std::size_t>(line.size() + 1, 17), ' ');
    lines += line + std::string(option.meaning) + "\n";
  }
  return lines;
}

}  // namespace

std::string helpText(bool japanese) {
  if (japanese) return usageScreenAsLinuxText() + "\n" + longOptionLines();
  return std::string(kHelpHead) + longOptionLines() + std::string(kHelpTail);
}

void writeErrorLine(ConsoleChannel& console, int errorNumber) {
  if (console.english()) {
    endBegunLine(console);
    return;
  }
  beep(console);
  beep(console);
  console.writeText(kErrorHead.in(console.textMode()), Terminator::kNextZone);
  console.writeInteger(0, Terminator::kNextZone);
  console.writeInteger(errorNumber, Terminator::kLineEnd);
}

std::string_view untrappedErrorReport(const RunError& error, UntrappedReportRoom& room,
                                      TextMode mode) {
  std::size_t used = 0;
  auto add = [&](std::string_view piece) {
    // A piece that no longer fits is cut: with 150 of 160 bytes used, 20 become 10 and later
    // pieces add nothing. `used` never passes room.size(), so the subtraction cannot wrap.
    std::size_t count = std::min(piece.size(), room.size() - used);
    std::memcpy(room.data() + used, piece.data(), count);
    used += count;
  };
  add(lineEndBytes(mode));
  add(error.message());
  add(" in line No line number in module ZUNTA    at address 0000:0000");
  add(lineEndBytes(mode));
  // The view points into `room`, which must outlive it.
  return std::string_view(room.data(), used);
}

}  // namespace zunta
