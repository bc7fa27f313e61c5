// Arbitrary script dictionaries for the native view "KWForum": the options
// come out with a nest level of 0 or 1, or not at all, and never crash the
// conversion.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "forum/screens/KWRCTForumViewWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto props = nlohmann::json::parse(data, data + size, nullptr, false);
  const auto opts = tolvan::kwForumOptsFromScriptProps(props);
  if (opts && opts->nestLevel > 1) std::abort();
  return 0;
}
