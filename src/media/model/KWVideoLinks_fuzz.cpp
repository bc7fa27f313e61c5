// Arbitrary texts through the video-link operations: every answer is a
// value or none, within the pattern engine's limits, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "media/model/KWVideoLinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using tolvan::KWVideoLinks;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)KWVideoLinks::isYoutubeURL(text);
  if (auto id = KWVideoLinks::youtubeIDFromURL(text)) (void)KWVideoLinks::youtubeURLFromID(*id);
  (void)KWVideoLinks::HDThumbURLFromYoutubeURL(text);
  (void)KWVideoLinks::thumbURLFromYoutubeURL(text);
  (void)KWVideoLinks::thumbURLFromTolvanVideoURL(platform::URL::parse(text));
  return 0;
}
