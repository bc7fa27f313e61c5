/*
 * Keeps byte blobs and decoded objects in a mutex-guarded map in front of one flat directory of
 * files, and holds that directory under a size limit. A read tries the map, then the file, and
 * puts what it found on disk back into the map; a store fills the map first and then writes the
 * file. File changes, size accounting and purging go through one serial queue, so they need no
 * lock of their own. The running size total is set by a directory listing at creation, adjusted by
 * writes and removals, and compared with the capacity after a successful write. Queued tasks hold
 * the cache weakly, so pending work does not keep it alive.
 */
#include "util/KWCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchiver.h"
#include "platform/foundation/KeyedUnarchiver.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/WeakSelf.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace fs = std::filesystem;
using platform::Bytes;

namespace {

// Turns a standard library error into the platform's error type, keeping the numeric code and
// adding the path and message so a log line or subscriber can tell which file failed.
platform::Error fileError(const std::error_code& ec, const fs::path& path) {
  return platform::Error(
      platform::kPOSIXErrorDomain, ec.value(),
      {{platform::kFilePathErrorKey, path.string()}, {platform::kLocalizedDescriptionKey, ec.message()}});
}

// Measures the directory entry itself: lstat does not follow a symbolic link, just as fs::remove
// deletes the link and not its target. Returns nullopt when the entry cannot be examined, for
// example because it does not exist.
std::optional<uint64_t> entrySize(const fs::path& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

// Seconds since the epoch with six decimals, for log lines: 1.5 s after the epoch gives 1.500000.
std::string dateText(platform::WallTime t) {
  return std::to_string(std::chrono::duration<double>(t.time_since_epoch()).count());
}

}  // namespace

// The memory level: key -> bytes (cost = length) or a decoded object. No
// limit is set; the process drops it under memory pressure.
struct KWCache::Memory {
  std::mutex mutex;
  // One slot per key, holding either form. Storing an object under a key that held bytes replaces
  // the bytes, and the other way round.
  std::unordered_map<std::string, std::variant<Bytes, Object>> entries;

