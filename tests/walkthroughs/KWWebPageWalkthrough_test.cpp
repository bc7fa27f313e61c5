// In-app web pages, walked as a person walks them, on an X server of the
// test's own so that WebKitGTK draws the pages: the demo account opens its
// chat with Aino from the portal's chat button, taps the news link (it goes
// through the link filter service), reads the page under the title the page
// set through the bridge, pulls to refresh (the page's handler tells the
// server), opens the broken page and retries it; on the links page a
// new-window link opens a page screen of its own (its deep link to the lucky
// draw is walked with the lucky draw, walkthroughs/luckydraw/); in Singapore, Settings' Feedback opens the
// support page; on the bridge page its picture opens full screen and closes again, a native alert's button
// calls back into the page, a screenshot and a line go to demo2, and the page's text is shared into a chat
// after the chat's confirmation, and a pick of buddies the page limits to two, with demo2 fixed, comes back
// to the page.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/Faults.h"
#include "devserver/Messenger.h"
#include "devserver/RequestLog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "media/viewer/KWSingleImagePresentViewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIStack.h"
#include "ui/GalleryTestSupport.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWAlertViewController.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;

constexpr const char* kNewsURL = "https://www.tolvan.test/news";

class KWWebPageWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    devserver::addDemoBuddyAnswers(relay_);
    (void)devserver::addDemoChat(relay_, server().fileServer());
  }

  // The point of a label (window coordinates) where a link to `url` is drawn.
  std::optional<platform::ui::Point> linkPoint(const platform::ui::View& view, const std::string& url) {
    return testing::walkthroughLinkPoint(view, url);
  }
  // A place of the page (in the page's own points) tapped with a finger.
  void tapPage(double x, double y) {
    settle();
    auto* page = driver_->findByAccessibilityId(KWWebViewController::kPageID);
    ASSERT_TRUE(page);
    driver_->tap(page->convertPoint({x, y}, nullptr));
  }
  // From the portal's chat button to Aino's chat, and the news link tapped in it.
  KWWebViewController* openNewsFromChat() {
    launchSignedIn();
    if (!driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID)) return nullptr;
    if (!waitForTop<KWChatContactsViewController>()) return nullptr;
    if (!runUntil([&] {
          settle();
          return driver_->findByText("Aino") != nullptr;
        }))
      return nullptr;
    tap("Aino");
    if (!waitForTop<KWNonSystemMessageViewController>()) return nullptr;
    std::optional<platform::ui::Point> link;
    if (!runUntil([&] {
          settle();
          link = linkPoint(*window(), kNewsURL);
          return link.has_value();
        }))
      return nullptr;
    driver_->tap(*link);
    return waitForTop<KWWebViewController>();
  }

  devserver::ChatRelay relay_;
};

TEST_F(KWWebPageWalkthroughTest, NewsLinkPullToRefreshAndABrokenPageRetried) {
  // Through the filter service to the page, which names itself through the bridge.
  auto* page = openNewsFromChat();
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->title() == "Tolvan News" && server().requestLog().count("GET", "/news") == 1;
  }));
  EXPECT_EQ(server().requestLog().count("GET", "/go"), 1u);
  const auto go = server().requestLog().last("GET", "/go");
  ASSERT_TRUE(go);
  EXPECT_EQ(go->queryParams()["url"].rfind(kNewsURL, 0), 0u);
  EXPECT_EQ(go->queryParams()["p"], "km");
  // The page turned pull to refresh on through the bridge.
  ASSERT_TRUE(runUntil([&] { return page->pullToRefreshState() == 1u; }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->provider()->engine()->picture() != nullptr;
  }));
  picture("web_page_news");

  // Pull down on the page: its handler tells the server, then answers.
  settle();
  auto* view = driver_->findByAccessibilityId(KWWebViewController::kPageID);
  ASSERT_TRUE(view);
  const auto top = view->convertPoint({180, 40}, nullptr);
  driver_->drag(top, {top.x, top.y + 260}, 0.6, 20);
  advance(std::chrono::seconds(1));  // the page springs back: the pull is let go
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/news/pulled") == 1; }));
  picture("web_page_pulled");

  // The broken page: the error view alone under the bar (the failure's
  // message goes with the page it stood on), its refresh tries once more,
  // and back leaves the failed page at once.
  const std::string refresh = localizedPhraseForKey("ky_label_spin_refresh");
  auto errorViewShown = [&] {
    settle();
    return driver_->findByText(refresh) != nullptr;
  };
  tapPage(100, 356 + 22);
  ASSERT_TRUE(runUntil(errorViewShown));
  EXPECT_EQ(server().requestLog().count("GET", "/broken"), 1u);
  EXPECT_TRUE(driver_->findByText("Page not available"));
  EXPECT_FALSE(driver_->findByText(localizedPhraseForKey("ky_error_web_page_failed_to_load")));
  picture("web_page_error");
  tap(refresh);
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/broken") == 2; }));
  ASSERT_TRUE(runUntil(errorViewShown));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kBackButtonID));
  ASSERT_TRUE(waitForTop<KWNonSystemMessageViewController>());
}

