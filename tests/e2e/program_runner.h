#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace zunta::testing {

/// The outcome of one run of the built program.
struct ProgramRun {
  std::string output;  // standard output
  std::string error;   // standard error
  int status = -1;     // exit status, or -1 when it did not exit normally
  bool loaded = true;  // it reached its main (runZuntaSeeingItLoad)
};

/// A fresh folder under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& bytes) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

/// The built program.
inline const std::string kBuiltProgram = ZUNTA_BINARY;

/// A set-up that lets the program's files grow to `bytes` at most: a write
/// past it is cut short there and fails (no signal), as on a full disk.
std::function<void()> fileSizeLimit(rlim_t bytes);

/// A reader of the FIFO at `path` that takes its first bytes and goes, so
/// the writer's next write meets EPIPE. Join it after the run.
std::thread readSomeAndLeave(const std::string& path);

/// In a child process: goes to `folder`, sets a Japanese locale (LANG,
/// with LC_ALL, LC_MESSAGES and ZUNTA_OPTIONS unset), runs `setUp`, then
/// becomes the program with `arguments`.
[[noreturn]] void execZunta(const TempFolder& folder, const std::vector<std::string>& arguments,
                            const std::function<void()>& setUp,
                            const std::string& program = kBuiltProgram);

/// Runs the program in `folder` with `arguments` and `input` on standard
/// input (a pipe, so neither stream is a terminal). `setUp`, when given, runs
/// in the child just before the program starts (limits, another user);
/// `program` is another copy of the program to run.
ProgramRun runZunta(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& input = "", const std::function<void()>& setUp = {},
                    const std::string& program = kBuiltProgram);

/// The same, and whether the program reached its main at all: under a tight
/// address-space limit the kernel may give up on an exec after the caller's
/// image is gone, and the C library's start may find no memory, either of
/// which ends the child by a signal before any of the program's code runs.
/// Seen by tracing the child up to its main.
ProgramRun runZuntaSeeingItLoad(const TempFolder& folder, const std::vector<std::string>& arguments,
                                const std::function<void()>& setUp);

/// The program started in `folder` with standard output a pipe that is only
/// read when asked, so its writes can be left waiting; standard input is
/// empty, or with `heldInput` a pipe the test writes and closes.
class StartedZunta {
 public:
  StartedZunta(const TempFolder& folder, const std::vector<std::string>& arguments,
               bool heldInput = false);
  ~StartedZunta();
  StartedZunta(const StartedZunta&) = delete;
  StartedZunta& operator=(const StartedZunta&) = delete;

  void signal(int number);
  /// Standard input held by the test: these bytes, then its end.
  void writeInput(const std::string& bytes);
  void closeInput();
  /// Waits at most `seconds` for the end without reading standard output:
  /// true when the program has ended.
  bool endsWithin(double seconds);
  /// Reads standard output to its end, waits for the program and returns the run.
  ProgramRun finish();

 private:
  pid_t child_ = -1;
  int output_ = -1;
  int input_ = -1;
  int status_ = -1;
  bool ended_ = false;
};

}  // namespace zunta::testing
