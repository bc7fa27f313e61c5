// The store-write primitive: the value after a save, the save's error, the
// cancellation error when the store or its user is gone, and the writes that
// pile up behind a busy writer sharing its next save.
#include "store/KWStoreWrite.h"

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <mutex>
#include <string>

#include <gtest/gtest.h>

#include "platform/store/ObjectContext.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxFailingSaves.h"
#include "store/MoxStoreTestSupport.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

class KWStoreWriteTest : public testing::MoxStoreTest {
 protected:
  rx::Signal<uint64_t> storeUser(uint64_t id) {
    return kwStoreWrite<uint64_t>(stack_, [id](MoxCoreDataStack& s) {
      return MoxUser::getOrCreateUser(id, s.privateContext().get()).userID();
    });
  }
  bool storedOnMain(uint64_t id) { return static_cast<bool>(MoxUser::fetchUser(id, *stack_->mainContext())); }
};

TEST_F(KWStoreWriteTest, SendsTheWrittenValueOnceTheMainContextHasTheSave) {
  bool seenOnMain = false;
  auto recorded = rx::testing::wait(storeUser(7).doNext([&](uint64_t) { seenOnMain = storedOnMain(7); }));
  EXPECT_EQ(recorded.values, std::vector<uint64_t>{7});
  EXPECT_TRUE(recorded.completed);
  EXPECT_TRUE(seenOnMain);
}

TEST_F(KWStoreWriteTest, AFailedSaveFailsTheWriterAndStoresNothing) {
  ASSERT_TRUE(testing::failEverySave(stack_->store()->path()));
  auto recorded = rx::testing::wait(storeUser(7));
  ASSERT_TRUE(recorded.error);
  EXPECT_FALSE(recorded.error->isCancelled());
  EXPECT_TRUE(recorded.values.empty());
  EXPECT_FALSE(storedOnMain(7));
}

TEST_F(KWStoreWriteTest, EndsWithTheCancellationErrorWhenTheUserOrTheStoreIsGone) {
  ASSERT_TRUE(rx::testing::wait(storeUser(6)).completed);  // the schedulers take the store's user
  *hubUser_ = 2000;                                        // signed out, another user in
  auto afterLogout = rx::testing::wait(storeUser(7));
  ASSERT_TRUE(afterLogout.error);
  EXPECT_TRUE(afterLogout.error->isCancelled());

  // The user changes while the write waits on the writer's queue.
  *hubUser_ = kUser;
  bool ran = false;
  stack_->privateContext()->perform([this] { *hubUser_ = 2000; });
  auto queued = rx::testing::wait(kwStoreWrite(stack_, [&](MoxCoreDataStack&) { ran = true; }));
  ASSERT_TRUE(queued.error);
  EXPECT_TRUE(queued.error->isCancelled());
  EXPECT_FALSE(ran);

  *hubUser_ = kUser;
  auto write = storeUser(8);
  stack_.reset();
  runUntilIdle();
  auto gone = rx::testing::wait(write);
  ASSERT_TRUE(gone.error);
  EXPECT_TRUE(gone.error->isCancelled());
}

// Writes asked for while the writer is busy run in the order asked, share
// one save, and each gets its own answer after it; a unit queued between
// two writes keeps its place between them.
TEST_F(KWStoreWriteTest, WritesAskedWhileTheWriterIsBusyShareOneSaveInTheOrderAsked) {
  size_t saves = 0;
  auto observed = stack_->privateContext()->observeDidSave([&](const auto&) { ++saves; });
  std::mutex mutex;
  std::vector<std::string> ran;  // on the writer
  auto note = [&](std::string what) {
    std::lock_guard lock(mutex);
    ran.push_back(std::move(what));
  };
  std::promise<void> release;
  auto released = release.get_future().share();
  stack_->privateContext()->perform([released] { released.wait(); });
  auto write = [&](uint64_t id) {
    return kwStoreWrite<uint64_t>(stack_, [&, id](MoxCoreDataStack& s) {
      note("write " + std::to_string(id));
      return MoxUser::getOrCreateUser(id, s.privateContext().get()).userID();
    });
  };
  rx::testing::Recorder<uint64_t> a(write(7)), b(write(8)), c(write(9));
  stack_->privateContext()->perform([&] { note("between"); });
  rx::testing::Recorder<uint64_t> d(write(10));
  release.set_value();
  ASSERT_TRUE(runUntil([&] { return a->completed && b->completed && c->completed && d->completed; }));
  runUntilIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"write 7", "write 8", "write 9", "between", "write 10"}));
  EXPECT_EQ(saves, 2u);  // 7, 8 and 9 in one; 10 behind the unit between
  for (auto* r : {&a, &b, &c, &d}) EXPECT_EQ((*r)->values.size(), 1u);
  EXPECT_EQ(b->values, std::vector<uint64_t>{8});
  for (uint64_t id : {7, 8, 9, 10}) EXPECT_TRUE(storedOnMain(id)) << id;
}

// A shared save that fails is rolled back, and each of its writes is saved
// alone: only the write whose own save fails gets the error.
TEST_F(KWStoreWriteTest, AFailedSharedSaveFailsOnlyTheWriteThatCannotBeSaved) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(stack_->store()->path().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(db, 5000);
    const int rc = sqlite3_exec(db,
                                "CREATE TRIGGER \"refuse_user_8\" BEFORE INSERT ON \"MoxUser\" "
                                "WHEN NEW.\"userID\" = 8 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END",
                                nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
  }
  std::promise<void> release;
  auto released = release.get_future().share();
  stack_->privateContext()->perform([released] { released.wait(); });
  rx::testing::Recorder<uint64_t> a(storeUser(7)), b(storeUser(8)), c(storeUser(9));
  release.set_value();
  ASSERT_TRUE(runUntil([&] { return a->terminated() && b->terminated() && c->terminated(); }));
  EXPECT_EQ(a->values, std::vector<uint64_t>{7});
  ASSERT_TRUE(b->error);
  EXPECT_FALSE(b->error->isCancelled());
  EXPECT_EQ(c->values, std::vector<uint64_t>{9});
  runUntilIdle();
  EXPECT_TRUE(storedOnMain(7));
  EXPECT_FALSE(storedOnMain(8));
  EXPECT_TRUE(storedOnMain(9));
}

}  // namespace
}  // namespace tolvan
