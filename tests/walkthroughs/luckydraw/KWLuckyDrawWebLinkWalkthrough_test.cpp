// The lucky draw from a web page, walked as a person walks it: the demo
// account opens the news page from Aino's chat, follows its "More links"
// and there the app's deep link, which opens the lucky draw rather than a
// page.
#include <string>

#include <gtest/gtest.h>

#include "fixtures/KWNewsLinkWalkthroughFixture.h"
#include "platform/ui/InputDriver.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan::testing {
namespace {

class KWLuckyDrawWebLinkWalkthroughTest : public KWNewsLinkWalkthroughTest {
 protected:
  // A place of the page (in the page's own points) tapped with a finger.
  void tapPage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
};

TEST_F(KWLuckyDrawWebLinkWalkthroughTest, TheLinksPagesDeepLinkOpensTheLuckyDraw) {
  launchSignedIn();
  auto* news = openNewsFromAinosChat();
  ASSERT_TRUE(news);
  tapPage(100, 300 + 22);  // "More links"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title().rfind("Links", 0) == 0;
  }));
  tapPage(100, 300 + 22);  // the app's deep link: the lucky draw, no page
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() && !dynamic_cast<KWWebViewController*>(top());
  }));
  EXPECT_NE(top()->className().find("LuckyDraw"), std::string::npos) << top()->className();
  picture("web_page_deeplink");
}

}  // namespace
}  // namespace tolvan::testing
