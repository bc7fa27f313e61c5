// The Facebook login manager on a test hub: the block form of the login
// answers once, after the kit's dialog has answered on the main loop.
#include "account/facebook/KWFBLoginManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/facebook/FBLoginKit.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

using namespace std::chrono_literals;
using platform::facebook::FBLoginKit;

// Gives each test a hub with a session for user 42. The kit's dialog and the current token are
// shared by the whole process, so both are cleared afterwards to keep them from reaching the next
// test.
class KWFBLoginManagerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    hub_ = KWTestHub::create();
    hub_->setUpSessionWithUserID(42);
    KWFBLoginManager::setCurrentAccessToken(std::nullopt);
  }
  void TearDown() override {
    FBLoginKit::shared().setDialog({});
    KWFBLoginManager::setCurrentAccessToken(std::nullopt);
    hub_.reset();
    PlatformTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWFBLoginManagerTest, TheBlockFormOfTheLoginAnswersOnceWithTheStatusOrTheError) {
  auto facebook = KWManager::make<KWFBLoginManager>(*hub_);
  struct Answer {
    std::optional<platform::Error> error;
    // None of the login statuses is -1, so an answer that never got a status would stand out.
    std::int64_t status = -1;
  };
  std::vector<Answer> answers;
  auto record = [&answers](std::optional<platform::Error> e, std::int64_t status) {
    answers.push_back({std::move(e), status});
  };

  FBLoginKit::shared().setDialog(FBLoginKit::identityDialog("fb-token", "fb-user", 3600s));
  facebook->loginWithCompletion(record);
  // The dialog answers on the main loop, so nothing is recorded until the loop has run.
  runUntilIdle();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_FALSE(answers[0].error);
  EXPECT_EQ(answers[0].status, kKWFBLoginNewUser);

  // The first login left a token good for an hour; with it in place the second login could end as
  // "still valid" without showing the dialog.
  KWFBLoginManager::setCurrentAccessToken(std::nullopt);
  FBLoginKit::shared().setDialog(FBLoginKit::cancelDialog());
  facebook->loginWithCompletion(record);
  runUntilIdle();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_TRUE(answers[1].error);
}

}  // namespace
}  // namespace tolvan
