// zunta_turns: the small launcher of the bench. It starts each command
// directly (no shell) in turns and prints their figures, so that a run's
// peak counts its own pages, not those of a large parent.
//
//   zunta_turns FOLDER RUNS OUT FRESH PROGRAM ARGS... [-- OUT FRESH PROGRAM ARGS...]...
//
// OUT takes the command's standard output; FRESH ("-" for none) is removed
// before each run, outside its time, so that the run creates that file. Per
// command one line: the median and fastest wall time in ms, the median and
// highest peak in KB, and the median of the page faults.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Command {
  std::string out;
  std::string fresh;
  std::vector<char*> argv;
};

struct Figures {
  double wallMs;
  long peakKb;
  long faults;
};

Figures runOnce(const Command& command, const char* folder) {
  if (command.fresh != "-") ::unlink(command.fresh.c_str());
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(command.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int null = ::open("/dev/null", O_WRONLY);
    if (out < 0 || null < 0 || ::chdir(folder) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(null, 2);  // the reasons of failing runs are not figures
    ::execvp(command.argv[0], command.argv.data());
    ::_exit(127);
  }
  int status = 0;
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(), usage.ru_maxrss,
          usage.ru_minflt + usage.ru_majflt};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: zunta_turns FOLDER RUNS OUT FRESH PROGRAM ARGS... [-- ...]\n");
    return 2;
  }
  const char* folder = argv[1];
  const int runs = std::atoi(argv[2]);
  std::vector<Command> commands(1);
  for (int i = 3; i < argc; ++i) {
    Command& c = commands.back();
    if (std::string(argv[i]) == "--") {
      commands.emplace_back();
    } else if (c.out.empty()) {
      c.out = argv[i];
    } else if (c.fresh.empty()) {
      c.fresh = argv[i];
    } else {
      c.argv.push_back(argv[i]);
    }
  }
  for (Command& c : commands) c.argv.push_back(nullptr);
  // One run of each first, outside the figures: the files and pages settle.
  for (const Command& c : commands) runOnce(c, folder);
  std::vector<std::vector<Figures>> all(commands.size());
  for (int run = 0; run < runs; ++run)
    for (std::size_t i = 0; i < commands.size(); ++i)
      all[i].push_back(runOnce(commands[i], folder));
  auto middle = [](std::vector<long> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  for (std::vector<Figures>& f : all) {
    std::sort(f.begin(), f.end(),
              [](const Figures& a, const Figures& b) { return a.wallMs < b.wallMs; });
    std::vector<long> peaks, faults;
    for (const Figures& one : f) {
      peaks.push_back(one.peakKb);
      faults.push_back(one.faults);
    }
    std::printf("%.3f %.3f %ld %ld %ld\n", f[f.size() / 2].wallMs, f.front().wallMs, middle(peaks),
                *std::max_element(peaks.begin(), peaks.end()), middle(faults));
  }
  return 0;
}
