#include "e2e/program_runner.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace zunta::testing {

TempFolder::TempFolder() {
  // mkdtemp replaces the six X's in this buffer, so pattern holds the real folder name afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "zunta-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // A test may have taken write or search permission from the folder, which would stop the
  // removal. The error codes keep the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::thread readSomeAndLeave(const std::string& path) {
  return std::thread([path] {
    int fd = ::open(path.c_str(), O_RDONLY);
    char some[100];
    if (fd >= 0 && ::read(fd, some, sizeof some) > 0) ::close(fd);
  });
}

std::function<void()> fileSizeLimit(rlim_t bytes) {
  return [bytes] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  };
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string TempFolder::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool TempFolder::exists(const std::string& name) const {
  struct stat st;
  // lstat does not follow links, so a link whose target is gone still counts as existing.
  return ::lstat(file(name).c_str(), &st) == 0;
}

void execZunta(const TempFolder& folder, const std::vector<std::string>& arguments,
               const std::function<void()>& setUp, const std::string& path) {
  if (::chdir(folder.path().c_str()) != 0) ::_exit(120);
  // A Japanese user's environment unless the set-up says otherwise: the
  // documented bytes are that user's.
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::unsetenv("ZUNTA_OPTIONS");
  ::setenv("LANG", "ja_JP.UTF-8", 1);
  if (setUp) setUp();
  std::vector<char*> argv;
  std::string program = path;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(121);
}

namespace {

// Where the program's own start lies in its file, as its symbol table has
// it: `_init`, which the C library calls once it has started, before any of
// the program's initialisers and its main. Its place in the file with the
// top bit set where the file is not placed anywhere (ET_EXEC); 0 when it has
// no symbol table (a stripped copy).
std::uint64_t startInFile(const std::string& program) {
  std::ifstream in(program, std::ios::binary);
  const std::string image((std::istreambuf_iterator<char>(in)), {});
  if (image.size() < sizeof(Elf64_Ehdr)) return 0;
  Elf64_Ehdr header;
  std::memcpy(&header, image.data(), sizeof header);
  auto section = [&](std::size_t index) {
    Elf64_Shdr s;
    std::memcpy(&s, image.data() + header.e_shoff + index * sizeof s, sizeof s);
    return s;
  };
  for (std::size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr table = section(i);
    if (table.sh_type != SHT_SYMTAB) continue;
    const Elf64_Shdr names = section(table.sh_link);
    for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      std::memcpy(&symbol, image.data() + table.sh_offset + at, sizeof symbol);
      if (symbol.st_shndx != SHN_UNDEF &&
          std::strcmp(image.data() + names.sh_offset + symbol.st_name, "_init") == 0)
        return header.e_type == ET_DYN ? symbol.st_value : symbol.st_value | (1ull << 63);
    }
  }
  return 0;
}

// Where the file `program` starts in the memory of `child`: the mapping of
// its first bytes.
std::uint64_t loadBase(pid_t child, const std::string& program) {
  std::ifstream maps("/proc/" + std::to_string(child) + "/maps");
  const std::string path = std::filesystem::canonical(program).string();
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string range, access, offset, device, inode, name;
    fields >> range >> access >> offset >> device >> inode >> name;
    if (name == path && std::stoull(offset, nullptr, 16) == 0)
      return std::stoull(range, nullptr, 16);
  }
  throw std::runtime_error("the program is not mapped");
}

// For a child that asked to be traced and then exec'd `program`: lets it
// run up to the program's own start, then on untraced. False when it ended
// before (its exec or the C library's start failed); it has then been
// waited for, and `wstatus` is how it ended.
bool reachesItsStart(pid_t child, const std::string& program, int& wstatus) {
  // The stop after a successful exec.
  while (true) {
    if (::waitpid(child, &wstatus, 0) != child || !WIFSTOPPED(wstatus)) return false;
    if (WSTOPSIG(wstatus) == SIGTRAP) break;
    ::ptrace(PTRACE_CONT, child, nullptr, WSTOPSIG(wstatus));
  }
#if defined(__x86_64__)
  std::uint64_t start = startInFile(program);
  if (start != 0) {
    // A breakpoint on its first byte.
    start = start >> 63 != 0 ? start & ~(1ull << 63) : start + loadBase(child, program);
    void* at = reinterpret_cast<void*>(start);
    errno = 0;
    const long word = ::ptrace(PTRACE_PEEKTEXT, child, at, nullptr);
    if (errno != 0) throw std::runtime_error("cannot read the program's start");
    ::ptrace(PTRACE_POKETEXT, child, at, reinterpret_cast<void*>((word & ~0xFFL) | 0xCC));
    ::ptrace(PTRACE_CONT, child, nullptr, nullptr);
    while (true) {
      // A signal that ends it here (a crash of the C library's start) ends it.
      if (::waitpid(child, &wstatus, 0) != child || !WIFSTOPPED(wstatus)) return false;
      user_regs_struct registers;
      ::ptrace(PTRACE_GETREGS, child, nullptr, &registers);
      if (WSTOPSIG(wstatus) == SIGTRAP && registers.rip == start + 1) {
        registers.rip = start;
        ::ptrace(PTRACE_SETREGS, child, nullptr, &registers);
        ::ptrace(PTRACE_POKETEXT, child, at, reinterpret_cast<void*>(word));
        break;
      }
      ::ptrace(PTRACE_CONT, child, nullptr, WSTOPSIG(wstatus));
    }
  }
#endif
  ::ptrace(PTRACE_DETACH, child, nullptr, nullptr);
  return true;
}

