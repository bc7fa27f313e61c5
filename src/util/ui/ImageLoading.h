#pragma once
// The app's bridges to the image manager: whether an image is cached for a
// URL, the memory-cached image of a URL, and a producer that loads one image.

#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"
#include "rx/SignalProducer.h"

namespace platform::webimage {
class WebImageManager;
}

namespace tolvan {

inline constexpr const char* kImageLoadingErrorsDomain = "Tolvan.ImageLoadingErrors";
enum class ImageLoadingErrors : int64_t {
  imageNil = 0,  // the loader finished with neither an image nor an error
};
inline platform::Error imageLoadingError(ImageLoadingErrors e) {
  return platform::Error(kImageLoadingErrorsDomain, static_cast<int64_t>(e));
}

// True when the manager's cache holds an image under the URL's key, in
// memory or on disk.
bool cachedImageExistsForURL(const platform::webimage::WebImageManager& manager, const platform::URL& url);

// The image in the manager's memory cache under the URL's key; null for no
// URL, a manager without a cache, or no memory entry. The disk is not read.
std::shared_ptr<platform::ui::Image> cachedImageForURL(const platform::webimage::WebImageManager& manager,
                                                       const std::optional<platform::URL>& url);

// On each start: loads the URL, retrying it even when it failed before; sends
// the image and completes, or fails with the loader's error (imageNil when
// the loader gave nothing). Interrupting the run cancels the load.
rx::SignalProducer<std::shared_ptr<platform::ui::Image>> imageProducerForURL(
    const std::shared_ptr<platform::webimage::WebImageManager>& manager, const platform::URL& url);

}  // namespace tolvan
