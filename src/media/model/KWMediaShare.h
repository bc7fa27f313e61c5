#pragma once
// What image messages need of the media subsystem, as an interface it
// implements: the image manager's cache of pictures being sent, uploads to
// the file server with their download URLs, and the image download library's
// cache keyed by URL. media/KWHubMediaShare implements it over the session's
// image manager and file client.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"
#include "rx/Signal.h"

namespace tolvan {

// An uploaded file: its name on the file server and the content's MD5 text.
struct KWFileClientUploadItem {
  std::string filename;
  std::string md5;
};

// A picture cached for sending: the temporary URL it is kept under, with the
// thumbnail and the resized original.
struct KWImageCacheResult {
  std::string cachedURL;
  std::shared_ptr<platform::ui::Image> thumb;
  std::shared_ptr<platform::ui::Image> resizedOriginal;
};

enum KWImageCacheType : int { KWImageCacheTypeThumbnail = 1, KWImageCacheTypeResizedOriginal = 2 };

class KWMediaShare {
 public:
  virtual ~KWMediaShare() = default;

  // --- the image manager ---
  // Caches the picture under a new temporary URL; one result on the main loop.
  virtual rx::Signal<KWImageCacheResult> cacheImageSignal(std::shared_ptr<platform::ui::Image> image) = 0;
  virtual std::shared_ptr<platform::ui::Image> cachedImageOfType(KWImageCacheType type,
                                                                 const std::string& prefixURL) = 0;
  // Keeps the picture (memory and the user's disk) until removed, so a resend finds it.
  virtual void saveImage(std::shared_ptr<platform::ui::Image> image, const std::string& key) = 0;
  virtual void removeImageWithKey(const std::string& key) = 0;

  // --- the file client ---
  // Uploads the picture; one item, or the upload's error.
  virtual rx::Signal<KWFileClientUploadItem> uploadImage(std::shared_ptr<platform::ui::Image> image,
                                                         int64_t source, int64_t fileType) = 0;
  // "<server>/download/<name>", "_tn" after the name for the thumbnail.
  virtual std::string downloadURLWithFileName(const std::string& fileName, bool isThumbnail) const = 0;

  // --- the image download library's cache ---
  virtual void storeImageForURL(std::shared_ptr<platform::ui::Image> image, const std::string& url) = 0;
  virtual bool hasCachedImageForURL(const std::string& url) const = 0;
};

}  // namespace tolvan