  template <class T>
  std::optional<T> get(const std::string& key) {
    std::lock_guard lock(mutex);
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    // An entry of the other form counts as a miss, so the caller goes on to the file and reads it
    // in the form it wants. The value is copied out while the lock is held; for an object that
    // copies the pointer, so callers share one instance.
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return std::nullopt;
  }
  template <class T>
  void put(const std::string& key, T value) {
    std::lock_guard lock(mutex);
    entries[key] = std::move(value);
  }
  void erase(const std::string& key) {
    std::lock_guard lock(mutex);
    entries.erase(key);
  }
  void clear() {
    std::lock_guard lock(mutex);
    entries.clear();
  }
};

// ---- creation ----

fs::path KWCache::diskCachePathForDirectory(const std::string& name) {
  return platform::appPaths().caches() / "tolvan_cache" / name;
}

uint64_t KWCache::diskCapacityForFileSystemSize(uint64_t fileSystemBytes) {
  return fileSystemBytes >= kKWCacheLargeDeviceBytes ? kKWCacheLargeCapacity : kKWCacheSmallCapacity;
}

std::shared_ptr<KWCache> KWCache::withDirectory(const std::string& name) {
  return withFullDirectoryPath(diskCachePathForDirectory(name));
}

std::shared_ptr<KWCache> KWCache::withFullDirectoryPath(const fs::path& path,
                                                        std::optional<uint64_t> capacity) {
  std::error_code ec;
  fs::create_directories(path, ec);  // a failure shows up in the first listing or write
  if (!capacity) {
    // Measured at the app's root and not at the cache path. If the query fails the size is taken
    // as 0, which selects the small capacity.
    auto space = fs::space(platform::appPaths().root, ec);
    capacity = diskCapacityForFileSystemSize(ec ? 0 : space.capacity);
  }
  // The constructor is private, so make_shared cannot reach it. start() is a separate step because
  // it needs a weak pointer to the cache, which exists only once a shared_ptr owns it.
  std::shared_ptr<KWCache> cache(new KWCache(path, *capacity));
  cache->start();
  return cache;
}

// The scheduler wraps the queue, so queue_ must be initialised first; the member order in the
// class ensures that.
KWCache::KWCache(fs::path path, uint64_t capacity)
    : diskCachePath_(std::move(path)),
      diskCapacity_(capacity),
      queue_(std::make_shared<platform::SerialQueue>("com.tolvan.kwcache.disk")),
      diskScheduler_(rx::Scheduler::queue(queue_)),
      memory_(std::make_unique<Memory>()) {}

KWCache::~KWCache() {
  // The last owner may let go inside a task on the cache's own queue; a queue
  // cannot join its own worker, so it is released on the main loop instead.
  if (queue_->isCurrent()) {
    // The scheduler was built on the same queue, so it moves along; left behind as a member, it
    // could still drop the last reference on the worker thread.
    platform::dispatchMain([q = std::move(queue_), s = std::move(diskScheduler_)] {});
  }
}

void KWCache::start() {
  // A directory left over capacity by an earlier run is purged at start.
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  // The total starts at 0 and knows nothing of files from earlier runs until this listing sets it,
  // so the capacity check has to wait for its value. If the listing fails no value arrives and no
  // check is made.
  diskSize()
      .subscribeNext([weak](uint64_t) {
        if (auto self = weak.lock()) self->diskControlCapacity().subscribe([](const rx::Unit&) {}).detach();
      })
      .detach();
}

fs::path KWCache::pathForKey(const std::string& key) const {
  // The digest has a fixed length and only hex digits, so keys with slashes or of great length
  // still name one file directly in the directory. Listing and purging rely on that, as they do
  // not descend into subdirectories.
  return diskCachePath_ / platform::md5Hex(key);
}

void KWCache::syncOnDiskQueue(const std::function<void()>& f) {
  queue_->sync(f);
}

// ---- disk primitives (on the disk queue) ----

std::optional<Bytes> KWCache::loadFromDisk(const fs::path& path) const {
  // Every read failure, a missing file included, becomes nullopt, which the callers treat as a
  // miss.
  auto r = platform::readFile(path);
  if (!r) return std::nullopt;
  return std::move(*r);
}

// Sets the file's modification date, which the purge sorts by, to the platform clock's time. A
// file that is gone is logged but is not an error, since a purge or clear may have removed it
// after the touch was queued.
std::optional<platform::Error> KWCache::touch(const fs::path& path) {
  const auto now = platform::clock().now();
  KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", this), "updateAccessDateForPath:", 4,
                       "Cache:Updating Access Date For Path:%@ %@", path.string(), dateText(now));
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", this), "updateAccessDateForPath:", 4,
                         "Cache: updateAccessDateForPath:%@ called with non existent path", path.string());
    return std::nullopt;
  }
  // The platform clock counts system time while file times use the file clock, hence the
  // conversion.
  fs::last_write_time(path, std::chrono::file_clock::from_sys(now), ec);
  if (ec) {
    auto error = fileError(ec, path);
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", this), "updateAccessDateForPath:", 4,
                         "Cache: failed to set Attributes due to error: %@", error);
    return error;
  }
  return std::nullopt;
}

void KWCache::removeFromDisk(const fs::path& path) {
  // The size has to be read before the file is removed, as it is what the total goes down by. A
  // missing file ends the call with the total unchanged.
  auto size = entrySize(path);
  if (!size) return;
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) {
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", this), "removeFromDisk:", 4,
                         "Cache:Failed to remove file with error %@", fileError(ec, path));
    return;
  }
  uint64_t cur = currentDiskSize_.load();
  // Clamped at 0, because an unsigned subtraction would wrap to a huge total and set off needless
  // purges if the total had fallen behind the files.
  currentDiskSize_.store(cur > *size ? cur - *size : 0);
}

