#include "driver/run_program.h"

#include <memory>
#include <new>
#include <optional>

#include "chart/chart_renderer.h"
#include "chart/screen_paging.h"
#include "data/chart_metrics.h"
#include "data/data_table.h"
#include "data/item_reader.h"
#include "driver/command_line.h"
#include "driver/diagnostics.h"
#include "driver/error_trap.h"
#include "driver/exit_status.h"
#include "driver/messages.h"
#include "errors/run_error.h"
#include "io/channels.h"
#include "io/key_source.h"
#include "io/output_channel.h"
#include "io/standard_output.h"
#include "platform/posix_io.h"
#include "platform/terminal.h"
#include "platform/waits.h"
#include "stop/trap_keys.h"
#include "text/fixed_text.h"
#include "text/text_mode.h"

namespace zunta {

namespace {

BufferedReader standardInputOf(const RunEnvironment& environment) {
  if (environment.inputBytes) return BufferedReader(*environment.inputBytes);
  return BufferedReader(environment.inputFd);
}

StandardOutput* newStandardOutput(const RunEnvironment& environment) {
  if (environment.outputCapture != nullptr) return new StandardOutput(environment.outputCapture);
  return new StandardOutput(environment.outputFd);
}

constexpr std::size_t kReserveBytes = 64 * 1024;
// Standard error's line for a run without memory, made without taking any.
constexpr std::string_view kOutOfMemoryLine = "zunta: Out of memory (error 7)\n";

// Thrown by the STOP key's handler to end the run from where it stands.
struct StopAbort {};

// One run: the console, the channels and the state of the error trap.
class Run {
 public:
  explicit Run(const RunEnvironment& environment)
      : environment_(environment),
        out_(newStandardOutput(environment)),
        input_(standardInputOf(environment)),
        console_(environment.outputIsTerminal ? OutputChannel::Kind::kScreen
                                              : OutputChannel::Kind::kConsole,
                 *out_),
        channels_(*out_, input_, environment.outputIsTerminal),
        terminal_(environment.inputFd) {
    if (environment.inputIsTerminal && !environment.inputBytes) {
      keys_ = std::make_unique<TerminalKeySource>(environment.inputFd, *out_);
    } else {
      keys_ = std::make_unique<StreamKeySource>(input_, *out_);
    }
  }

  int execute() {
    try {
      return steps();
    } catch (const RunError& error) {
      return endRun(handleRunError(error).value_or(status::kFailure));
    } catch (const std::bad_alloc&) {
      return endRun(handleRunError(outOfMemory()).value_or(status::kFailure));
    } catch (const StopAbort&) {
      return endRun(status::kStopped);
    }
  }

 private:
  // The run's steps, in their order. A RunError goes to the error trap and
  // the STOP key to the abort, both in execute().
  int steps() {
    posix::clearAbandonedWrites();
    resetTrapKeys();
    installErrorTrap();
    installStopKeyTrap();
    if (std::optional<int> end = readOptions()) return endRun(*end);
    const ChartOptions& options = options_;
    channels_.openChannel(options.dataFileName, 1, Channels::kRead);
    settleTextMode();
    if (!options_.settleGraphChar(mode_)) {
      cause_ = FailureCause::of(FailureCause::Kind::kGraphCharWidth);
      showUsageScreen(console_);
      return endRun(status::kUsage);
    }
    if (!options.chartFileName.empty())
      channels_.openChannel(options.chartFileName, 2, Channels::kWrite);
    Single capacity = options.recordLimit + Single(1);
    DataTable table = because(kRecordLimitRange, [&] { return createDataTable(capacity); });
    if (std::optional<int> end = loadRecordsUntilEnd(table)) return endRun(*end);
    channels_.closeChannels({1});
    because(kTooManyRecords, [&] { countRecords(table); });
    ChartMetrics metrics = measureChart(table, options.columnSpan());
    ValueOrdering ordering = options.sortByValue ? ValueOrdering(table) : ValueOrdering();
    PageBreakTable pageBreaks;
    if (options.pausing)
      because(kShortPage, [&] { pageBreaks.build(options.pageBody(), table.recordCount); });
    if (options.pausing && environment_.inputIsTerminal) terminal_.enterKeyInput();
    // Key input that runs out during a pause ends the run there.
    if (!writeChart(options, {table, ordering, metrics, options.graphChar}, pageBreaks))
      return endRun(status::kSuccess);
    if (options.pausing && !endOfDisplayPause(console_, *keys_)) return endRun(status::kSuccess);
    console_.writeText("", Terminator::kLineEnd);
    channels_.closeChannels();
    removeErrorTrap();
    return endRun(status::kSuccess);
  }

