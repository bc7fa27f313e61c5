#pragma once
// The newer code's cache of typed values: any value with nlohmann JSON
// conversions, stamped with its last-update time, kept in a KWCache directory
// shared by all users or private to the signed-in user, optionally encrypted
// with XTEA-CBC. An entry is the JSON object {"last_update": seconds since
// 2001-01-01, "cached_data": base64 of the value's JSON, encrypted when asked}
// under the MD5 of "user_<id>_<path>" or "global_<path>".
//
// Producers are cold; decoding runs where KWCache delivers (the main loop).
// An entry is fresh when its time stamp lies strictly in the past and its age
// is less than the time-out. Closures hold the manager weakly and fail with
// ReactiveErrors::weakRefIsNil once it is gone.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/BoundedJSON.h"

#include "platform/foundation/Bytes.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Lifetime.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/WeakSelf.h"
#include "rx/Signal.h"
#include "util/ReactiveErrors.h"

namespace tolvan {

class KWCache;
class KWStream;

enum class CacheShareMode { allUser = 0, oneUser = 1 };
enum class EncryptionMode { none = 0, xtea = 1 };

struct PeekOptions {
  std::string path;
  CacheShareMode shareMode = CacheShareMode::allUser;
  EncryptionMode encrypt = EncryptionMode::none;
};

template <class T>
struct CacheOption {
  rx::Signal<T> sourceSignal;
  std::shared_ptr<const rx::Signal<rx::Unit>> invalidateSignal;  // told apart by pointer
  double timeout = 0;
  PeekOptions peekOpts;
};

// The stored wrapper.
struct CacheObject {
  platform::WallTime lastUpdate;
  platform::Bytes cachedData;
};

class CacheManager : public std::enable_shared_from_this<CacheManager> {
 public:
  // `directory` inside the caches' "tolvan_cache" folder.
  CacheManager(const std::string& directory, std::weak_ptr<KWStream> stream);
  CacheManager(std::shared_ptr<KWCache> cacheWorker, std::weak_ptr<KWStream> stream);

  // MD5 (hex) of "user_<id>_<path>" / "global_<path>".
  std::string cacheKey(const PeekOptions& opts) const;

  template <class T>
  rx::Signal<T> cachedOrUpdated(const CacheOption<T>& option);
  template <class T>
  rx::Signal<T> cachedThenUpdated(const CacheOption<T>& option);
  template <class T>
  rx::Signal<T> fetch(const CacheOption<T>& option);
  template <class T>
  rx::Signal<std::optional<T>> peekValue(const PeekOptions& opts);
  template <class T>
  std::optional<T> peekValueSync(const PeekOptions& opts);
  template <class T>
  rx::Signal<rx::Unit> writeValue(const T& value, const PeekOptions& opts,
                                  platform::WallTime lastUpdate = platform::clock().now());
  rx::Signal<rx::Unit> clearValue(const PeekOptions& opts);
  void clearAllSync();

  const std::shared_ptr<KWCache>& cacheWorker() const { return cacheWorker_; }

  // ---- untyped steps (public for the templates) ----
  rx::Signal<std::optional<platform::Bytes>> readEntry(const PeekOptions& opts);
  std::optional<platform::Bytes> readEntrySync(const PeekOptions& opts);
  // The value's JSON bytes and time stamp of a stored entry.
  platform::Result<CacheObject> decodeEntry(const platform::Bytes& stored, const PeekOptions& opts) const;
  rx::Signal<rx::Unit> writeEntry(const platform::Bytes& valueJSON, platform::WallTime lastUpdate,
                                  const PeekOptions& opts);
  // Console line, delete, fail with `error`.
  rx::Signal<rx::Unit> dropUndecodable(const PeekOptions& opts, const platform::Error& error);
  void registerInvalidation(const std::shared_ptr<const rx::Signal<rx::Unit>>& signal,
                            const PeekOptions& opts);
  static bool isFresh(platform::WallTime lastUpdate, double timeout);
  static platform::Error decodingError(const std::string& what);
  static platform::Bytes encodeCacheObject(const CacheObject& object);
  static platform::Result<CacheObject> decodeCacheObject(const platform::Bytes& bytes);

  template <class T>
  static platform::Result<T> decodeValue(const platform::Bytes& json);
  // The stored entry of a cached read: nothing stored -> fetch; undecodable ->
  // deleted, fails; else decoded(self, value, fresh).
  template <class T, class F>
  rx::Signal<T> readStored(const CacheOption<T>& option, F decoded);

