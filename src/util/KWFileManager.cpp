/*
 * Turns a name within an area into an absolute path and hands it to a full-path operation, which
 * does the file work. Writes, deletions, completion-style loads and existence checks become tasks
 * on one serial queue; a plain load joins them there unless the queue is idle. Queueing a task
 * raises a shared counter, and comparing a waiting write's number with that counter tells whether
 * a new write may take its place. The sync deletions and the backup mark act at once on the
 * calling thread, so they keep no order with queued work.
 */
#include "util/KWFileManager.h"

#include <sys/xattr.h>

#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/SerialQueue.h"
#include "util/KWLog.h"
#include "util/KWStream.h"

namespace tolvan {
namespace fs = std::filesystem;

namespace {

constexpr const char* kBackupExclusionAttribute = "user.tolvan.excluded-from-backup";

KWLogSource logSource(const KWFileManager* self) {
  return KWLogSource::instance("KWFileManager", self);
}

// Runs on the write queue, perhaps after the manager is gone: `source` names
// it in the log by its address only.
void writeNow(const KWLogSource& source, const fs::path& path, const std::optional<platform::Bytes>& data) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);  // a failure shows in the write below
  bool ok = false;
  // Without data `ok` stays false: nothing is written, an existing file is left as it is, and the
  // call ends in the same log line as a failed write.
  if (data) {
    const std::span<const uint8_t> bytes(*data);
    ok = platform::writeFileAtomically(path, bytes).ok();
  }
  if (!ok)
    KWLog::KWLogInfoSelf(source, "writeToFullPath:data:completion:", 1, "Writing to %@ failed",
                         path.string());
}

// An absent file and an unreadable one both come back as nullopt, so callers can't tell them
// apart.
std::optional<platform::Bytes> readNow(const fs::path& path) {
  auto r = platform::readFile(path);
  if (!r) return std::nullopt;
  return std::move(*r);
}

}  // namespace

// The writes waiting on the queue. `queued` counts everything ever queued;
// the latest waiting write of a file may take in a later write of it while
// its number is still the last.
struct KWFileManager::PendingWrites {
  // The work of one queued task. Calls that join it replace `data` but add to `completions`, so
  // three joined saves end as one write and up to three callbacks. Touch the fields only under the
  // mutex until the task has taken them out.
  struct Write {
    uint64_t number = 0;
    std::optional<platform::Bytes> data;
    std::vector<Completion> completions;
  };
  std::mutex mutex;
  uint64_t queued = 0;
  std::map<fs::path, std::shared_ptr<Write>> latest;  // by file, until its write starts
};

// The roots are copied from the app paths once, so the data root must be set before a manager is
// built.
KWFileManager::KWFileManager(std::weak_ptr<KWStream> stream)
    : stream_(std::move(stream)),
      rootPath_(platform::appPaths().documents() / "tolvan"),
      rootCachePath_(platform::appPaths().caches() / "tolvan"),
      writeQueue_(std::make_unique<platform::SerialQueue>("com.tolvan.filesystem.write")),
      pending_(std::make_shared<PendingWrites>()) {}

// Counts the call, not the task: ask for the queue anew for each task put on it. Work queued
// through a kept reference would escape the counter, and a later write could then join one from
// before that work.
platform::SerialQueue& KWFileManager::writeQueue() {
  std::lock_guard lock(pending_->mutex);
  ++pending_->queued;
  return *writeQueue_;
}

void KWFileManager::enqueue(std::function<void()> task) {
  {
    std::lock_guard lock(pending_->mutex);
    ++pending_->queued;
  }
  writeQueue_->async(std::move(task));
}

void KWFileManager::enqueueSync(const std::function<void()>& task) const {
  {
    std::lock_guard lock(pending_->mutex);
    ++pending_->queued;
  }
  // The mutex must be free by now: write tasks ahead lock it to take their data, so waiting with
  // it held would deadlock.
  writeQueue_->sync(task);
}

// Defined here because the header only declares SerialQueue, and unique_ptr needs the full type to
// delete it.
KWFileManager::~KWFileManager() = default;