// Removes files oldest first (unreadable dates first) until the total is at
// most `target`; target 0 with clearing removes everything.
void KWCache::purge(uint64_t target, const char* operation) {
  std::vector<std::pair<std::optional<fs::file_time_type>, fs::path>> files;
  // Files are collected before any is deleted, so the directory does not change under the iterator
  // and the order covers all of them.
  std::error_code ec;
  for (fs::directory_iterator it(diskCachePath_, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code tec;
    // A separate error code, so that one unreadable date does not end the listing.
    auto t = fs::last_write_time(it->path(), tec);
    files.emplace_back(tec ? std::nullopt : std::optional(t), it->path());
  }
  // An empty optional compares less than any date, which puts files with unreadable dates at the
  // front.
  std::stable_sort(files.begin(), files.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [time, path] : files) {
    // The check comes before the removal so that nothing is deleted when the total already fits.
    // Target 0 skips it: clearing must go through all files even if the total says 0.
    if (currentDiskSize_.load() <= target && target != 0) break;
    KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", this), operation, 4, "Cache:Purging disk Path:%@",
                         path.string());
    removeFromDisk(path);
    if (target != 0 && currentDiskSize_.load() <= target) break;
  }
}

// Lets the synchronous reads return without waiting for the date update. The outcome is only
// logged, as the caller already has its data.
void KWCache::touchInBackground(const fs::path& path) {
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  queue_->async([weak, path] {
    if (auto self = weak.lock()) (void)self->touch(path);
  });
}

// ---- signal operations ----

rx::Signal<uint64_t> KWCache::diskSize() {
  // Lists the directory on the disk queue, so no write or removal on that queue can change the
  // files halfway through the sum.
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  return rx::Signal<uint64_t>::create([weak](const rx::Subscriber<uint64_t>& s) {
           auto self = weak.lock();
           if (!self) return s.sendCompleted(), rx::Disposable();
           std::error_code ec;
           uint64_t total = 0;
           fs::directory_iterator it(self->diskCachePath_, ec);
           for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
             if (auto size = entrySize(it->path())) total += *size;
           }
           // Covers both a directory that could not be opened and a listing that broke off. The
           // old total is kept in either case, since a partial sum would be too low.
           if (ec) {
             auto error = fileError(ec, self->diskCachePath_);
             KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", self.get()),
                                  "calculateSizeInCacheDirectory", 4,
                                  "Cache:Failed to list directory with error %@", error);
             s.sendError(error);
             return rx::Disposable();
           }
           KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", self.get()), "calculateSizeInCacheDirectory",
                                4, "Cache:Calculated Disk Size is %@", total);
           // Replaces the total instead of adding to it, which also corrects any drift from the
           // step-by-step accounting.
           self->currentDiskSize_.store(total);
           s.sendNext(total);
           s.sendCompleted();
           return rx::Disposable();
         })
      .subscribeOn(diskScheduler_);
}

rx::Signal<rx::Unit> KWCache::diskControlCapacity() {
  // Starts a purge if the total is above the capacity. A value arrives only after a purge was
  // queued and has run; when the directory fits or a purge is already under way, the signal just
  // completes.
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& s) {
    auto self = weak.lock();
    if (!self || self->currentDiskSize_.load() <= self->diskCapacity_) {
      s.sendCompleted();
      return rx::Disposable();
    }
    bool expected = false;
    // The atomic exchange lets a single caller go from false to true, so several writes in a row
    // that all exceed the limit queue one purge and not one each.
    if (!self->isClearingCache_.compare_exchange_strong(expected, true)) {
      s.sendCompleted();  // a purge is already running
      return rx::Disposable();
    }
    self->queue_->async([weak, s] {
      if (auto self = weak.lock()) {
        const uint64_t cap = self->diskCapacity_;
        // Going below the limit by the margin keeps the next small write from purging again: a
        // capacity of 160 MiB is purged to 155 MiB. A capacity no larger than the margin gives
        // target 1, because 0 would mean deleting everything regardless of the total.
        self->purge(cap > kKWCachePurgeMargin ? cap - kKWCachePurgeMargin : 1, "controlDiskCapacity");
        self->isClearingCache_.store(false);
      }
      s.sendNext(rx::unit);
      s.sendCompleted();
    });
    return rx::Disposable();
  });
}

