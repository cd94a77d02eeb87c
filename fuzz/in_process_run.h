// What the whole-run fuzzers share: a run of the program in-process, in a
// private folder of its own, and what it left.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "driver/run_program.h"

namespace zunta::fuzz {

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Outcome {
  std::string output;
  std::string error;
  std::string chart;
  int status;
};

/// One run with `arguments`, nothing on standard input; CHART.TXT is
/// removed first, so `chart` is only what this run wrote.
inline Outcome runOnce(const std::vector<std::string>& arguments, bool japaneseLocale) {
  ::unlink("CHART.TXT");
  Outcome outcome;
  RunEnvironment environment;
  environment.japaneseLocale = japaneseLocale;
  environment.arguments = arguments;
  environment.outputCapture = &outcome.output;
  environment.errorCapture = &outcome.error;
  environment.inputBytes = std::string();
  outcome.status = runProgram(environment);
  outcome.chart = readFile("CHART.TXT");
  return outcome;
}

inline std::string& privateFolder() {
  static std::string folder;
  return folder;
}

/// Makes a private folder the working one, removed at exit, so that runs
/// side by side never share their files.
inline void enterPrivateFolder() {
  privateFolder() = (std::filesystem::temp_directory_path() / "zunta-fuzz-XXXXXX").string();
  if (::mkdtemp(privateFolder().data()) == nullptr || ::chdir(privateFolder().c_str()) != 0)
    std::abort();
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(privateFolder(), ignored);
  });
}

}  // namespace zunta::fuzz
