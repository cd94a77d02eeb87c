#include "driver/run_program.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <utility>

#include "chart/chart_metrics.h"
#include "chart/chart_renderer.h"
#include "chart/screen_paging.h"
#include "console/key_source.h"
#include "console/output_channel.h"
#include "console/standard_output.h"
#include "data/data_table.h"
#include "data/label_counter.h"
#include "data/reading_detection.h"
#include "data/record_reader.h"
#include "data/top_selection.h"
#include "driver/command_line.h"
#include "driver/console_screens.h"
#include "driver/diagnostics.h"
#include "driver/error_trap.h"
#include "driver/exit_status.h"
#include "driver/messages.h"
#include "driver/run_plan.h"
#include "driver/run_state.h"
#include "errors/run_error.h"
#include "files/channels.h"
#include "platform/posix_io.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "platform/waits.h"
#include "stop/stop_key_trap.h"
#include "text/fixed_text.h"
#include "text/text_mode.h"
#include "text/utf16_text.h"

namespace zunta {

namespace {

// Standard error's line for a run without memory, made without taking any.
constexpr std::string_view kOutOfMemoryLine = "zunta: Out of memory (error 7)\n";

// Thrown by the STOP key's handler to end the run from where it stands.
struct StopAbort {};

// One run: its steps in order, the error trap, and the one way out.
class Run {
 public:
  explicit Run(const RunEnvironment& environment) : run_(environment), trap_(run_) {}

  int execute() {
    RunEnd end;
    try {
      end = stepsUnderTrap();
    } catch (const StopAbort&) {
      end = RunEnd::stopped();
    } catch (const StandardOutputClosed&) {
      end = RunEnd::outputClosed();
    }
    return static_cast<int>(endRun(std::move(end)).status);
  }

 private:
  RunEnd stepsUnderTrap() {
    RunEnd end;
    std::optional<RunError> failure = failureOf([&] { end = steps(); });
    if (!failure) return end;
    std::optional<RunEnd> trapped = trap_.handle(*failure);
    // Only the load resumes after an error; anywhere else the run fails.
    RunEnd failed = trapped ? *trapped : RunEnd{ExitStatus::kFailure, trap_.causeOf(*failure)};
    failed.cause.hint = looseNumberHint_;
    return failed;
  }

  // The run's steps, in their order. A RunError goes to the error trap and
  // the STOP key to the abort, both in execute().
  RunEnd steps() {
    posix::clearAbandonedWrites();
    run_.out->endRunWhenClosed(true);
    StopKeyTrap::ofProcess().reset();
    trap_.install();
    installStopKeyTrap();
    if (std::optional<RunEnd> end = readOptions()) return *end;
    if (std::optional<RunEnd> end = openDataFile()) return *end;
    settleTextMode();
    noteWindow();
    // -U made the plan with the option words.
    if (!plan_) {
      if (std::optional<RunEnd> end = makePlan()) return *end;
    }
    settleReading(plan_->load);
    if (std::optional<RunEnd> end = refuseReading(plan_->load)) return *end;
    if (std::optional<RunEnd> end = settleColumnNames(plan_->load)) return *end;
    const RunPlan& plan = *plan_;
    if (!plan.output.chartFileName.empty())
      run_.channels.openChannel(plan.output.chartFileName, 2, OpenMode::kWrite, run_.textMode);
    DataTable table;
    if (std::optional<RunEnd> end = loadData(plan, table)) return *end;
    if (!windowInPlace_.empty() && table.notes.mayHint())
      run_.warnings.setWindow(windowInPlace_, windowEndsData_);
    run_.channels.closeChannels({1});
    countRecords(table,
                 plan.load.recordLimitGiven ? RecordLimit::kGiven : RecordLimit::kMostAChartTakes);
    if (plan.load.top > 0) keepTopRecords(table, plan.load.top, plan.chart.sortByValue);
    const ChartMetrics metrics = measureChart(table, plan.chart.columnSpan(), run_.textMode);
    run_.warnings.noteRecords(table, metrics, plan, run_.textMode);
    const ValueOrdering ordering = plan.chart.sortByValue ? ValueOrdering(table) : ValueOrdering();
    PageBreakTable pageBreaks;
    if (plan.chart.pausing) {
      pageBreaks.build(plan.chart.pageBody(), table.recordCount, plan.chart.picture.compact);
      enterKeyInput();
    }
    // Key input that runs out during a pause ends the run there.
    if (!writeChart(plan, table, ordering, metrics, pageBreaks) && !quitAsked_)
      return RunEnd::success();
    return endChart(plan);
  }