rx::Signal<rx::Unit> KWCache::diskWrite(const Bytes& data, const fs::path& path) {
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::create([weak, data, path](const rx::Subscriber<rx::Unit>& s) {
           auto self = weak.lock();
           if (!self) return s.sendCompleted(), rx::Disposable();
           // The size of the file about to be replaced must be read before the write, or it would
           // already be the new length.
           const uint64_t old = entrySize(path).value_or(0);
           const uint64_t len = data.size();
           KWLog::KWLogInfoSelf(KWLogSource::instance("KWCache", self.get()), "writeToDisk:path:", 4,
                                "Writing to disk:%@", path.string());
           // Adds the new length first and then takes off the old one, so the total does not pass
           // through a value below zero. With a total of 1000, replacing 100 bytes by 300 gives
           // 1300 and then 1200.
           self->currentDiskSize_ += len;
           self->currentDiskSize_ -= std::min(old, self->currentDiskSize_.load());
           // Reverses the two steps in the same order: from 1200, adding the old 100 and taking
           // off the new 300 returns to 1000.
           auto undo = [&] {
             // The old file is still in place: its size counts, the new length does not.
             self->currentDiskSize_ += old;
             self->currentDiskSize_ -= std::min(len, self->currentDiskSize_.load());
           };
           std::error_code ec;
           fs::create_directories(path.parent_path(), ec);
           if (ec) {
             undo();
             s.sendError(fileError(ec, path.parent_path()));
             return rx::Disposable();
           }
           auto written = platform::writeFileAtomically(path, std::span<const uint8_t>(data));
           if (!written) {
             undo();
             s.sendError(written.error());
             return rx::Disposable();
           }
           (void)self->touch(path);  // the write is an access
           s.sendNext(rx::unit);
           s.sendCompleted();
           // Comes after the result, so the subscriber does not wait for a purge. The purge is
           // queued behind this task, and the file just written carries the newest date and is
           // therefore among the last to go.
           self->diskControlCapacity().subscribe([](const rx::Unit&) {}).detach();
           return rx::Disposable();
         })
      .subscribeOn(diskScheduler_);
}

rx::Signal<rx::Unit> KWCache::diskTouch(const fs::path& path) {
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::create([weak, path](const rx::Subscriber<rx::Unit>& s) {
           if (auto self = weak.lock()) {
             // Only a failed date change is an error; a file that does not exist still yields a
             // value and completion.
             if (auto error = self->touch(path)) {
               s.sendError(*error);
               return rx::Disposable();
             }
           }
           s.sendNext(rx::unit);
           s.sendCompleted();
           return rx::Disposable();
         })
      .subscribeOn(diskScheduler_);
}

// The public forms deliver on the main loop like every other signal of the
// cache; the cache's own chains use the queue-side forms above, which finish
// on the disk queue where the next step runs anyway.
rx::Signal<uint64_t> KWCache::calculateSizeInCacheDirectory() {
  return diskSize().deliverOn(rx::Scheduler::main());
}

rx::Signal<rx::Unit> KWCache::controlDiskCapacity() {
  return diskControlCapacity().deliverOn(rx::Scheduler::main());
}

rx::Signal<rx::Unit> KWCache::writeToDisk(const Bytes& data, const fs::path& path) {
  return diskWrite(data, path).deliverOn(rx::Scheduler::main());
}

rx::Signal<rx::Unit> KWCache::updateAccessDateForPath(const fs::path& path) {
  return diskTouch(path).deliverOn(rx::Scheduler::main());
}