  // The text mode: -U, else the data file's first bytes decide. Those bytes
  // stay in the reader for the items.
  void settleTextMode() {
    BufferedReader& data = channels_.dataReader();
    if (options_.textMode) {
      mode_ = *options_.textMode;
    } else {
      std::string_view window = data.holdAtLeast(kDetectionWindow);
      bool goesOn = !data.endSeen() || window.size() > kDetectionWindow;
      mode_ = detectTextMode(window.substr(0, kDetectionWindow), goesOn);
    }
    if (mode_ == TextMode::kUtf8) skipByteOrderMark(data);
    console_.setTextMode(mode_);
    channels_.setTextMode(mode_);
    keys_->setTextMode(mode_);
  }

  // Waits for no byte beyond what could still be the mark (typed data).
  static void skipByteOrderMark(BufferedReader& data) {
    std::string_view held = data.holdAtLeast(1);
    while (held.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(held) &&
           !data.endSeen())
      held = data.holdAtLeast(held.size() + 1);
    if (held.starts_with(kByteOrderMark)) data.takeHeld(kByteOrderMark.size());
  }

  void installErrorTrap() {
    trap_ = Trap::kIdle;
    // The chart's items and its full blocks go out before any console
    // output, so a failure there shows where it would with one write per block.
    out_->setBeforeOutput([this] { syncChartFile(); });
  }

  void installStopKeyTrap() {
    defineTrapKey(15, std::string_view("\x00\x60", 2));
    defineTrapKey(16, std::string_view("\x02\x60", 2));
    enableTrapKey(15);
    enableTrapKey(16);
    bindTrapKey(15, [this] { abortOnStop(); });
    bindTrapKey(16, [this] { abortOnStop(); });
  }

  // The STOP key: the lines of the abort, then the end of the run.
  [[noreturn]] void abortOnStop() {
    writeAbortLines();
    throw StopAbort{};
  }

  void writeAbortLines() {
    aborted_ = true;
    console_.writeText("", Terminator::kLineEnd);
    console_.writeText(kAbortMessage.in(mode_), Terminator::kLineEnd);
  }

  void removeErrorTrap() { trap_ = Trap::kOff; }

  // The options; or, when the command line ends the run here, its status.
  std::optional<int> readOptions() {
    TailResult tail = interpretCommandTail(readCommandTail(environment_.arguments), options_);
    switch (tail.outcome) {
      case TailOutcome::kOptions:
        return std::nullopt;
      case TailOutcome::kUsageAsked:
        showUsageScreen(console_);
        return status::kSuccess;
      case TailOutcome::kHelpAsked:
        out_->putDirect(usageScreenAsLinuxText());
        return status::kSuccess;
      case TailOutcome::kVersionAsked:
        out_->putDirect("zunta " ZUNTA_VERSION "\n");
        return status::kSuccess;
      case TailOutcome::kNoDataFileName:
        cause_ = FailureCause::of(FailureCause::Kind::kNoDataFileName);
        showUsageScreen(console_);
        return status::kUsage;
      case TailOutcome::kStrayWord:
        cause_ = FailureCause::of(FailureCause::Kind::kStrayWord, tail.word);
        showUsageScreen(console_);
        return status::kUsage;
      case TailOutcome::kOptionAfterNames:
        cause_ = FailureCause::of(FailureCause::Kind::kOptionAfterNames, tail.word);
        showUsageScreen(console_);
        return status::kUsage;
      case TailOutcome::kPagingRefused:
        cause_ = FailureCause::of(FailureCause::Kind::kPagingRefused);
        beep(console_);
        beep(console_);
        console_.writeText(kPagingRefusal.in(mode_), Terminator::kLineEnd);
        return status::kUsage;
    }
    return std::nullopt;
  }