uint64_t KWFileManager::currentUserID() const {
  auto s = stream_.lock();
  // A hub that is gone counts as no login, which makes the user folder "0".
  return s ? s->currentUserID() : 0;
}

fs::path KWFileManager::rootUserPath() const {
  return rootPath_ / std::to_string(currentUserID());
}
fs::path KWFileManager::rootUserCachePath() const {
  return rootCachePath_ / std::to_string(currentUserID());
}

std::optional<fs::path> KWFileManager::resolve(const fs::path& root, const std::string& name,
                                               const char* operation) const {
  fs::path rel(name);
  // An absolute name must be caught before the join, since `root / rel` drops the root when `rel`
  // is absolute. An empty name would stand for the root folder itself.
  bool safe = !name.empty() && rel.is_relative() && !rel.has_root_name();
  for (const auto& part : rel) {
    // Compares whole components, so "a..b/..c" passes. A ".." that would stay inside the root, as
    // in "a/../b", is refused too.
    if (part == "..") safe = false;
  }
  if (!safe) {
    KWLog::KWLogInfoSelf(logSource(this), operation, 1, "Refused file name:%@", name);
    return std::nullopt;
  }
  return root / rel;
}

// ---- absolute paths ----

void KWFileManager::writeToFullPath(const fs::path& path, std::optional<platform::Bytes> data,
                                    Completion completion) {
  auto write = std::make_shared<PendingWrites::Write>();
  {
    std::lock_guard lock(pending_->mutex);
    auto waiting = pending_->latest.find(path);
    // With `queued` at 5 a new write becomes number 6; a second write of that file finds 6 == 6
    // and swaps the data. Once a deletion has raised the count to 7, the next write becomes number
    // 8 with its own task, so the deletion still falls between them.
    if (waiting != pending_->latest.end() && waiting->second->number == pending_->queued) {
      waiting->second->data = std::move(data);  // not written yet, and nothing queued behind it
      if (completion) waiting->second->completions.push_back(std::move(completion));
      return;
    }
    write->number = ++pending_->queued;
    write->data = std::move(data);
    if (completion) write->completions.push_back(std::move(completion));
    pending_->latest[path] = write;
  }
  writeQueue_->async([source = logSource(this), path, write, pending = pending_] {
    std::optional<platform::Bytes> data;
    std::vector<Completion> completions;
    {
      // After data and callbacks are taken out here no later write can join. The lock must end
      // with this block, because a completion may call back into the manager, which locks the same
      // mutex.
      std::lock_guard lock(pending->mutex);
      auto it = pending->latest.find(path);
      // Removes the entry only if it is still this write. When number 8 has replaced number 6 in
      // the map, the task of 6 must leave the entry, or later writes could not join 8.
      if (it != pending->latest.end() && it->second == write) pending->latest.erase(it);
      data = std::move(write->data);
      completions = std::move(write->completions);
    }
    writeNow(source, path, data);
    // Runs after a failed write as well: a completion tells that the attempt is over, not that the
    // bytes are on disk.
    for (auto& done : completions) done();
  });
}

std::optional<platform::Bytes> KWFileManager::loadFromFullPath(const fs::path& path) {
  // With nothing queued before it, the read has nothing to wait for: it runs
  // on the caller's thread, without the hop to the queue and back. A write
  // queued meanwhile from another thread is no more ordered before it than
  // it would be on the queue (files are replaced whole, by a rename).
  if (writeQueue_->isIdle()) return readNow(path);
  std::optional<platform::Bytes> result;
  enqueueSync([&] { result = readNow(path); });  // inline when already on the queue
  return result;
}

void KWFileManager::loadFromFullPath(const fs::path& path, LoadCompletion completion) {
  enqueue([path, completion = std::move(completion)] {
    if (completion) completion(readNow(path));
  });
}

