#include "store/MoxCoreDataStack.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <future>

#include "platform/store/ObjectContext.h"
#include "platform/testing/PlatformTest.h"
#include "store/MoxChat.h"
#include "store/MoxModel.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

namespace fs = std::filesystem;
using platform::store::key;

class MoxCoreDataStackTest : public platform::testing::PlatformTest {
 protected:
  fs::path docs() const { return tempDir() / "Documents"; }
  std::shared_ptr<MoxCoreDataStack> openFor(int64_t userId, bool useTest = false) {
    auto stack = MoxCoreDataStack::open(userId, useTest, docs(), hubUser);
    EXPECT_TRUE(stack.ok()) << stack.error().describe();
    return stack.ok() ? *stack : nullptr;
  }
  void touch(const std::string& name) {
    fs::create_directories(docs());
    std::ofstream(docs() / name) << "x";
  }
  std::shared_ptr<std::atomic<uint64_t>> hubUser = std::make_shared<std::atomic<uint64_t>>(12345);
};

TEST_F(MoxCoreDataStackTest, FileNamesFollowTheFixedPattern) {
  EXPECT_EQ(MoxCoreDataStack::storeFileName(12345, false), "mox-12345.db");
  EXPECT_EQ(MoxCoreDataStack::storeFileName(12345, true), "mox_test-12345.db");
  EXPECT_EQ(MoxCoreDataStack::storeFileName(-5, false), "mox--5.db");
  struct Case {
    const char* name;
    bool matches;
  } cases[] = {{"mox-1.db", true},          {"mox_test-22.db", true}, {"mox-1.db-wal", false},
               {"mox-1.db-shm", false},     {"mox-.db", false},       {"mox-1.sqlite", false},
               {"mox--5.db", false},        {"xmox-1.db", false},     {"mox_test-.db", false},
               {"mox-1.db.corrupt", false}, {"mox-../1.db", false}};
  for (const auto& c : cases) EXPECT_EQ(MoxCoreDataStack::isStoreFileName(c.name), c.matches) << c.name;
}

TEST_F(MoxCoreDataStackTest, DiscoveryFindsEveryUsersStoresButNotSideFiles) {
  EXPECT_FALSE(MoxCoreDataStack::anyStoresOnDisk(docs()));  // no folder at all
  EXPECT_FALSE(MoxCoreDataStack::isMigrationNeeded(docs()));
  MoxCoreDataStack::performMigrationForPersistentStores(docs());
  for (auto name : {"mox-1.db-wal", "mox-1.db-shm", "mox-.db", "mox-1.sqlite", "mox--5.db"}) touch(name);
  EXPECT_FALSE(MoxCoreDataStack::anyStoresOnDisk(docs()));
  openFor(1);
  openFor(22, true);
  auto urls = MoxCoreDataStack::persistentStoreURLs(docs());
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[0].filename(), "mox-1.db");
  EXPECT_EQ(urls[1].filename(), "mox_test-22.db");
  EXPECT_TRUE(MoxCoreDataStack::anyStoresOnDisk(docs()));
  EXPECT_FALSE(MoxCoreDataStack::isMigrationNeeded(docs()));
}

TEST_F(MoxCoreDataStackTest, SavesReachTheMainContextAndSurviveReopening) {
  auto stack = openFor(12345);
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->storeName(), "mox-12345.db");
  auto& writer = *stack->privateContext();
  writer.performAndWait([&] {
    EXPECT_TRUE(stack->savePrivateContext().ok());  // nothing to save
    MoxUser u(writer.insertNewObject(MoxUser::kEntityName));
    u.setUserIDValue(7);
    u.setNicknameValue("tea");
    ASSERT_TRUE(stack->savePrivateContext().ok());
  });
  runUntilIdle();
  auto users =
      stack->mainContext()->fetch(platform::store::FetchRequest("MoxUser").where(key("userID") == 7));
  ASSERT_TRUE(users.ok());
  ASSERT_EQ(users->size(), 1u);
  EXPECT_EQ(MoxUser((*users)[0]).nicknameValue(), "tea");
  stack.reset();
  runUntilIdle();
  auto again = openFor(12345);
  auto count = again->mainContext()->count(platform::store::FetchRequest("MoxUser"));
  ASSERT_TRUE(count.ok());
  EXPECT_EQ(*count, 1u);
}