  // "-L 60" names the file 60: its error 53 says how to write it. Standard
  // output that is the data file ends the run before anything is written.
  std::optional<RunEnd> openDataFile() {
    const ChartOptions& options = run_.options;
    const std::string& loose = run_.typed.looseNumberOption;
    try {
      run_.channels.openChannel(options.dataFileName, 1, OpenMode::kRead, run_.textMode);
    } catch (const RunError& failure) {
      if (failure.number() == err::kFileNotFound && !loose.empty())
        looseNumberHint_ = shownName(loose) + " " + shownName(options.dataFileName) + " gives " +
                           shownName(loose) + " no number: write " +
                           shownName(loose + options.dataFileName);
      throw;
    }
    if (run_.channels.dataIsStandardOutput()) {
      run_.out->withhold(true);
      return RunEnd{ExitStatus::kFailure,
                    FailureCause::of(FailureCause::Kind::kOutputIsDataFile, options.dataFileName)};
    }
    run_.out->withhold(false);
    return std::nullopt;
  }

  // The plan, made once the text mode is known; none when it is made, else
  // how the run ends.
  std::optional<RunEnd> makePlan() {
    std::optional<RunEnd> refused =
        planRun(run_.options, run_.typed, run_.textMode, run_.environment, plan_.emplace());
    if (refused) showUsageScreen(*run_.consoleChannel);
    return refused;
  }

  // What the reading cannot take, once it is known: the comma by default
  // as the delimiter with --decimal-comma.
  std::optional<RunEnd> refuseReading(const LoadPlan& load) {
    if (!load.form.decimalComma || load.form.delimiter != ',') return std::nullopt;
    showUsageScreen(*run_.consoleChannel);
    return RunEnd::usage(FailureCause::Kind::kOptionConflict, {}, kDecimalCommaNeedsDelimiter);
  }

  // Paging: the keys come from a terminal without echo.
  void enterKeyInput() {
    if (run_.environment.inputIsTerminal) run_.terminal.enterKeyInput();
    if (run_.keyTerminal) run_.keyTerminal->enterKeyInput();
  }

  // After the chart's last record: the end prompt, the console's last line,
  // the channels closed.
  RunEnd endChart(const RunPlan& plan) {
    // "q" ends the chart as its last record would, without the end prompt.
    if (plan.chart.pausing && !quitAsked_ && !endOfDisplayPause(*run_.consoleChannel, *run_.keys))
      return RunEnd::success();
    // A chart that went into its file leaves an English console empty.
    if (plan.output.chartFileName.empty() || !run_.consoleChannel->english())
      run_.consoleChannel->writeText("", Terminator::kLineEnd);
    run_.closeChannels();
    trap_.remove();
    return RunEnd::success();
  }

  // The text mode: -U, else the data file's first bytes decide. Those bytes
  // stay in the reader for the items. The console and the keys take it. In
  // the UTF-8 mode the window, read now with -U1 or UTF-16 data, is the
  // sample a reading is detected on.
  void settleTextMode() {
    BufferedReader& data = run_.channels.dataReader();
    if (run_.options.textMode != TextMode::kShiftJis && startsAsUtf16(data)) {
      // UTF-16 text is read as UTF-8 from here on.
      data.decodeUtf16(data.held().starts_with(kUtf16BigEndianMark));
      run_.textMode = TextMode::kUtf8;
    } else if (run_.options.textMode) {
      run_.textMode = *run_.options.textMode;
    } else {
      verdict_ = modeOfWindow(data);
      run_.textMode = verdict_->detection.mode;
    }
    if (run_.textMode == TextMode::kUtf8 && !verdict_) data.holdAtLeast(kDetectionWindow);
    markSkipped_ = run_.textMode == TextMode::kUtf8 && skipByteOrderMark(data);
    run_.consoleChannel->setTextMode(run_.textMode);
    if (run_.environment.inputIsTerminal && !run_.environment.inputBytes) {
      run_.keys = std::make_unique<TerminalKeySource>(run_.environment.inputFd, *run_.out);
    } else if (int tty = keyTerminalForPaging(); tty >= 0) {
      run_.keys = std::make_unique<TerminalKeySource>(tty, *run_.out);
    } else {
      run_.keys = std::make_unique<StreamKeySource>(run_.input, *run_.out, run_.textMode);
    }
  }

