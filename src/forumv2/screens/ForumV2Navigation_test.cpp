// The forum's ports to the rest of the app. The navigation as the lists use
// it: a tapped row opens the thread's page, and the deferred editor entry
// points do nothing until subscribed, then give a guest the login on every
// subscription. The older code's adaptor, routed by the portal on show.
#include <gtest/gtest.h>

#include "forum/KWForumManager.h"
#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "forumv2/screens/KWForumV2Adaptor.h"
#include "forumv2/screens/KWForumV2Navigation.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "util/KWSignalAdditions.h"

namespace tolvan::testing {
namespace {

using ForumV2NavigationTest = ForumV2ScreensTest;

TEST_F(ForumV2NavigationTest, ATappedRowOpensTheThreadsPage) {
  api_->seedThreads(5, 3);
  auto logic = std::make_shared<ForumV2ThreadListLogic>(
      5, ForumV2ThreadListType::list(ForumV2SortBy::commentTime, 0), 0, 16);
  auto list = ForumV2ThreadListViewController::create(hub_->screenContext(), logic, true);
  nav_->pushViewController(list, false);
  runUntil([&] { return list->datasource()->fetchedFirstBatch(); });
  std::shared_ptr<RZElement> row;
  for (const auto& section : list->datasource()->rootElement()->sections())
    for (const auto& r : section->rows())
      if (!row && dynamic_cast<ForumV2ThreadElement*>(r.get())) row = r;
  ASSERT_TRUE(row);
  row->onTap()(*row);
  const auto& thread = dynamic_cast<ForumV2ThreadElement&>(*row).threadContent();
  ASSERT_EQ(pages_.size(), 1u);
  EXPECT_EQ(pages_[0], manager_->threadWebURL(ForumV2ThreadID(5, thread.threadID)).absoluteString());
}

TEST_F(ForumV2NavigationTest, EditorEntriesAreDeferredAndAGuestGetsTheLoginEachTime) {
  signIn(0);
  auto nav = hub_->ports().get<KWForumV2Navigation>();
  auto create = nav->navigateToForumV2ThreadCreateWithForumID(5);
  auto vote = nav->navigateToForumV2ThreadCreateVoteWithForumID(5);
  EXPECT_EQ(logins_, 0);  // nothing until subscribed
  kw_subscribeEmpty(create);
  kw_subscribeEmpty(create);
  kw_subscribeEmpty(vote);
  EXPECT_EQ(logins_, 3);
  EXPECT_EQ(nav_->viewControllers().size(), 1u);  // no editor for a guest
}

TEST_F(ForumV2NavigationTest, TheAdaptorRoutesEachCallByThePortalOnShow) {
  auto older = KWManager::make<KWForumManager>(*hub_, KWForumManagerHooks{});
  KWTestHub::install<KWForumManager>(*hub_, older);
  const KWForumThreadObjectID id(5, 3, false);
  KWForumThreadBuilder kept(id);
  kept.title = "Kept by the older forum";
  older->cacheThreadDetail(KWForumThread(kept));
  runUntilIdle();
  api_->seedThreads(5, 3);
  bool portalHasV2 = false;
  KWForumV2Adaptor adaptor(KWScreenContext::of(hub_), [&] { return portalHasV2; });

  // Outside a Forum V2 portal: the older forum's cache.
  ASSERT_TRUE(adaptor.cachedThreadDetailWithThreadObjectID(id));
  EXPECT_EQ(*adaptor.cachedThreadDetailWithThreadObjectID(id)->title(), "Kept by the older forum");

  // The same adaptor once a Forum V2 portal shows: the newer forum's thread.
  portalHasV2 = true;
  EXPECT_FALSE(adaptor.cachedThreadDetailWithThreadObjectID(id));
  std::optional<KWForumThread> fetched;
  auto detail = adaptor.threadDetailWithThreadObjectID(id).subscribe(
      [&](const KWForumThread& t) { fetched = t; }, [](const rx::Error&) {});
  ASSERT_TRUE(runUntil([&] { return fetched.has_value(); }));
  EXPECT_EQ(*fetched->title(), "Thread 3");
  ASSERT_TRUE(adaptor.cachedThreadDetailWithThreadObjectID(id));
  EXPECT_EQ(*adaptor.cachedThreadDetailWithThreadObjectID(id)->title(), "Thread 3");

  // A follow: the author is followed and the copy counts one more follower.
  KWForumThreadBuilder followed(*fetched);
  followed.followerCount = 2;
  std::optional<KWForumThread> after;
  auto follow = adaptor.requestFollow(true, KWForumThread(followed))
                    .subscribe([&](const KWForumThread& t) { after = t; }, [](const rx::Error&) {});
  ASSERT_TRUE(runUntil([&] { return after.has_value(); }));
  EXPECT_TRUE(after->isFollowed());
  EXPECT_EQ(after->followerCount(), 3u);
  KWTestHub::install<KWForumManager>(*hub_, std::shared_ptr<KWForumManager>());
}

}  // namespace
}  // namespace tolvan::testing