TEST_F(MoxCoreDataStackTest, AnUnreadableFileIsMovedAsideNeverDeleted) {
  touch("mox-9.db");
  { std::ofstream(docs() / "mox-9.db") << std::string(4096, 'z'); }
  touch("mox-9.db-wal");
  auto stack = openFor(9);
  ASSERT_TRUE(stack);
  ASSERT_TRUE(stack->store()->openReport().movedAsideTo.has_value());
  auto aside = *stack->store()->openReport().movedAsideTo;
  EXPECT_TRUE(fs::exists(aside));
  EXPECT_EQ(std::ifstream(aside).get(), 'z');
  EXPECT_TRUE(fs::exists(aside.string() + "-wal"));
  auto count = stack->mainContext()->count(platform::store::FetchRequest("MoxChat"));
  ASSERT_TRUE(count.ok());
  EXPECT_EQ(*count, 0u);
  // The moved file never counts as a store of its user.
  EXPECT_EQ(MoxCoreDataStack::persistentStoreURLs(docs()).size(), 1u);
}

TEST_F(MoxCoreDataStackTest, AnOlderModelIsMigratedInPlaceAndKeepsItsData) {
  // An older model without the member entity and without the user's quota.
  platform::store::Model older;
  auto full = describeMoxModel();
  (void)full;
  older.entity("MoxUser")
      .attribute("userID", platform::store::AttributeType::Int64)
      .attribute("nickname", platform::store::AttributeType::String);
  auto model = *platform::store::Model::finish(std::move(older));
  fs::create_directories(docs());
  {
    auto store = platform::store::PersistentStore::open(docs() / "mox-3.db", model);
    ASSERT_TRUE(store.ok());
    auto& w = *(*store)->privateContext();
    w.performAndWait([&] {
      auto u = w.insertNewObject("MoxUser");
      u->setValue("userID", 3);
      u->setValue("nickname", "old");
      ASSERT_TRUE(w.save().ok());
    });
    runUntilIdle();
  }
  runUntilIdle();
  EXPECT_TRUE(MoxCoreDataStack::isMigrationNeeded(docs()));
  MoxCoreDataStack::performMigrationForPersistentStores(docs());
  EXPECT_FALSE(MoxCoreDataStack::isMigrationNeeded(docs()));
  auto stack = openFor(3);
  EXPECT_FALSE(stack->store()->openReport().movedAsideTo.has_value());
  auto users = stack->mainContext()->fetch(platform::store::FetchRequest("MoxUser"));
  ASSERT_TRUE(users.ok());
  ASSERT_EQ(users->size(), 1u);
  EXPECT_EQ(MoxUser((*users)[0]).nicknameValue(), "old");
}

// Each context's scheduler runs its work on that context's queue (the
// writer's on its own thread); one that outlives its store drops what it is
// handed instead of running it against a closed store.
TEST_F(MoxCoreDataStackTest, EachSchedulerRunsOnItsContextsQueueAndNothingAfterTheStore) {
  auto stack = openFor(12345);
  EXPECT_TRUE(stack->mainScheduler().scheduler().isCurrent());
  auto writer = stack->privateScheduler().scheduler();
  EXPECT_FALSE(writer.isCurrent());
  std::weak_ptr<platform::store::ObjectContext> context = stack->privateContext();
  std::promise<bool> onQueue;
  auto pending = writer.schedule([&] {
    auto c = context.lock();
    const bool onItsQueue = c && c->isOnQueue() && writer.isCurrent();
    // Let go of the context before the test goes on: it checks below that
    // the context goes with its store, and this thread may still be in here.
    c.reset();
    onQueue.set_value(onItsQueue);
  });
  EXPECT_TRUE(onQueue.get_future().get());

  KWCoreDataScheduler outliving(context, 12345, hubUser);
  stack.reset();
  runUntilIdle();
  ASSERT_TRUE(context.expired());
  bool ran = false;
  EXPECT_TRUE(outliving.schedule([&] { ran = true; }).isDisposed());
  auto late = writer.schedule([&] { ran = true; });
  runUntilIdle();
  EXPECT_FALSE(ran);
}

