#pragma once
// Per-manager state of the object cache: the memory entries and the
// invalidate signals already subscribed, by path. Private to the manager.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "app/core/KWManager.h"
#include "rx/Disposable.h"
#include "rx/Lifetime.h"

namespace tolvan {

struct KWManager::CacheState {
  // The memory cache may be used from any thread.
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<KWCachedObject>> inMemory;
  std::map<std::string, std::shared_ptr<const rx::Signal<rx::Unit>>> pathToInvalidateSignal;
  // Ends the invalidation subscriptions with the manager.
  rx::Lifetime lifetime;

  std::shared_ptr<KWCachedObject> memoryEntry(const std::string& key) {
    std::lock_guard lock(mutex);
    auto it = inMemory.find(key);
    return it == inMemory.end() ? nullptr : it->second;
  }
  void setMemoryEntry(const std::string& key, std::shared_ptr<KWCachedObject> cached) {
    std::lock_guard lock(mutex);
    inMemory[key] = std::move(cached);
  }
  void removeMemoryEntry(const std::string& key) {
    std::lock_guard lock(mutex);
    inMemory.erase(key);
  }
};

}  // namespace tolvan
