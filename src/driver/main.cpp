#include <string>
#include <vector>

#include "driver/run_program.h"
#include "textio/console_posix.h"

int main(int argc, char** argv) {
  zunta::preparePlatform();
  zunta::RunEnvironment environment;
  environment.arguments.assign(argv + 1, argv + argc);
  environment.outputIsTerminal = zunta::posix::isTerminal(1);
  environment.inputIsTerminal = zunta::posix::isTerminal(0);
  return zunta::runProgram(environment);
}