  // What the window's bytes said of the mode, and whether the data goes on
  // after them.
  struct WindowVerdict {
    ModeDetection detection;
    bool goesOn = false;
  };

  // The mode by the data file's first 4,096 bytes, held in its reader.
  WindowVerdict modeOfWindow(BufferedReader& data) {
    const bool japanese = run_.environment.japaneseLocale;
    std::string_view window = data.holdAtLeast(kDetectionWindow);
    bool goesOn = !data.endSeen() || window.size() > kDetectionWindow;
    const std::string_view first = window.substr(0, kDetectionWindow);
    if (goesOn && first.size() == kDetectionWindow && endsInsideUtf8Sequence(first)) {
      // One more read tells a sequence cut by the window from one cut by
      // the data's end; elsewhere than in Japan the bytes read must
      // complete it, so an old file's kanji cut there stays Shift-JIS.
      window = data.holdAtLeast(kDetectionWindow + (japanese ? 1 : bytesToCompleteUtf8(first)));
      goesOn = japanese ? window.size() > kDetectionWindow
                        : completesUtf8Sequence(window, kDetectionWindow);
    }
    WindowVerdict verdict{
        detectTextModeFully(window.substr(0, kDetectionWindow), goesOn, run_.options.header),
        goesOn};
    ModeDetection& detection = verdict.detection;
    // Only a Japanese user's plain text is old Shift-JIS by its line ends.
    if (detection.byLineEnd && !japanese) detection.mode = TextMode::kUtf8;
    if (detection.byLineEnd && detection.twoByteSequence && detection.mode == TextMode::kShiftJis)
      run_.warnings.noteShiftJisByLineEnds(run_.options.dataFileName,
                                           decidingLineEnd(data, detection.lineEndAt));
    return verdict;
  }

  // In the UTF-8 mode, with no option that says how a line is split, the
  // reading detected on the window's lines after its byte-order mark: the
  // load reads the data as detection read the lines, and the run says so.
  void settleReading(LoadPlan& load) {
    const ChartOptions& options = run_.options;
    if (run_.textMode != TextMode::kUtf8 || options.delimiterGiven || options.valueFirst ||
        options.valueLast || options.columns || options.count)
      return;
    BufferedReader& data = run_.channels.dataReader();
    const std::string_view held = data.held();
    const std::string_view window =
        held.substr(0, kDetectionWindow - (markSkipped_ ? kByteOrderMark.size() : 0));
    const bool goesOn = !data.endSeen() || held.size() > window.size();
    const std::optional<FoundReading> found =
        detectReading(window, goesOn, readingOptionsOf(options));
    if (!found) return;
    // A Japanese user's plain text is told by the line end after a header:
    // a reading that adds one must leave the mode as it is.
    if (found->added.header && verdict_ && verdict_->detection.byLineEnd &&
        run_.environment.japaneseLocale &&
        detectTextModeFully(window, verdict_->goesOn, true).mode != TextMode::kUtf8)
      return;
    readWith(found->all, run_.textMode, load);
    run_.warnings.noteReading(options.dataFileName, optionWords(found->added));
  }

  // The data into the table: its lines counted, or its records loaded.
  std::optional<RunEnd> loadData(const RunPlan& plan, DataTable& table) {
    const LoadPlan& load = plan.load;
    if (load.count) {
      table = countLabels(plan);
      return std::nullopt;
    }
    // With --top the table holds N records and a batch: -D limits nothing.
    if (load.top > 0) {
      table = TopSelection(load.top, plan.chart.sortByValue).createTable();
    } else {
      table = createDataTable(load.recordLimit + Single(1));
    }
    return loadRecordsUntilEnd(plan, table);
  }

