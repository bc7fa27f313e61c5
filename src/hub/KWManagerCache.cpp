// The object cache of KWManager: values served from memory or a file while
// younger than the entry's time-out, fetched again when older, stored after
// every fetch and served stale when a fetch fails.

#include "hub/KWCachedObject.h"
#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/KWManagerCacheState.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"
#include "util/RZKeyChainItem.h"
#include "util/XTEACBCKeys.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

constexpr size_t kCacheKeyLength = 16;

// Strictly younger: with a time-out of 60, an age of 59.9 seconds passes and 60 does not. A stamp
// later than now gives a negative age, which passes too; cache_objectWithOptions tests for that
// case itself.
bool isYoungerThanTimeout(const KWCachedObject& cached, double timeout, platform::WallTime now) {
  return std::chrono::duration<double>(now - cached.lastUpdated()).count() < timeout;
}

// "<KWCachedObject value: <class> lastUpdated: <seconds since 1970>>", or
// "(null)".
std::string cachedObjectLogDescription(const KWCachedObject* cached) {
  if (!cached) return "(null)";
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(cached->lastUpdated().time_since_epoch());
  return "<KWCachedObject value: " +
         (cached->value() ? cached->value()->archiveClassName() : std::string("(null)")) +
         " lastUpdated: " + std::to_string(seconds.count()) + ">";
}

}  // namespace

KWManager::CacheState& KWManager::cacheState() {
  if (!cache_) cache_ = std::make_unique<CacheState>();
  return *cache_;
}

// The id is that of the user signed in at the moment of the call: path "tags" for user 42 gives
// "user_42_tags", so one user's value is not found under another's id.
std::string KWManager::cache_inMemoryCacheKeyFromOpts(const KWManagerCacheOptions& opts) const {
  if (opts.useRoot) return "global_" + opts.path;
  return "user_" + std::to_string(stream_.currentUserID()) + "_" + opts.path;
}

// fullPath overrides both flags; without it they choose one of four roots. Reading, writing and
// invalidation all take their path from here, so that they meet at the same file.
std::filesystem::path KWManager::cache_pathFromOpts(const KWManagerCacheOptions& opts) const {
  if (opts.fullPath) return *opts.fullPath;
  const KWFileManager& files = *stream_.managerFile();
  std::filesystem::path root;
  if (opts.useDocumentsDirectory)
    root = opts.useRoot ? files.rootPath() : files.rootUserPath();
  else
    root = opts.useRoot ? files.rootCachePath() : files.rootUserCachePath();
  return root / opts.path;
}

platform::Bytes KWManager::cacheEncryptionKey() {
  // The item is opened once per manager and kept; a new manager opens it anew.
  CacheState& state = cacheState();
  if (!state.keyItem) state.keyItem = std::make_shared<RZKeyChainItem>(kManagerCacheKeyIdentifier);
  RZKeyChainItem& item = *state.keyItem;
  auto key = item.NSDataForKey(kSecValueData);
  // An empty item counts as missing. The new key is stored before it is returned: a file encrypted
  // with a key that was not kept could not be read back.
  if (key && !key->empty()) return *key;
  platform::Bytes fresh = platform::randomBytes(kCacheKeyLength);
  item.setNSData(fresh, kSecValueData);
  return fresh;
}

// Only memory is emptied. The files stay, and the next look-up goes to them.
void KWManager::cache_purgeMemory() {
  cacheState().clearMemory();
}

void KWManager::cache_registerInvalidation(const KWManagerCacheOptions& opts) {
  if (!opts.invalidateSignal) return;
  CacheState& state = cacheState();
  auto& registered = state.pathToInvalidateSignal[opts.path];
  // Every call of cache_objectWithOptions comes through here. Without this test, repeated look-ups
  // of a path would pile up subscriptions to the same signal, each deleting the file again.
  if (registered == opts.invalidateSignal) return;
  registered = opts.invalidateSignal;
  std::weak_ptr<KWManager> weak = platform::weakSelf(this);
  opts.invalidateSignal->subscribe(state.lifetime, [weak, opts](const rx::Unit&) {
    auto self = weak.lock();
    if (!self) return;
    // Key and path are worked out when the signal fires, so for a per-user entry the user signed
    // in at that moment counts. Both copies have to go, or a look-up would still find the one
    // left.
    self->cacheState().removeMemoryEntry(self->cache_inMemoryCacheKeyFromOpts(opts));
    const auto path = self->cache_pathFromOpts(opts);
    // Behind the writes queued before it: a value stored just before the
    // invalidation must not land on the disk after it and be served again.
    const auto& files = self->stream_.managerFile();
    files->writeQueue().sync([&] { files->syncDeleteFileAtPath(path); });
    KWLog::KWLogInfoSelf(KWLogSource::instance(self->className_, self.get()),
                         "cache_objectWithOptions:", KWLogLevelInfo, "delete file at path: %@",
                         path.string());
  });
}

