/*
 * Serves a model object from its KWCache entry while the entry is young enough; otherwise it runs
 * the caller's source, stores the result and emits it. On a read, cachedOrUpdatedObjectWithOpts
 * gets the bytes, cachedObjectFromData turns them into a record, isFresh judges its age, and
 * fetchObjectWithOptions takes over when any of these fails. A write goes the other way through
 * dataFromCachedObject, which archives first and then encrypts on request. Reader and writer must
 * agree on the key and the encrypt flag. Signal callbacks capture the cache weakly, so a pending
 * signal does not by itself keep it alive.
 */
#include "util/KWModelCache.h"

#include "platform/foundation/ArchiveValue.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWCache.h"
#include "util/KWLog.h"
#include "util/XTEACBCKeys.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

// Written into each record and compared on reading. Changing it makes entries already on disk
// unreadable, so they would be fetched again.
constexpr const char* kRecordClass = "KWModelCachedObject";
KWLogSource src(const KWModelCache* self) {
  return KWLogSource::instance("KWModelCache", self);
}

}  // namespace

std::shared_ptr<KWModelCache> KWModelCache::withFullDirectoryPath(const std::filesystem::path& path) {
  return std::make_shared<KWModelCache>(KWCache::withFullDirectoryPath(path));
}

KWModelCache::KWModelCache(std::shared_ptr<KWCache> cache) : cache_(std::move(cache)) {}

platform::Bytes KWModelCache::encryptionKey() {
  return XTEACBCEncryptionKeyForIdentifier(kModelCacheKeyIdentifier);
}

// The comparison is strict: with a time-out of 300, a record aged 299 s is fresh and one aged 300
// s is not. The default time-out of 0 therefore makes a record stale unless its stamp lies in the
// future.
bool KWModelCache::isFresh(const KWModelCachedObject& record, double timeout) {
  // A time stamp in the future counts as fresh.
  const double age = std::chrono::duration<double>(platform::clock().now() - record.lastUpdated).count();
  return age < timeout;
}

std::optional<platform::Bytes> KWModelCache::dataFromCachedObject(const KWModelCachedObject& record,
                                                                  const KWModelCacheOptions& opts) {
  // These three keys must match the ones cachedObjectFromData looks up. The encrypt flag is not
  // recorded in the bytes, so the reader has to supply it.
  platform::ArchiveValue::Dictionary root{{"class", platform::ArchiveValue(kRecordClass)},
                                          {"value", platform::ArchiveValue(record.value)},
                                          {"lastUpdated", platform::ArchiveValue(record.lastUpdated)}};
  auto archived =
      platform::KeyedArchiver::archivedDataWithRootObject(platform::ArchiveValue(std::move(root)));
  if (!archived) return std::nullopt;
  if (!opts.encrypt) return std::move(*archived);
  return encryptedXTEACBCWithKey(*archived, encryptionKey());
}

std::optional<KWModelCachedObject> KWModelCache::cachedObjectFromData(const platform::Bytes& data,
                                                                      const KWModelCacheOptions& opts) {
  std::optional<platform::Bytes> plain = data;
  // With the wrong flag, the bytes either fail to decrypt or fail to unarchive below. Both end as
  // nullopt, which callers treat like an entry that is not there.
  if (opts.encrypt) plain = decryptedXTEACBCWithData(data, encryptionKey());
  if (!plain) return std::nullopt;
  auto root = platform::KeyedUnarchiver::unarchivedValueFromData(*plain, opts.valueClasses);
  if (!root) {
    KWLog::KWLogInfoSelf(src(this), "cachedObjectFromData:opts:", 1, "Caught Exception: %@", root.error());
    return std::nullopt;
  }
  const auto* dict = root->as<platform::ArchiveValue::Dictionary>();
  if (!dict) return std::nullopt;
  auto cls = dict->find("class");
  auto value = dict->find("value");
  auto date = dict->find("lastUpdated");
  // The order matters: each iterator is compared with end() before it is dereferenced, and the
  // type is checked before the string is read.
  if (cls == dict->end() || !cls->second.as<std::string>() ||
      *cls->second.as<std::string>() != kRecordClass || value == dict->end() || date == dict->end() ||
      !date->second.as<platform::WallTime>()) {
    return std::nullopt;
  }
  // A value that is not an object still yields a record, with a null pointer in it. Callers must
  // therefore test record->value as well as the record.
  const auto* object = value->second.as<platform::ArchiveValue::Object>();
  return KWModelCachedObject{object ? *object : nullptr, *date->second.as<platform::WallTime>()};
}

void KWModelCache::registerInvalidation(const KWModelCacheOptions& opts) {
  if (!opts.invalidateSignal) return;
  auto& registered = keyToInvalidateSignal_[opts.key];
  // The same pointer passed on every request subscribes once per key; a different pointer for that
  // key subscribes again.
  if (registered == opts.invalidateSignal) return;
  // lifetime_ belongs to the cache and holds this subscription, so a strong capture would form a
  // cycle and the cache would never be destroyed. The key is copied because opts may be gone when
  // the signal fires.
  std::weak_ptr<KWModelCache> weak = platform::weakSelf(this);
  const std::string key = opts.key;
  lifetime_.add(opts.invalidateSignal->subscribeNext([weak, key](const rx::Unit&) {
    auto self = weak.lock();
    if (!self) return;
    // The outcome of the deletion is only logged, at level 1 for an error and level 4 for
    // completion. Nothing is passed back to the invalidating signal.
    self->cache_->clearDataForKey(key)
        .subscribe(
            {},
            [weak, key](const rx::Error&) {
              if (auto me = weak.lock())
                KWLog::KWLogInfoSelf(src(me.get()), "cachedOrUpdatedObjectWithOpts:", 1,
                                     "Error when deleting key: %@", key);
            },
            [weak, key] {
              if (auto me = weak.lock())
                KWLog::KWLogInfoSelf(src(me.get()), "cachedOrUpdatedObjectWithOpts:", 4,
                                     "delete file for key: %@", key);
            })
        .detach();
  }));
  registered = opts.invalidateSignal;
}

