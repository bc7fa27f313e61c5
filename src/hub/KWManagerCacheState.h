#pragma once
// Per-manager state of the object cache: the memory entries and the
// invalidate signals already subscribed, by path, and the cache key's
// keychain item. Private to the manager.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "hub/KWManager.h"
#include "rx/Disposable.h"
#include "rx/Lifetime.h"
#include "util/RZKeyChainItem.h"

namespace tolvan {

struct KWManager::CacheState {
  // The memory level is bounded like the platform's memory cache: past this
  // many entries the one set longest ago goes (the file stays).
  static constexpr std::size_t kMaxMemoryEntries = 128;

  // The memory cache may be used from any thread.
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<KWCachedObject>> inMemory;
  std::map<std::string, std::uint64_t> setOrder;  // key -> when it was set
  std::uint64_t nextOrder = 0;
  std::map<std::string, std::shared_ptr<const rx::Signal<rx::Unit>>> pathToInvalidateSignal;
  // Ends the invalidation subscriptions with the manager.
  rx::Lifetime lifetime;
  // The cache key's keychain item, opened once (main loop).
  std::shared_ptr<RZKeyChainItem> keyItem;

  std::shared_ptr<KWCachedObject> memoryEntry(const std::string& key) {
    std::lock_guard lock(mutex);
    auto it = inMemory.find(key);
    return it == inMemory.end() ? nullptr : it->second;
  }
  void setMemoryEntry(const std::string& key, std::shared_ptr<KWCachedObject> cached) {
    std::lock_guard lock(mutex);
    inMemory[key] = std::move(cached);
    setOrder[key] = nextOrder++;
    while (inMemory.size() > kMaxMemoryEntries) {
      auto oldest = setOrder.begin();
      for (auto it = setOrder.begin(); it != setOrder.end(); ++it) {
        if (it->second < oldest->second) oldest = it;
      }
      inMemory.erase(oldest->first);
      setOrder.erase(oldest);
    }
  }
  void removeMemoryEntry(const std::string& key) {
    std::lock_guard lock(mutex);
    inMemory.erase(key);
    setOrder.erase(key);
  }
  void clearMemory() {
    std::lock_guard lock(mutex);
    inMemory.clear();
    setOrder.clear();
  }
  std::size_t memoryEntryCount() {
    std::lock_guard lock(mutex);
    return inMemory.size();
  }
};

}  // namespace tolvan
