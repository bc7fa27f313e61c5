// The forum's navigation port as the lists use it: a tapped row opens the
// thread's page, and the deferred editor entry points do nothing until
// subscribed, then give a guest the login on every subscription.
#include <gtest/gtest.h>

#include "forumv2/screens/ForumV2ScreensTestFixture.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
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

}  // namespace
}  // namespace tolvan::testing
