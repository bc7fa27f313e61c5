#pragma once
// A two-level cache of byte blobs and archived objects under string keys: a
// memory level in front of one directory of files. Files are named by the MD5
// of the key; a file's modification date is its last-access date; when the
// directory grows past its capacity the least recently used files are purged
// down to 5 MiB below it.
//
// Signals are cold: nothing is read, written or removed until subscribed.
// Their disk work, and every change of the size total and of the purge flag,
// runs on the instance's own serial queue; results arrive on the main loop.
// A write that fails is reported as the store's error and its size accounting
// undone; data that was found is delivered even when updating its access date
// fails. The synchronous reads run on the calling thread and touch only the
// memory level and the file itself.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "rx/Signal.h"

namespace platform {
class Archivable;
class SerialQueue;
}  // namespace platform

namespace tolvan {

inline constexpr uint64_t kKWCacheSmallCapacity = 160ull << 20;
inline constexpr uint64_t kKWCacheLargeCapacity = 320ull << 20;
inline constexpr uint64_t kKWCacheLargeDeviceBytes = 33ull << 30;
inline constexpr uint64_t kKWCachePurgeMargin = 5ull << 20;

class KWCache : public std::enable_shared_from_this<KWCache> {
 public:
  using Key = std::optional<std::string>;  // nullopt stands for a nil key
  using Object = std::shared_ptr<platform::Archivable>;

  // `name` inside Caches/"tolvan_cache".
  static std::shared_ptr<KWCache> withDirectory(const std::string& name);
  // Any absolute directory. `capacity` overrides the device's bound (tests).
  static std::shared_ptr<KWCache> withFullDirectoryPath(const std::filesystem::path& path,
                                                        std::optional<uint64_t> capacity = std::nullopt);
  static std::filesystem::path diskCachePathForDirectory(const std::string& name);
  // 320 MiB on a file system of 33 GiB or more, else 160 MiB.
  static uint64_t diskCapacityForFileSystemSize(uint64_t fileSystemBytes);

  ~KWCache();
  KWCache(const KWCache&) = delete;
  KWCache& operator=(const KWCache&) = delete;

  std::filesystem::path pathForKey(const std::string& key) const;

  std::optional<platform::Bytes> syncCachedDataForKey(const Key& key);
  // Unarchives objects of `classes` only; null when absent or not one of them.
  Object syncCachedObjectForKey(const Key& key, const std::vector<std::string>& classes);

  // nullopt / null when absent.
  rx::Signal<std::optional<platform::Bytes>> cachedDataForKey(const Key& key);
  rx::Signal<Object> cachedObjectForKey(const Key& key, const std::vector<std::string>& classes);
  // One value, then completion; a failed write fails the signal.
  rx::Signal<rx::Unit> storeData(const std::optional<platform::Bytes>& data, const Key& key);
  rx::Signal<rx::Unit> storeObject(const Object& object, const Key& key);
  rx::Signal<rx::Unit> clearDataForKey(const Key& key);
  void clearInMemoryDataForKey(const std::string& key);
  // Empties the memory level alone; the files stay (memory pressure).
  void clearInMemoryCache();
  rx::Signal<rx::Unit> clearCache();
  // Empties memory and deletes every file; waits for the cache's queue.
  void clearCacheSync();

  std::optional<platform::Bytes> loadFromDisk(const std::filesystem::path& path) const;
  rx::Signal<uint64_t> calculateSizeInCacheDirectory();
  rx::Signal<rx::Unit> controlDiskCapacity();
  rx::Signal<rx::Unit> writeToDisk(const platform::Bytes& data, const std::filesystem::path& path);
  rx::Signal<rx::Unit> updateAccessDateForPath(const std::filesystem::path& path);

  const std::filesystem::path& diskCachePath() const { return diskCachePath_; }
  uint64_t currentDiskSize() const { return currentDiskSize_.load(); }
  uint64_t diskCapacity() const { return diskCapacity_; }
  bool isClearingCache() const { return isClearingCache_.load(); }
  // Runs `f` on the cache's queue and waits (tests: let queued work finish).
  void syncOnDiskQueue(const std::function<void()>& f);

 private:
  struct Memory;
  KWCache(std::filesystem::path path, uint64_t capacity);
  void start();
  // On the disk queue.
  void removeFromDisk(const std::filesystem::path& path);
  std::optional<platform::Error> touch(const std::filesystem::path& path);
  void purge(uint64_t target, const char* operation);
  void touchInBackground(const std::filesystem::path& path);
  // The public signals of the same job, with their results left on the disk
  // queue (for the cache's own chains).
  rx::Signal<uint64_t> diskSize();
  rx::Signal<rx::Unit> diskControlCapacity();
  rx::Signal<rx::Unit> diskWrite(const platform::Bytes& data, const std::filesystem::path& path);
  rx::Signal<rx::Unit> diskTouch(const std::filesystem::path& path);

  std::filesystem::path diskCachePath_;
  uint64_t diskCapacity_;
  std::atomic<uint64_t> currentDiskSize_{0};
  std::atomic<bool> isClearingCache_{false};
  std::shared_ptr<platform::SerialQueue> queue_;
  rx::Scheduler diskScheduler_;
  std::unique_ptr<Memory> memory_;
};

}  // namespace tolvan
