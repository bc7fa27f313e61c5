// A forum page asks the app through the script bridge, walked as a person
// walks it on an X server of the test's own (WebKitGTK draws the page): the
// demo account opens its chat with Aino, the news link, the links page and
// the forum post page; the page asks for the actions on Chidi's post, the
// dialog opens, Reply opens the composer, the typed reply reaches the
// devserver and the page hears the JSON result (it shows it as its title).
// Then the page's edit of the person's thread and of their post each open
// the editor, left with Back: the page hears the cancel.
#include <gtest/gtest.h>

#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoForumV2Replies.h"
#include "devserver/ForumV2Api.h"
#include "devserver/Messenger.h"
#include "fixtures/KWNewsLinkWalkthroughFixture.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "forumv2/editor/screen/ForumV2EditorViewController.h"
#include "forumv2/reply/ForumV2PostActionsViewController.h"
#include "forumv2/reply/ForumV2ReplyCreateViewController.h"
#include "forumv2/reply/ForumV2ReplyInputView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWTextView.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

class KWForumV2ReplyWalkthroughTest : public testing::KWNewsLinkWalkthroughTest {
 protected:
  void SetUp() override {
    KWNewsLinkWalkthroughTest::SetUp();
    if (IsSkipped()) return;
    api_ = devserver::ForumV2Api::of(server());
    ASSERT_TRUE(api_);
    api_->addDemoForums(devserver::kDemoUID, devserver::kDemoBlacklistedUID);
    devserver::DemoForumV2Replies::addDemoPosts(*api_, devserver::kDemoUID);
  }
  // A place of the page (in the page's own points) tapped with a finger.
  void tapPage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
  template <class T>
  T* presentedScreen() {
    platform::ui::ViewController* front = window()->rootViewController().get();
    while (front && front->presentedViewController()) front = front->presentedViewController().get();
    return dynamic_cast<T*>(front);
  }

  std::shared_ptr<devserver::ForumV2Api> api_;
};

TEST_F(KWForumV2ReplyWalkthroughTest, AForumPageAsksForThePostsActionsAndAReplyAndHearsTheResult) {
  launchSignedIn();
  auto* page = openNewsFromAinosChat();
  ASSERT_TRUE(page);
  tapPage(100, 300 + 22);  // "More links"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->title().rfind("Links", 0) == 0;
  }));
  tapPage(100, 300 + 3 * 56 + 22);  // "A forum post"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->title() == devserver::DemoForumV2Replies::kPageTitle &&
           page->provider()->engine()->picture();
  }));
  picture("forumv2_reply_page");

  tapPage(100, 200 + 22);  // "Actions on Chidi's post"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return presentedScreen<ForumV2PostActionsViewController>() != nullptr;
  }));
  picture("forumv2_reply_post_actions");
  ASSERT_TRUE(driver_->tapAccessibilityId(ForumV2PostActionsViewController::kReplyButtonID));
  ForumV2ReplyCreateViewController* composer = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    composer = presentedScreen<ForumV2ReplyCreateViewController>();
    return composer && composer->replyInputView()->isFirstResponder();
  }));
  ASSERT_TRUE(driver_->typeText("Count me in"));
  settle();
  picture("forumv2_reply_composer");
  tap("Send");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !api_->replies(devserver::DemoForumV2Replies::kChidiPostID).empty();
  }));
  EXPECT_EQ(api_->replies(devserver::DemoForumV2Replies::kChidiPostID)[0]["content"], "Count me in");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->title().rfind("actions ", 0) == 0;
  }));
  EXPECT_NE(page->title().find("\"created_reply\""), std::string::npos) << page->title();
  EXPECT_FALSE(presentedScreen<ForumV2ReplyCreateViewController>());
  picture("forumv2_reply_answered");

  // The page's edits of the person's own thread and post open the editor on
  // what the page shows; left with Back, the page hears the cancel.
  struct Edit {
    double y;
    const char* id;
    const char* text;
  };
  for (const Edit& e :
       {Edit{200 + 5 * 52 + 22, "editThread", nullptr}, Edit{200 + 6 * 52 + 22, "editPost", "My own post"}}) {
    SCOPED_TRACE(e.id);
    tapPage(100, e.y);
    auto* editor = waitForTop<ForumV2EditorViewController>();
    ASSERT_TRUE(editor);
    if (e.text)
      EXPECT_NE(editor->contentTextView()->attributedText().string().find(e.text), std::string::npos);
    picture(std::string("forumv2_reply_page_") + e.id);
    ASSERT_TRUE(driver_->tap(static_cast<platform::ui::View&>(*editor->navBar()->backBtn())));
    ASSERT_TRUE(runUntil([&] {
      settle();
      return page->title().rfind(std::string(e.id) + " ", 0) == 0;
    }));
    EXPECT_NE(page->title().find("error_action_cancelled"), std::string::npos) << page->title();
    EXPECT_FALSE(dynamic_cast<ForumV2EditorViewController*>(top()));
  }
}

}  // namespace
}  // namespace tolvan