  // Error 9 arises at three steps: each names its own cause.
  static constexpr std::string_view kRecordLimitRange = "a -D value out of range";
  static constexpr std::string_view kTooManyRecords = "more records than -D allows";
  static constexpr std::string_view kShortPage = "a page length below 4";

  template <typename Step>
  static auto because(std::string_view cause, Step step) -> decltype(step()) {
    try {
      return step();
    } catch (const RunError& error) {
      if (error.number() != err::kSubscriptOutOfRange) throw;
      throw error.because(cause);
    }
  }

  // The error as standard error tells it, with the file it concerns.
  void noteCause(const RunError& error) {
    cause_ = FailureCause::of(FailureCause::Kind::kRunError);
    cause_.error = error;
    if (error.channel() == 1) cause_.fileName = options_.dataFileName;
    if (error.channel() == 2) cause_.fileName = options_.chartFileName;
  }

  // None when the data ran out (the trap resumes), else the status the run ends with.
  std::optional<int> loadRecordsUntilEnd(DataTable& table) {
    ItemReader reader(channels_.dataReader(), mode_);
    try {
      loadRecords(reader, table);
    } catch (const RunError& error) {
      return handleRunError(error);
    }
    return std::nullopt;
  }

  // False when the key input ran out during a pause.
  bool writeChart(const ChartOptions& options, const ChartSource& source,
                  const PageBreakTable& pageBreaks) {
    ChartOrder order = options.sortByValue ? ChartOrder::kValueOrder : ChartOrder::kFileOrder;
    std::function<bool(int)> pause;  // none: the chart runs on without a pause
    if (options.pausing)
      pause = [&](int rank) { return pauseIfDue(pageBreaks, rank, console_, *keys_); };
    if (options.chartFileName.empty()) return renderChart(order, console_, source, pause);
    chart_.emplace(OutputChannel::Kind::kChartFile, *channels_.chartFile(), mode_);
    return renderChart(order, *chart_, source, pause);
  }

  void syncChartFile() {
    if (chart_) chart_->flush();
    if (ChartFile* chart = channels_.chartFile()) chart->flushFullBlocks();
  }

  // The error trap: none when the run resumes (after the end of the data
  // file), else the status it ends with, after the usage screen or the
  // error line.
  std::optional<int> handleRunError(RunError error) {
    if (trap_ != Trap::kIdle) return reportUntrapped(error);
    noteCause(error);
    trap_ = Trap::kHandling;
    holdTrapKeys(true);
    try {
      // Chart bytes held back would have failed before this error arose.
      syncChartFile();
    } catch (const RunError& earlier) {
      error = earlier;
      noteCause(error);
    }
    TrapRoute route = routeOf(error.number());
    if (route == TrapRoute::kResume) {
      trap_ = Trap::kIdle;
      holdTrapKeys(false);
      return std::nullopt;
    }
    try {
      if (route == TrapRoute::kUsageScreen) {
        showUsageScreen(console_);
        return status::kUsage;
      }
      writeErrorLine(console_, error.number());
      return status::kFailure;
    } catch (const RunError& during) {
      return reportUntrapped(during);
    } catch (const std::bad_alloc&) {
      return reportUntrapped(outOfMemory());
    }
  }

  // Memory has run out: the reserve goes, so the trap can still write.
  RunError outOfMemory() {
    reserve_.reset();
    return RunError(err::kOutOfMemory);
  }

  // The fixed report of an error the trap cannot take; the run fails.
  int reportUntrapped(const RunError& error) {
    noteCause(error);
    holdTrapKeys(true);
    try {
      console_.flush();
    } catch (const RunError&) {
      // the report below stands for this failure too
    } catch (const std::bad_alloc&) {
    }
    UntrappedReportRoom room;
    out_->putNow(untrappedErrorReport(error, room, mode_));
    if (environment_.inputIsTerminal && environment_.outputIsTerminal) waitToReturnToSystem();
    return status::kFailure;
  }

