// Arbitrary bytes read back as a stored web cache entry and as the preload
// records: an entry or none, a map or an empty one, never a crash; what is
// read writes and reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/foundation/Bytes.h"
#include "web/KWPreloadRecords.h"
#include "web/KWWebCachedData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::Bytes bytes(data, data + size);
  if (auto entry = tolvan::KWWebCachedData::cachedWithData(bytes, "https://www.tolvan.test/cache/page")) {
    auto again = entry->archivedDataForKey("https://www.tolvan.test/cache/page");
    auto back = tolvan::KWWebCachedData::cachedWithData(again, "https://www.tolvan.test/cache/page");
    if (!back || back->data != entry->data || back->response.statusCode != entry->response.statusCode)
      std::abort();
  }
  auto records = tolvan::KWPreloadRecords::fromData(bytes);
  auto back = tolvan::KWPreloadRecords::fromData(records.data());
  if (back.preloadTimeByURL != records.preloadTimeByURL) std::abort();
  return 0;
}