  // --count: the data's lines counted, as the chart's records.
  DataTable countLabels(const RunPlan& plan) {
    const LoadPlan& load = plan.load;
    const bool byValue = plan.chart.sortByValue;
    const bool top = load.top > 0;
    LabelCounter counter(top ? SIZE_MAX : static_cast<std::size_t>(kMostRecords),
                         top && !byValue ? static_cast<std::size_t>(load.top) : SIZE_MAX);
    BufferedReader& data = run_.channels.dataReader();
    if (load.form.shape == RecordShape::kColumns) {
      countColumnItems(countItems(load), counter, load.form.columns.label,
                       load.form.header && !headerRead_);
    } else {
      countLines(data, run_.textMode, counter, load.form.header, load.form.comments);
    }
    return counter.chartTable(load.top, byValue, run_.textMode == TextMode::kUtf8);
  }

  // The line end that settled the mode to Shift-JIS, as kind 8 names it; a
  // CR last in the window takes the byte after it.
  static std::string_view decidingLineEnd(BufferedReader& data, std::size_t at) {
    if (at == std::string_view::npos) return "it has no line end";
    std::string_view held = data.holdAtLeast(at + 2);
    std::size_t next = at + 1;
    while (next < held.size() && held[next] == '\0') held = data.holdAtLeast(++next + 1);
    return next < held.size() && held[next] == '\n' ? "its lines end in CR LF"
                                                    : "its lines end in CR";
  }

  // Paging with the data on standard input and the chart on a terminal: the
  // keys come from the terminal itself, as less takes them; -1 for none.
  int keyTerminalForPaging() {
    const RunEnvironment& env = run_.environment;
    if (!run_.options.pausing || !run_.channels.dataIsStandardInput() || env.inputIsTerminal ||
        !env.outputIsTerminal || env.inputBytes)
      return -1;
    posix::Opened tty = posix::openControllingTerminal();
    if (tty.error != 0) return -1;
    run_.keyTerminalFd = tty.fd;
    run_.keyTerminal = std::make_unique<posix::TerminalSettings>(tty.fd);
    return tty.fd;
  }

  // A UTF-16 byte-order mark first; waits for no byte beyond what could
  // still be one (typed data).
  static bool startsAsUtf16(BufferedReader& data) {
    std::string_view held = data.holdAtLeast(1);
    if (held.empty() || (held[0] != '\xFF' && held[0] != '\xFE')) return false;
    held = data.holdAtLeast(2);
    return held.starts_with(kUtf16LittleEndianMark) || held.starts_with(kUtf16BigEndianMark);
  }

  // Waits for no byte beyond what could still be the mark (typed data).
  // True when there was one.
  static bool skipByteOrderMark(BufferedReader& data) {
    std::string_view held = data.holdAtLeast(1);
    while (held.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(held) &&
           !data.endSeen())
      held = data.holdAtLeast(held.size() + 1);
    if (!held.starts_with(kByteOrderMark)) return false;
    data.takeHeld(kByteOrderMark.size());
    return true;
  }

  // The data's first bytes for the warnings' hints, as the mode's window
  // left them held (after a byte-order mark). Data held whole is never read
  // anew, so its window stays in place until the load shows that a hint may
  // be due; other data's is kept now.
  void noteWindow() {
    BufferedReader& data = run_.channels.dataReader();
    const std::string_view held = data.held();
    const std::size_t window = kDetectionWindow - (markSkipped_ ? kByteOrderMark.size() : 0);
    windowEndsData_ = data.endSeen() && held.size() <= window;
    if (data.endSeen()) {
      windowInPlace_ = held.substr(0, window);
    } else {
      run_.warnings.setWindow(held.substr(0, window), false);
    }
  }

  // --columns's names, the items of the header line: read from the data
  // before the chart file is opened, and not again by the load, whose form
  // takes their numbers.
  std::optional<RunEnd> settleColumnNames(LoadPlan& load) {
    std::optional<Columns>& columns = run_.options.columns;
    if (!columns || !columns->named()) return std::nullopt;
    const std::vector<std::string> header =
        load.count ? readHeaderItems(countItems(load)) : recordReader(load).readHeader();
    headerRead_ = true;
    columnsProblem_ = zunta::settleColumnNames(*columns, header, run_.textMode);
    if (columnsProblem_.empty()) {
      load.form.columns = {columns->label, columns->value};
      if (!load.count) recordReader(load).setColumns(load.form.columns);
      return std::nullopt;
    }
    showUsageScreen(*run_.consoleChannel);
    return RunEnd::usage(FailureCause::Kind::kBadLongOption, run_.typed.columnsWord,
                         columnsProblem_);
  }