ProgramRun runWith(const TempFolder& folder, const std::vector<std::string>& arguments,
                   const std::string& input, const std::function<void()>& setUp,
                   const std::string& program, bool traced) {
  ::signal(SIGPIPE, SIG_IGN);  // a program that stops reading must not end the test
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
    throw std::runtime_error("pipe failed");
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    execZunta(
        folder, arguments,
        [&] {
          if (setUp) setUp();
          if (traced && ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(122);
        },
        program);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ProgramRun run;
  int wstatus = 0;
  if (traced) {
    run.loaded = reachesItsStart(child, program, wstatus);
    if (!run.loaded && WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 122)
      throw std::runtime_error("the test's child cannot be traced here (ptrace refused)");
  }
  std::thread errors([fd = err[0], &run] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
      run.error.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
  });
  std::thread feeder([fd = in[1], input] {
    std::size_t done = 0;
    while (done < input.size()) {
      ssize_t n = ::write(fd, input.data() + done, input.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  });
  char buffer[65536];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  feeder.join();
  errors.join();
  // A run that never reached its start has been waited for already.
  if (run.loaded) ::waitpid(child, &wstatus, 0);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return run;
}

}  // namespace

ProgramRun runZunta(const TempFolder& folder, const std::vector<std::string>& arguments,
                    const std::string& input, const std::function<void()>& setUp,
                    const std::string& program) {
  return runWith(folder, arguments, input, setUp, program, false);
}

ProgramRun runZuntaSeeingItLoad(const TempFolder& folder, const std::vector<std::string>& arguments,
                                const std::function<void()>& setUp) {
  return runWith(folder, arguments, "", setUp, kBuiltProgram, true);
}

StartedZunta::StartedZunta(const TempFolder& folder, const std::vector<std::string>& arguments,
                           bool heldInput) {
  ::signal(SIGPIPE, SIG_IGN);
  // The -1 entries mark a pipe that was not made, and the child skips them when closing.
  int out[2], in[2] = {-1, -1};
  // Close-on-exec, so that no other program the test starts keeps them open.
  if (::pipe2(out, O_CLOEXEC) != 0 || (heldInput && ::pipe2(in, O_CLOEXEC) != 0))
    throw std::runtime_error("pipe failed");
  child_ = ::fork();
  if (child_ == 0) {
    int input = heldInput ? in[0] : ::open("/dev/null", O_RDONLY);
    ::dup2(input, 0);
    ::dup2(out[1], 1);
    for (int fd : {out[0], out[1], in[0], in[1]})
      if (fd >= 0) ::close(fd);
    execZunta(folder, arguments, {});
  }
  ::close(out[1]);
  output_ = out[0];
  if (heldInput) {
    ::close(in[0]);
    input_ = in[1];
  }
}

void StartedZunta::writeInput(const std::string& bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(input_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void StartedZunta::closeInput() {
  if (input_ >= 0) ::close(input_);
  input_ = -1;
}

StartedZunta::~StartedZunta() {
  // Once the child has been reaped its number may belong to another process, so it is signalled
  // only before that.
  if (!ended_ && child_ > 0) {
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
  }
  if (output_ >= 0) ::close(output_);
  closeInput();
}

void StartedZunta::signal(int number) {
  ::kill(child_, number);
}

// Polls every 5 ms and asks for the child before looking at the clock, so even 0 seconds checks
// once.
bool StartedZunta::endsWithin(double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!ended_) {
    int wstatus = 0;
    if (::waitpid(child_, &wstatus, WNOHANG) == child_) {
      ended_ = true;
      status_ = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    } else if (std::chrono::steady_clock::now() > end) {
      return false;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  return true;
}

ProgramRun StartedZunta::finish() {
  ProgramRun run;
  char buffer[65536];
  for (ssize_t n; (n = ::read(output_, buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(n));
  // If the program closes its output but runs on for 60 seconds more, status stays -1.
  endsWithin(60);
  run.status = status_;
  return run;
}

}  // namespace zunta::testing
