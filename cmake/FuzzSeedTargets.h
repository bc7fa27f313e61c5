// The fuzz targets whose seeds the seed runner replays (cmake/fuzz_seed_main.cpp);
// the table is generated with the build (tolvan_fuzz_seed_runner, cmake/Modules.cmake).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FuzzSeedTarget {
  const char* name;    // the target's file name without `.cpp`
  const char* corpus;  // its seeds' folder, relative to the source tree
  int (*testOneInput)(const std::uint8_t* data, std::size_t size);
};

const std::vector<FuzzSeedTarget>& fuzzSeedTargets();