TEST_F(KWWebPageWalkthroughTest, ANewWindowLinkFromTheLinksPageOpensAPageScreenOfItsOwn) {
  auto* news = openNewsFromChat();
  ASSERT_TRUE(news);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan News";
  }));
  tapPage(100, 300 + 22);  // "More links"
  // The page and its foreign frame came (the frame's tries reach nothing:
  // the engine's own suite shows that).
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title().rfind("Links", 0) == 0 && server().requestLog().count("GET", "/frame") == 1;
  }));
  picture("web_page_links");

  tapPage(100, 300 + 2 * 56 + 22);  // "News in a new window"
  ASSERT_TRUE(runUntil([&] {
    settle();
    auto* pushed = dynamic_cast<KWWebViewController*>(top());
    return pushed && pushed != news && pushed->title() == "Tolvan News";
  }));
  auto* second = dynamic_cast<KWWebViewController*>(top());
  picture("web_page_new_window");

  tapPage(100, 300 + 22);  // "More links", in the new screen
  ASSERT_TRUE(runUntil([&] {
    settle();
    return second->title().rfind("Links", 0) == 0 && server().requestLog().count("GET", "/frame") == 2;
  }));
}

// A page its site keeps in the app's page store: opened once from the links
// page, it opens again from the stored copy while its server is down, with
// its script and sheet from the static-file store.
TEST_F(KWWebPageWalkthroughTest, AKeptPageOpensFromItsStoredCopyWithItsServerDown) {
  // The sites registry, which names the sites that keep their pages, comes
  // from the content CDN, as in make run.
  useContentCDN();
  // From the chat's news link to the links page.
  auto* page = openNewsFromChat();
  ASSERT_TRUE(page);
  const auto shows = [&](const std::string& title) {
    return runUntil([&] {
      settle();
      return page->title().rfind(title, 0) == 0;
    });
  };
  ASSERT_TRUE(shows("Tolvan News"));
  tapPage(100, 300 + 22);  // "More links"
  ASSERT_TRUE(shows("Links"));
  auto openKeptPage = [&] {
    tapPage(100, 236 + 22);  // "A page kept for reading offline"
    runUntil([&] {
      settle();
      const std::string title = page->title();
      return title.rfind("Cached page", 0) == 0 || title == "Page not available";
    });
    return page->title();
  };

  // The site's sheet draws a band across the top of the page.
  const auto banded = [&] {
    return runUntil([&] {
      settle();
      auto shown = page->provider()->engine()->picture();
      return shown && shown->pixelAt(4, 4) == platform::ui::Pixel{0x0b, 0x6e, 0x4f, 0xff};
    });
  };
  const auto scriptRan = [&] {
    return runUntil([&] {
      settle();
      return page->title().find("(/cache/static/app.js)") != std::string::npos;
    });
  };
  EXPECT_EQ(openKeptPage().rfind("Cached page", 0), 0u) << page->title();
  EXPECT_EQ(server().requestLog().count("GET", "/cache/page"), 1u);
  EXPECT_TRUE(scriptRan()) << page->title();
  EXPECT_TRUE(banded());
  EXPECT_EQ(server().requestLog().count("GET", "/cache/static/page.css"), 1u);
  EXPECT_EQ(server().requestLog().count("GET", "/cache/static/app.js"), 1u);
  picture("web_kept_page");

  // Back: the links page it was opened from. Its server stops answering.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kBackButtonID));
  ASSERT_TRUE(shows("Links")) << page->title();
  EXPECT_EQ(top(), page);
  for (const char* path : {"/cache/page", "/cache/static/page.css", "/cache/static/app.js"})
    server().faults().set("GET", path, devserver::Fault::dropped());
  const std::string title = openKeptPage();
  EXPECT_EQ(title.rfind("Cached page", 0), 0u) << title;
  // The script and the sheet come from the static-file store, not the server.
  EXPECT_TRUE(scriptRan()) << page->title();
  EXPECT_TRUE(banded());
  // The app asked the server for a fresher copy and got none.
  EXPECT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/cache/page") >= 2; }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return page->provider()->engine()->picture() != nullptr;
  }));
  picture("web_kept_page_server_down");
}

TEST_F(KWWebPageWalkthroughTest, FeedbackInSingaporeOpensTheSupportPage) {
  launchSignedIn();
  hub_->manuallySetRegion("SG");
  // Settings at the Me tab's end and Feedback on its screen, each scrolled
  // into sight as a person would (rows that come after a request can push
  // them under the tab bar).
  testing::KWWalkthroughRoads roads{hub_, [this] { return window(); }};
  ASSERT_TRUE(roads.openSettings());
  ASSERT_TRUE(roads.scrollToText("Feedback"));
  ASSERT_TRUE(roads.tapText("Feedback"));
  auto* support = waitForTop<KWWebViewController>();
  ASSERT_TRUE(support);
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("GET", "/SG") == 1; }));
  ASSERT_TRUE(runUntil([&] {
    settle();
    // "Feedback" until the page names itself.
    return support->provider()->engine()->picture() != nullptr && support->title() == "Support";
  }));
  picture("web_page_support_sg");
}