  // The data's readers, made once: the records' of the load's form, or
  // --count's items.
  RecordReader& recordReader(const LoadPlan& load) {
    if (!records_) records_.emplace(run_.channels.dataReader(), run_.textMode, load.form);
    return *records_;
  }
  ItemReader& countItems(const LoadPlan& load) {
    if (!countItems_) {
      countItems_.emplace(run_.channels.dataReader(), run_.textMode, ItemReader::kBuiltWay,
                          load.form.delimiter);
      countItems_->skipCommentLines(load.form.comments);
    }
    return *countItems_;
  }

  void installStopKeyTrap() {
    StopKeyTrap& stop = StopKeyTrap::ofProcess();
    stop.define();
    stop.enable();
    stop.bind([this] { abortOnStop(); });
  }

  // The STOP key: the lines of the abort, then the end of the run.
  [[noreturn]] void abortOnStop() {
    run_.aborted = true;
    writeAbortLines(*run_.consoleChannel);
    throw StopAbort{};
  }

  // None when the run goes on, else how the command line ends it.
  std::optional<RunEnd> readOptions() {
    using Kind = FailureCause::Kind;
    const RunEnvironment& env = run_.environment;
    const CommandTail words = readCommandTail(env.arguments);
    // Scripts never depend on ZUNTA_OPTIONS: it shapes a terminal's chart only.
    std::optional<std::string_view> environmentWords;
    if (env.outputIsTerminal && env.zuntaOptions) environmentWords = *env.zuntaOptions;
    TailResult tail = interpretCommandTail(words, run_.options, run_.typed, !env.inputIsTerminal,
                                           environmentWords);
    // Nothing goes into the data file through standard output: until the
    // data file is open and shows which file it is, the console is withheld
    // when the data file's name names standard output's file. What --help
    // and --version were asked for names no data file.
    if (tail.outcome != TailOutcome::kHelpAsked && tail.outcome != TailOutcome::kVersionAsked &&
        run_.channels.namesStandardOutput(givenDataFileName(words)))
      run_.out->withhold(true);
    const bool optionsRead =
        tail.outcome == TailOutcome::kOptions || tail.outcome == TailOutcome::kNoDataFileName ||
        tail.outcome == TailOutcome::kOptionConflict || tail.outcome == TailOutcome::kPagingRefused;
    if (optionsRead) {
      run_.warnings.setOptionWords(optionWordWarnings(words));
      // A console wider than 80 columns is set before any screen.
      const int consoleWidth = chartSizeOf(run_.options, env).consoleWidth;
      if (consoleWidth > 0) run_.consoleChannel->setWidth(consoleWidth);
    }
    if (optionsRead && run_.options.textMode) {
      // -U settles the mode once the option words are read: whatever the run
      // shows from then on is in it.
      run_.textMode = *run_.options.textMode;
      run_.consoleChannel->setTextMode(run_.textMode);
      // So is the plan, with the picture's checks, which need no data then:
      // they come after the option words' own, before the file names are
      // looked at.
      if (tail.outcome != TailOutcome::kOptionConflict) {
        if (std::optional<RunEnd> end = makePlan()) return end;
      }
    }
    switch (tail.outcome) {
      case TailOutcome::kOptions:
        return std::nullopt;
      case TailOutcome::kUsageAsked:
        // Outside a Japanese locale -H is the English help.
        if (run_.consoleChannel->english()) {
          run_.out->putDirect(helpText(false));
        } else {
          showUsageScreen(*run_.consoleChannel);
        }
        return RunEnd::success();
      case TailOutcome::kHelpAsked:
        run_.out->putDirect(helpText(run_.environment.japaneseLocale));
        return RunEnd::success();
      case TailOutcome::kVersionAsked:
        run_.out->putDirect("zunta " ZUNTA_VERSION "\n");
        return RunEnd::success();
      case TailOutcome::kNoDataFileName:
        showUsageScreen(*run_.consoleChannel);
        return RunEnd::usage(Kind::kNoDataFileName);
      case TailOutcome::kStrayWord:
        showUsageScreen(*run_.consoleChannel);
        return RunEnd::usage(Kind::kStrayWord, tail.word);
      case TailOutcome::kOptionAfterNames:
        showUsageScreen(*run_.consoleChannel);
        return RunEnd::usage(Kind::kOptionAfterNames, tail.word);
      case TailOutcome::kPagingRefused:
        showPagingRefusal(*run_.consoleChannel);
        return RunEnd::usage(Kind::kPagingRefused);
      case TailOutcome::kOptionConflict:
        showUsageScreen(*run_.consoleChannel);
        return RunEnd::usage(Kind::kOptionConflict, {}, tail.problem);
      case TailOutcome::kBadLongOption:
        showUsageScreen(*run_.consoleChannel);
        return RunEnd::usage(Kind::kBadLongOption, tail.word, tail.problem);
    }
    return std::nullopt;
  }

