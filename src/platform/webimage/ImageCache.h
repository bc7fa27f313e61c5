#pragma once
// The image cache of the image manager: a memory cache bounded by pixel bytes
// (least recently used images leave first) and a disk cache of image files,
// one per key, named by the key's MD5. Disk reads and writes run on the
// cache's own background queue; their results come back on the main loop.
// The memory cache may be read from any thread.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/webimage/ImageMemoryCache.h"
#include "platform/webimage/WebImageTypes.h"

namespace platform::webimage {

class ImageCache {
 public:
  // Decoded pictures held in memory: a screenful or two of banners,
  // thumbnails and avatars, not half an hour's browsing. The app's budget
  // is 150 MB after half an hour of use, with the idle app at about
  // 100 MB, and half an hour of the tour filled a 24 MB cache to its
  // limit, a third of all the app grew by; what falls out is read back
  // from disk and decoded again in a few milliseconds. The limit is what
  // the cache alone keeps: pictures a view still shows are found beside it
  // (ImageMemoryCache), so a screen in sight never decodes its own again.
  static constexpr size_t kDefaultMemoryCostLimit = 4u * 1024 * 1024;
  // A file larger than this is not an image we wrote; it is treated as a miss.
  static constexpr size_t kMaxDiskFileBytes = 64u * 1024 * 1024;

  // `directory` empty: "com.tolvan.webimage" under the app's caches area, as
  // the app paths say at the time of each access.
  explicit ImageCache(std::filesystem::path directory = {}, size_t memoryCostLimit = kDefaultMemoryCostLimit);
  // Finishes the disk writes already queued.
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  std::filesystem::path directory() const;
  std::filesystem::path cachePathForKey(const std::string& key) const;

  // --- memory ---
  std::shared_ptr<ui::Image> imageFromMemoryCache(const std::string& key) const;
  void storeImageInMemory(const std::shared_ptr<ui::Image>& image, const std::string& key);
  size_t memoryCost() const;
  void clearMemory();

  // --- memory and disk ---
  // Keeps the image in memory and, when `toDisk`, writes it to disk in the
  // background: `data` when given (the downloaded file as it came), else the
  // image encoded as PNG. `inMemory` false: the disk only (the caller keeps
  // the picture in memory under a key of its own).
  void storeImage(const std::shared_ptr<ui::Image>& image, std::optional<Bytes> data, const std::string& key,
                  bool toDisk = true, bool inMemory = true);
  // Whether a file is on disk for the key (checked now, on the calling thread).
  bool diskImageExists(const std::string& key) const;
  // The memory image, else the disk file read and decoded in the background
  // (kept in memory when found). `done` runs on the main loop, later, with the
  // image and where it was found, or null and None. A file that no longer
  // decodes is removed.
  // With a draw size, the picture is decoded no larger than that and kept in
  // memory under memoryKey(key, drawSize); the whole picture in memory under
  // `key` serves as well.
  using QueryDone = std::function<void(std::shared_ptr<ui::Image>, ImageCacheType)>;
  void queryDiskCache(const std::string& key, QueryDone done, WebImageDrawSize drawSize = {});
  // The memory key of a picture of `key` kept for a draw size (the key itself
  // without one). Storing a picture under `key` itself, or removing it, drops
  // the pictures kept for it at draw sizes.
  static std::string memoryKey(const std::string& key, const WebImageDrawSize& drawSize);
  // Image file bytes decoded for a draw size (whole without one); any thread.
  static std::shared_ptr<ui::Image> decodeForDrawSize(std::span<const uint8_t> bytes,
                                                      const WebImageDrawSize& drawSize, Error* error);
  // From memory (at every draw size) and disk.
  void removeImage(const std::string& key);
  void clearDisk();
  // Waits until the background work queued so far has run.
  void waitForDiskWrites();

 private:
  static constexpr const char* kDrawSizeSeparator = " draw ";
  void removeDrawSizes(const std::string& key);

  std::filesystem::path directory_;
  ImageMemoryCache memory_;
  SerialQueue io_;
};

}  // namespace platform::webimage
