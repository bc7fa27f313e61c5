/*
 * Adapts the shared web image manager to the plain loader signature the media views take: the
 * retry flag becomes a load option, and of the manager's results only the picture is passed on, so
 * a caller sees a failure as a missing picture.
 */
#include "forum/video/KWForumImageLoader.h"

#include "platform/webimage/WebImageManager.h"

namespace tolvan {

KWForumImageLoader kwForumWebImageLoader() {
  return [](const platform::URL& url, bool retryFailed,
            std::function<void(std::shared_ptr<platform::ui::Image>)> done) {
    platform::webimage::WebImageManager::shared()->loadImage(
        url, retryFailed ? platform::webimage::WebImageRetryFailed : platform::webimage::WebImageNoOptions,
        [done = std::move(done)](const std::shared_ptr<platform::ui::Image>& image,
                                 const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                                 const std::optional<platform::URL>&) { done(image); });
  };
}

}  // namespace tolvan