  // None when the load went on to its end, else how the run ends. The end
  // of the data ends the load; an error the trap resumes after (62, an item
  // read past the data's end) too.
  // Without -D a table that fills up before the records end grows to the
  // most records a chart takes, so the data decides the limit.
  std::optional<RunEnd> loadRecordsUntilEnd(const RunPlan& plan, DataTable& table) {
    const LoadPlan& load = plan.load;
    RecordReader& reader = recordReader(load);
    // --top reads every record: the load stops at the records' end.
    std::optional<TopSelection> top =
        load.top > 0 ? std::optional(TopSelection(load.top, plan.chart.sortByValue)) : std::nullopt;
    const LoadStop stop = top ? LoadStop::kAtRecordsEnd : LoadStop::kAtLastSlot;
    for (int firstSlot = 1;;) {
      LoadEnd end = LoadEnd::kSlotsFilled;
      std::optional<RunError> failure =
          failureOf([&] { end = loadRecords(reader, table, firstSlot, stop); });
      // The trap resumes only after an item read past the data's end.
      if (failure) {
        if (std::optional<RunEnd> trapped = trap_.handle(*failure)) return trapped;
      }
      const bool dataEnded = failure || end == LoadEnd::kDataEnded;
      if (top) {
        // A full table keeps its best N, and the load goes on after them
        // until the data or the records end.
        if (!TopSelection::isFull(table) || !top->loadsOnWhenFull()) return std::nullopt;
        firstSlot = top->keepBest(table);
        if (dataEnded) return std::nullopt;
        continue;
      }
      const bool recordsEnded =
          table.labels.firstEmptySlotFrom2() <= static_cast<std::size_t>(table.lastSlot);
      if (load.recordLimitGiven || recordsEnded || table.lastSlot > kMostRecords)
        return std::nullopt;
      firstSlot = table.lastSlot + 1;
      extendDataTable(table, Single(kMostRecords + 1));
      // The data's end cut the last slot's record short: the table still
      // grows, so that the count finds the slot after it empty.
      if (dataEnded) return std::nullopt;
    }
  }

  // --color=auto colours a chart that goes to a terminal, unless NO_COLOR
  // or TERM says the terminal takes none.
  bool coloursBars(const OutputPlan& output) {
    const bool toTerminal = output.chartFileName.empty()
                                ? run_.environment.outputIsTerminal
                                : run_.channels.chartFile()->showsOnATerminal();
    return output.color == ColorWhen::kAlways ||
           (output.color == ColorWhen::kAuto && toTerminal && run_.environment.terminalTakesColor);
  }

  // False when the key input ran out during a pause.
  bool writeChart(const RunPlan& plan, const DataTable& table, const ValueOrdering& ordering,
                  const ChartMetrics& metrics, const PageBreakTable& pageBreaks) {
    const ChartPlan& chart = plan.chart;
    ChartSource source{table, ordering, metrics, std::string(chart.graphChar), chart.picture};
    source.picture.color = coloursBars(plan.output);
    const ChartOrder order = chart.sortByValue ? ChartOrder::kValueOrder : ChartOrder::kFileOrder;
    std::function<bool(int)> pause;  // none: the chart runs on without a pause
    // An English terminal's pause takes "q" to end the chart, as a pager does.
    const bool quitKeys = run_.environment.outputIsTerminal && !run_.environment.japaneseLocale;
    if (chart.pausing)
      pause = [&](int rank) {
        return pauseIfDue(pageBreaks, rank, *run_.consoleChannel, *run_.keys,
                          quitKeys ? &quitAsked_ : nullptr);
      };
    if (plan.output.chartFileName.empty())
      return renderChart(order, *run_.consoleChannel, source, pause);
    run_.chart = std::make_unique<ChartFileChannel>(*run_.channels.chartFile(), run_.textMode);
    // The chart's items and its full blocks go out before any console
    // output, so a failure there shows where it would with one write per block.
    run_.out->putOutFirst(run_.chart.get());
    return renderChart(order, *run_.chart, source, pause);
  }

