// The comment entry bar of web pages as the app assembles it: in a signed-in
// account's hub, a page's "show_comments" reaches the bar of the web page
// screen (the route the UI stack pushes) and of the script web view (its
// maker is the comments' port), and "hide_comments" takes it away again.

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "comments/compose/KWCommentEntryBar.h"
#include "comments/compose/KWRCTWebViewEntryBar.h"
#include "fixtures/KWTwoAccountHubTestFixture.h"
#include "ports/KWWebRoutes.h"
#include "shell/KWRoutes.h"
#include "shell/KWUIManager.h"
#include "web/bridge/KWDiscoverJSBridgeManager.h"
#include "web/screens/KWWebViewController.h"
#include "web/scriptview/KWRCTWebView.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

constexpr const char* kBarHubThread = "sg_7_forum_1045";

class KWWebCommentsBarHubTest : public KWTwoAccountHubTest {
 protected:
  json askAs(KWClientStream& hub, const std::shared_ptr<KWJSBridgeViewController>& host,
             const json& request) {
    auto reply = std::make_shared<std::optional<std::string>>();
    hub.manager<KWDiscoverJSBridgeManager>()->handleData(request.dump(), host, nullptr,
                                                         [reply](const std::string& text) { *reply = text; });
    EXPECT_TRUE(waitFor([&] { return reply->has_value(); }, std::chrono::seconds(20))) << request.dump();
    return reply->has_value() ? json::parse(**reply) : json();
  }
  const json show = {{"type", "show_comments"},
                     {"object_id", kBarHubThread},
                     {"share_url", "https://www.tolvan.test/discuss"},
                     {"forum_id", 101}};
  const json hide = {{"type", "hide_comments"}};
};

TEST_F(KWWebCommentsBarHubTest, TheWebPageScreenAndTheScriptWebViewHostTheCommentBar) {
  alice_ = logIn("alice");
  ASSERT_TRUE(alice_->manager<KWUIManager>());

  auto screen =
      std::dynamic_pointer_cast<KWWebViewController>(alice_->manager<KWUIManager>()->routes().makeScreen(
          kKWWebPageRoute, {.url = "https://www.tolvan.test/discuss"}));
  ASSERT_TRUE(screen);
  EXPECT_EQ(askAs(*alice_, screen, show)["status"], "success");
  ASSERT_TRUE(screen->commentsBar());
  EXPECT_EQ(screen->commentsBar()->threadID(), kBarHubThread);
  EXPECT_EQ(askAs(*alice_, screen, hide)["status"], "success");
  EXPECT_FALSE(screen->commentObjectID());

  ASSERT_TRUE(alice_->ports().has<KWRCTWebViewCommentsBarMaker>());
  auto view = KWRCTWebView::make(alice_->screenContext());
  view->setFrame({0, 0, 375, 600});
  EXPECT_EQ(askAs(*alice_, view, show)["status"], "success");
  auto bar = std::dynamic_pointer_cast<KWRCTWebViewEntryBar>(view->commentsBar());
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->entryBar()->threadID(), kBarHubThread);
  EXPECT_EQ(bar->entryBar()->shareURL(), "https://www.tolvan.test/discuss");
  EXPECT_EQ(askAs(*alice_, view, hide)["status"], "success");
  EXPECT_FALSE(view->commentObjectID());
  // Without an object the page hears that nothing was shown.
  EXPECT_EQ(askAs(*alice_, view, {{"type", "show_comments"}})["error_type"], "error_unknown");
}

}  // namespace
}  // namespace tolvan::testing
