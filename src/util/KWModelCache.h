#pragma once
// Model objects fetched from a server, each stamped with the time of its
// fetch, kept in a KWCache directory and optionally encrypted with XTEA-CBC
// under the model-cache key. A stored value younger than the time-out is
// served without fetching; otherwise the source runs and its value is stored.
// When a fetch fails, the last stored copy is served however old it is.
// Signals are cold and deliver on the main loop.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"
#include "rx/Signal.h"

namespace platform {
class Archivable;
}

namespace tolvan {

class KWCache;

struct KWModelCacheOptions {
  using Object = std::shared_ptr<platform::Archivable>;
  std::string key;
  rx::Signal<Object> sourceSignal;
  double timeout = 0;  // seconds
  bool encrypt = false;
  // Each value deletes the entry. Registrations are told apart by this pointer.
  std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal;
  // The classes a stored value may be read back as.
  std::vector<std::string> valueClasses;
};

// The stored record: the value and when it was fetched or written.
struct KWModelCachedObject {
  std::shared_ptr<platform::Archivable> value;
  platform::WallTime lastUpdated;
  static KWModelCachedObject cachedFromValue(std::shared_ptr<platform::Archivable> value,
                                             platform::WallTime lastUpdated) {
    return {std::move(value), lastUpdated};
  }
};

class KWModelCache : public std::enable_shared_from_this<KWModelCache> {
 public:
  using Object = KWModelCacheOptions::Object;

  static std::shared_ptr<KWModelCache> withFullDirectoryPath(const std::filesystem::path& path);
  explicit KWModelCache(std::shared_ptr<KWCache> cache);

  rx::Signal<Object> cachedOrUpdatedObjectWithOpts(const KWModelCacheOptions& opts);
  rx::Signal<Object> fetchObjectWithOptions(const KWModelCacheOptions& opts);
  Object peekValueWithOptions(const KWModelCacheOptions& opts);
  // Null when the stored value is as old as the time-out or older.
  Object peekValueIgnoringExpiredWithOptions(const KWModelCacheOptions& opts);
  rx::Signal<rx::Unit> writeValue(const Object& value, const KWModelCacheOptions& opts);
  void clearInMemoryObjectWithOptions(const KWModelCacheOptions& opts);

  std::optional<platform::Bytes> dataFromCachedObject(const KWModelCachedObject& record,
                                                      const KWModelCacheOptions& opts);
  // Nullopt for bytes that do not decrypt or unarchive to a record.
  std::optional<KWModelCachedObject> cachedObjectFromData(const platform::Bytes& data,
                                                          const KWModelCacheOptions& opts);
  static platform::Bytes encryptionKey();

  const std::shared_ptr<KWCache>& cache() const { return cache_; }

 private:
  void registerInvalidation(const KWModelCacheOptions& opts);
  static bool isFresh(const KWModelCachedObject& record, double timeout);

  std::shared_ptr<KWCache> cache_;
  std::map<std::string, std::shared_ptr<const rx::Signal<rx::Unit>>> keyToInvalidateSignal_;
  // Ends the invalidation subscriptions with the cache.
  platform::Lifetime lifetime_;
};

}  // namespace tolvan
