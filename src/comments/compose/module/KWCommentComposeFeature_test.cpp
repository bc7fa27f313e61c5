// The reply composer route as the comment navigation opens it: the name of
// the answered user as the tag, 300 characters; Send creates the reply by
// the comment's id and closes the screen; a refused one keeps it open.
#include "comments/compose/module/KWCommentComposeFeature.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "comments/compose/KWCommentComposeTestFixture.h"
#include "comments/compose/KWCommentCreateViewController.h"
#include "ports/KWCommentRoutes.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "shell/KWRoutes.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWFileManager.h"

namespace tolvan::testing {
namespace {

class KWCommentReplyComposerRouteTest : public KWCommentComposeTest {
 protected:
  std::shared_ptr<KWCommentCreateViewController> open(uint64_t commentID, const std::string& name) {
    KWPorts ports;
    KWRCTHostedViews hostedViews;
    KWFeatureContext context{hub_, ports, routes_, hostedViews, {}};
    KWCommentComposeFeature().install(context);
    auto screen = std::dynamic_pointer_cast<KWCommentCreateViewController>(routes_.makeScreen(
        kKWCommentReplyComposerRoute, {.threadID = kObject, .commentID = commentID, .username = name}));
    if (!screen) return nullptr;
    hub_->managerFile()->writeToUserDisk(KWCommentCreateViewController::kTutorialFile, platform::Bytes{});
    nav_->pushViewController(screen, false);
    settle();
    return screen;
  }
  KWRoutes routes_;
};

TEST_F(KWCommentReplyComposerRouteTest, SendCreatesTheReplyByIdAndClosesAndARefusalKeepsItOpen) {
  const uint64_t comment = service_->addComment(kObject, 10002, "root");
  auto screen = open(comment, "Aino");
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->opts()->maxWordLimit, 300u);
  EXPECT_EQ(*screen->opts()->draftID, KWCommentDraftID(kObject, comment, 0));
  EXPECT_EQ(screen->textView()->attributedText().string(), "@Aino ");
  ASSERT_TRUE(driver_->typeText("thanks"));

  service_->setAnswer("comments/create/", {{"error", "user_banned"}});
  screen->contentCreateBottomBarDidTapSend(*screen->bottomBar());
  ASSERT_TRUE(until([&] { return nav_->presentedViewController() != nullptr; }));
  EXPECT_EQ(nav_->topViewController(), screen.get());
  nav_->dismissViewController(false);
  settle();

  screen->contentCreateBottomBarDidTapSend(*screen->bottomBar());
  ASSERT_TRUE(until([&] { return nav_->topViewController() == root_.get(); }));
  const auto creates = requests("comments/create/");
  ASSERT_EQ(creates.size(), 2u);
  const auto body = nlohmann::json::parse(creates[1].body);
  EXPECT_EQ(body.value("parent_id", uint64_t{0}), comment);
  EXPECT_EQ(body["extra_data"].value("content", ""), "thanks");
  // A guest's page must hear the refusal: no login is offered for a reply.
  EXPECT_EQ(routes_.accessOf(kKWCommentReplyComposerRoute.path), KWRoutes::Access::UserOrWrongSession);
  // Without a thread there is no screen.
  EXPECT_FALSE(routes_.makeScreen(kKWCommentReplyComposerRoute, {.commentID = comment}));
}

}  // namespace
}  // namespace tolvan::testing
