#pragma once
// The media side of image messages (chat's KWMediaShare) over the session's
// image manager and file client, found through the hub at every call, so
// one object serves every session: pictures being sent are cached as
// thumbnail and transfer copy, kept for a resend, uploaded, and filed under
// their download URLs once the server has named them. Without a session
// (no manager) a look-up finds nothing and an upload fails.

#include <memory>

#include "media/model/KWMediaShare.h"

namespace tolvan {

class KWClientStream;

class KWHubMediaShare : public KWMediaShare {
 public:
  explicit KWHubMediaShare(std::weak_ptr<KWClientStream> hub) : hub_(std::move(hub)) {}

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
  std::weak_ptr<KWClientStream> hub_;
};

}  // namespace tolvan
