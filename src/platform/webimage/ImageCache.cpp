#include "platform/webimage/ImageCache.h"

#include <cmath>
#include <system_error>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"

namespace platform::webimage {
namespace fs = std::filesystem;

ImageCache::ImageCache(fs::path directory, size_t memoryCostLimit)
    : directory_(std::move(directory)), memory_(memoryCostLimit), io_("com.tolvan.webimage.io") {}

ImageCache::~ImageCache() = default;

fs::path ImageCache::directory() const {
  if (!directory_.empty()) return directory_;
  return appPaths().caches() / "com.tolvan.webimage";
}

fs::path ImageCache::cachePathForKey(const std::string& key) const {
  // The digest keeps any URL text out of the file name.
  return directory() / md5Hex(key);
}

std::shared_ptr<ui::Image> ImageCache::imageFromMemoryCache(const std::string& key) const {
  return memory_.image(key);
}

void ImageCache::storeImageInMemory(const std::shared_ptr<ui::Image>& image, const std::string& key) {
  if (image) memory_.store(image, key);
}

size_t ImageCache::memoryCost() const {
  return memory_.cost();
}

void ImageCache::clearMemory() {
  memory_.clear();
}

void ImageCache::storeImage(const std::shared_ptr<ui::Image>& image, std::optional<Bytes> data,
                            const std::string& key, bool toDisk, bool inMemory) {
  if (!image) return;
  if (inMemory) {
    // A new picture for the key: what was kept of the old one at a draw size goes.
    removeDrawSizes(key);
    storeImageInMemory(image, key);
  }
  if (!toDisk) return;
  io_.async([path = cachePathForKey(key), image, data = std::move(data)] {
    // The downloaded bytes as they came, else the image encoded as PNG.
    const bool haveData = data && !data->empty();
    const std::optional<Bytes> encoded = haveData ? std::nullopt : ui::encodePNG(*image);
    const Bytes* bytes = haveData ? &*data : (encoded ? &*encoded : nullptr);
    if (!bytes) return;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // A failed write only costs a later download.
    (void)writeFileAtomically(path, std::span<const uint8_t>(*bytes));
  });
}

bool ImageCache::diskImageExists(const std::string& key) const {
  std::error_code ec;
  return fs::is_regular_file(cachePathForKey(key), ec);
}

// The size follows a space: an address has none of its own (spaces in a URL
// are percent-escaped), so no key of a URL is another's key at a draw size.
std::string ImageCache::memoryKey(const std::string& key, const WebImageDrawSize& drawSize) {
  if (!drawSize.hasArea()) return key;
  return key + kDrawSizeSeparator + std::to_string(static_cast<long long>(std::ceil(drawSize.width))) + "x" +
         std::to_string(static_cast<long long>(std::ceil(drawSize.height))) +
         (drawSize.fill ? " fill" : " fit");
}

void ImageCache::removeDrawSizes(const std::string& key) {
  memory_.removeKeysStartingWith(key + kDrawSizeSeparator);
}

std::shared_ptr<ui::Image> ImageCache::decodeForDrawSize(std::span<const uint8_t> bytes,
                                                         const WebImageDrawSize& drawSize, Error* error) {
  if (!drawSize.hasArea()) return ui::decodeImage(bytes, 1, error);
  return ui::decodeImageForDrawing(bytes, {{drawSize.width, drawSize.height}, drawSize.fill}, error);
}

void ImageCache::queryDiskCache(const std::string& key, QueryDone done, WebImageDrawSize drawSize) {
  const std::string inMemory = memoryKey(key, drawSize);
  // The whole picture, when memory holds it (a picture the app put there
  // itself, or one shown unscaled elsewhere), serves every draw size.
  auto image = imageFromMemoryCache(inMemory);
  if (!image && inMemory != key) image = imageFromMemoryCache(key);
  if (image) {
    dispatchMain([done = std::move(done), image] { done(image, ImageCacheType::Memory); });
    return;
  }
  io_.async([this, path = cachePathForKey(key), key = inMemory, drawSize, done = std::move(done)] {
    std::shared_ptr<ui::Image> image;
    auto bytes = readFile(path, kMaxDiskFileBytes);
    if (bytes) {
      image = decodeForDrawSize(*bytes, drawSize, nullptr);
      if (!image) {
        std::error_code ec;
        fs::remove(path, ec);
      }
    }
    // The memory cache is safe to fill from here; the caller hears on the main loop.
    if (image) storeImageInMemory(image, key);
    dispatchMain([done, image] { done(image, image ? ImageCacheType::Disk : ImageCacheType::None); });
  });
}

void ImageCache::removeImage(const std::string& key) {
  memory_.remove(key);
  removeDrawSizes(key);
  io_.async([path = cachePathForKey(key)] {
    std::error_code ec;
    fs::remove(path, ec);
  });
}

void ImageCache::clearDisk() {
  io_.async([dir = directory()] {
    std::error_code ec;
    fs::remove_all(dir, ec);
  });
}

void ImageCache::waitForDiskWrites() {
  io_.sync([] {});
}

}  // namespace platform::webimage