void KWFileManager::deleteFullPath(const fs::path& path) {
  enqueue([source = logSource(this), path] {
    std::error_code ec;
    // This check follows links, so a link to a folder is refused like the folder itself. The next
    // one looks at the link, so a link whose target is gone can still be deleted.
    if (fs::is_directory(path, ec)) {
      KWLog::KWLogInfoSelf(source, "deleteFullPath:", 1, "Error RootPath is directory:%@", path.string());
    } else if (fs::exists(fs::symlink_status(path, ec))) {
      if (!fs::remove(path, ec) || ec) {
        KWLog::KWLogInfoSelf(source, "deleteFullPath:", 1, "Error deletingRootPath:%@ error:%@",
                             path.string(), ec.message());
      }
    } else {
      KWLog::KWLogInfoSelf(source, "deleteFullPath:", 1, "Error file does not exists at RootPath:%@",
                           path.string());
    }
  });
}

// A write of the same path still waiting on the queue is not cancelled and can create the file
// again when it runs.
void KWFileManager::syncDeleteFileAtPath(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec) || !fs::exists(fs::symlink_status(path, ec))) {
    KWLog::KWLogInfoSelf(logSource(this), "syncDeleteFileAtPath:", 1,
                         "Error RootPath is directory or doesn't exist:%@", path.string());
  }
  fs::remove_all(path, ec);
  if (ec) {
    KWLog::KWLogInfoSelf(logSource(this), "syncDeleteFileAtPath:", 1, "Error deletingRootPath:%@ error:%@",
                         path.string(), ec.message());
  }
}

bool KWFileManager::fileExistsAtFullPath(const fs::path& path) const {
  // Behind the writes and deletes queued before it, like a load.
  bool exists = false;
  // Unlike a load, this goes through the queue even when it is idle, and so also keeps a later
  // write from joining an earlier one.
  enqueueSync([&] {
    std::error_code ec;
    exists = fs::exists(path, ec);
  });
  return exists;
}

bool KWFileManager::skipBackupForPath(const fs::path& path) {
  std::error_code ec;
  // Looks at the disk directly: a file whose first write is still queued gives false.
  if (!fs::exists(path, ec)) return false;
  const char one = '1';
  if (::setxattr(path.c_str(), kBackupExclusionAttribute, &one, 1, 0) != 0) {
    KWLog::KWLogInfoSelf(logSource(this), "skipBackupForPath:", 1, "Error excluding %@ from backup %@",
                         path.string(), std::error_code(errno, std::generic_category()).message());
    return false;
  }
  return true;
}

bool KWFileManager::isExcludedFromBackup(const fs::path& path) {
  char v = 0;
  // The one-byte buffer makes getxattr fail for a longer value, so only an attribute of exactly
  // "1" counts.
  return ::getxattr(path.c_str(), kBackupExclusionAttribute, &v, 1) == 1 && v == '1';
}

// ---- areas ----

void KWFileManager::writeToRoot(const std::string& name, std::optional<platform::Bytes> data,
                                Completion completion) {
  if (auto p = resolve(rootPath_, name, "writeToRoot:data:"))
    return writeToFullPath(*p, std::move(data), std::move(completion));
  // Reached only for a refused name. The completion goes through the queue instead of running
  // here, so it keeps its turn behind earlier work, as after a real write.
  if (completion) enqueue(std::move(completion));
}
std::optional<platform::Bytes> KWFileManager::loadFromRoot(const std::string& name) {
  auto p = resolve(rootPath_, name, "loadFromRoot:");
  return p ? loadFromFullPath(*p) : std::nullopt;
}
void KWFileManager::loadFromRoot(const std::string& name, LoadCompletion completion) {
  if (auto p = resolve(rootPath_, name, "loadFromRoot:completion:"))
    return loadFromFullPath(*p, std::move(completion));
  if (completion) enqueue([completion] { completion(std::nullopt); });
}
void KWFileManager::deleteRoot(const std::string& name) {
  if (auto p = resolve(rootPath_, name, "deleteRoot:")) deleteFullPath(*p);
}
bool KWFileManager::fileExistsInRoot(const std::string& name) const {
  auto p = resolve(rootPath_, name, "fileExistsInRoot:");
  return p && fileExistsAtFullPath(*p);
}

