#pragma once
// One signed-in user's messenger store: the file "mox-<id>.db" ("mox_test-"
// on the test servers) in the documents folder, its reading main context and
// its writing private context, the schedulers bound to the user, and the
// launch-time discovery and migration of every user's store file.
//
// The user id is the only outside value that reaches the path, and only as
// a decimal number, so a file name always matches the fixed pattern.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Result.h"
#include "platform/store/PersistentStore.h"
#include "rx/Signal.h"
#include "store/KWCoreDataScheduler.h"
#include "store/KWStoreObserver.h"
#include "store/KWStoreWriteGroup.h"

namespace tolvan {

class MoxCoreDataStack : public std::enable_shared_from_this<MoxCoreDataStack> {
 public:
  // Opens (creating or migrating) the user's store. A file that cannot be
  // read or migrated is moved aside and a fresh store made; a passing
  // condition (locked, full disk, no access) fails with the error and keeps
  // the file, so the caller may try again later. `currentUserID` is the
  // hub's cell, read by the schedulers on every use; both schedulers are
  // made here, bound to the hub's user of this moment.
  static platform::Result<std::shared_ptr<MoxCoreDataStack>> open(int64_t userId, bool useTest,
                                                                  const std::filesystem::path& documents,
                                                                  KWHubUserID currentUserID);
  ~MoxCoreDataStack();

  int64_t userId() const { return userId_; }
  bool useTest() const { return useTest_; }
  const std::string& storeName() const { return storeName_; }
  static constexpr const char* kModelName = "MoxCoreData";

  const std::shared_ptr<platform::store::PersistentStore>& store() const { return store_; }
  const std::shared_ptr<platform::store::ObjectContext>& mainContext() const { return store_->mainContext(); }
  const std::shared_ptr<platform::store::ObjectContext>& privateContext() const {
    return store_->privateContext();
  }

  // Saves the private context when it has changes (on its queue). A failed
  // save is rolled back, so the store stays as the last good save left it.
  platform::Result<void> savePrivateContext();

  // Made when the store opened; safe to reach from any thread.
  KWCoreDataScheduler& mainScheduler() { return *mainScheduler_; }
  KWCoreDataScheduler& privateScheduler() { return *privateScheduler_; }
  // The writes waiting to share the writer's next save (kwStoreWrite).
  KWStoreWriteGroup& writeGroup() { return *writeGroup_; }

  // The main context's change sets, made on first request (main loop); the
  // hub keeps it as its store observer for as long as the store lives.
  KWStoreObserver& observer();

  // Moving saved objects between the contexts by id.
  void processObjectsOnPrivate(std::vector<platform::store::ObjectPtr> mainObjects,
                               std::function<void(std::vector<platform::store::ObjectPtr>)> completion);
  void processObjectsOnMain(std::vector<platform::store::ObjectPtr> privateObjects,
                            std::function<void(std::vector<platform::store::ObjectPtr>)> completion);
  // The same as signals: on subscription they send the matching objects once
  // on the target context's queue and complete; a stack gone by then sends nothing.
  rx::Signal<std::vector<platform::store::ObjectPtr>> processObjectsOnPrivateSignal(
      std::vector<platform::store::ObjectPtr> mainObjects);
  rx::Signal<std::vector<platform::store::ObjectPtr>> processObjectsOnMainSignal(
      std::vector<platform::store::ObjectPtr> privateObjects);
  // The main context's object for a saved private one; waits for the main
  // loop, so it is refused on the private queue (the main loop may wait for it).
  platform::store::ObjectPtr mainObjectForPrivateObject(const platform::store::ObjectPtr& privateObject);

  // File names and the launch-time operations over every store on the device.
  static std::string storeNameFor(bool useTest) { return useTest ? "mox_test" : "mox"; }
  static std::string storeFileName(int64_t userId, bool useTest);
  static bool isStoreFileName(std::string_view name);
  static std::vector<std::filesystem::path> persistentStoreURLs(const std::filesystem::path& documents);
  static bool anyStoresOnDisk(const std::filesystem::path& documents);
  static bool isMigrationNeeded(const std::filesystem::path& documents);
  static void performMigrationForPersistentStores(const std::filesystem::path& documents);

 private:
  MoxCoreDataStack() = default;

  int64_t userId_ = 0;
  bool useTest_ = false;
  std::string storeName_;
  std::shared_ptr<platform::store::PersistentStore> store_;
  std::unique_ptr<KWCoreDataScheduler> mainScheduler_;
  std::unique_ptr<KWCoreDataScheduler> privateScheduler_;
  std::unique_ptr<KWStoreWriteGroup> writeGroup_;
  std::shared_ptr<KWStoreObserver> observer_;  // goes before the store
};

}  // namespace tolvan