 private:
  std::shared_ptr<KWCache> cacheWorker_;
  std::weak_ptr<KWStream> stream_;
  std::map<std::string, std::shared_ptr<const rx::Signal<rx::Unit>>> invalidateSignalDic_;
  // Ends the invalidation subscriptions with the manager.
  platform::Lifetime lifetime_;
};

// ---- templates ----

template <class T>
platform::Result<T> CacheManager::decodeValue(const platform::Bytes& json) {
  auto parsed = platform::parseBoundedJSON(json);
  if (!parsed) return decodingError("not JSON");
  try {
    return parsed->get<T>();
  } catch (const nlohmann::json::exception& e) {
    return decodingError(e.what());
  }
}

template <class T>
rx::Signal<rx::Unit> CacheManager::writeValue(const T& value, const PeekOptions& opts,
                                              platform::WallTime lastUpdate) {
  std::string text;
  try {
    text = nlohmann::json(value).dump();
  } catch (const nlohmann::json::exception& e) {
    return rx::Signal<rx::Unit>::error(decodingError(e.what()));
  }
  return writeEntry(platform::toBytes(text), lastUpdate, opts);
}

template <class T>
rx::Signal<T> CacheManager::fetch(const CacheOption<T>& option) {
  std::weak_ptr<CacheManager> weak = platform::weakSelf(this);
  const PeekOptions opts = option.peekOpts;
  return option.sourceSignal.flattenMapLatest([weak, opts](const T& value) -> rx::Signal<T> {
    auto self = weak.lock();
    if (!self) return weakRefIsNilProducer<T>();
    return self->writeValue(value, opts).ignoreValues().then([value] { return rx::Signal<T>::just(value); });
  });
}

template <class T, class F>
rx::Signal<T> CacheManager::readStored(const CacheOption<T>& option, F decoded) {
  std::weak_ptr<CacheManager> weak = platform::weakSelf(this);
  return readEntry(option.peekOpts)
      .flattenMapLatest(
          [weak, option, decoded](const std::optional<platform::Bytes>& stored) -> rx::Signal<T> {
            auto self = weak.lock();
            if (!self) return weakRefIsNilProducer<T>();
            if (!stored) return self->fetch(option);
            auto entry = self->decodeEntry(*stored, option.peekOpts);
            platform::Result<T> value =
                entry ? decodeValue<T>(entry->cachedData) : platform::Result<T>(entry.error());
            if (!value)
              return self->dropUndecodable(option.peekOpts, value.error()).then([] {
                return rx::Signal<T>::empty();
              });
            return decoded(*self, std::move(*value), isFresh(entry->lastUpdate, option.timeout));
          });
}

template <class T>
rx::Signal<T> CacheManager::cachedOrUpdated(const CacheOption<T>& option) {
  registerInvalidation(option.invalidateSignal, option.peekOpts);
  return readStored(option, [option](CacheManager& self, T value, bool fresh) {
    return fresh ? rx::Signal<T>::just(std::move(value)) : self.fetch(option);
  });
}

template <class T>
rx::Signal<T> CacheManager::cachedThenUpdated(const CacheOption<T>& option) {
  return readStored(option, [option](CacheManager& self, T value, bool fresh) {
    auto first = rx::Signal<T>::just(std::move(value));
    return fresh ? first : first.concat(self.fetch(option));
  });
}

template <class T>
rx::Signal<std::optional<T>> CacheManager::peekValue(const PeekOptions& opts) {
  using O = std::optional<T>;
  std::weak_ptr<CacheManager> weak = platform::weakSelf(this);
  return readEntry(opts).flattenMapLatest(
      [weak, opts](const std::optional<platform::Bytes>& stored) -> rx::Signal<O> {
        auto self = weak.lock();
        if (!self) return weakRefIsNilProducer<O>();
        if (!stored) return rx::Signal<O>::just(std::nullopt);
        auto entry = self->decodeEntry(*stored, opts);
        if (!entry) return rx::Signal<O>::error(entry.error());
        auto value = decodeValue<T>(entry->cachedData);
        if (!value) return rx::Signal<O>::error(value.error());
        return rx::Signal<O>::just(O(std::move(*value)));
      });
}

template <class T>
std::optional<T> CacheManager::peekValueSync(const PeekOptions& opts) {
  auto stored = readEntrySync(opts);
  if (!stored) return std::nullopt;
  auto entry = decodeEntry(*stored, opts);
  if (!entry) return std::nullopt;
  auto value = decodeValue<T>(entry->cachedData);
  if (!value) return std::nullopt;
  return std::move(*value);
}

}  // namespace tolvan