// Null stands for any kind of miss: no file, a failed decryption, an archive that cannot be read
// or one without a value. Callers then go on as if nothing were stored. opts.encrypt has to match
// the setting the file was written with.
std::shared_ptr<KWCachedObject> KWManager::cache_readFile(const KWManagerCacheOptions& opts) {
  auto data = stream_.managerFile()->loadFromFullPath(cache_pathFromOpts(opts));
  if (!data) return nullptr;
  if (opts.encrypt) {
    data = decryptedXTEACBCWithData(*data, cacheEncryptionKey());
    if (!data) return nullptr;
  }
  auto cached = KWCachedObject::unarchive(*data, opts.valueClasses);
  return cached && cached->value() ? cached : nullptr;
}

rx::Signal<KWManager::Object> KWManager::cache_objectWithOptions(const KWManagerCacheOptions& opts) {
  cache_registerInvalidation(opts);
  const auto now = platform::clock().now();
  auto fresh = [&](const std::shared_ptr<KWCachedObject>& cached) {
    return cached && cached->value() && isYoungerThanTimeout(*cached, opts.timeout, now) &&
           cached->lastUpdated() <= now;  // not stamped in the future (the clock was set back)
  };
  if (auto cached = cacheState().memoryEntry(cache_inMemoryCacheKeyFromOpts(opts)); fresh(cached))
    return rx::Signal<Object>::just(cached->value());
  // The file can be fresh when memory is empty, as after cache_purgeMemory. It is judged by the
  // date stored in it, so reading it back does not lengthen its life.
  if (auto cached = cache_readFile(opts); fresh(cached)) return rx::Signal<Object>::just(cached->value());
  return cache_fetchObjectWithOptions(opts);
}

rx::Signal<KWManager::Object> KWManager::cache_fetchObjectWithOptions(const KWManagerCacheOptions& opts) {
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this),
                       "cache_fetchObjectWithOptions:", KWLogLevelInfo,
                       "No Cache/Expired for Path:%@. Fetching again...", opts.path);
  std::weak_ptr<KWManager> weak = platform::weakSelf(this);
  // Storing has to stay ahead of the error handler. The other way round, a stale value served
  // after a failure would pass through cache_writeValue, be stamped with the current time and
  // count as fresh. The weak reference lets the signal outlive the manager: values still pass, but
  // are no longer stored.
  return opts.sourceSignal
      .doNext([weak, opts](const Object& value) {
        if (auto self = weak.lock()) self->cache_writeValue(value, opts);
      })
      .catchError([weak, opts](const platform::Error& error) -> rx::Signal<Object> {
        auto self = weak.lock();
        if (!self) return rx::Signal<Object>::error(error);
        auto cached = self->cache_peekCachedObjectWithOptions(opts);
        // The cached object is named by its class and age only: cached values
        // can hold tokens, which never reach a log line.
        KWLog::KWLogInfoSelf(KWLogSource::instance(self->className_, self.get()),
                             "cache_fetchObjectWithOptions:", KWLogLevelError,
                             "Error when fetching: %@. \n. Trying cached: %@\n For Path: %@", error,
                             cachedObjectLogDescription(cached.get()), opts.path);
        if (cached) return rx::Signal<Object>::just(cached->value());
        return rx::Signal<Object>::error(error);
      });
}

rx::Signal<KWManager::Object> KWManager::cache_objectWithOptionsAllowingExpired(
    const KWManagerCacheOptions& opts) {
  // This reference keeps the old value for the caller even if the refresh replaces the memory
  // entry before the return.
  auto cached = cache_peekCachedObjectWithOptions(opts);
  if (!cached) return cache_objectWithOptions(opts);
  if (!isYoungerThanTimeout(*cached, opts.timeout, platform::clock().now())) {
    // Refresh behind the caller; what it sends lands in the cache.
    cache_objectWithOptions(opts).subscribe([](const Object&) {}, [](const platform::Error&) {}).detach();
  }
  return rx::Signal<Object>::just(cached->value());
}

rx::Signal<KWManager::Object> KWManager::cache_objectWithOptionsResendingUponExpired(
    const KWManagerCacheOptions& opts) {
  auto cached = cache_peekCachedObjectWithOptions(opts);
  if (!cached) return cache_objectWithOptions(opts);
  if (isYoungerThanTimeout(*cached, opts.timeout, platform::clock().now()))
    return rx::Signal<Object>::just(cached->value());
  // With a time-out of 60 and a value aged 90 seconds, the subscriber gets the old value and then
  // the fetched one. If that fetch fails, its fallback is the stored value, so the old one arrives
  // twice instead of an error.
  return rx::Signal<Object>::just(cached->value()).concat(cache_objectWithOptions(opts));
}

