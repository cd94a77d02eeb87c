#pragma once

#include <memory>
#include <optional>

#include "console/key_source.h"
#include "console/output_channel.h"
#include "console/standard_output.h"
#include "driver/command_line.h"
#include "driver/run_program.h"
#include "driver/trapped_run.h"
#include "driver/warnings.h"
#include "files/channels.h"
#include "input/buffered_reader.h"
#include "platform/terminal.h"
#include "text/text_mode.h"

namespace zunta {

/// What one run works with: its streams, the console, the channels and the
/// options. The steps use it; the error trap sees its TrappedRun side.
struct RunState final : TrappedRun {
  explicit RunState(const RunEnvironment& environment);
  ~RunState() override;
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;

  /// Memory the run gives back when it runs out, so the trap can still write.
  std::unique_ptr<char[]> reserve;
  const RunEnvironment& environment;
  std::unique_ptr<StandardOutput> out;
  BufferedReader input;
  std::unique_ptr<ConsoleChannel> consoleChannel;
  Channels channels;
  /// The chart file's print channel, while the chart is written into one.
  std::unique_ptr<ChartFileChannel> chart;
  posix::TerminalSettings terminal;
  /// With -P and the data on standard input, the keys come from /dev/tty:
  /// its descriptor and settings.
  int keyTerminalFd = -1;
  std::unique_ptr<posix::TerminalSettings> keyTerminal;
  /// The prompts' keys, once the text mode is settled.
  std::unique_ptr<KeySource> keys;
  /// What the words said, as the command line is read; never changed after.
  ChartOptions options;
  TypedWords typed;
  /// Shift-JIS until -U or the data file settles it.
  TextMode textMode = TextMode::kShiftJis;
  /// The abort's lines are written.
  bool aborted = false;
  /// What standard error gets before the error line, unless --quiet.
  Warnings warnings;

  /// The chart's print channel put out and gone, then every channel closed;
  /// raises the first failure.
  void closeChannels();

  // The error trap's side.
  ConsoleChannel& console() override { return *consoleChannel; }
  StandardOutput& standardOutput() override { return *out; }
  TextMode mode() const override { return textMode; }
  void putOutHeldChart() override;
  void noteError(const RunError& error) override;
  std::string fileNameOf(int channel) const override;
  bool refusedStandardOutput() const override { return channels.refusedStandardOutput(); }
  bool bothEndsAreTheTerminal() const override {
    return environment.inputIsTerminal && environment.outputIsTerminal;
  }
  int takeKeysFromTerminal() override;
};

}  // namespace zunta
