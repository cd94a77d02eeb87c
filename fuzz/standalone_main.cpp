// Runs a fuzz target over files, without the fuzzing engine: how the saved
// findings and seeds are replayed as ordinary tests.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Hands each file's bytes to the linked target within one process, so a target that aborts ends
// the replay before the count is printed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Weak, so a target that defines no initializer still links and the address is null.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  int files = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path root(argv[i]);
    // A missing path is passed over: with no inputs at all the exit code is still 0.
    if (!std::filesystem::exists(root)) continue;
    auto run = [&](const std::filesystem::path& path) {
      std::ifstream in(path, std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      std::string input = bytes.str();
      // An empty file arrives as size 0 and still counts.
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
      ++files;
    };
    if (std::filesystem::is_directory(root)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) run(entry.path());
      }
    } else {
      run(root);
    }
  }
  std::printf("%d inputs replayed\n", files);
  return 0;
}
