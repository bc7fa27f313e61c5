// The contexts' queues: releasing the store while its writer still has work,
// waiting on the main loop from the writer, and the contexts' schedulers.

#include <atomic>
#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "platform/store/StoreTestSupport.h"

namespace platform::store {
namespace {

using testing::StoreTest;
using ContextQueueTest = StoreTest;

size_t countOnFreshStore(const std::filesystem::path& path, const std::string& entity) {
  auto reopened = PersistentStore::open(path, testing::sampleModelShared());
  EXPECT_TRUE(reopened.ok());
  if (!reopened.ok()) return 0;
  auto n = (*reopened)->mainContext()->count(FetchRequest(entity));
  return n.ok() ? *n : 0;
}

// The user switch: the main loop drops the signed-out user's store while work
// that holds it is still queued on its writer. The last release then happens
// on the writer's own queue; the store must still go whole, after that work.
TEST_F(ContextQueueTest, StoreDroppedOnTheMainLoopWithWorkStillQueued) {
  std::promise<void> dropped;
  auto droppedFuture = dropped.get_future().share();
  std::atomic<int> ran{0};
  std::weak_ptr<PersistentStore> weakStore = store_;
  for (int i = 0; i < 3; ++i) {
    store_->privateContext()->perform([store = store_, droppedFuture, i, &ran] {
      if (i == 0) droppedFuture.wait();  // the main loop lets go first
      auto& ctx = *store->privateContext();
      auto u = ctx.insertNewObject("User");
      u->setValue("userID", 100 + i);
      EXPECT_TRUE(ctx.save().ok());
      ++ran;
    });
  }
  store_.reset();  // signed out
  dropped.set_value();
  ASSERT_TRUE(runUntil([&] { return weakStore.expired(); }));
  EXPECT_EQ(ran.load(), 3);
  EXPECT_EQ(countOnFreshStore(path_, "User"), 3u);
}

// A writer context held only by its own queued work goes the same way.
TEST_F(ContextQueueTest, ContextReleasedByItsOwnWork) {
  std::weak_ptr<ObjectContext> weakContext = store_->privateContext();
  std::promise<void> dropped;
  auto droppedFuture = dropped.get_future().share();
  store_->privateContext()->perform(
      [ctx = store_->privateContext(), droppedFuture] { droppedFuture.wait(); });
  store_.reset();
  dropped.set_value();
  ASSERT_TRUE(runUntil([&] { return weakContext.expired(); }));
}

// After the store went, the WAL file is gone with its last connection.
TEST_F(ContextQueueTest, DroppedStoreClosesItsFiles) {
  std::promise<void> dropped;
  auto droppedFuture = dropped.get_future().share();
  store_->privateContext()->perform([store = store_, droppedFuture] { droppedFuture.wait(); });
  store_.reset();
  dropped.set_value();
  auto wal = std::filesystem::path(path_.string() + "-wal");
  EXPECT_TRUE(runUntil([&] { return !std::filesystem::exists(wal); }));
}

// The main loop waits for the writer while the writer waits for the main
// loop: refused before it can hang.
TEST_F(ContextQueueTest, WaitingOnTheMainContextFromTheWriterIsRefused) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(priv().performAndWait([&] { main().performAndWait([] {}); }), "refused");
  // From any other thread it waits for the main loop as before.
  bool ran = false;
  std::thread other([&] { main().performAndWait([&] { ran = isMainThread(); }); });
  EXPECT_TRUE(runUntil([&] { return ran; }));
  other.join();
}

// A context is used on its queue only: the main context on the main loop.
TEST_F(ContextQueueTest, MainContextOffTheMainLoopStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto id = insertSaved("User", {{"userID", 1}});
  EXPECT_DEATH(std::thread([&] { main().objectWithID(id); }).join(), "own queue");
  EXPECT_DEATH(std::thread([&] { (void)main().existingObjectWithID(id); }).join(), "own queue");
}

}  // namespace
}  // namespace platform::store
