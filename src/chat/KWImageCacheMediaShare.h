#pragma once
// The stand-in of the media subsystem's side of image messages, on the image
// cache and the image download library of the platform: pictures being sent
// are cached under "temp_<time>_<uuid>" keys (the same picture as thumbnail
// and resized original: the stand-in does not resize), kept copies go to the
// cache's memory and disk and are found on either (a resend after a restart
// or an eviction reads the disk), uploads use the file server's protocol
// (KWFileServerUpload) with a JPEG of quality 0.8 and no thumbnail.

#include <functional>
#include <memory>

#include "chat/KWFileServerUpload.h"
#include "chat/KWMediaShare.h"

namespace platform::webimage {
class ImageCache;
class WebImageManager;
}  // namespace platform::webimage

namespace tolvan {

class KWImageCacheMediaShare : public KWMediaShare {
 public:
  // The address, sender and session key of an upload, asked for at each upload.
  using UploadContext = std::function<KWFileServerUploadRequest()>;

  KWImageCacheMediaShare(std::shared_ptr<platform::webimage::ImageCache> cache,
                         std::shared_ptr<platform::webimage::WebImageManager> library,
                         UploadContext uploadContext, std::shared_ptr<URLConnectionQueue> queue = nullptr);

  rx::Signal<KWImageCacheResult> cacheImageSignal(std::shared_ptr<platform::ui::Image> image) override;
  std::shared_ptr<platform::ui::Image> cachedImageOfType(KWImageCacheType type,
                                                         const std::string& prefixURL) override;
  void saveImage(std::shared_ptr<platform::ui::Image> image, const std::string& key) override;
  void removeImageWithKey(const std::string& key) override;
  rx::Signal<KWFileClientUploadItem> uploadImage(std::shared_ptr<platform::ui::Image> image, int64_t source,
                                                 int64_t fileType) override;
  std::string downloadURLWithFileName(const std::string& fileName, bool isThumbnail) const override;
  void storeImageForURL(std::shared_ptr<platform::ui::Image> image, const std::string& url) override;
  bool hasCachedImageForURL(const std::string& url) const override;

 private:
  std::shared_ptr<platform::webimage::ImageCache> cache_;
  std::shared_ptr<platform::webimage::WebImageManager> library_;
  UploadContext uploadContext_;
  std::shared_ptr<URLConnectionQueue> queue_;
};

}  // namespace tolvan
