/*
 * Makes key-value caches on first use and converts a page's JSON value to and from the bytes
 * stored for it. The two conversions are static and touch no cache, and they must be given the
 * same key, since the digest one writes is checked by the other.
 */
#include "web/bridge/KWJSBridgePageStore.h"

#include "platform/foundation/BoundedJSON.h"
#include "platform/foundation/Crypto.h"
#include "util/KWCache.h"

namespace tolvan {

KWJSBridgePageStore::KWJSBridgePageStore(CacheMaker maker) : maker_(std::move(maker)) {}

std::shared_ptr<KWCache> KWJSBridgePageStore::make(const std::string& directory) {
  return maker_ ? maker_(directory) : KWCache::withDirectory(directory);
}

std::shared_ptr<KWCache> KWJSBridgePageStore::sharedCache() {
  if (!sharedCache_) sharedCache_ = make("jsbridge");
  return sharedCache_;
}

std::shared_ptr<KWCache> KWJSBridgePageStore::cacheForUserID(uint64_t userID) {
  // A new id gets an empty slot here, filled through the reference, so later calls return the same
  // cache.
  auto& cache = cacheByUserID_[userID];
  if (!cache) cache = make("jsbridge_" + std::to_string(userID));
  return cache;
}

std::optional<platform::Bytes> KWJSBridgePageStore::entryData(const std::string& key,
                                                              const nlohmann::json& value) {
  std::string text;
  try {
    text = value.dump();
  } catch (const std::exception&) {
    return std::nullopt;  // not UTF-8: nothing a page could read back
  }
  // The limit covers the value's text without its wrapper: 65536 bytes pass, 65537 do not.
  if (text.size() > kKWJSBridgeMaxValueBytes) return std::nullopt;
  nlohmann::json entry = {{"key_sha256", platform::sha256Hex(key)}};
  entry["value"] = value;
  return platform::toBytes(entry.dump());
}

std::optional<nlohmann::json> KWJSBridgePageStore::valueOfEntry(const std::string& key,
                                                                const platform::Bytes& data) {
  auto entry = platform::parseBoundedJSON(std::span<const uint8_t>(data.data(), data.size()));
  if (!entry || !entry->is_object()) return std::nullopt;
  auto digest = entry->find("key_sha256");
  if (digest == entry->end() || !digest->is_string() || *digest != platform::sha256Hex(key))
    return std::nullopt;
  auto value = entry->find("value");
  // A null value can be stored, but it reads back as none, like a missing one.
  if (value == entry->end() || value->is_null()) return std::nullopt;
  return *value;
}

}  // namespace tolvan
