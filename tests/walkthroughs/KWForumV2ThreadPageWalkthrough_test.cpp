// A newer forum's thread page as a person uses it in `make run`: on game 7's
// Forum tab the open poll's row (thread 43) opens its page, which shows the
// thread's text and its poll; a tap on an option votes and the page shows
// the new count; a tap on the like button likes the thread; the comment
// bar under the page takes a comment; the page's Reply opens the post
// editor, and the sent post shows on the page when it loads again; that
// post's Reply opens the reply composer, and the reply shows under it. What the
// person did is read at the devserver, which holds the one state every
// next load shows. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "devserver/CommentService.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoForumV2ThreadPage.h"
#include "devserver/ForumV2Api.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"
#include "platform/ui/Window.h"
#include "platform/webview/WebEngine.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/views/KWContentCreateBottomBar.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using devserver::DemoForumV2ThreadPage;
using nlohmann::json;

constexpr uint64_t kThreadPageForum = 701, kThreadPagePoll = 43;
constexpr const char* kThreadPageTitle = "Best builds for the new hero #43";

class KWForumV2ThreadPageWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  void SetUp() override {
    KWMakeRunWalkthroughTest::SetUp();
    api_ = devserver::ForumV2Api::of(server());
    ASSERT_TRUE(api_);
  }
  json demoSees() { return *api_->thread(kThreadPageForum, kThreadPagePoll, devserver::kDemoUID); }
  void settle() { roads_.settle(); }
  // The loop driven, and the app's clock moved on with real time (the demo
  // world answers some lists late), until `condition` holds.
  bool until(const std::function<bool()>& condition) {
    return runWithTimeUntil([&] {
      if (auto w = window()) w->layoutIfNeeded();
      return condition();
    });
  }
  // A place of the page (in the page's own points) tapped with a finger.
  void tapPage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
  // The text the page shows, as the engine has laid it out.
  std::string pageText(KWWebViewController& page) {
    std::optional<std::string> text;
    bool answered = false;
    page.provider()->engine()->evaluateScript(
        "document.body ? document.body.innerText : ''",
        [&](std::optional<std::string> value, std::optional<platform::Error>) {
          answered = true;
          auto parsed = value ? json::parse(*value, nullptr, false) : json();
          if (parsed.is_string()) text = parsed.get<std::string>();
        });
    until([&] { return answered; });
    return text.value_or("");
  }
  // Where the page has laid out the first element matching `selector`, in
  // the page's points: what a person sees before putting a finger there.
  std::optional<std::pair<double, double>> placeOf(KWWebViewController& page, const std::string& selector) {
    std::optional<std::pair<double, double>> place;
    bool answered = false;
    page.provider()->engine()->evaluateScript(
        "(function(){var e=document.querySelector(" + json(selector).dump() +
            ");if(!e)return null;e.scrollIntoView({block:'center'});var r=e.getBoundingClientRect();"
            "return [r.left+r.width/2,r.top+r.height/2];})()",
        [&](std::optional<std::string> value, std::optional<platform::Error>) {
          answered = true;
          auto parsed = value ? json::parse(*value, nullptr, false) : json();
          if (parsed.is_array() && parsed.size() == 2 && parsed[0].is_number() && parsed[1].is_number())
            place = std::pair<double, double>(parsed[0].get<double>(), parsed[1].get<double>());
        });
    until([&] { return answered; });
    return place;
  }
  ::testing::AssertionResult pageShows(KWWebViewController& page, const std::string& what) {
    std::string last;
    if (until([&] { return (last = pageText(page)).find(what) != std::string::npos; }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the page never showed \"" << what << "\" but:\n" << last;
  }

  std::shared_ptr<devserver::ForumV2Api> api_;
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWForumV2ThreadPageWalkthroughTest, APollRowOpensItsPageWhereAPersonVotesLikesCommentsAndReplies) {
  launchAsMakeRun();
  if (!webPages_) GTEST_SKIP() << "no X server for the web engine";
  ASSERT_TRUE(roads_.openPortalTab(KWReactGameDetailViewController::kForumTabID));
  // The forum's newest threads first, then a drag down to the poll's row.
  ASSERT_TRUE(until([&] { return driver_->findByText(kThreadPageTitle); })) << roads_.where();
  ASSERT_TRUE(roads_.scrollToText(kThreadPageTitle));
  ASSERT_TRUE(roads_.tapText(kThreadPageTitle));
  KWWebViewController* page = nullptr;
  ASSERT_TRUE(until([&] { return (page = dynamic_cast<KWWebViewController*>(roads_.topScreen())); }))
      << roads_.where();
  ASSERT_TRUE(testing::waitForLoadedPage(*page, [&] { settle(); }));
  EXPECT_EQ(page->title(), kThreadPageTitle);
  // The thread's own text, the poll's options and its count, and the
  // thread's comment bar under the page.
  ASSERT_TRUE(pageShows(*page, "Speed boots early and the shield second"));
  ASSERT_TRUE(pageShows(*page, "12 voters"));
  EXPECT_TRUE(pageShows(*page, "Shield first"));
  const bool bar = until([&] { return driver_->findByAccessibilityId("KWCommentEntryBar.input"); });
  picture("walkthrough_forumv2_thread_poll");
  ASSERT_TRUE(bar) << pageText(*page);

  // A vote: the forum counts it, and the page shows the new count.
  tapPage(DemoForumV2ThreadPage::kOptionX, DemoForumV2ThreadPage::kFirstOptionY);
  ASSERT_TRUE(until([&] { return demoSees()["vote_result"]["user_option_ids"] == json::array({1}); }))
      << demoSees().dump();
  EXPECT_EQ(demoSees()["vote_result"]["voted_uids_count"], 13);
  ASSERT_TRUE(pageShows(*page, "13 voters"));
  EXPECT_TRUE(pageShows(*page, "You voted"));
  picture("walkthrough_forumv2_thread_voted");

  // A like of the thread.
  const uint64_t likes = demoSees()["stats"]["like_count"];
  tapPage(DemoForumV2ThreadPage::kLikeX, DemoForumV2ThreadPage::kActionsY);
  ASSERT_TRUE(until([&] { return demoSees()["stats"]["liked"] == true; }));
  EXPECT_EQ(demoSees()["stats"]["like_count"], likes + 1);
  ASSERT_TRUE(pageShows(*page, "Liked \u00b7 " + std::to_string(likes + 1)));

  // A comment through the bar under the page.
  auto comments = devserver::CommentService::of(server());
  ASSERT_TRUE(comments);
  const std::string object = "sg_7_forum_" + std::to_string(kThreadPagePoll);
  const size_t before = comments->commentCount(object);
  ASSERT_TRUE(roads_.tapAccessibilityId("KWCommentEntryBar.input"));
  ASSERT_TRUE(driver_->typeText("Shield first, every time"));
  settle();
  picture("walkthrough_forumv2_thread_commenting");
  ASSERT_TRUE(driver_->tap(*page->commentsBar()->commentEntryBarActiveView()->bottomBar()->sendBtn()));
  ASSERT_TRUE(until([&] { return comments->commentCount(object) == before + 1; }));
  const auto sent = comments->comment(comments->newestComment(object));
  ASSERT_TRUE(sent);
  EXPECT_NE(sent->dump().find("Shield first, every time"), std::string::npos) << sent->dump();

  // The composer closes once the comment is sent, and the bar's box is back.
  ASSERT_TRUE(until([&] {
    auto* box = driver_->findByAccessibilityId("KWCommentEntryBar.input");
    return box && !driver_->visibleRect(*box).isEmpty() && !driver_->findByText("Shield first, every time");
  }));

  // The page's Reply: the post editor, and the sent post on the page.
  const size_t posts = api_->posts(kThreadPageForum, kThreadPagePoll).size();
  tapPage(DemoForumV2ThreadPage::kReplyX, DemoForumV2ThreadPage::kActionsY);
  ForumV2EditorViewController* editor = nullptr;
  const bool opened =
      until([&] { return (editor = dynamic_cast<ForumV2EditorViewController*>(roads_.topScreen())); });
  ASSERT_TRUE(opened) << roads_.where() << pageText(*page);
  ASSERT_TRUE(roads_.tapAccessibilityId(ForumV2EditorViewController::kContentID));
  ASSERT_TRUE(driver_->typeText("Boots first won me three games today"));
  settle();
  picture("walkthrough_forumv2_thread_reply_editor");
  ASSERT_TRUE(driver_->tap(*editor->bottomBarView()->sendBtn()));
  ASSERT_TRUE(until([&] { return api_->posts(kThreadPageForum, kThreadPagePoll).size() == posts + 1; }));
  const auto post = api_->posts(kThreadPageForum, kThreadPagePoll).back();
  EXPECT_EQ(post["content"], "Boots first won me three games today");
  EXPECT_EQ(post["uid"], devserver::kDemoUID);
  ASSERT_TRUE(until([&] { return roads_.topScreen() == page; })) << roads_.where();
  ASSERT_TRUE(pageShows(*page, "Boots first won me three games today"));
  // What the person did stays: the page loaded again shows the vote and the like.
  EXPECT_TRUE(pageShows(*page, "13 voters"));
  EXPECT_TRUE(pageShows(*page, "Liked \u00b7 " + std::to_string(likes + 1)));
  picture("walkthrough_forumv2_thread_replied");

  // A reply to that post: its Reply button opens the composer, and the
  // reply shows under the post when the page loads again.
  const uint64_t postID = post["post_id"];
  const auto reply = placeOf(*page, "[data-act=post-reply][data-post=\"" + std::to_string(postID) + "\"]");
  ASSERT_TRUE(reply);
  settle();
  tapPage(reply->first, reply->second);
  const bool composing =
      until([&] { return dynamic_cast<ForumV2ReplyCreateViewController*>(roads_.presented()) != nullptr; });
  ASSERT_TRUE(composing) << roads_.where() << "\n" << pageText(*page);
  ASSERT_TRUE(driver_->typeText("Same here"));
  settle();
  picture("walkthrough_forumv2_thread_post_reply");
  ASSERT_TRUE(roads_.tapText("Send"));
  ASSERT_TRUE(until([&] { return !api_->replies(postID).empty(); }));
  EXPECT_EQ(api_->replies(postID)[0]["content"], "Same here");
  EXPECT_EQ(api_->replies(postID)[0]["uid"], devserver::kDemoUID);
  ASSERT_TRUE(pageShows(*page, "Same here"));
}

}  // namespace
}  // namespace tolvan
