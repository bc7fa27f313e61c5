// The older forum's manager as the app assembles it: made with every session,
// reaching the devserver's forum API through the configured host with the
// messenger's session key of the forum app as its cookie.
#include <gtest/gtest.h>

#include "devserver/ForumApi.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "forum/KWForumManager.h"
#include "hub/KWSession.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

class KWForumHubTest : public testing::KWTwoAccountHubTest {
 protected:
  void SetUp() override {
    KWTwoAccountHubTest::SetUp();
    forum_ = devserver::ForumApi::of(server());
    ASSERT_TRUE(forum_);
    forum_->addDemoForum(kAlice);
  }
  std::shared_ptr<devserver::ForumApi> forum_;
};

TEST_F(KWForumHubTest, TheSessionsManagerReadsTheDemoForumAndSyncsTheUsersDrafts) {
  alice_ = logIn("alice");
  auto manager = alice_->manager<KWForumManager>();
  ASSERT_TRUE(manager);
  KWForumThreadListQuery latest;
  latest.forumID = devserver::ForumApi::kDemoForumID;
  auto page = rx::testing::wait(manager->requestThreadList(latest, 0));
  ASSERT_FALSE(page.error) << page.error->describe();
  ASSERT_EQ(page.values.at(0).threads->size(), 20u);
  EXPECT_EQ(page.values[0].nextStart, 20u);
  auto request = server().requestLog().last("GET", "/api/v2/forums/101/threads");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->header("Cookie").value_or("").rfind("session_key=session-10037-", 0), 0u);
  EXPECT_EQ(request->service, "https");

  auto drafts = rx::testing::wait(manager->requestForumDraftThreadList(devserver::ForumApi::kDemoForumID, 0));
  ASSERT_FALSE(drafts.error) << drafts.error->describe();
  EXPECT_EQ(drafts.values.at(0).threads->size(), 2u);
  auto topic = rx::testing::wait(manager->forumTopicForForumID(devserver::ForumApi::kDemoForumID));
  ASSERT_FALSE(topic.error) << topic.error->describe();
  EXPECT_EQ(topic.values.at(0).commentArr.size(), 3u);

  // A guest's session has a manager of its own that still reads.
  alice_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto guest = alice_->manager<KWForumManager>();
  ASSERT_TRUE(guest);
  EXPECT_NE(guest, manager);
  auto read = rx::testing::wait(guest->requestThreadList(latest, 20));
  ASSERT_FALSE(read.error) << read.error->describe();
  EXPECT_FALSE(server().requestLog().last("GET", "/api/v2/forums/101/threads")->header("Cookie"));
}

}  // namespace
}  // namespace tolvan