TEST_F(KWWebPageWalkthroughTest, BridgePageSharesIntoAChatAndItsAlertCallsBack) {
  auto* news = openNewsFromChat();
  ASSERT_TRUE(news);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan News";
  }));
  tapPage(100, 300 + 4 * 56 + 22);  // "Ask the app from a page"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan Bridge" && news->provider()->engine()->picture() != nullptr;
  }));
  picture("web_bridge_page");

  // The page's picture opens full screen over the page, and closes back to it.
  tapPage(375 - 16 - 48, 16 + 32);
  KWSingleImagePresentViewController* viewer = nullptr;
  ASSERT_TRUE(runUntil([&] {
    settle();
    viewer = dynamic_cast<KWSingleImagePresentViewController*>(
        hub_->manager<KWUIManager>()->uiStack()->frontMostPresentedViewController());
    return viewer && viewer->showsDownloadedImage();
  }));
  EXPECT_NE(viewer->imageURL().find("/pictures/photo.jpg"), std::string::npos);
  EXPECT_TRUE(server().requestLog().last("GET", "/pictures/photo.jpg").has_value());
  picture("web_bridge_image_viewer");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSingleImagePresentViewController::kCloseButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !dynamic_cast<KWSingleImagePresentViewController*>(
               hub_->manager<KWUIManager>()->uiStack()->frontMostPresentedViewController()) &&
           top() == static_cast<platform::ui::ViewController*>(news);
  }));

  // The page's native alert: the second button calls the page's handler.
  tapPage(100, 200 + 5 * 52 + 22);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Follow the finals?") != nullptr;
  }));
  picture("web_bridge_alert");
  tap("Follow");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Following the finals";
  }));
  picture("web_bridge_alert_answered");

  // A screenshot of the page and a line to demo2, each a message of its own.
  tapPage(100, 200 + 52 + 22);
  ASSERT_TRUE(runUntil([&] {
    bool line = false;
    bool picture = false;
    for (const auto& m : relay_.messages(devserver::kDemoUID, 1, kDemo2UID)) {
      line = line || (m.fromUID == devserver::kDemoUID && m.message == "Look at this!");
      picture =
          picture || (m.fromUID == devserver::kDemoUID && m.message.value_or("").rfind("<img ", 0) == 0);
    }
    return line && picture;
  }));
  settle();
  picture("web_bridge_message_sent");

  // The share: the chat picker, the chat, its confirmation, then the text in the chat.
  const std::string text = "Season finals start on Saturday!";
  tapPage(100, 200 + 22);
  ASSERT_TRUE(waitForTop<KWNonSystemChatSelectViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr;
  }));
  picture("web_bridge_chat_picker");
  tap("Aino");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Send to this chat?") != nullptr;
  }));
  picture("web_bridge_share_confirm");
  tap("OK");
  ASSERT_TRUE(runUntil([&] {
    for (const auto& m : relay_.messages(devserver::kDemoUID, 1, kDemo2UID))
      if (m.message == text) return true;
    return false;
  }));
  settle();
  picture("web_bridge_shared");
}

TEST_F(KWWebPageWalkthroughTest, ALimitedPickFromThePageKeepsItsFixedBuddyAndWarnsAtTheLimit) {
  auto* news = openNewsFromChat();
  ASSERT_TRUE(news);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan News";
  }));
  tapPage(100, 300 + 4 * 56 + 22);  // "Ask the app from a page"
  ASSERT_TRUE(runUntil([&] {
    settle();
    return news->title() == "Tolvan Bridge" && news->provider()->engine()->picture() != nullptr;
  }));
  // "Pick two buddies with demo2": at most two, Aino (demo2) ticked and fixed.
  tapPage(100, 200 + 7 * 52 + 22);
  auto* picker = waitForTop<KWContactsSelectViewController>();
  ASSERT_TRUE(picker);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Bas") != nullptr && driver_->findByText("Chidi") != nullptr;
  }));
  picture("web_bridge_pick_two");
  // A tap on the fixed row changes nothing; two others fill the pick, and a
  // third is refused with the limit's alert.
  tap("Aino");
  EXPECT_TRUE(driver_->findByText("Done (0)"));
  tap("Bas");
  tap("Chidi");
  EXPECT_TRUE(driver_->findByText("Done (2)"));
  const std::string exceeds = localizedPhraseForKey("ky_alert_exceeds_limit");
  ASSERT_NE(exceeds, "ky_alert_exceeds_limit");
  EXPECT_FALSE(driver_->findByText(exceeds));
  tap("Dagny");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(exceeds) != nullptr;
  }));
  picture("web_bridge_pick_limit");
  tap(localizedPhraseForKey("ky_bt_ok"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(exceeds) == nullptr;
  }));
  // Done: the page gets the two new picks (not the fixed one) and names them.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsSelectViewController::kDoneButtonID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return top() == news && news->title() == "Picked 10003 10004";
  })) << news->title();
}

}  // namespace
}  // namespace tolvan
