/*
 * Finds, migrates and opens the per-user store files, and moves objects between a store's main and
 * private contexts. File names follow one pattern, which the folder scans use to pick out stores.
 * An opened stack owns its store, one scheduler per context and a write group, and makes its
 * observer on first use. Objects never cross contexts themselves: their ids are read on the source
 * context and looked up again on the target, with callbacks running there.
 */
#include "store/MoxCoreDataStack.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

#include "platform/foundation/MakeStarted.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WeakSelf.h"
#include "store/MoxModel.h"

namespace tolvan {

namespace fs = std::filesystem;
using platform::store::ObjectID;
using platform::store::ObjectPtr;
using platform::store::PersistentStore;

std::string MoxCoreDataStack::storeFileName(int64_t userId, bool useTest) {
  return storeNameFor(useTest) + "-" + std::to_string(userId) + ".db";
}

// "^mox(_test)?-[0-9]+\.db$" over the whole name.
bool MoxCoreDataStack::isStoreFileName(std::string_view name) {
  std::string_view rest;
  if (name.starts_with("mox_test-")) {
    // Skips the nine characters of "mox_test-". From "mox-12.db" the other branch leaves "12.db",
    // and the digits are "12".
    rest = name.substr(9);
  } else if (name.starts_with("mox-")) {
    rest = name.substr(4);
  } else {
    return false;
  }
  // Also turns away SQLite's side files, such as "mox-12.db-wal".
  if (!rest.ends_with(".db")) return false;
  auto digits = rest.substr(0, rest.size() - 3);
  // all_of is true for an empty range, so without this test "mox-.db" would count as a store.
  return !digits.empty() &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<fs::path> MoxCoreDataStack::persistentStoreURLs(const fs::path& documents) {
  std::vector<fs::path> found;
  std::error_code ec;
  // The error_code forms keep a missing or unreadable folder from throwing; it gives an empty list
  // instead.
  for (fs::directory_iterator it(documents, ec), end; !ec && it != end; it.increment(ec)) {
    if (isStoreFileName(it->path().filename().string())) found.push_back(it->path());
  }
  // An error midway also drops the files found so far, so the result is a full listing or nothing.
  if (ec) return {};
  // Directory order is unspecified; sorting gives callers the same order each time.
  std::sort(found.begin(), found.end());
  return found;
}

bool MoxCoreDataStack::anyStoresOnDisk(const fs::path& documents) {
  return !persistentStoreURLs(documents).empty();
}

bool MoxCoreDataStack::isMigrationNeeded(const fs::path& documents) {
  auto model = moxModel();
  for (const auto& path : persistentStoreURLs(documents)) {
    // A file whose metadata cannot be read counts as current; it is opened
    // (and migrated or moved aside) when its user signs in.
    auto needed = PersistentStore::isMigrationNeeded(path, *model);
    // ok() comes first, because the value may only be read from a successful result. One store
    // that needs migrating settles the answer.
    if (needed.ok() && *needed) return true;
  }
  return false;
}

void MoxCoreDataStack::performMigrationForPersistentStores(const fs::path& documents) {
  auto model = moxModel();
  for (const auto& path : persistentStoreURLs(documents)) {
    // Opening migrates in place, or moves an unmigratable file aside; a
    // passing failure leaves the file for the sign-in to try again.
    (void)PersistentStore::open(path, model);
  }
}

platform::Result<std::shared_ptr<MoxCoreDataStack>> MoxCoreDataStack::open(int64_t userId, bool useTest,
                                                                           const fs::path& documents,
                                                                           KWHubUserID currentUserID) {
  std::error_code ec;
  // A failure here is not returned by itself; the open below decides whether the call succeeds.
  fs::create_directories(documents, ec);
  auto opened = PersistentStore::open(documents / storeFileName(userId, useTest), moxModel());
  if (!opened.ok()) return opened.error();
  // The stack's contexts, observers and queues belong to the thread that
  // opened it (the main loop). A block on the store's queue can hold the last
  // reference when the session ends; it then hands the stack back to the main
  // loop rather than tearing it down on the queue's own thread.
  std::shared_ptr<MoxCoreDataStack> stack(new MoxCoreDataStack(),
                                          [opener = std::this_thread::get_id()](MoxCoreDataStack* s) {
                                            if (std::this_thread::get_id() == opener) {
                                              delete s;
                                            } else {
                                              // The block takes over the raw pointer, and the
                                              // stack lives on until the main loop runs it.
                                              platform::dispatchMain([s] { delete s; });
                                            }
                                          });
  stack->userId_ = userId;
  stack->useTest_ = useTest;
  stack->storeName_ = storeFileName(userId, useTest);
  stack->store_ = std::move(*opened);
  // Read once, so both schedulers start with the same user even if the shared value changes in
  // between. Without a holder the user is 0.
  uint64_t user = currentUserID ? currentUserID->load(std::memory_order_acquire) : 0;
  stack->mainScheduler_ = std::make_unique<KWCoreDataScheduler>(stack->mainContext(), user, currentUserID);
  stack->privateScheduler_ =
      std::make_unique<KWCoreDataScheduler>(stack->privateContext(), user, currentUserID);
  stack->writeGroup_ = std::make_unique<KWStoreWriteGroup>();
  return stack;
}

MoxCoreDataStack::~MoxCoreDataStack() = default;

platform::Result<void> MoxCoreDataStack::savePrivateContext() {
  auto& context = *privateContext();
  // Nothing to save counts as success.
  if (!context.hasChanges()) return {};
  return context.save();  // rolls back on failure
}

KWStoreObserver& MoxCoreDataStack::observer() {
  // The check is not locked, so observer() belongs on the thread that opened the stack, like the
  // observer itself.
  if (!observer_) observer_ = platform::makeStarted<KWStoreObserver>(mainContext());
  return *observer_;
}

namespace {

void transfer(std::shared_ptr<platform::store::ObjectContext> from,
              std::shared_ptr<platform::store::ObjectContext> to, std::vector<ObjectPtr> objects,
              std::function<void(std::vector<ObjectPtr>)> completion) {
  // Held weakly so that a queued transfer does not keep the target context alive. If the target
  // goes away first, `completion` is not called.
  std::weak_ptr<platform::store::ObjectContext> weakTo = to;
  // The objects belong to `from`, so their ids are read inside its own block; only the ids travel
  // on.
  from->perform([objects = std::move(objects), weakTo, completion = std::move(completion)] {
    std::vector<ObjectID> ids;
    ids.reserve(objects.size());
    for (const auto& o : objects) ids.push_back(o->objectID());
    auto target = weakTo.lock();
    if (!target) return;
    // Captures the weak pointer again and not `target`, so that the block waiting in the context's
    // queue does not own that same context.
    target->perform([ids = std::move(ids), weakTo, completion] {
      auto context = weakTo.lock();
      if (!context) return;
      std::vector<ObjectPtr> found;
      found.reserve(ids.size());
      // Each lookup result is pushed as it comes, so the output has the length and order of the
      // input and can be matched by position.
      for (const auto& id : ids) found.push_back(context->objectWithID(id));
      completion(std::move(found));
    });
  });
}

}  // namespace

// `completion` runs in the private context's block and gets that context's own objects; they
// should be used there and not carried back.
void MoxCoreDataStack::processObjectsOnPrivate(std::vector<ObjectPtr> mainObjects,
                                               std::function<void(std::vector<ObjectPtr>)> completion) {
  transfer(mainContext(), privateContext(), std::move(mainObjects), std::move(completion));
}

void MoxCoreDataStack::processObjectsOnMain(std::vector<ObjectPtr> privateObjects,
                                            std::function<void(std::vector<ObjectPtr>)> completion) {
  transfer(privateContext(), mainContext(), std::move(privateObjects), std::move(completion));
}

namespace {

rx::Signal<std::vector<ObjectPtr>> transferSignal(std::weak_ptr<MoxCoreDataStack> weakStack,
                                                  std::vector<ObjectPtr> objects, bool toPrivate) {
  // The transfer starts on subscription, not when the signal is made, and each subscriber starts
  // one of its own.
  return rx::Signal<std::vector<ObjectPtr>>::create(
      [weakStack, objects, toPrivate](const rx::Subscriber<std::vector<ObjectPtr>>& s) {
        // The signal holds the stack weakly, so keeping the signal does not prolong the session.
        // With the stack gone, the subscriber gets neither a value nor a completion.
        auto stack = weakStack.lock();
        if (!stack) return rx::Disposable();
        // Sends the whole list as a single value and then completes, both from the target
        // context's block.
        auto done = [s](std::vector<ObjectPtr> found) {
          s.sendNext(found);
          s.sendCompleted();
        };
        if (toPrivate) {
          stack->processObjectsOnPrivate(objects, done);
        } else {
          stack->processObjectsOnMain(objects, done);
        }
        // An empty Disposable: disposing the subscription does not call the transfer back.
        return rx::Disposable();
      });
}

}  // namespace

rx::Signal<std::vector<ObjectPtr>> MoxCoreDataStack::processObjectsOnPrivateSignal(
    std::vector<ObjectPtr> mainObjects) {
  return transferSignal(platform::weakSelf(this), std::move(mainObjects), true);
}

rx::Signal<std::vector<ObjectPtr>> MoxCoreDataStack::processObjectsOnMainSignal(
    std::vector<ObjectPtr> privateObjects) {
  return transferSignal(platform::weakSelf(this), std::move(privateObjects), false);
}

// Blocks until the main context has run the lookup, so the main side must not be waiting for the
// caller at that moment. A null object gives null.
ObjectPtr MoxCoreDataStack::mainObjectForPrivateObject(const ObjectPtr& privateObject) {
  if (!privateObject) return nullptr;
  // Read before the hop, on the caller's side, where the private object may be used.
  auto id = privateObject->objectID();
  ObjectPtr found;
  auto& main = *mainContext();
  // Capturing the locals by reference works only because performAndWait returns after the block
  // has run.
  main.performAndWait([&] { found = main.objectWithID(id); });
  return found;
}

}  // namespace tolvan
