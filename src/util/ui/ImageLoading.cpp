/*
 * Answers cache questions through the manager's own key for a URL and wraps its callback-style
 * load in a signal producer. The lookups return at once when the manager has no cache; the
 * producer starts a fresh load for each run and ties that load to the run's disposable.
 */
#include "util/ui/ImageLoading.h"

#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"
#include "platform/webimage/WebImageOperation.h"

namespace tolvan {

using platform::webimage::ImageCacheType;
using platform::webimage::WebImageManager;

bool cachedImageExistsForURL(const WebImageManager& manager, const platform::URL& url) {
  const auto& cache = manager.imageCache();
  if (!cache) return false;
  const std::string key = manager.cacheKeyForURL(url);
  // The memory cache is asked first, so the disk is checked only when memory has no entry.
  return cache->imageFromMemoryCache(key) != nullptr || cache->diskImageExists(key);
}

std::shared_ptr<platform::ui::Image> cachedImageForURL(const WebImageManager& manager,
                                                       const std::optional<platform::URL>& url) {
  if (!url || !manager.imageCache()) return nullptr;
  return manager.imageCache()->imageFromMemoryCache(manager.cacheKeyForURL(*url));
}

rx::SignalProducer<std::shared_ptr<platform::ui::Image>> imageProducerForURL(
    const std::shared_ptr<WebImageManager>& manager, const platform::URL& url) {
  using Image = std::shared_ptr<platform::ui::Image>;
  // Capturing the shared pointer keeps the manager alive for as long as the producer can still be
  // started.
  return rx::SignalProducer<Image>::create([manager, url](const rx::Emitter<Image>& o) {
    auto op = manager->loadImage(url, platform::webimage::WebImageRetryFailed,
                                 [o](const Image& image, const std::optional<platform::Error>& error,
                                     ImageCacheType, const std::optional<platform::URL>&) {
                                   if (error) return o.sendFailed(*error);
                                   // The error is tested first, so imageNil is reported only when
                                   // the loader gave no reason of its own.
                                   if (!image)
                                     return o.sendFailed(imageLoadingError(ImageLoadingErrors::imageNil));
                                   o.sendValue(image);
                                   o.sendCompleted();
                                 });
    return rx::Disposable::action([op] { op->cancel(); });
  });
}

}  // namespace tolvan
