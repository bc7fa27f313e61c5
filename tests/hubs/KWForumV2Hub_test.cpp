// The Forum V2 manager as the app assembles it: made anew with every
// session, reaching the devserver's Forum V2 API through the deployment
// configuration's hosts, and keeping its pictures per user.

#include <gtest/gtest.h>

#include "devserver/ForumV2Api.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "forumv2/ForumV2Manager.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "platform/ui/Image.h"

namespace tolvan {
namespace {

class KWForumV2HubTest : public testing::KWHubDevserverTest {
 protected:
  void TearDown() override {
    hub_.reset();
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<KWClientStream> hub_;
};

TEST_F(KWForumV2HubTest, EachSessionGetsItsOwnManagerThatReachesTheForum) {
  auto api = devserver::ForumV2Api::of(server());
  ASSERT_TRUE(api);
  api->seedThreads(31, 3);
  hub_ = KWClientStream::create();
  hub_->setSession(std::make_shared<KWSession>(KWSessionTypeGuest));
  auto guest = hub_->manager<ForumV2Manager>();
  ASSERT_TRUE(guest);
  // A guest has no forum key: the list is read without one.
  auto list = guest->requestThreadList(31, 0, ForumV2ThreadListType::list(ForumV2SortBy::postTime, 0), true);
  std::optional<ForumV2ThreadList> threads;
  std::optional<platform::Error> error;
  auto run = list.start(
      {[&](const ForumV2ThreadList& p) { threads = p; }, [&](const platform::Error& e) { error = e; }});
  ASSERT_TRUE(runUntil([&] { return threads || error; }));
  ASSERT_FALSE(error) << error->describe();
  EXPECT_EQ(threads->threads.size(), 3u);
  EXPECT_EQ(threads->threads.at(0).forumID, 31u);
  auto request = server().requestLog().last("GET", "/api/forum/forums/31/threads");
  ASSERT_TRUE(request);
  EXPECT_FALSE(request->header("Session-Key"));

  // Pictures saved under ad-hoc keys belong to the user who saved them.
  hub_->setSession(std::make_shared<KWSessionUser>(42));
  auto first = hub_->manager<ForumV2Manager>();
  ASSERT_TRUE(first);
  EXPECT_NE(first, guest);
  auto key = first->makeAdhocImageKey(platform::ui::Image::solid(platform::ui::Color::green()));
  EXPECT_TRUE(first->savedImage(key));
  hub_->setSession(std::make_shared<KWSessionUser>(43));
  auto second = hub_->manager<ForumV2Manager>();
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->savedImage(key));
  hub_->setSession(std::make_shared<KWSessionUser>(42));
  runUntilIdle();
  EXPECT_TRUE(hub_->manager<ForumV2Manager>()->savedImage(key));
}

}  // namespace
}  // namespace tolvan
