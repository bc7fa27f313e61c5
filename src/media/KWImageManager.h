#pragma once
// The session's pictures by URL (`managerImage`): downloaded once per address
// (callers of one address while it loads share the request and are answered
// in the order they asked), kept in a memory cache bounded by decoded bytes
// and in the shared disk cache ("images/<key>" in the file manager's cache
// folder), so a restart finds them without a new download. Pictures being
// sent are cached as a thumbnail and a transfer copy under a temporary file
// URL until the upload names them; pictures that must outlive the cache
// (a failed upload's, a forum draft's) go to the user's saved store.
// The picture transforms (rounded, upright, cropped, resized, saved to the
// photo album) are in KWImageManagerTransforms.cpp.
//
// Keys: a URL's key is the MD5 of its text; a plain name is its own key only
// when it is a safe file name (letters, digits, ".", "_", "-", no ".."),
// anything else is hashed, so no key ever leaves "images". A download that is
// not a 2xx answer, is larger than kMaxDownloadBytes, is no picture or has
// more than kMaxDownloadPixels stores nothing and answers nil.
//
// Main loop only; image work runs on the image queue (KWDispatchImage), disk
// work on the file manager's queue.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hub/KWManager.h"
#include "media/model/KWMediaShare.h"
#include "platform/foundation/Bytes.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Geometry.h"
#include "rx/Signal.h"

namespace platform::webimage {
class ImageMemoryCache;
}

namespace tolvan {

class URLConnectionQueue;

class KWImageManager : public KWManager {
 public:
  using ImagePtr = std::shared_ptr<platform::ui::Image>;
  using ImageCallback = std::function<void(ImagePtr)>;
  using CacheCallback = std::function<void(const std::string& cachedURL, ImagePtr thumb, ImagePtr resized)>;
  using SaveCallback =
      std::function<void(std::optional<std::string> assetURL, std::optional<platform::Error>)>;

  static constexpr size_t kMemoryCostLimit = 10240000;
  static constexpr size_t kMaxDownloadBytes = 20u * 1024 * 1024;
  static constexpr int64_t kMaxDownloadPixels = 40ll * 1000 * 1000;

  // Rounding types of the rounded pictures.
  enum RoundingType : int32_t { kRoundedCorners = 0, kRoundedCircle = 1 };
  static constexpr const char* kImageManagerErrorDomain = "com.tolvan.imagemanager.error";
  static constexpr int64_t kNoPermissionCode = 403;

  // `connection` null: a queue of its own on the shared URL session.
  explicit KWImageManager(KWClientStream& stream, std::shared_ptr<URLConnectionQueue> connection = nullptr);
  ~KWImageManager() override;

  // --- keys ---
  static std::string urlHashed(const std::string& urlOrName);
  static std::string urlHashedWithType(const std::string& url, KWImageCacheType type);
  static std::string pathForName(const std::string& key);
  static bool isTempCacheURL(const std::string& url);

  // --- downloaded pictures ---
  // Memory, then the shared disk cache (a disk hit is kept in memory).
  ImagePtr image(const std::string& urlOrName);
  std::optional<platform::Bytes> imageData(const std::string& urlOrName);
  // Keeps the data of a picture under the name: on disk and decoded in
  // memory. Data that is no picture is not kept; the answer is then nil.
  ImagePtr addImageData(const platform::Bytes& data, const std::string& urlOrName);
  // The cached picture at once, else one download shared by every caller of
  // the same key (60 s time-out).
  rx::Signal<ImagePtr> imageWithURL(const std::string& url);
  // The cached picture at once (the callback runs before the call returns),
  // else the coalesced download.
  void imageCompletion(const std::string& url, ImageCallback completion);
  // One download per subscription: the picture or nil, or the transport error.
  rx::Signal<ImagePtr> requestForImage(const std::string& url);
  // One request per URL while it runs; every callback gets the picture or nil.
  void requestForImageCompletion(const std::string& url, ImageCallback completion);
  // The library download of util/ui's image views (its own caches).
  rx::Signal<ImagePtr> rac_sd_downloadImage(const std::string& url);
  size_t pendingRequestCount() const { return requestMap_.size(); }

