/*
 * Passes each call on to the KWImageManager or KWFileClientManager of the current session and
 * holds no pictures or keys itself. With no manager, the calls that return signals report
 * wrongSessionError, look-ups answer null, empty or false, and the store and remove calls do
 * nothing.
 */
#include "media/KWHubMediaShare.h"

#include "hub/KWClientStream.h"
#include "media/KWFileClientManager.h"
#include "media/KWImageManager.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// The returned shared pointer keeps the manager alive while the caller uses it, after the local
// lock on the hub is gone. An expired hub gives null, which callers must test.
std::shared_ptr<KWImageManager> imagesOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWImageManager>() : nullptr;
}

std::shared_ptr<KWFileClientManager> filesOf(const std::weak_ptr<KWClientStream>& weak) {
  auto hub = weak.lock();
  return hub ? hub->manager<KWFileClientManager>() : nullptr;
}

}  // namespace

rx::Signal<KWImageCacheResult> KWHubMediaShare::cacheImageSignal(std::shared_ptr<platform::ui::Image> image) {
  auto images = imagesOf(hub_);
  if (!images) return rx::Signal<KWImageCacheResult>::error(KWErrorUtility::wrongSessionError());
  return images->rac_cacheImage(std::move(image));
}

std::shared_ptr<platform::ui::Image> KWHubMediaShare::cachedImageOfType(KWImageCacheType type,
                                                                        const std::string& prefixURL) {
  auto images = imagesOf(hub_);
  // An empty URL is stopped here, because urlHashedWithType would still turn it into a valid key,
  // shared by every picture without a URL.
  return images && !prefixURL.empty() ? images->cachedImageOfType(type, prefixURL) : nullptr;
}

void KWHubMediaShare::saveImage(std::shared_ptr<platform::ui::Image> image, const std::string& key) {
  if (auto images = imagesOf(hub_)) images->saveImage(std::move(image), key);
}

// Needs the same string that saveImage was given, since both derive the file name from it.
void KWHubMediaShare::removeImageWithKey(const std::string& key) {
  if (auto images = imagesOf(hub_)) images->removeImageWithKey(key);
}

rx::Signal<KWFileClientUploadItem> KWHubMediaShare::uploadImage(std::shared_ptr<platform::ui::Image> image,
                                                                int64_t source, int64_t fileType) {
  auto files = filesOf(hub_);
  if (!files) return rx::Signal<KWFileClientUploadItem>::error(KWErrorUtility::wrongSessionError());
  return files->uploadImage(std::move(image), source, fileType);
}

std::string KWHubMediaShare::downloadURLWithFileName(const std::string& fileName, bool isThumbnail) const {
  auto files = filesOf(hub_);
  return files ? files->downloadURLWithFileName(fileName, isThumbnail) : std::string();
}

void KWHubMediaShare::storeImageForURL(std::shared_ptr<platform::ui::Image> image, const std::string& url) {
  if (auto images = imagesOf(hub_)) images->storeImageForURL(std::move(image), url);
}

bool KWHubMediaShare::hasCachedImageForURL(const std::string& url) const {
  auto images = imagesOf(hub_);
  return images && images->hasCachedImageForURL(url);
}

}  // namespace tolvan
