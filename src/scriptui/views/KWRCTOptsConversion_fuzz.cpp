// Arbitrary "opts" objects through every options conversion of the hosted
// views and the hex colours: nothing crashes, and whatever converts holds
// only values the native side can take.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/script/ScriptConvert.h"
#include "scriptui/views/KWRCTOptsConversion.h"
#include "tournaments/data/KWRCTLiveMatch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto opts = nlohmann::json::parse(data, data + size, nullptr, false);
  if (auto forum = tolvan::kwRCTForumOpts(opts); forum && forum->nestLevel > 1) std::abort();
  if (auto v2 = tolvan::kwRCTForumV2Opts(opts); v2 && v2->nestLevel > 1) std::abort();
  if (auto tournament = tolvan::kwRCTTournamentOpts(opts); tournament && tournament->nestLevel > 1)
    std::abort();
  (void)tolvan::kwRCTZeltOpts(opts);
  (void)tolvan::kwRCTViewCycleOpts(opts);
  (void)tolvan::KWRCTLiveMatchOpts::fromScriptProps(opts);
  if (opts.is_object())
    for (const auto& [key, value] : opts.items()) (void)platform::script::toColor(value);
  return 0;
}
