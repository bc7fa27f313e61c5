#pragma once
// A fixture for the store's entity tests: one user's stack on a real store
// file in the test's temporary folder, writes on the private context with a
// save, reads on the main context after the merge.

#include <atomic>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "platform/store/ObjectContext.h"
#include "platform/testing/PlatformTest.h"
#include "store/MoxCoreDataStack.h"

namespace tolvan::testing {

class MoxStoreTest : public platform::testing::PlatformTest {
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

  platform::store::ObjectContext& main() { return *stack_->mainContext(); }
  platform::store::ObjectContext& priv() { return *stack_->privateContext(); }
  // Runs on the private context, saves, and lets the main context merge.
  void write(const std::function<void(platform::store::ObjectContext&)>& work) {
    auto& ctx = priv();
    ctx.performAndWait([&] {
      work(ctx);
      auto saved = stack_->savePrivateContext();
      EXPECT_TRUE(saved.ok()) << saved.error().describe();
    });
    runUntilIdle();
  }
  // Runs on the private context without saving.
  void onPrivate(const std::function<void(platform::store::ObjectContext&)>& work) {
    auto& ctx = priv();
    ctx.performAndWait([&] { work(ctx); });
  }

  static constexpr uint64_t kUser = 1000;
  // The hub's current user as the stack's writer sees it: a test that signs
  // the user out changes it.
  std::shared_ptr<std::atomic<uint64_t>> hubUser_ = std::make_shared<std::atomic<uint64_t>>(kUser);
  std::shared_ptr<MoxCoreDataStack> stack_;
};

}  // namespace tolvan::testing
