// The store-write primitive: the value after a save, the save's error, and
// the cancellation error when the store or its user is gone.
#include "store/KWStoreWrite.h"

#include <atomic>

#include <gtest/gtest.h>

#include "platform/store/ObjectContext.h"
#include "platform/testing/PlatformTest.h"
#include "rx/SignalTesting.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxFailingSaves.h"
#include "store/MoxUser.h"

namespace tolvan {
namespace {

class KWStoreWriteTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    auto opened = MoxCoreDataStack::open(kUser, false, tempDir() / "Documents", hubUser_);
    ASSERT_TRUE(opened.ok()) << opened.error().describe();
    stack_ = *opened;
  }
  void TearDown() override {
    stack_.reset();
    runUntilIdle();
    PlatformTest::TearDown();
  }

  rx::Signal<uint64_t> storeUser(uint64_t id) {
    return kwStoreWrite<uint64_t>(stack_, [id](MoxCoreDataStack& s) {
      return MoxUser::getOrCreateUser(id, s.privateContext().get()).userID();
    });
  }
  bool storedOnMain(uint64_t id) { return static_cast<bool>(MoxUser::fetchUser(id, *stack_->mainContext())); }

  static constexpr uint64_t kUser = 1000;
  std::shared_ptr<std::atomic<uint64_t>> hubUser_ = std::make_shared<std::atomic<uint64_t>>(kUser);
  std::shared_ptr<MoxCoreDataStack> stack_;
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

}  // namespace
}  // namespace tolvan
