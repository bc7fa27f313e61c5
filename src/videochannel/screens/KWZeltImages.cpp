#include "videochannel/screens/KWZeltImages.h"

#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {

std::shared_ptr<platform::ui::Image> kwZeltCachedImage(const platform::URL& url) {
  auto manager = platform::webimage::WebImageManager::shared();
  if (!manager || !manager->imageCache()) return nullptr;
  return manager->imageCache()->imageFromMemoryCache(manager->cacheKeyForURL(url));
}

void kwZeltLoadImage(const platform::URL& url,
                     std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
  auto manager = platform::webimage::WebImageManager::shared();
  if (!manager) return;
  manager->loadImage(
      url, platform::webimage::WebImageRetryFailed,
      [done = std::move(done)](const std::shared_ptr<platform::ui::Image>& image,
                               const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                               const std::optional<platform::URL>&) {
        if (image && done) done(image);
      });
}

}  // namespace tolvan