TEST_F(MoxCoreDataStackTest, SchedulerDropsWorkAfterAUserChange) {
  auto stack = openFor(12345);
  std::vector<int> ran;
  auto& scheduler = stack->privateScheduler();
  auto& mainScheduler = stack->mainScheduler();  // both made while A is signed in
  EXPECT_EQ(scheduler.currentUserID(), 12345u);
  // The writer's queue is held until the cancel is done: otherwise the
  // cancelled unit may already have started on the writer's thread.
  std::promise<void> open;
  auto gate = open.get_future().share();
  stack->privateContext()->perform([gate] { gate.wait(); });
  for (int i = 0; i < 3; ++i) scheduler.schedule([&ran, i] { ran.push_back(i); });
  auto cancelled = scheduler.schedule([&ran] { ran.push_back(99); });
  cancelled.dispose();
  open.set_value();
  // The writer's queue runs its units in order: waiting for an empty unit
  // waits for them (nothing wakes the main loop when they are done).
  stack->privateContext()->performAndWait([] {});
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));

  // Queued while A was signed in, its turn comes after B signed in.
  std::atomic<bool> ranLate{false};
  stack->privateContext()->perform([this] { hubUser->store(777); });
  scheduler.schedule([&] { ranLate = true; });
  stack->privateContext()->performAndWait([] {});
  EXPECT_FALSE(ranLate);
  // Scheduled after B signed in: refused at once.
  auto refused = mainScheduler.schedule([&] { ranLate = true; });
  EXPECT_TRUE(refused.isDisposed());
  runUntilIdle();
  EXPECT_FALSE(ranLate);
}

// The writer's queue schedules its next steps while the main loop signs the
// user out: the steps read the hub's user as it changes, and stop once they
// see the change.
TEST_F(MoxCoreDataStackTest, SchedulersReadTheHubsUserWhileTheMainLoopChangesIt) {
  auto stack = openFor(12345);
  auto& scheduler = stack->privateScheduler();
  std::atomic<int> steps{0};
  std::function<void()> step = [&] {
    if (++steps < 1000000) (void)scheduler.schedule(step);
  };
  (void)scheduler.schedule(step);
  ASSERT_TRUE(runUntil([&] { return steps.load() > 100; }));
  hubUser->store(0);
  stack->privateContext()->performAndWait([] {});
  int stopped = steps.load();
  stack->privateContext()->performAndWait([] {});
  EXPECT_EQ(steps.load(), stopped);
  EXPECT_LT(stopped, 1000000);
}

TEST_F(MoxCoreDataStackTest, ObjectsMoveBetweenContextsByID) {
  auto stack = openFor(12345);
  std::vector<platform::store::ObjectPtr> saved;
  auto& writer = *stack->privateContext();
  writer.performAndWait([&] {
    MoxChat c(writer.insertNewObject(MoxChat::kEntityName));
    c.setChatIDValue(5);
    ASSERT_TRUE(stack->savePrivateContext().ok());
    saved.push_back(c.object());
  });
  std::optional<std::vector<platform::store::ObjectPtr>> onMain;
  stack->processObjectsOnMain(saved, [&](auto objects) { onMain = std::move(objects); });
  ASSERT_TRUE(runUntil([&] { return onMain.has_value(); }));
  ASSERT_EQ(onMain->size(), 1u);
  EXPECT_EQ(MoxChat((*onMain)[0]).chatIDValue(), 5);
  std::optional<std::vector<platform::store::ObjectPtr>> empty;
  stack->processObjectsOnMain({}, [&](auto objects) { empty = std::move(objects); });
  ASSERT_TRUE(runUntil([&] { return empty.has_value(); }));
  EXPECT_TRUE(empty->empty());
  EXPECT_EQ(stack->mainObjectForPrivateObject(saved[0]), (*onMain)[0]);

  // The signal forms: one value on the target queue, then completion; nothing
  // once the stack is gone.
  std::vector<platform::store::ObjectPtr> viaSignal;
  bool completed = false;
  auto signal = stack->processObjectsOnMainSignal(saved);
  auto sub =
      signal.subscribe([&](const auto& objects) { viaSignal = objects; }, {}, [&] { completed = true; });
  ASSERT_TRUE(runUntil([&] { return completed; }));
  EXPECT_EQ(viaSignal, *onMain);
  stack.reset();
  runUntilIdle();
  bool heard = false;
  auto late = signal.subscribe([&](const auto&) { heard = true; }, {}, [&] { heard = true; });
  runUntilIdle();
  EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace tolvan