void KWFileManager::writeToUserDisk(const std::string& name, std::optional<platform::Bytes> data,
                                    Completion completion) {
  // The user folder is fixed when the call is made: a write queued for user 7 still lands in "7"
  // if the hub switches to 42 before it runs.
  if (auto p = resolve(rootUserPath(), name, "writeToUserDisk:data:")) {
    return writeToFullPath(*p, std::move(data), std::move(completion));
  }
  if (completion) enqueue(std::move(completion));
}
std::optional<platform::Bytes> KWFileManager::loadFromUserDisk(const std::string& name) {
  auto p = resolve(rootUserPath(), name, "loadFromUserDisk:");
  return p ? loadFromFullPath(*p) : std::nullopt;
}
void KWFileManager::loadFromUserDisk(const std::string& name, LoadCompletion completion) {
  if (auto p = resolve(rootUserPath(), name, "loadFromUserDisk:completion:")) {
    return loadFromFullPath(*p, std::move(completion));
  }
  if (completion) enqueue([completion] { completion(std::nullopt); });
}
void KWFileManager::deleteFileAtUserDisk(const std::string& name) {
  if (auto p = resolve(rootUserPath(), name, "deleteFileAtUserDisk:")) deleteFullPath(*p);
}
void KWFileManager::syncDeleteFileAtUserDisk(const std::string& name) {
  if (auto p = resolve(rootUserPath(), name, "syncDeleteFileAtUserDisk:")) syncDeleteFileAtPath(*p);
}
bool KWFileManager::fileExistsInUserDisk(const std::string& name) const {
  auto p = resolve(rootUserPath(), name, "fileExistsInUserDisk:");
  return p && fileExistsAtFullPath(*p);
}

void KWFileManager::writeToCache(const std::string& name, std::optional<platform::Bytes> data) {
  if (auto p = resolve(rootCachePath_, name, "writeToCache:data:")) writeToFullPath(*p, std::move(data));
}
std::optional<platform::Bytes> KWFileManager::loadFromCache(const std::string& name) {
  auto p = resolve(rootCachePath_, name, "loadFromCache:");
  return p ? loadFromFullPath(*p) : std::nullopt;
}
void KWFileManager::loadFromCache(const std::string& name, LoadCompletion completion) {
  if (auto p = resolve(rootCachePath_, name, "loadFromCache:completion:")) {
    return loadFromFullPath(*p, std::move(completion));
  }
  if (completion) enqueue([completion] { completion(std::nullopt); });
}
void KWFileManager::deleteCache(const std::string& name) {
  if (auto p = resolve(rootCachePath_, name, "deleteCache:")) deleteFullPath(*p);
}
bool KWFileManager::fileExistsInCache(const std::string& name) const {
  auto p = resolve(rootCachePath_, name, "fileExistsInCache:");
  return p && fileExistsAtFullPath(*p);
}

// User folders lie inside the plain cache root, so "x" for user 42 and the plain cache name "42/x"
// are the same file.
void KWFileManager::writeToUserCache(const std::string& name, std::optional<platform::Bytes> data) {
  if (auto p = resolve(rootUserCachePath(), name, "writeToUserCache:data:"))
    writeToFullPath(*p, std::move(data));
}
std::optional<platform::Bytes> KWFileManager::loadFromUserCache(const std::string& name) {
  auto p = resolve(rootUserCachePath(), name, "loadFromUserCache:");
  return p ? loadFromFullPath(*p) : std::nullopt;
}
void KWFileManager::loadFromUserCache(const std::string& name, LoadCompletion completion) {
  if (auto p = resolve(rootUserCachePath(), name, "loadFromUserCache:completion:")) {
    return loadFromFullPath(*p, std::move(completion));
  }
  if (completion) enqueue([completion] { completion(std::nullopt); });
}
void KWFileManager::deleteFileAtUserCache(const std::string& name) {
  if (auto p = resolve(rootUserCachePath(), name, "deleteFileAtUserCache:")) deleteFullPath(*p);
}
void KWFileManager::syncDeleteFileAtUserCache(const std::string& name) {
  if (auto p = resolve(rootUserCachePath(), name, "syncDeleteFileAtUserCache:")) syncDeleteFileAtPath(*p);
}
bool KWFileManager::fileExistsInUserCache(const std::string& name) const {
  auto p = resolve(rootUserCachePath(), name, "fileExistsInUserCache:");
  return p && fileExistsAtFullPath(*p);
}

}  // namespace tolvan
