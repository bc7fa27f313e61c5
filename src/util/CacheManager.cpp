/*
 * Turns the JSON bytes of a value into a stored entry and back. Writing encrypts when asked, wraps
 * the bytes with a time stamp and hands them to the KWCache; decoding undoes these steps in
 * reverse order. Reads, writes and single deletes find their entry through cacheKey(), so a change
 * of the signed-in user changes which entry they reach. Invalidation signals are remembered under
 * that same key and delete the entry when they fire.
 */
#include "util/CacheManager.h"

#include <cstdio>

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Encoding.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWCache.h"
#include "util/KWSignalAdditions.h"
#include "util/KWStream.h"
#include "util/XTEACBCKeys.h"
#include "util/cipher/XTEACBC.h"

namespace tolvan {
namespace {

// Seconds between 1970-01-01 and 2001-01-01, the reference date of stored time stamps.
constexpr double kReferenceDateOffset = 978307200.0;
constexpr const char* kDecodingErrorDomain = "Tolvan.CacheManager.DecodingError";

platform::Bytes key() {
  return XTEACBCEncryptionKeyForIdentifier(kManagerCacheKeyIdentifier);
}

}  // namespace

CacheManager::CacheManager(const std::string& directory, std::weak_ptr<KWStream> stream)
    : CacheManager(KWCache::withDirectory(directory), std::move(stream)) {}

CacheManager::CacheManager(std::shared_ptr<KWCache> cacheWorker, std::weak_ptr<KWStream> stream)
    : cacheWorker_(std::move(cacheWorker)), stream_(std::move(stream)) {}

// User 42 with path "draft" gives the MD5 of "user_42_draft". Once the stream is gone the ID falls
// back to 0. The encryption mode is not part of the key, so a plain and an encrypted write to one
// path replace each other.
std::string CacheManager::cacheKey(const PeekOptions& opts) const {
  std::string raw;
  if (opts.shareMode == CacheShareMode::oneUser) {
    auto s = stream_.lock();
    raw = "user_" + std::to_string(s ? s->currentUserID() : 0) + "_" + opts.path;
  } else {
    raw = "global_" + opts.path;
  }
  return platform::md5Hex(raw);
}

platform::Error CacheManager::decodingError(const std::string& what) {
  return platform::Error::described(kDecodingErrorDomain, 1, what);
}

bool CacheManager::isFresh(platform::WallTime lastUpdate, double timeout) {
  const double age = std::chrono::duration<double>(platform::clock().now() - lastUpdate).count();
  // With a time-out of 300, an age of 299 s is fresh and 300 s is stale. An age of 0 is stale too,
  // and so is any entry under the default time-out of 0.
  return age > 0 && age < timeout;
}

platform::Bytes CacheManager::encodeCacheObject(const CacheObject& object) {
  // For 2026-01-01 this is 1,767,225,600, stored as 788,918,400 after the offset is taken off.
  const double since1970 = std::chrono::duration<double>(object.lastUpdate.time_since_epoch()).count();
  // The bytes go in as base64 because dump() throws on strings that are not valid UTF-8, which
  // cipher text need not be.
  nlohmann::json j{{"last_update", since1970 - kReferenceDateOffset},
                   {"cached_data", platform::base64Encode(object.cachedData)}};
  return platform::toBytes(j.dump());
}

platform::Result<CacheObject> CacheManager::decodeCacheObject(const platform::Bytes& bytes) {
  // A failed parse becomes JSON null, which the object check then turns down.
  auto j = platform::parseBoundedJSON(bytes, 4).value_or(nullptr);
  if (!j.is_object()) return decodingError("entry is not a JSON object");
  auto date = j.find("last_update");
  auto data = j.find("cached_data");
  // Types are checked before the get calls below, which would throw on a mismatch.
  if (date == j.end() || !date->is_number() || data == j.end() || !data->is_string()) {
    return decodingError("entry lacks last_update or cached_data");
  }
  auto decoded = platform::base64Decode(data->get<std::string>());
  if (!decoded) return decodingError("cached_data is not base64");
  const double since1970 = date->get<double>() + kReferenceDateOffset;
  // 1e11 s is roughly 3,170 years to either side of 1970.
  if (!std::isfinite(since1970) || std::abs(since1970) > 1e11)
    return decodingError("last_update out of range");
  CacheObject out;
  out.lastUpdate = platform::WallTime(
      std::chrono::duration_cast<platform::WallTime::duration>(std::chrono::duration<double>(since1970)));
  out.cachedData = std::move(*decoded);
  return out;
}

platform::Result<CacheObject> CacheManager::decodeEntry(const platform::Bytes& stored,
                                                        const PeekOptions& opts) const {
  auto object = decodeCacheObject(stored);
  if (!object) return object.error();
  // The entry does not record whether it was encrypted; only the caller's options decide. Reading
  // an encrypted entry as plain therefore succeeds here and fails later, when the value is parsed.
  if (opts.encrypt == EncryptionMode::xtea) {
    auto plain = decryptedXTEACBCWithData(object->cachedData, key());
    // Empty plain text counts as a failure, since even the shortest JSON value has one character.
    if (!plain || plain->empty()) return decodingError("cached_data does not decrypt");
    object->cachedData = std::move(*plain);
  }
  return object;
}

rx::Signal<std::optional<platform::Bytes>> CacheManager::readEntry(const PeekOptions& opts) {
  return cacheWorker_->cachedDataForKey(cacheKey(opts));
}

std::optional<platform::Bytes> CacheManager::readEntrySync(const PeekOptions& opts) {
  return cacheWorker_->syncCachedDataForKey(cacheKey(opts));
}

rx::Signal<rx::Unit> CacheManager::writeEntry(const platform::Bytes& valueJSON, platform::WallTime lastUpdate,
                                              const PeekOptions& opts) {
  CacheObject object{lastUpdate, valueJSON};
  if (opts.encrypt == EncryptionMode::xtea) {
    auto cipher = encryptedXTEACBCWithKey(valueJSON, key());
    // Fails before anything is stored; there is no fall-back to plain text.
    if (!cipher) return rx::Signal<rx::Unit>::error(decodingError("no cipher key"));
    object.cachedData = std::move(*cipher);
  }
  // take(1) completes at the worker's first value. fetch() waits for that completion before it
  // passes its own value on.
  return cacheWorker_->storeData(encodeCacheObject(object), cacheKey(opts)).take(1);
}

rx::Signal<rx::Unit> CacheManager::dropUndecodable(const PeekOptions& opts, const platform::Error& error) {
  std::fprintf(stderr, "Error while decoding cached object: %s -> delete it\n", error.describe().c_str());
  // The error goes out only after the delete, so a later cached read finds nothing stored and
  // fetches.
  return cacheWorker_->clearDataForKey(cacheKey(opts)).then([error] {
    return rx::Signal<rx::Unit>::error(error);
  });
}

void CacheManager::registerInvalidation(const std::shared_ptr<const rx::Signal<rx::Unit>>& signal,
                                        const PeekOptions& opts) {
  if (!signal) return;
  // Fixed at registration: if the user changes later, the signal still clears the entry of the
  // user it was registered for.
  const std::string key = cacheKey(opts);
  auto& registered = invalidateSignalDic_[key];
  // Compares pointers, so callers must pass the same shared_ptr again to avoid a second
  // subscription.
  if (registered == signal) return;
  // The subscription lives in lifetime_, a member of this object, so a strong capture would keep
  // the manager alive through itself.
  std::weak_ptr<CacheManager> weak = platform::weakSelf(this);
  lifetime_.add(signal->subscribeNext([weak, key](const rx::Unit&) {
    auto self = weak.lock();
    if (!self) return;
    kw_subscribeEmpty(self->cacheWorker_->clearDataForKey(key));
    self->invalidateSignalDic_.erase(key);
  }));
  registered = signal;
}

rx::Signal<rx::Unit> CacheManager::clearValue(const PeekOptions& opts) {
  // Drops whatever the worker sends and gives exactly one unit once the delete has completed.
  return cacheWorker_->clearDataForKey(cacheKey(opts)).then([] {
    return rx::Signal<rx::Unit>::just(rx::unit);
  });
}

// Takes no options, so it is not limited to one path or user. Registered invalidation signals stay
// registered.
void CacheManager::clearAllSync() {
  cacheWorker_->clearCacheSync();
}

}  // namespace tolvan
