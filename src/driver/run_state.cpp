#include "driver/run_state.h"

#include "driver/guard_look.h"

namespace zunta {

namespace {

constexpr std::size_t kReserveBytes = 64 * 1024;

// The reader cannot be copied or moved, so each return has to build it in place.
BufferedReader standardInputOf(const RunEnvironment& environment) {
  if (environment.inputBytes) return BufferedReader(*environment.inputBytes);
  return BufferedReader(environment.inputFd);
}

std::unique_ptr<StandardOutput> standardOutputOf(const RunEnvironment& environment) {
  if (environment.outputCapture != nullptr)
    return std::make_unique<StandardOutput>(environment.outputCapture);
  return std::make_unique<StandardOutput>(environment.outputFd, environment.outputIsTerminal);
}

// Until the data file settles the text mode, the console writes Shift-JIS,
// as the old screens are.
std::unique_ptr<ConsoleChannel> consoleOf(const RunEnvironment& environment, ByteSink& out) {
  const bool english = !environment.japaneseLocale;
  if (environment.outputIsTerminal) {
    auto screen = std::make_unique<ScreenChannel>(out, TextMode::kShiftJis);
    screen->setEnglish(english, true);
    // In English no BEL rings.
    if (english) screen->silenceBell();
    return screen;
  }
  auto console = std::make_unique<ConsoleChannel>(out, TextMode::kShiftJis);
  console->setEnglish(english, false);
  return console;
}

}  // namespace

RunState::RunState(const RunEnvironment& runEnvironment)
    : reserve(new char[kReserveBytes]),
      environment(runEnvironment),
      out(standardOutputOf(runEnvironment)),
      input(standardInputOf(runEnvironment)),
      consoleChannel(consoleOf(runEnvironment, *out)),
      channels(*out, input, kChartLook, runEnvironment.outputIsTerminal),
      terminal(runEnvironment.inputFd) {
  // Outside a Japanese locale no BEL is written: a beep is silent.
  if (!runEnvironment.japaneseLocale) channels.silenceBell();
}

RunState::~RunState() {
  keyTerminal.reset();  // its settings back first
  if (keyTerminalFd >= 0) posix::closeDescriptor(keyTerminalFd);
}

void RunState::putOutHeldChart() {
  if (chart) chart->putOutHeld();
}

void RunState::closeChannels() {
  out->putOutFirst(nullptr);
  // Its file closes with the channels below, so it goes first.
  std::unique_ptr<ChartFileChannel> held = std::move(chart);
  // The member chart is already null here, so if flush raises, a later putOutHeldChart finds
  // nothing to write.
  if (held) held->flush();
  channels.closeChannels();
}

std::string RunState::fileNameOf(int channel) const {
  if (channel == 1) return options.dataFileName;
  if (channel == 2) return options.chartFileName;
  return {};
}

int RunState::takeKeysFromTerminal() {
  terminal.enterKeyInput();
  terminal.discardTypeAhead();
  return environment.inputFd;
}

void RunState::noteError(const RunError& error) {
  // A second such error finds reserve null, and the reset does nothing.
  if (error.number() == err::kOutOfMemory) reserve.reset();
}

}  // namespace zunta