rx::Signal<std::optional<Bytes>> KWCache::cachedDataForKey(const Key& key) {
  using R = std::optional<Bytes>;
  if (!key) return rx::Signal<R>::error(KWErrorUtility::nilResultError()).deliverOn(rx::Scheduler::main());
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  const std::string k = *key;
  return rx::Signal<R>::create([weak, k](const rx::Subscriber<R>& s) {
           auto self = weak.lock();
           if (!self) {
             s.sendNext(std::nullopt);
             s.sendCompleted();
             return rx::Disposable();
           }
           const fs::path path = self->pathForKey(k);
           if (auto hit = self->memory_->get<Bytes>(k)) {
             // A memory hit also goes through the queue, so the date is updated there and the
             // result comes after work queued earlier. The bytes are captured by value and are
             // delivered even if the cache has gone by then.
             self->queue_->async([weak, path, s, hit] {
               if (auto me = weak.lock()) (void)me->touch(path);  // found data is delivered either way
               s.sendNext(*hit);
               s.sendCompleted();
             });
             return rx::Disposable();
           }
           self->queue_->async([weak, k, path, s] {
             auto me = weak.lock();
             std::optional<Bytes> data = me ? me->loadFromDisk(path) : std::nullopt;
             // Data can only be present if the cache was still alive, so me needs no second check
             // here.
             if (data) {
               (void)me->touch(path);
               me->memory_->put(k, *data);
             }
             s.sendNext(data);
             s.sendCompleted();
           });
           return rx::Disposable();
         })
      .deliverOn(rx::Scheduler::main());
}

rx::Signal<KWCache::Object> KWCache::cachedObjectForKey(const Key& key,
                                                        const std::vector<std::string>& classes) {
  if (!key) return rx::Signal<Object>::error(KWErrorUtility::nilResultError());
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  const std::string k = *key;
  return rx::Signal<Object>::create([weak, k, classes](const rx::Subscriber<Object>& s) {
           auto self = weak.lock();
           if (!self) {
             s.sendNext(nullptr);
             s.sendCompleted();
             return rx::Disposable();
           }
           const fs::path path = self->pathForKey(k);
           if (auto hit = self->memory_->get<Object>(k)) {
             self->queue_->async([weak, path, s, hit] {
               if (auto me = weak.lock()) (void)me->touch(path);
               s.sendNext(*hit);
               s.sendCompleted();
             });
             return rx::Disposable();
           }
           self->queue_->async([weak, k, path, s, classes] {
             auto me = weak.lock();
             Object object;
             if (auto data = me ? me->loadFromDisk(path) : std::nullopt) {
               auto decoded = platform::KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, classes);
               // An archive that fails to decode leaves the object null, so it is reported like a
               // missing entry; it is neither kept in memory nor given a new access date.
               if (decoded) object = *decoded;
             }
             if (object) me->memory_->put(k, object);
             s.sendNext(object);
             s.sendCompleted();
             // The access date only orders the purge: the object goes first.
             if (object) (void)me->touch(path);
           });
           return rx::Disposable();
         })
      .deliverOn(rx::Scheduler::main());
}

// Reads the file on the calling thread, so a miss blocks the caller for the length of the disk
// read. Only the date update is left to the queue.
std::optional<Bytes> KWCache::syncCachedDataForKey(const Key& key) {
  if (!key) return std::nullopt;
  const fs::path path = pathForKey(*key);
  if (auto hit = memory_->get<Bytes>(*key)) {
    touchInBackground(path);
    return hit;
  }
  auto data = loadFromDisk(path);
  if (data) {
    touchInBackground(path);
    memory_->put(*key, *data);
  }
  return data;
}

