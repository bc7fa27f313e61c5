#pragma once
// Values shared by the image manager, its cache and the image-view loading.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/foundation/Error.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Forward.h"

namespace platform::webimage {

// Where a delivered image came from.
enum class ImageCacheType { None = 0, Disk = 1, Memory = 2 };

// Options of one load, combined with |.
enum WebImageOptions : unsigned {
  WebImageNoOptions = 0,
  // Load a URL again even when it failed before; without it such a URL fails at once.
  WebImageRetryFailed = 1u << 0,
  // Keep the downloaded image in memory only, not on disk.
  WebImageCacheMemoryOnly = 1u << 1,
};
inline WebImageOptions operator|(WebImageOptions a, WebImageOptions b) {
  return static_cast<WebImageOptions>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

// The pixels a load is drawn at (a view's size times the screen's scale):
// the picture is kept no larger than that, covering it (`fill`: aspect fill,
// scale to fill) or fitting in it, with the whole picture's size in points.
// Without area the whole picture is kept. Cached in memory per draw size;
// the disk keeps the file as it came.
struct WebImageDrawSize {
  double width = 0;
  double height = 0;
  bool fill = true;
  bool hasArea() const { return width > 0 && height > 0; }
};

inline constexpr const char* kWebImageErrorDomain = "TolvanWebImageErrorDomain";
enum WebImageErrorCode : int64_t {
  kWebImageErrorNilURL = 1,        // asked to load no URL
  kWebImageErrorFailedBefore = 2,  // the URL failed earlier and the load did not ask to retry
  kWebImageErrorBadStatus =
      3,  // the server answered with a status that is not 2xx ("statusCode" in user info)
  kWebImageErrorEmptyBody = 4,  // the server answered with no bytes
};

// Runs once per load on the main loop: an image, or an error (the cancellation
// error when the load was cancelled), where it came from, and the URL asked for.
// Runs on the main loop while a load downloads: the bytes received so far
// and the length the server announced (-1 when it announced none). Never
// after the load's completion, and not for an answer from the caches.
using WebImageProgress = std::function<void(int64_t receivedSize, int64_t expectedSize)>;

using WebImageCompletion =
    std::function<void(const std::shared_ptr<ui::Image>& image, const std::optional<Error>& error,
                       ImageCacheType cacheType, const std::optional<URL>& url)>;

}  // namespace platform::webimage
