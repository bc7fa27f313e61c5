/*
 * Looks up pictures in the shared image manager's memory cache and starts downloads through the
 * live channel image loader.
 */
#include "videochannel/screens/KWZeltImages.h"

#include "live/channel/LiveImageLoading.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> kwZeltCachedImage(const platform::URL& url) {
  auto manager = platform::webimage::WebImageManager::shared();
  // Null stands for no manager, no cache or a picture not in memory; the caller then picks its own
  // substitute.
  if (!manager || !manager->imageCache()) return nullptr;
  return manager->imageCache()->imageFromMemoryCache(manager->cacheKeyForURL(url));
}

void kwZeltLoadImage(const platform::URL& url,
                     std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
  loadLiveImage(url, [done = std::move(done)](const std::shared_ptr<platform::ui::Image>& image) {
    // An empty `done` is allowed: the picture is still loaded, and nobody is told.
    if (done) done(image);
  });
}

}  // namespace tolvan
