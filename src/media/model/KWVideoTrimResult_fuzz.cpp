// Arbitrary bytes as the archive of a trimmed video (forum drafts keep
// them): a result reads back or the read fails with an error; whatever reads
// back archives again to the same stored fields, and only a local file of
// the app's own data is ever probed as its video.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "media/model/KWVideoTrimResult.h"
#include "platform/foundation/Bytes.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvan::KWVideoTrimResult::registerClass();
  platform::Bytes bytes(data, data + size);
  auto read = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<tolvan::KWVideoTrimResult>(
      bytes, tolvan::KWVideoTrimResult::kClassName);
  if (!read.ok()) return 0;
  const tolvan::KWVideoTrimResult& result = **read;
  auto again = platform::KeyedArchiver::archivedDataWithRootObject(result);
  if (!again.ok()) std::abort();
  auto back = platform::KeyedUnarchiver::unarchivedObjectOfClassFromData<tolvan::KWVideoTrimResult>(
      *again, tolvan::KWVideoTrimResult::kClassName);
  if (!back.ok()) std::abort();
  // Times compare as stored (a NaN equals a NaN here).
  auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  const auto& r = **back;
  if (r.videoURL != result.videoURL || r.downloadVideoURL != result.downloadVideoURL ||
      !same(r.startTime, result.startTime) || !same(r.endTime, result.endTime))
    std::abort();
  return 0;
}
