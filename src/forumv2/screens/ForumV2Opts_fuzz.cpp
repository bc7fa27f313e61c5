// Arbitrary portal-tab properties for the Forum V2 view: the options come out
// with ids that round-trip as whole numbers and a nest level of 0 or 1, or
// not at all, and the conversion never crashes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "forumv2/screens/ForumV2Opts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto props = nlohmann::json::parse(data, data + size, nullptr, false);
  const auto opts = tolvan::forumV2OptsFromScriptProps(props);
  if (!opts) return 0;
  if (opts->nestLevel() > 1) std::abort();
  if (props.at("forumID").get<double>() != static_cast<double>(opts->forumID())) std::abort();
  return 0;
}
