#include <cstdlib>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "driver/run_program.h"
#include "platform/process.h"
#include "platform/terminal.h"

namespace {

// With no memory left even for an exception, the C++ runtime ends the
// process here: the report of an untrapped error stands in for it.
[[noreturn]] void onTerminate() {
  std::exception_ptr active = std::current_exception();
  bool outOfMemory = !active;
  try {
    if (active) std::rethrow_exception(active);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
  } catch (...) {
  }
  if (!outOfMemory) std::abort();
  std::_Exit(zunta::endWithoutMemory(1, 2));
}

}  // namespace

int main(int argc, char** argv) {
  std::set_terminate(onTerminate);
  zunta::preparePlatform();
  try {
    zunta::RunEnvironment environment;
    environment.arguments.assign(argv + 1, argv + argc);
    environment.outputIsTerminal = zunta::posix::isTerminal(1);
    // ZUNTA_OPTIONS shapes a terminal's chart only.
    if (environment.outputIsTerminal) {
      environment.outputColumns = zunta::posix::terminalColumns(1);
      environment.outputRows = zunta::posix::terminalRows(1);
      environment.zuntaOptions = zunta::posix::environmentValue("ZUNTA_OPTIONS");
    }
    environment.inputIsTerminal = zunta::posix::isTerminal(0);
    environment.japaneseLocale = zunta::posix::localeIsJapanese();
    environment.terminalTakesColor = zunta::posix::terminalTakesColor();
    return zunta::runProgram(environment);
  } catch (const std::bad_alloc&) {
    return zunta::endWithoutMemory(1, 2);
  }
}