  // Both ends are the terminal: the report waits for a key, which is not shown.
  void waitToReturnToSystem() {
    out_->putDirect("\r\nHit any key to return to system");
    out_->flush();
    posix::waitReadable(-1, 300, stopSignalsSeen());  // a short pause
    terminal_.enterKeyInput();
    terminal_.discardTypeAhead();
    TerminalKeySource keys(environment_.inputFd, *out_);
    while (!stopKeyPending() && keys.pollKey().state == Key::State::kNone) keys.waitForInput();
    out_->putDirect("\r\n");
  }

  // Every way out: the channels closed, the terminal restored, the status
  // and its line on standard error.
  int endRun(int exitStatus) {
    trap_ = Trap::kOff;  // errors from here on are untrapped
    holdTrapKeys(true);
    try {
      if (chart_) chart_->flush();
      channels_.closeChannels();
    } catch (const RunError& error) {
      exitStatus = reportUntrapped(error);
      channels_.closeChannels();
    } catch (const std::bad_alloc&) {
      exitStatus = reportUntrapped(outOfMemory());
      channels_.closeChannels();
    }
    out_->setBeforeOutput(nullptr);
    console_.flush();
    out_->flush();
    if (posix::writesAbandoned()) {
      // A STOP press while a write waited, in whatever phase: the abort
      // lines, as far as standard output takes them at once.
      if (!aborted_) writeAbortLines();
      console_.flush();
      out_->flush();
      exitStatus = status::kStopped;
    }
    terminal_.restore();
    if (out_->failed() && exitStatus == status::kSuccess) {
      exitStatus = status::kFailure;
      cause_ = FailureCause::of(FailureCause::Kind::kStandardOutput);
      cause_.systemError = out_->failedError();
    }
    if (exitStatus == status::kFailure || exitStatus == status::kUsage) {
      writeStandardError(diagnosticLine(cause_));
    }
    return exitStatus;
  }

  void writeStandardError(std::string_view line) {
    if (environment_.errorCapture != nullptr) {
      environment_.errorCapture->append(line);
    } else {
      posix::writeAll(environment_.errorFd, line, {}, false);
    }
  }

  // Memory the run gives back when it runs out, so the trap can still work.
  std::unique_ptr<char[]> reserve_{new char[kReserveBytes]};
  const RunEnvironment& environment_;
  std::unique_ptr<StandardOutput> out_;
  BufferedReader input_;
  OutputChannel console_;
  Channels channels_;
  std::optional<OutputChannel> chart_;
  posix::TerminalSettings terminal_;
  std::unique_ptr<KeySource> keys_;
  ChartOptions options_;
  // Shift-JIS until the options or the data file settle it.
  TextMode mode_ = TextMode::kShiftJis;
  FailureCause cause_;
  // The error trap: not yet installed or removed (the run ending), idle, or
  // handling an error.
  enum class Trap { kOff, kIdle, kHandling };
  Trap trap_ = Trap::kOff;
  bool aborted_ = false;
};

}  // namespace

int runProgram(const RunEnvironment& environment) {
  try {
    return Run(environment).execute();
  } catch (const std::bad_alloc&) {
    if (environment.outputCapture == nullptr)
      return endWithoutMemory(environment.outputFd, environment.errorFd);
    UntrappedReportRoom room;
    environment.outputCapture->append(untrappedErrorReport(RunError(err::kOutOfMemory), room));
    if (environment.errorCapture != nullptr) environment.errorCapture->append(kOutOfMemoryLine);
    return status::kFailure;
  }
}

int endWithoutMemory(int outputFd, int errorFd) {
  UntrappedReportRoom room;
  posix::writeAll(outputFd, untrappedErrorReport(RunError(err::kOutOfMemory), room), {}, false);
  posix::writeAll(errorFd, kOutOfMemoryLine, {}, false);
  return status::kFailure;
}

}  // namespace zunta
