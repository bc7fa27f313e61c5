#pragma once
// The app's gateway for its own small files. Four areas - a durable root
// (Documents/tolvan), a purgeable cache root (Caches/tolvan) and a folder per
// signed-in user under each - plus absolute paths. Queued writes, reads and
// deletions run in order on the serial queue "com.tolvan.filesystem.write",
// so a read asked after a write sees it.
//
// Area names are relative: a name that is absolute or has a ".." component is
// refused (logged; a read gives nullopt, a write or delete does nothing, and
// a completion still runs). A synchronous read asked from the write queue
// itself (for example from a completion) runs inline instead of deadlocking.
//
// A write of a file still waiting on the queue, with nothing queued behind
// it, takes in a later write of the same file: each write replaces the whole
// file, so a burst of saves (a store rewritten for every incoming message)
// writes and syncs once for each time the queue comes round, with the last
// bytes asked for. Each write's completion still runs, after bytes at least
// as new as its own are written.
//
// The manager may be destroyed from its own queue (a completion holding the
// last reference): what is queued still runs after it is gone, so no queued
// task refers to the manager; each carries the values it needs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

namespace platform {
class SerialQueue;
}

namespace tolvan {

class KWStream;

class KWFileManager {
 public:
  using Completion = std::function<void()>;
  using LoadCompletion = std::function<void(std::optional<platform::Bytes>)>;

  explicit KWFileManager(std::weak_ptr<KWStream> stream);
  ~KWFileManager();
  KWFileManager(const KWFileManager&) = delete;
  KWFileManager& operator=(const KWFileManager&) = delete;

  const std::filesystem::path& rootPath() const { return rootPath_; }
  const std::filesystem::path& rootCachePath() const { return rootCachePath_; }
  // Follow the hub's current user at every call (0 before any login).
  std::filesystem::path rootUserPath() const;
  std::filesystem::path rootUserCachePath() const;

  // Root area.
  void writeToRoot(const std::string& name, std::optional<platform::Bytes> data, Completion completion = {});
  std::optional<platform::Bytes> loadFromRoot(const std::string& name);
  void loadFromRoot(const std::string& name, LoadCompletion completion);
  void deleteRoot(const std::string& name);
  bool fileExistsInRoot(const std::string& name) const;

  // User disk area.
  void writeToUserDisk(const std::string& name, std::optional<platform::Bytes> data,
                       Completion completion = {});
  std::optional<platform::Bytes> loadFromUserDisk(const std::string& name);
  void loadFromUserDisk(const std::string& name, LoadCompletion completion);
  void deleteFileAtUserDisk(const std::string& name);
  void syncDeleteFileAtUserDisk(const std::string& name);
  bool fileExistsInUserDisk(const std::string& name) const;

  // Cache area.
  void writeToCache(const std::string& name, std::optional<platform::Bytes> data);
  std::optional<platform::Bytes> loadFromCache(const std::string& name);
  void loadFromCache(const std::string& name, LoadCompletion completion);
  void deleteCache(const std::string& name);
  bool fileExistsInCache(const std::string& name) const;

  // User cache area.
  void writeToUserCache(const std::string& name, std::optional<platform::Bytes> data);
  std::optional<platform::Bytes> loadFromUserCache(const std::string& name);
  void loadFromUserCache(const std::string& name, LoadCompletion completion);
  void deleteFileAtUserCache(const std::string& name);
  void syncDeleteFileAtUserCache(const std::string& name);
  bool fileExistsInUserCache(const std::string& name) const;

  // Absolute paths: the operations that do the work.
  void writeToFullPath(const std::filesystem::path& path, std::optional<platform::Bytes> data,
                       Completion completion = {});
  // Waits for everything queued before it, then reads on the write queue.
  std::optional<platform::Bytes> loadFromFullPath(const std::filesystem::path& path);
  // Queues the read; the completion runs on the write queue.
  void loadFromFullPath(const std::filesystem::path& path, LoadCompletion completion);
  void deleteFullPath(const std::filesystem::path& path);
  // At once, outside the queue; removes a directory with its contents.
  void syncDeleteFileAtPath(const std::filesystem::path& path);
  bool fileExistsAtFullPath(const std::filesystem::path& path) const;
  // Marks an existing file as excluded from backup; false when it does not
  // exist or the mark could not be set.
  bool skipBackupForPath(const std::filesystem::path& path);
  // True when the path carries the mark.
  static bool isExcludedFromBackup(const std::filesystem::path& path);

  // Work queued here directly counts as queued behind any pending write.
  platform::SerialQueue& writeQueue();

 private:
  // `root` / `name`, or nullopt (logged) when `name` is not a safe relative name.
  std::optional<std::filesystem::path> resolve(const std::filesystem::path& root, const std::string& name,
                                               const char* operation) const;
  uint64_t currentUserID() const;

  std::weak_ptr<KWStream> stream_;
  std::filesystem::path rootPath_;
  std::filesystem::path rootCachePath_;
  // Queues `task` behind everything queued so far (no later write joins an
  // earlier one across it).
  void enqueue(std::function<void()> task);
  void enqueueSync(const std::function<void()>& task) const;

  struct PendingWrites;
  std::unique_ptr<platform::SerialQueue> writeQueue_;
  std::shared_ptr<PendingWrites> pending_;  // shared with the queued writes
};

}  // namespace tolvan
