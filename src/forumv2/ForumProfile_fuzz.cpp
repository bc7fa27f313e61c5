// Arbitrary bodies through the game-profile reply and its error body, and
// through the rank table. Decoding gives a record or an error, never a
// crash; a decoded profile encodes and decodes again to the same profile
// (the profile cache relies on it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "forumv2/ForumProfile.h"
#include "forumv2/ForumProfileRank.h"
#include "forumv2/ForumV2Error.h"

using namespace tolvan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Bytes bytes(data, data + size);
  (void)forumProfileErrorFromBody(bytes);
  nlohmann::json parsed;
  if (fv2ParseBytes(bytes, parsed)) return 0;
  ForumProfile profile;
  if (!fv2Decode(parsed, profile, DecodeContext())) {
    nlohmann::json out;
    fv2Encode(profile, out, EncodeOptions{});
    ForumProfile again;
    if (fv2Decode(out, again, DecodeContext()) || !(again == profile)) std::abort();
  }
  GameForumProfileRankInfo ranks;
  (void)fv2Decode(parsed, ranks, DecodeContext());
  return 0;
}