  // --- pictures being sent ---
  // The two copies of a picture being sent (image queue work): the transfer
  // copy and the thumbnail, both fitted from the picture itself.
  struct SendCopies {
    ImagePtr thumb;
    ImagePtr resized;
  };
  static SendCopies makeSendCopies(const ImagePtr& image);
  void cacheImageCompletion(ImagePtr image, CacheCallback completion);
  rx::Signal<KWImageCacheResult> rac_cacheImage(ImagePtr image);
  ImagePtr cachedImageOfType(KWImageCacheType type, const std::string& prefixURL);
  void swapTempCacheURL(const std::string& tempURL, const std::string& realURL);

  // --- kept pictures ---
  void cacheImageKey(ImagePtr image, const std::string& key);  // memory only
  void saveImage(ImagePtr image, const std::string& key);      // memory and the saved store
  ImagePtr savedImageForKey(const std::string& key);
  void removeSavedImageWithKey(const std::string& key);  // memory and file
  void removeImageWithKey(const std::string& key);       // the saved file only
  // A picture filed under a download URL (memory and the shared disk cache,
  // JPEG 0.8), as a sent picture is once the server has named it.
  void storeImageForURL(ImagePtr image, const std::string& url);
  bool hasCachedImageForURL(const std::string& url);

  // --- size rules (KWImageSizes) ---
  static platform::ui::Size thumbSizeForOriginalSize(platform::ui::Size size, bool forTransfer);
  static platform::ui::Size optimalTransferSizeForSize(platform::ui::Size size);

  // --- transforms (KWImageManagerTransforms.cpp) ---
  rx::Signal<ImagePtr> roundedImage(const std::string& url);
  rx::Signal<ImagePtr> roundedImageType(const std::string& url, int32_t type);
  void roundedImageCompletion(const std::string& url, ImageCallback completion);
  void roundedImageTypeCompletion(const std::string& url, int32_t type, ImageCallback completion);
  void roundedAvatar(ImagePtr image, const std::string& key, int32_t type, ImageCallback completion);
  static std::string roundedImageNameForImage(const std::string& key, int32_t type);
  static int64_t roundedCornerRadiusForType(int32_t type, const platform::ui::Image& image);
  rx::Signal<ImagePtr> createRoundedImage(ImagePtr image, const std::string& name, int32_t type);
  void createRoundedImageCompletion(ImagePtr image, const std::string& name, int32_t type,
                                    ImageCallback completion);
  void rotateImageCompletion(ImagePtr image, ImageCallback completion);
  rx::Signal<ImagePtr> rotateImage(ImagePtr image);
  void cropImage(ImagePtr image, platform::ui::Rect rect, ImageCallback completion);
  void resizeImageToSizeCompletion(ImagePtr image, platform::ui::Size size, ImageCallback completion);
  rx::Signal<ImagePtr> resizeImageToSizeContentMode(ImagePtr image, platform::ui::Size size, int contentMode);
  // The photo album after the permission check; nil picture: the nil-param
  // error; refused: kNoPermissionError.
  void saveToCameraRoll(ImagePtr image, SaveCallback completion);
  void writeImage(ImagePtr image, SaveCallback completion);
  static platform::Error kNoPermissionError();
  static bool isNoPermissionError(const platform::Error& error);

 private:
  struct Decoded;
  void finishDownload(const std::string& url, ImagePtr image);
  void storeDecoded(const std::string& key, const platform::Bytes& data, const ImagePtr& image);
  void writeToCache(const std::string& key, std::optional<platform::Bytes> data);

  std::shared_ptr<platform::webimage::ImageMemoryCache> cache_;
  std::shared_ptr<URLConnectionQueue> urlConnection_;
  // URL as the caller passed it → its waiting callbacks, in the order added.
  std::map<std::string, std::vector<ImageCallback>> requestMap_;
};

}  // namespace tolvan