rx::Signal<KWModelCache::Object> KWModelCache::cachedOrUpdatedObjectWithOpts(
    const KWModelCacheOptions& opts) {
  std::weak_ptr<KWModelCache> weak = platform::weakSelf(this);
  // Deferring means that each subscription reads the cache and decides anew. The options are
  // captured by value because the closure outlives this call.
  return rx::Signal<Object>::defer([weak, opts]() -> rx::Signal<Object> {
    auto self = weak.lock();
    if (!self) return rx::Signal<Object>::just(nullptr);
    // Registered before the read, so that an entry served from the cache is covered by
    // invalidation just as a fetched one is.
    self->registerInvalidation(opts);
    return self->cache_->cachedDataForKey(opts.key).flattenMap(
        [weak, opts](const std::optional<platform::Bytes>& data) -> rx::Signal<Object> {
          auto me = weak.lock();
          if (!me) return rx::Signal<Object>::just(nullptr);
          if (!data) {
            KWLog::KWLogInfoSelf(src(me.get()), "cachedOrUpdatedObjectWithOpts:", 4,
                                 "No Cache for Key:%@. Fetching again...", opts.key);
            return me->fetchObjectWithOptions(opts);
          }
          auto record = me->cachedObjectFromData(*data, opts);
          // A record that cannot be read or holds no value falls through together with an old one,
          // so the "Cache Expired" line below covers all three cases.
          if (record && record->value && isFresh(*record, opts.timeout))
            return rx::Signal<Object>::just(record->value);
          KWLog::KWLogInfoSelf(src(me.get()), "cachedOrUpdatedObjectWithOpts:", 4,
                               "Cache Expired for Key:%@. Fetching again...", opts.key);
          return me->fetchObjectWithOptions(opts);
        });
  });
}

rx::Signal<KWModelCache::Object> KWModelCache::fetchObjectWithOptions(const KWModelCacheOptions& opts) {
  std::weak_ptr<KWModelCache> weak = platform::weakSelf(this);
  return opts.sourceSignal
      .flattenMap([weak, opts](const Object& value) -> rx::Signal<Object> {
        auto self = weak.lock();
        // Without a cache to store into, the fetched value is still delivered.
        if (!self) return rx::Signal<Object>::just(value);
        // The value is emitted only after the write completes. A failed write becomes an error of
        // this chain, and since catchError comes after this step, it handles write errors as well
        // as source errors.
        return self->writeValue(value, opts).ignoreValues().then([value] {
          return rx::Signal<Object>::just(value);
        });
      })
      .catchError([weak, opts](const rx::Error& error) -> rx::Signal<Object> {
        auto self = weak.lock();
        if (!self) return rx::Signal<Object>::error(error);
        KWLog::KWLogInfoSelf(src(self.get()), "fetchObjectWithOptions:", 1,
                             "Error when fetching: %@. \n. Trying cached: For Key: %@", error, opts.key);
        return self->cache_->cachedDataForKey(opts.key).flattenMap(
            [weak, opts, error](const std::optional<platform::Bytes>& data) -> rx::Signal<Object> {
              // The original error is passed on only when nothing is stored. If bytes exist but
              // cannot be read, the signal emits null instead of failing. The time-out plays no
              // part in this fallback.
              if (!data) return rx::Signal<Object>::error(error);
              auto me = weak.lock();
              auto record = me ? me->cachedObjectFromData(*data, opts) : std::nullopt;
              return rx::Signal<Object>::just(record ? record->value : nullptr);
            });
      })
      .deliverOn(rx::Scheduler::main());
}

// Neither peek method runs the source. Null here means that the entry is missing, unreadable or
// holds no value; age is not considered.
KWModelCache::Object KWModelCache::peekValueWithOptions(const KWModelCacheOptions& opts) {
  auto data = cache_->syncCachedDataForKey(opts.key);
  if (!data) return nullptr;
  auto record = cachedObjectFromData(*data, opts);
  return record ? record->value : nullptr;
}

KWModelCache::Object KWModelCache::peekValueIgnoringExpiredWithOptions(const KWModelCacheOptions& opts) {
  auto data = cache_->syncCachedDataForKey(opts.key);
  if (!data) return nullptr;
  auto record = cachedObjectFromData(*data, opts);
  if (!record || !isFresh(*record, opts.timeout)) return nullptr;
  return record->value;
}

// Stamping and archiving happen when this is called, not when the signal is subscribed to, so the
// record's age counts from this call. A value that cannot be archived is reported as an error
// signal, and the existing entry is left alone.
rx::Signal<rx::Unit> KWModelCache::writeValue(const Object& value, const KWModelCacheOptions& opts) {
  auto bytes =
      dataFromCachedObject(KWModelCachedObject::cachedFromValue(value, platform::clock().now()), opts);
  if (!bytes)
    return rx::Signal<rx::Unit>::error(
        platform::Error(platform::kCocoaErrorDomain, platform::kCoderInvalidValueError));
  return cache_->storeData(*bytes, opts.key);
}

void KWModelCache::clearInMemoryObjectWithOptions(const KWModelCacheOptions& opts) {
  cache_->clearInMemoryDataForKey(opts.key);
}

}  // namespace tolvan
