#pragma once
// One store file with its two contexts: the main context (reads, main loop)
// and the private context (the only writer, its own serial queue), each on
// its own SQLite connection in WAL mode. Every save of the private context is
// merged into the main context on the main loop; the merge is queued before
// save() returns, so main-loop work queued after a save sees the saved data.
//
// Opening creates the file, or migrates it when the model added entities,
// attributes or links. A file that is damaged or cannot be migrated is moved
// aside with its -wal and -shm files (never deleted, and reported to the
// stored-file error handler) and a fresh store is made; a passing condition (locked, disk full, no access) is
// reported and the file is left as it is.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Result.h"
#include "platform/store/Model.h"
#include "platform/store/ObjectContext.h"

namespace platform::store {

struct StoreOptions {
  // How long a connection waits for a lock held elsewhere before failing.
  int busyTimeoutMs = 5000;
  std::string privateQueueName = "com.tolvan.store.private";
};

struct OpenReport {
  bool created = false;
  bool migrated = false;
  // Where an unreadable file went (its side files have the same name with -wal, -shm).
  std::optional<std::filesystem::path> movedAsideTo;
  Error movedAsideBecause;
  double elapsedSeconds = 0;
};

// The store and its contexts are destroyed on the main loop: a last release
// elsewhere (work on the writer's queue holding the store) hands the
// destruction to the main loop, where the writer's queue drains first.
class PersistentStore {
 public:
  // Runs on the calling thread (the main loop).
  static Result<std::shared_ptr<PersistentStore>> open(const std::filesystem::path& path,
                                                       std::shared_ptr<const Model> model,
                                                       StoreOptions options = {});
  ~PersistentStore();

  const std::shared_ptr<ObjectContext>& mainContext() const { return main_; }
  const std::shared_ptr<ObjectContext>& privateContext() const { return private_; }
  const std::shared_ptr<const Model>& model() const { return model_; }
  const std::filesystem::path& path() const { return path_; }
  const OpenReport& openReport() const { return report_; }

  // The version hashes stored in a file (empty for a file without a store).
  static Result<std::map<std::string, std::string>> storedVersionHashes(const std::filesystem::path& path);
  // Whether opening the file with `model` would migrate it.
  static Result<bool> isMigrationNeeded(const std::filesystem::path& path, const Model& model);
  // Moves the file and its side files aside; returns the new path of the file.
  static Result<std::filesystem::path> moveAside(const std::filesystem::path& path);

 private:
  PersistentStore() = default;

  std::filesystem::path path_;
  std::shared_ptr<const Model> model_;
  std::shared_ptr<ObjectContext> main_;
  std::shared_ptr<ObjectContext> private_;
  OpenReport report_;
};

}  // namespace platform::store
