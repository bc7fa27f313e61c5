/*
 * Tells the caller whether an image is already cached, and passes prefetch requests from the
 * calling thread to the main loop. The mutex guards the pending set, which both the caller and the
 * posted task change.
 */
#include "input/KWEmoticonPrefetcher.h"

#include "input/KWEmoticonManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {

bool KWEmoticonPrefetcher::hasCachedImage(const std::string& url) const {
  auto images = platform::webimage::WebImageManager::shared();
  if (!images || !images->imageCache()) return false;
  auto parsed = platform::URL::parse(url);
  if (!parsed) return true;  // nothing to fetch
  const std::string key = images->cacheKeyForURL(*parsed);
  const auto& cache = images->imageCache();
  return cache->imageFromMemoryCache(key) != nullptr || cache->diskImageExists(key);
}

void KWEmoticonPrefetcher::prefetch(const std::string& url) {
  if (url.empty()) return;
  {
    std::lock_guard lock(mutex_);
    if (!pending_.insert(url).second) return;
  }
  // The queued task must not keep this object alive; if it is gone by then, the request lapses.
  std::weak_ptr<KWEmoticonPrefetcher> weak = platform::weakSelf(this);
  platform::RunLoop::main().post([weak, url] {
    auto self = weak.lock();
    if (!self) return;
    {
      // The URL leaves the set before the manager runs, and the lock is released, so a nested
      // prefetch of it can queue again without deadlock.
      std::lock_guard lock(self->mutex_);
      self->pending_.erase(url);
    }
    if (auto manager = self->manager_.lock()) manager->prefetchURLs({url});
  });
}

}  // namespace tolvan
