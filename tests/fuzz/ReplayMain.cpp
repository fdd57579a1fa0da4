// A plain main() around a harness, for builds without libFuzzer: every file of the folders named on
// the command line goes to the harness once, as libFuzzer replays a corpus. A crash, a sanitizer
// report or a failed check ends the program; otherwise it says how many inputs ran.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size);

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  std::vector<std::filesystem::path> Files;
  for (int I = 1; I < argc; ++I)
    for (const auto& Entry : std::filesystem::directory_iterator(argv[I]))
      if (Entry.is_regular_file()) Files.push_back(Entry.path());
  std::sort(Files.begin(), Files.end());
  for (const auto& File : Files) {
    std::ifstream In(File, std::ios::binary);
    const std::vector<uint8_t> Bytes{std::istreambuf_iterator<char>(In), {}};
    LLVMFuzzerTestOneInput(Bytes.data(), Bytes.size());
  }
  std::printf("replayed %zu inputs\n", Files.size());
  return Files.empty() ? 1 : 0;
}