  // The one way out: the channels closed, the terminal restored, the status
  // and its line on standard error. The ending itself can change how the
  // run ends: a failed close, a write a STOP press abandoned, or standard
  // output that failed.
  RunEnd endRun(RunEnd end) {
    trap_.remove();  // errors from here on are untrapped
    StopKeyTrap::ofProcess().hold(true);
    run_.out->endRunWhenClosed(false);
    bool closeFailed = false;
    if (std::optional<RunError> failure = failureOf([&] { run_.closeChannels(); })) {
      end = trap_.reportUntrapped(*failure);
      run_.channels.closeChannels();
      closeFailed = true;
    }
    run_.consoleChannel->flush();
    run_.out->flush();
    if (posix::writesAbandoned()) {
      // A STOP press while a write waited, in whatever phase: the abort
      // lines, as far as standard output takes them at once.
      if (!run_.aborted) writeAbortLines(*run_.consoleChannel);
      run_.consoleChannel->flush();
      run_.out->flush();
      end = RunEnd::stopped();
    }
    run_.terminal.restore();
    if (run_.keyTerminal) run_.keyTerminal->restore();
    // Its reader gone, the run ends as `head` expects of it, unless the
    // chart file may not hold its chart.
    if (run_.out->closedByReader() && !closeFailed && end.status != ExitStatus::kStopped)
      end = RunEnd::outputClosed();
    if (run_.out->failed() && end.status == ExitStatus::kSuccess) {
      end = {ExitStatus::kFailure, FailureCause::of(FailureCause::Kind::kStandardOutput)};
      end.cause.systemError = run_.out->failedError();
    }
    if (!end.quiet() && !run_.options.quiet) writeStandardError(run_.warnings.text());
    if (end.failed()) writeStandardError(diagnosticLine(end.cause));
    return end;
  }

  void writeStandardError(std::string_view line) {
    if (run_.environment.errorCapture != nullptr) {
      run_.environment.errorCapture->append(line);
    } else {
      posix::writeAll(run_.environment.errorFd, line, {}, false);
    }
  }

  RunState run_;
  ErrorTrap trap_;
  /// The settled options, once the text mode is known.
  std::optional<RunPlan> plan_;
  /// What error 53 of a data file named by a loose number adds.
  std::string looseNumberHint_;
  /// "q" at a pause ended the chart.
  bool quitAsked_ = false;
  /// The UTF-8 byte-order mark began the data.
  bool markSkipped_ = false;
  /// What the window said of the mode, when it decided it.
  std::optional<WindowVerdict> verdict_;
  /// The window of data held whole, in the data's reader, and whether the
  /// data ends within it.
  std::string_view windowInPlace_;
  bool windowEndsData_ = false;
  /// The data's readers, made once: the records', or --count's items.
  std::optional<RecordReader> records_;
  std::optional<ItemReader> countItems_;
  /// The header line was read for --columns's names, and what was wrong.
  bool headerRead_ = false;
  std::string columnsProblem_;
};

}  // namespace

int runProgram(const RunEnvironment& environment) {
  try {
    return Run(environment).execute();
  } catch (const std::bad_alloc&) {
    if (environment.outputCapture == nullptr)
      return endWithoutMemory(environment.outputFd, environment.errorFd);
    UntrappedReportRoom room;
    environment.outputCapture->append(
        untrappedErrorReport(RunError(err::kOutOfMemory), room, TextMode::kShiftJis));
    if (environment.errorCapture != nullptr) environment.errorCapture->append(kOutOfMemoryLine);
    return static_cast<int>(ExitStatus::kFailure);
  }
}

int endWithoutMemory(int outputFd, int errorFd) {
  UntrappedReportRoom room;
  posix::writeAll(outputFd,
                  untrappedErrorReport(RunError(err::kOutOfMemory), room, TextMode::kShiftJis), {},
                  false);
  posix::writeAll(errorFd, kOutOfMemoryLine, {}, false);
  return static_cast<int>(ExitStatus::kFailure);
}

}  // namespace zunta
