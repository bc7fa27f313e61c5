/*
 * Caches pictures on their way into a chat, uploads them as JPEG and works out their download
 * URLs. Caching invents a file URL as the picture's name; lookups and kept copies build on that
 * same URL, so a caller needs to remember nothing else. Two caches are involved: cache_ holds
 * pictures under these invented names, while library_ holds them under the key of a real download
 * URL. Uploads and download URLs take the server address from the upload context when they are
 * asked for.
 */
#include "chat/KWImageCacheMediaShare.h"

#include <cstdio>

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UUID.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/webimage/ImageCache.h"
#include "platform/webimage/WebImageManager.h"

namespace tolvan {
namespace {

// Sets the two cached variants of one URL apart: "U" with a type of value 2 becomes "U#2". The
// bare "U" stays free as a third key, which cachedImageOfType also tries.
std::string typedKey(const std::string& url, KWImageCacheType type) {
  return url + "#" + std::to_string(int(type));
}

}  // namespace

KWImageCacheMediaShare::KWImageCacheMediaShare(std::shared_ptr<platform::webimage::ImageCache> cache,
                                               std::shared_ptr<platform::webimage::WebImageManager> library,
                                               UploadContext uploadContext,
                                               std::shared_ptr<URLConnectionQueue> queue)
    : cache_(std::move(cache)),
      library_(std::move(library)),
      uploadContext_(std::move(uploadContext)),
      queue_(std::move(queue)) {}

rx::Signal<KWImageCacheResult> KWImageCacheMediaShare::cacheImageSignal(
    std::shared_ptr<platform::ui::Image> image) {
  // The lambda copies the cache pointer rather than capturing this, so the signal may outlive the
  // object.
  auto cache = cache_;
  return rx::Signal<KWImageCacheResult>::create([cache, image](const rx::Subscriber<KWImageCacheResult>& s) {
    // A time of 1700000000.5 seconds gives "temp_1700000000.500000_", 23 characters, well within
    // the buffer.
    const double seconds = std::chrono::duration<double>(platform::clock().now().time_since_epoch()).count();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "temp_%lf_", seconds);
    // Two pictures of the same moment (or of a stopped clock) must not share a key,
    // or one message would upload the other's picture.
    KWImageCacheResult result{std::string("file:///tmp/") + stamp + platform::newUUIDString(), image, image};
    // A null picture stores nothing, yet the result still goes out with its new URL and null
    // pictures; a subscriber has to check them.
    if (image) {
      cache->storeImage(image, std::nullopt, typedKey(result.cachedURL, KWImageCacheTypeThumbnail));
      cache->storeImage(image, std::nullopt, typedKey(result.cachedURL, KWImageCacheTypeResizedOriginal));
    }
    platform::dispatchMain([s, result] {
      s.sendNext(result);
      s.sendCompleted();
    });
    return rx::Disposable();
  });
}

std::shared_ptr<platform::ui::Image> KWImageCacheMediaShare::cachedImageOfType(KWImageCacheType type,
                                                                               const std::string& prefixURL) {
  // The picture as cached for sending, else the copy a failed upload kept.
  const std::string keys[] = {typedKey(prefixURL, type), prefixURL};
  // Memory is searched for both keys before the disk is touched, so a kept copy in memory wins
  // over a typed one on disk.
  for (const auto& key : keys) {
    if (auto image = cache_->imageFromMemoryCache(key)) return image;
  }
  // After a restart or an eviction only the disk has them; a resend reads it
  // now (one picture, when the user asks for it).
  for (const auto& key : keys) {
    auto bytes =
        platform::readFile(cache_->cachePathForKey(key), platform::webimage::ImageCache::kMaxDiskFileBytes);
    // A missing or undecodable file is no error, just a reason to try the next key.
    auto image = bytes ? platform::ui::decodeImage(*bytes) : nullptr;
    if (!image) continue;
    // Put back under the key it was found with, so the next lookup ends in the memory loop.
    cache_->storeImageInMemory(image, key);
    return image;
  }
  return nullptr;
}

void KWImageCacheMediaShare::saveImage(std::shared_ptr<platform::ui::Image> image, const std::string& key) {
  // The key is used as given, without a type suffix, so a copy saved under a cache URL answers a
  // lookup of either type.
  if (image) cache_->storeImage(image, std::nullopt, key);
}

void KWImageCacheMediaShare::removeImageWithKey(const std::string& key) {
  cache_->removeImage(key);
}

rx::Signal<KWFileClientUploadItem> KWImageCacheMediaShare::uploadImage(
    std::shared_ptr<platform::ui::Image> image, int64_t source, int64_t fileType) {
  platform::Error encodeError;
  auto jpeg = image ? platform::ui::encodeJPEG(*image, 0.8, &encodeError) : std::nullopt;
  // Without a picture the encoder never ran and encodeError says nothing, hence the separate error
  // for that case.
  if (!jpeg) {
    return rx::Signal<KWFileClientUploadItem>::error(
        image ? encodeError
              : platform::Error::described("com.tolvan.fileclient", 0, "No picture to upload."));
  }
  // Starts from what the context supplies; the fields set below override its values.
  KWFileServerUploadRequest request = uploadContext_ ? uploadContext_() : KWFileServerUploadRequest{};
  request.source = source;
  request.fileType = fileType;
  request.content = std::move(*jpeg);
  request.thumbnail.clear();
  return KWFileServerUpload::upload(std::move(request), queue_);
}

std::string KWImageCacheMediaShare::downloadURLWithFileName(const std::string& fileName,
                                                            bool isThumbnail) const {
  // With server "S" and file "abc" the thumbnail is "S/download/abc_tn" and the picture
  // "S/download/abc". Without a context the result starts at "/download/".
  const std::string server = uploadContext_ ? uploadContext_().serverURL : std::string();
  return server + "/download/" + fileName + (isThumbnail ? "_tn" : "");
}

void KWImageCacheMediaShare::storeImageForURL(std::shared_ptr<platform::ui::Image> image,
                                              const std::string& url) {
  auto parsed = platform::URL::parse(url);
  if (image && parsed) library_->saveImageToCache(image, *parsed);
}

bool KWImageCacheMediaShare::hasCachedImageForURL(const std::string& url) const {
  auto parsed = platform::URL::parse(url);
  // A URL that does not parse counts as not cached.
  if (!parsed) return false;
  const std::string key = library_->cacheKeyForURL(*parsed);
  const auto& cache = library_->imageCache();
  return cache->imageFromMemoryCache(key) != nullptr || cache->diskImageExists(key);
}

}  // namespace tolvan