rx::Signal<KWManager::Object> KWManager::cache_updatedObjectIfNeeded(const KWManagerCacheOptions& opts) {
  auto cached = cache_peekCachedObjectWithOptions(opts);
  if (!cached) return cache_fetchObjectWithOptions(opts);
  // Values are compared by their archives: equal archives, equal values.
  auto stored = platform::KeyedArchiver::archivedDataWithRootObject(*cached->value());
  // The bytes are taken before the fetch, because cache_fetchObjectWithOptions stores each value
  // before the filter sees it; a comparison with the cache at that point would find every value
  // unchanged.
  std::optional<platform::Bytes> storedBytes;
  if (stored) storedBytes = std::move(stored).value();
  return cache_fetchObjectWithOptions(opts).filter([storedBytes](const Object& value) {
    // A value that cannot be compared passes. After a failed fetch the fallback is normally the
    // stored value itself, which is held back here, so the subscriber gets neither a value nor the
    // error.
    if (!value || !storedBytes) return true;
    auto fetched = platform::KeyedArchiver::archivedDataWithRootObject(*value);
    return !fetched || *fetched != *storedBytes;
  });
}

// Looks at no age, so callers that care must test it. A value found in the file is put into memory
// with its original date and therefore expires when it would have anyway.
std::shared_ptr<KWCachedObject> KWManager::cache_peekCachedObjectWithOptions(
    const KWManagerCacheOptions& opts) {
  const std::string key = cache_inMemoryCacheKeyFromOpts(opts);
  if (auto cached = cacheState().memoryEntry(key)) return cached;
  auto cached = cache_readFile(opts);
  if (cached) cacheState().setMemoryEntry(key, cached);
  return cached;
}

KWManager::Object KWManager::cache_peekValueWithOptions(const KWManagerCacheOptions& opts) {
  auto cached = cache_peekCachedObjectWithOptions(opts);
  return cached ? cached->value() : nullptr;
}

// Expired values are what is ignored: one past its time-out gives null, whereas
// cache_peekValueWithOptions returns it at any age. Neither starts a fetch.
KWManager::Object KWManager::cache_peekValueIgnoringExpiredWithOptions(const KWManagerCacheOptions& opts) {
  auto cached = cache_peekCachedObjectWithOptions(opts);
  if (!cached || !isYoungerThanTimeout(*cached, opts.timeout, platform::clock().now())) return nullptr;
  return cached->value();
}

// Stamps the value with the current time, which starts its time-out anew.
void KWManager::cache_writeValue(const Object& value, const KWManagerCacheOptions& opts) {
  writeCachedObject(KWCachedObject::cachedFromValue(value, platform::clock().now()), opts);
}

void KWManager::writeCachedObject(const std::shared_ptr<KWCachedObject>& cached,
                                  const KWManagerCacheOptions& opts) {
  if (!cached) return;
  // Memory comes first, so a look-up finds the new value without waiting for the file, and still
  // does when archiving fails below.
  cacheState().setMemoryEntry(cache_inMemoryCacheKeyFromOpts(opts), cached);
  auto data = cached->archivedData();
  // A failed encryption leaves data empty and ends in the error branch, so the value is not
  // written unencrypted instead.
  if (data && opts.encrypt) data = encryptedXTEACBCWithKey(*data, cacheEncryptionKey());
  const auto path = cache_pathFromOpts(opts);
  if (data) {
    auto files = stream_.managerFile();
    KWFileManager::Completion done;
    // The backup mark is set on the file itself, so it waits for the write to complete. The
    // completion holds the file manager weakly and does nothing once that is gone.
    if (opts.useDocumentsDirectory) {
      std::weak_ptr<KWFileManager> weakFiles = files;
      done = [weakFiles, path] {
        if (auto f = weakFiles.lock()) f->skipBackupForPath(path);
      };
    }
    files->writeToFullPath(path, std::move(*data), std::move(done));
  } else {
    KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this),
                         "writeCachedObject:toPathWithOpts:", KWLogLevelError,
                         "Could not archive the value for path:%@", opts.path);
  }
  KWLog::KWLogInfoSelf(KWLogSource::instance(className_, this),
                       "writeCachedObject:toPathWithOpts:", KWLogLevelInfo, "Updated Cache for path:%@",
                       opts.path);
}

}  // namespace tolvan
