/*
 * Checks picture addresses and fetches pictures through the shared image manager, either by
 * callback or as a signal producer.
 */
#include "live/channel/LiveImageLoading.h"

#include "platform/webimage/WebImageManager.h"
#include "util/KWErrorUtility.h"
#include "util/ui/ImageLoading.h"

namespace tolvan {

std::optional<platform::URL> liveImageURL(const std::string& text) {
  auto url = platform::URL::parse(text);
  // Text that does not parse, has another scheme or lacks a host gives no address.
  if (!url || !url->isHTTP() || url->host().empty()) return std::nullopt;
  return url;
}

void loadLiveImage(const platform::URL& url,
                   std::function<void(const std::shared_ptr<platform::ui::Image>&)> done) {
  auto manager = platform::webimage::WebImageManager::shared();
  if (!manager) return;
  manager->loadImage(
      url, platform::webimage::WebImageRetryFailed,
      [done = std::move(done)](const std::shared_ptr<platform::ui::Image>& image,
                               const std::optional<platform::Error>&, platform::webimage::ImageCacheType,
                               const std::optional<platform::URL>&) {
        // A failed download never calls done, so callers should show any placeholder beforehand.
        if (image && done) done(image);
      });
}

rx::SignalProducer<std::shared_ptr<platform::ui::Image>> liveImageProducer(const platform::URL& url) {
  auto manager = platform::webimage::WebImageManager::shared();
  // Unlike loadLiveImage, which returns silently, this reports the absence of a manager as an
  // error.
  if (!manager)
    return rx::SignalProducer<std::shared_ptr<platform::ui::Image>>::error(KWErrorUtility::nilResultError());
  return imageProducerForURL(manager, url);
}

}  // namespace tolvan
