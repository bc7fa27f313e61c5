#pragma once
// The small key-value stores pages keep through the bridge: one shared by
// every user ("jsbridge") and one per user ("jsbridge_<decimal id>"), each a
// KWCache made when first needed and kept for the life of the process.
//
// An entry is the JSON text {"key_sha256": <hex>, "value": <the value>}: the
// cache names its files by the MD5 of the key, so the entry carries the
// SHA-256 of its own key, and an entry whose key differs counts as empty.
// Keys are at most 256 bytes and values at most 64 KiB of JSON text.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"
#include "rx/Unit.h"

namespace tolvan {

class KWCache;

inline constexpr size_t kKWJSBridgeMaxKeyBytes = 256;
inline constexpr size_t kKWJSBridgeMaxValueBytes = 64u << 10;

class KWJSBridgePageStore {
 public:
  using CacheMaker = std::function<std::shared_ptr<KWCache>(const std::string& directory)>;
  // Without a maker, the caches live under the app's cache area.
  explicit KWJSBridgePageStore(CacheMaker maker = {});

  std::shared_ptr<KWCache> sharedCache();
  std::shared_ptr<KWCache> cacheForUserID(uint64_t userID);

  // The stored form of a value; none when it is larger than the limit.
  static std::optional<platform::Bytes> entryData(const std::string& key, const nlohmann::json& value);
  // The value of an entry read under `key`; none when the entry is unreadable or another key's.
  static std::optional<nlohmann::json> valueOfEntry(const std::string& key, const platform::Bytes& data);

 private:
  std::shared_ptr<KWCache> make(const std::string& directory);

  CacheMaker maker_;
  std::shared_ptr<KWCache> sharedCache_;
  std::map<uint64_t, std::shared_ptr<KWCache>> cacheByUserID_;
};

}  // namespace tolvan