KWCache::Object KWCache::syncCachedObjectForKey(const Key& key, const std::vector<std::string>& classes) {
  if (!key) return nullptr;
  const fs::path path = pathForKey(*key);
  if (auto hit = memory_->get<Object>(*key)) {
    touchInBackground(path);
    return *hit;
  }
  auto data = loadFromDisk(path);
  if (!data) return nullptr;
  auto decoded = platform::KeyedUnarchiver::unarchivedObjectOfClassesFromData(*data, classes);
  // Returning before the touch and the memory store leaves an undecodable file with its old date,
  // so it ages towards the purge like an unused one.
  if (!decoded) return nullptr;
  touchInBackground(path);
  memory_->put(*key, *decoded);
  return *decoded;
}

rx::Signal<rx::Unit> KWCache::storeData(const std::optional<Bytes>& data, const Key& key) {
  if (!key || !data) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  const std::string k = *key;
  const Bytes bytes = *data;
  // Deferred so that nothing happens before subscription. The memory level is filled before the
  // disk write is scheduled, so a read that follows finds the data without waiting for the file.
  return rx::Signal<rx::Unit>::defer([weak, k, bytes] {
           auto self = weak.lock();
           if (!self) return rx::Signal<rx::Unit>::empty();
           self->memory_->put(k, bytes);
           return self->diskWrite(bytes, self->pathForKey(k));
         })
      .deliverOn(rx::Scheduler::main());
}

rx::Signal<rx::Unit> KWCache::storeObject(const Object& object, const Key& key) {
  if (!key || !object) return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError());
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  const std::string k = *key;
  return rx::Signal<rx::Unit>::defer([weak, k, object] {
           auto self = weak.lock();
           if (!self) return rx::Signal<rx::Unit>::empty();
           // Archiving comes before both levels are changed: an object that cannot be archived
           // fails the signal and leaves memory and disk as they were.
           auto archived = platform::KeyedArchiver::archivedDataWithRootObject(*object);
           if (!archived) return rx::Signal<rx::Unit>::error(archived.error());
           // Memory keeps the caller's own instance and not a copy, so later changes to that
           // object show up in cached reads while the file keeps the state archived here.
           self->memory_->put(k, object);
           return self->diskWrite(*archived, self->pathForKey(k));
         })
      .deliverOn(rx::Scheduler::main());
}

rx::Signal<rx::Unit> KWCache::clearDataForKey(const Key& key) {
  if (!key)
    return rx::Signal<rx::Unit>::error(KWErrorUtility::nilResultError()).deliverOn(rx::Scheduler::main());
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  const std::string k = *key;
  return rx::Signal<rx::Unit>::create([weak, k](const rx::Subscriber<rx::Unit>& s) {
           auto self = weak.lock();
           if (!self) return s.sendCompleted(), rx::Disposable();
           // Memory is cleared at once on subscription, while the file goes in queue order, after
           // writes that were queued earlier. The signal completes without a value, also when
           // there was no file.
           self->memory_->erase(k);
           self->queue_->async([weak, k, s] {
             if (auto me = weak.lock()) me->removeFromDisk(me->pathForKey(k));
             s.sendCompleted();
           });
           return rx::Disposable();
         })
      .deliverOn(rx::Scheduler::main());
}

void KWCache::clearInMemoryCache() {
  memory_->clear();
}

void KWCache::clearInMemoryDataForKey(const std::string& key) {
  memory_->erase(key);
}

rx::Signal<rx::Unit> KWCache::clearCache() {
  std::weak_ptr<KWCache> weak = platform::weakSelf(this);
  return rx::Signal<rx::Unit>::create([weak](const rx::Subscriber<rx::Unit>& s) {
           if (auto self = weak.lock()) self->clearCacheSync();
           s.sendCompleted();
           return rx::Disposable();
         })
      .subscribeOn(diskScheduler_)
      .deliverOn(rx::Scheduler::main());
}

void KWCache::clearCacheSync() {
  memory_->clear();
  // Target 0 makes the purge remove every file it lists and not stop at a size. Capturing this is
  // enough because sync does not return until the task has run.
  queue_->sync([this] { purge(0, "clearCacheSync"); });
}

}  // namespace tolvan
