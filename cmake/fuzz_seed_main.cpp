// Replays the seed corpus of every libFuzzer target (or of those named), so
// the seeds are ordinary tests: the empty input, then each file of the
// target's fuzz_corpus/<target>/ in name order.
//
//     tolvan_fuzz_seeds SOURCE_DIR [TARGET ...]
//
// A finding stops the process (the sanitizers' report); the target and the
// seed it was given are printed first.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzSeedTargets.h"

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TOLVAN_FUZZ_SEEDS_DEATH_CALLBACK 1
#endif
#endif

namespace {

const char* fuzzSeedMainTarget = "";
std::string fuzzSeedMainInput;

// Before the sanitizer's report: which input of which target it is about.
void fuzzSeedMainSayWhere() {
  std::fprintf(stderr, "\nfuzz_seeds: %s failed on %s\n", fuzzSeedMainTarget,
               fuzzSeedMainInput.empty() ? "the empty input" : fuzzSeedMainInput.c_str());
}

std::vector<std::filesystem::path> fuzzSeedMainFiles(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(dir)) {
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
      if (e.is_regular_file()) files.push_back(e.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// In one read: a character at a time, the seed runner's own reading of the
// deep seeds (megabytes) was a tenth of their replay under the sanitizers.
std::vector<std::uint8_t> fuzzSeedMainRead(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  std::vector<std::uint8_t> bytes(std::size_t(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  bytes.resize(std::size_t(in.gcount()));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SOURCE_DIR [TARGET ...]\n", argv[0]);
    return 2;
  }
#ifdef TOLVAN_FUZZ_SEEDS_DEATH_CALLBACK
  __sanitizer_set_death_callback(fuzzSeedMainSayWhere);
#endif
  const std::filesystem::path root = argv[1];
  std::vector<const FuzzSeedTarget*> chosen;
  for (int i = 2; i < argc; ++i) {
    auto it = std::find_if(fuzzSeedTargets().begin(), fuzzSeedTargets().end(),
                           [&](const FuzzSeedTarget& t) { return std::strcmp(t.name, argv[i]) == 0; });
    if (it == fuzzSeedTargets().end()) {
      std::fprintf(stderr, "no fuzz target %s in this build\n", argv[i]);
      return 2;
    }
    chosen.push_back(&*it);
  }
  if (argc == 2) {
    for (const auto& t : fuzzSeedTargets()) chosen.push_back(&t);
  }
  std::size_t total = 0;
  for (const FuzzSeedTarget* t : chosen) {
    fuzzSeedMainTarget = t->name;
    fuzzSeedMainInput.clear();
    const auto files = fuzzSeedMainFiles(root / t->corpus);
    // The empty input is always a seed.
    t->testOneInput(nullptr, 0);
    for (const auto& f : files) {
      fuzzSeedMainInput = f.string();
      const auto bytes = fuzzSeedMainRead(f);
      t->testOneInput(bytes.data(), bytes.size());
    }
    std::printf("%s: %zu passed\n", t->name, files.size() + 1);
    total += files.size() + 1;
  }
  std::printf("%zu targets, %zu inputs passed, 0 failed\n", chosen.size(), total);
  return 0;
}
