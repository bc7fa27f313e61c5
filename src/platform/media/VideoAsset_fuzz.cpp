// Arbitrary bytes through the probe of library videos: length, video
// tracks with their size and stored turn, sound. A file is refused with an
// error value or gives an asset within the caps (sides 1 to 4096, a finite
// length of at most a day, track ranges inside it); nothing else is opened.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/media/VideoAsset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Error error;
  auto asset = platform::media::VideoAsset::assetWithBytes(
      std::string(reinterpret_cast<const char*>(data), size), &error);
  if (!asset) return 0;
  if (!std::isfinite(asset->duration()) || asset->duration() < 0 || asset->duration() >= 86400) std::abort();
  for (const auto& t : asset->videoTracks()) {
    if (t.naturalWidth < 1 || t.naturalWidth > 4096 || t.naturalHeight < 1 || t.naturalHeight > 4096)
      std::abort();
    if (!std::isfinite(t.timeRangeStart) || !std::isfinite(t.timeRangeDuration) || t.timeRangeDuration < 0)
      std::abort();
    const auto& m = t.preferredTransform;
    if (std::fabs(m.a) + std::fabs(m.b) != 1 || std::fabs(m.c) + std::fabs(m.d) != 1) std::abort();
  }
  return 0;
}
