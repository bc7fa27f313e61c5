// The publisher's pages of the demo content as a person reads them in
// `make run`: every news item of both games' homes, the home's finals
// preview card, the pop-up and the splash banners' pages, About's terms and
// privacy policy, both forums' rules and topics of the week, and the guide
// tab. Each page shows the page's own words (never an
// error, JSON or a test page), scrolls with the wheel, the keys and a drag,
// and has its way back.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "deeplink/screens/KWFullBannerViewController.h"
#include "deeplink/screens/KWPopupBannerViewController.h"
#include "devserver/BannerFiles.h"
#include "devserver/ContentFiles.h"
#include "devserver/DemoScriptUI.h"
#include "devserver/DemoSitePageTexts.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWMakeRunWalkthroughFixture.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughWebPages.h"
#include "forumv2/screens/ForumV2ThreadListViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollInput.h"
#include "platform/webview/WebContentView.h"
#include "platform/webview/WebEngine.h"
#include "shell/KWUIManager.h"
#include "ui/language/KWLanguage.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using platform::webview::WebContentView;

void sitePagesVisit(platform::ui::View& v, const std::function<void(platform::ui::View&)>& f) {
  if (v.isHidden()) return;
  f(v);
  for (const auto& sub : v.subviews()) sitePagesVisit(*sub, f);
}

class KWSitePagesWalkthroughTest : public testing::KWMakeRunWalkthroughTest {
 protected:
  testing::KWWalkthroughRoads& roads() { return roads_; }

  // The page in sight (the front-most screen's, or the guide tab's).
  WebContentView* shownPage() {
    WebContentView* found = nullptr;
    if (auto w = window())
      sitePagesVisit(*w, [&](platform::ui::View& v) {
        if (auto* page = dynamic_cast<WebContentView*>(&v); page && page->window()) found = page;
      });
    return found;
  }
  // What the page's script says to `script`, as JSON.
  std::optional<nlohmann::json> ask(WebContentView& page, const std::string& script) {
    std::optional<nlohmann::json> value;
    bool answered = false;
    page.engine()->evaluateScript(script,
                                  [&](std::optional<std::string> json, std::optional<platform::Error>) {
                                    answered = true;
                                    if (json) value = nlohmann::json::parse(*json, nullptr, false);
                                  });
    if (!runWithTimeUntil([&] { return answered; })) return std::nullopt;
    return value;
  }
  std::string textOf(WebContentView& page) {
    auto text = ask(page, "document.body ? document.body.innerText : ''");
    return text && text->is_string() ? text->get<std::string>() : std::string();
  }
  double scrolledBy(WebContentView& page) {
    auto y = ask(page, "window.scrollY");
    return y && y->is_number() ? y->get<double>() : -1;
  }
  // The web page screen in front, once it shows its document.
  KWWebViewController* frontPage() { return dynamic_cast<KWWebViewController*>(roads_.topScreen()); }
  ::testing::AssertionResult pageReads(const std::string& words) {
    KWWebViewController* page = nullptr;
    if (!runWithTimeUntil([&] {
          roads_.settle();
          page = frontPage();
          return page && testing::showsLoadedPage(*page);
        }))
      return ::testing::AssertionFailure() << "no loaded page but " << roads_.where() << " ("
                                           << (page ? page->title() : std::string()) << ")";
    return contentReads(words);
  }
  // The page in sight shows `words`, and neither an error nor JSON.
  ::testing::AssertionResult contentReads(const std::string& words) {
    std::string text;
    if (!runWithTimeUntil([&] {
          roads_.settle();
          auto* page = shownPage();
          text = page ? textOf(*page) : std::string();
          return text.find(words) != std::string::npos;
        }))
      return ::testing::AssertionFailure() << "the page reads \"" << text.substr(0, 200) << "\"";
    for (const char* wrong : {"not_found", "{\"error\"", "Sign-on cookie", "This page tells the app"})
      if (text.find(wrong) != std::string::npos)
        return ::testing::AssertionFailure() << "the page reads \"" << text.substr(0, 200) << "\"";
    return ::testing::AssertionSuccess();
  }
  // Waits until the page in sight has scrolled past (or back before) `from`.
  bool scrolledFrom(double from, bool down, std::optional<std::chrono::milliseconds> within = std::nullopt) {
    auto moved = [&] {
      roads_.settle();
      auto* page = shownPage();
      const double y = page ? scrolledBy(*page) : -1;
      return y >= 0 && (down ? y > from + 1 : y < from - 1);
    };
    return within ? runWithTimeUntil(moved, *within) : runWithTimeUntil(moved);
  }
  // A link of the label in sight whose address ends with `suffix`, tapped
  // where it is drawn.
  ::testing::AssertionResult tapLabelLink(const std::string& suffix) {
    auto d = roads_.driver();
    std::optional<platform::ui::Point> at;
    sitePagesVisit(*window(), [&](platform::ui::View& v) {
      auto* label = dynamic_cast<platform::ui::Label*>(&v);
      if (at || !label || label->links().empty()) return;
      const auto b = label->bounds();
      for (double y = 1; y < b.height() && !at; y += 3)
        for (double x = 1; x < b.width() && !at; x += 3) {
          auto link = label->linkAt({x, y});
          if (link && link->url.size() >= suffix.size() &&
              link->url.compare(link->url.size() - suffix.size(), suffix.size(), suffix) == 0)
            at = label->convertPoint({x, y}, nullptr);
        }
    });
    if (!at) return ::testing::AssertionFailure() << "no link to " << suffix << " on " << roads_.where();
    d.tap(*at);
    roads_.settle();
    return ::testing::AssertionSuccess();
  }
  // A link of the page in sight, tapped where the page draws it once it
  // stands still (a bar coming or going resizes the page under it).
  ::testing::AssertionResult tapPageLink(const std::string& selector) {
    std::optional<nlohmann::json> rect, before;
    for (int looks = 0; looks < 20; ++looks) {
      auto* page = shownPage();
      if (!page) return ::testing::AssertionFailure() << "no page in sight";
      rect = ask(*page, "(function () { var e = document.querySelector('" + selector +
                            "'); if (!e) return null; e.scrollIntoView({block: 'center'});"
                            " var r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + "
                            "r.height / 2, innerHeight]; })()");
      if (rect && before && *rect == *before) break;
      before = rect;
      runWithTimeUntil([] { return false; }, std::chrono::milliseconds(300));
      roads_.settle();
    }
    auto* page = shownPage();
    if (!page || !rect || !rect->is_array() || rect->size() != 3)
      return ::testing::AssertionFailure() << "no " << selector << " on the page";
    const auto origin = page->convertPoint({0, 0}, nullptr);
    roads_.driver().tap({origin.x + (*rect)[0].get<double>(), origin.y + (*rect)[1].get<double>()});
    roads_.settle();
    return ::testing::AssertionSuccess();
  }
  // The page in sight moves down under the wheel.
  ::testing::AssertionResult wheelScrolls() {
    auto* page = shownPage();
    if (!page) return ::testing::AssertionFailure() << "no page in sight";
    const double from = scrolledBy(*page);
    auto d = roads_.driver();
    // Now and then the first turn of the wheel on a page just shown moves
    // nothing (the page's scroll stays at the top however long one waits),
    // and a person turns the wheel again: a few turns, each given time to
    // move the page.
    for (int turns = 0; turns < 4; ++turns) {
      if (!platform::ui::scrollWheel(d, d.visibleRect(*page).center(),
                                     {0, 3 * platform::ui::kScrollInputLine}))
        return ::testing::AssertionFailure() << "the wheel reached no page";
      if (scrolledFrom(from, true, std::chrono::seconds(5))) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the page stays at " << from << " under the wheel";
  }
  // The game's news items on the portal's home from the `first`: each one
  // opened, read, scrolled and left by its back arrow.
  void readTheNews(uint32_t game, size_t first) {
    const auto listed = devserver::demoPortalNews(game, "SG")["news"];
    const auto articles = devserver::demoNewsArticles(game, "SG");
    ASSERT_EQ(listed.size(), articles.size());
    for (size_t i = first; i < articles.size(); ++i) {
      SCOPED_TRACE(articles[i].title);
      // The news come a moment after the page.
      bool inSight = false;
      for (int looks = 0; looks < 10 && !inSight; ++looks) {
        inSight = roads_.scrollToText(articles[i].title);
        if (!inSight) runWithTimeUntil([] { return false; }, std::chrono::seconds(1));
      }
      ASSERT_TRUE(inSight);
      ASSERT_TRUE(
          roads_.tapAccessibilityId("portal.news." + std::to_string(listed[i]["id"].get<uint64_t>())));
      ASSERT_TRUE(pageReads(articles[i].paragraphs.front().substr(0, 40)));
      EXPECT_TRUE(wheelScrolls());
      ASSERT_TRUE(roads_.tapBack());
      ASSERT_TRUE(roads_.backToPortalHome());
    }
  }
  void pictureOf(const std::string& name) {
    // The engine's picture after its last input.
    runWithTimeUntil([] { return false; }, std::chrono::milliseconds(400));
    roads_.settle();
    picture(name);
  }

  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWSitePagesWalkthroughTest, EveryNewsItemTheBannerTheTermsAndThePrivacyPolicyReadAndScroll) {
  if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  returningToGame_ = devserver::kDemoGameID;
  launchAsMakeRun();

  // A news item of the portal's home: the article, with its pictures.
  // The news come a moment after the page: a person scrolls down to them
  // once they are there.
  bool newsInSight = false;
  for (int looks = 0; looks < 10 && !newsInSight; ++looks) {
    newsInSight = roads().scrollToText("Season of Lanterns begins");
    if (!newsInSight) runWithTimeUntil([] { return false; }, std::chrono::seconds(1));
  }
  pictureOf("sitepages_portal_home");
  ASSERT_TRUE(newsInSight) << "the portal asked for its news "
                           << server().requestLog().count("GET", "/zub/scriptui/news/en/SG/7.json")
                           << " times";
  ASSERT_TRUE(roads().tapAccessibilityId("portal.news.701"));
  ASSERT_TRUE(pageReads("double rewards for every event you finish"));
  pictureOf("sitepages_news");

  // It scrolls: the wheel, Page Down, an arrow up, a finger's drag.
  auto* page = shownPage();
  ASSERT_TRUE(page);
  const auto area = roads().driver().visibleRect(*page);
  auto d = roads().driver();
  ASSERT_TRUE(platform::ui::scrollWheel(d, area.center(), {0, 3 * platform::ui::kScrollInputLine}));
  ASSERT_TRUE(scrolledFrom(0, true));
  const double wheeled = scrolledBy(*shownPage());
  ASSERT_TRUE(platform::ui::pressScrollKey(d, platform::ui::ScrollKey::PageDown));
  ASSERT_TRUE(scrolledFrom(wheeled, true));
  const double paged = scrolledBy(*shownPage());
  pictureOf("sitepages_news_scrolled");
  ASSERT_TRUE(platform::ui::pressScrollKey(d, platform::ui::ScrollKey::Up));
  ASSERT_TRUE(scrolledFrom(paged, false));
  const double lineUp = scrolledBy(*shownPage());
  d.drag({area.midX(), area.maxY() - 60}, {area.midX(), area.maxY() - 260}, 0.3, 10);
  EXPECT_TRUE(scrolledFrom(lineUp, true));
  ASSERT_TRUE(roads().tapBack());
  ASSERT_TRUE(roads().backToPortalHome());
  // The game's other news items.
  readTheNews(devserver::kDemoGameID, 1);
  if (HasFatalFailure()) return;

  // The pop-up banner, on a return to the app: its page.
  KWPopupBannerViewController* popup = nullptr;
  for (int returns = 0; returns < 40 && !popup; ++returns) {
    auto& app = platform::ui::Application::shared();
    app.enterBackground();
    runUntilIdle();
    app.becomeActive();
    runWithTimeUntil(
        [&] {
          popup = dynamic_cast<KWPopupBannerViewController*>(
              hub_->manager<KWUIManager>()->frontMostPresentedViewController());
          return popup && popup->banner().image();
        },
        std::chrono::seconds(1));
  }
  ASSERT_TRUE(popup) << "the pop-up banner never showed";
  ASSERT_TRUE(roads().driver().tap(popup->banner()));
  ASSERT_TRUE(pageReads("Every top-up this week gives you twice the crystals."));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_banner");
  ASSERT_TRUE(roads().backToPortalHome());

  // About: the terms and the privacy policy.
  ASSERT_TRUE(roads().openSettings());
  ASSERT_TRUE(roads().tapText(localizedPhraseForKey("ky_label_about")));
  ASSERT_TRUE(tapLabelLink("/terms"));
  ASSERT_TRUE(pageReads("These terms apply when you use Tolvan"));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_terms");
  ASSERT_TRUE(roads().tapBack());
  ASSERT_TRUE(tapLabelLink("/privacy"));
  ASSERT_TRUE(pageReads("We collect what we need to run Tolvan for you"));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_privacy");
  ASSERT_TRUE(roads().tapBack());
}

// The splash banner a return to the app shows (the devserver's demo region
// names one here): a tap on its picture opens its page, which reads and
// scrolls; its back arrow comes back to the portal, the banner having left
// the stack under its page.
TEST_F(KWSitePagesWalkthroughTest, TheSplashBannersPageReadsAndScrollsAndGoesBackToThePortal) {
  if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  auto files = devserver::ContentFiles::of(server());
  ASSERT_TRUE(files);
  files->setFile("/zub/ad_banner/splash_banner_sg.json",
                 {{"enabled", true},
                  {"banners", nlohmann::json::array({devserver::BannerFiles::item(
                                  "demo_splash", "https://www.tolvan.test/promo",
                                  platform::clock().secondsSince1970(), server().httpsBaseURL())})}});
  returningToGame_ = devserver::kDemoGameID;
  launchAsMakeRun();
  auto splash = [&]() -> KWFullBannerViewController* {
    auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
    return nav ? dynamic_cast<KWFullBannerViewController*>(nav->topViewController()) : nullptr;
  };
  // Away and back until the splash shows (the first return fetches its file
  // and picture); the pop-up card, if it comes first, closed by its button.
  for (int returns = 0; returns < 40 && !splash(); ++returns) {
    auto& app = platform::ui::Application::shared();
    app.enterBackground();
    runUntilIdle();
    app.becomeActive();
    runWithTimeUntil([&] { return splash() && splash()->banner().image(); }, std::chrono::seconds(1));
    if (!splash()) ASSERT_TRUE(roads().closeCardOverHome());
  }
  ASSERT_TRUE(splash()) << "the splash banner never showed over " << roads().where();
  pictureOf("sitepages_splash");
  ASSERT_TRUE(roads().driver().tap(splash()->banner()));
  ASSERT_TRUE(pageReads("Every top-up this week gives you twice the crystals."));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_splash_page");
  ASSERT_TRUE(roads().tapBack());
  ASSERT_TRUE(roads().backToPortalHome());
  EXPECT_EQ(splash(), nullptr);
  EXPECT_TRUE(hub_->manager<KWUIManager>()->isAtPortalHome()) << roads().where();
}

// The home's carousel of live matches turns to its last card, "Finals
// preview", which names no channel and no match but the publisher's article:
// a tap on it opens the article, which reads and scrolls, and its back arrow
// comes back to the home.
TEST_F(KWSitePagesWalkthroughTest, TheHomesFinalsPreviewCardOpensItsArticleWhichReadsAndScrolls) {
  if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  returningToGame_ = devserver::kDemoGameID;
  launchAsMakeRun();
  ASSERT_TRUE(roads().backToPortalHome());
  // A person waits for the card to come round.
  platform::ui::View* card = nullptr;
  ASSERT_TRUE(runWithTimeUntil([&] {
    roads().settle();
    card = roads().driver().findByText("Finals preview");
    return card != nullptr;
  })) << "the carousel never showed its finals preview";
  picture("sitepages_finals_card");
  ASSERT_TRUE(roads().driver().tap(*card));
  ASSERT_TRUE(pageReads("The two best teams of the season meet in the grand final"));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_finals_article");
  ASSERT_TRUE(roads().tapBack());
  ASSERT_TRUE(roads().backToPortalHome());
}

TEST_F(KWSitePagesWalkthroughTest, EveryNewsItemAndTheForumRulesReadAndScrollAndTheGuideGoesBackAndCloses) {
  if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  returningToGame_ = devserver::kDemoSecondGameID;
  launchAsMakeRun();

  // The second game's news items, from the portal's home.
  ASSERT_TRUE(roads().backToPortalHome());
  readTheNews(devserver::kDemoSecondGameID, 0);
  if (HasFatalFailure()) return;

  // The older forum's sticky rules (Star Racers' Forum tab), on the forum's
  // own web host.
  ASSERT_TRUE(roads().openPortalTab("portal.tab.forum"));
  ASSERT_TRUE(roads().tapText("Forum rules"));
  ASSERT_TRUE(pageReads("The forum is for everyone who plays"));
  EXPECT_TRUE(wheelScrolls());
  EXPECT_GE(server().requestLog().count("GET", "/rules"), 1u);
  pictureOf("sitepages_forum_rules");
  ASSERT_TRUE(roads().tapBack());
  // Its topic of the week, from its banner above the threads.
  ASSERT_TRUE(roads().tapText("This week: show us your best play"));
  ASSERT_TRUE(pageReads("this week's topic is your best play"));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_forum_topic");
  ASSERT_TRUE(roads().tapBack());

  // The guide: a chapter, back to the guide's home by the back bar, and its
  // close button back to the portal's landing tab.
  ASSERT_TRUE(roads().openPortalTab("portal.tab.guide"));
  ASSERT_TRUE(contentReads("Everything you need for the new season"));
  pictureOf("sitepages_guide");
  EXPECT_EQ(roads().driver().findByAccessibilityId("portal.guide.back"), nullptr);
  ASSERT_TRUE(tapPageLink("a.card"));
  ASSERT_TRUE(contentReads("Pick a starter car from the garage"));
  ASSERT_TRUE(runWithTimeUntil([&] {
    roads().settle();
    return roads().driver().findByAccessibilityId("portal.guide.back") != nullptr;
  })) << "the guide has no way back";
  pictureOf("sitepages_guide_chapter");
  // A tab not visited yet (the Me tab, there whichever features the app
  // holds), then the guide again: it still shows the chapter it followed,
  // with its way back.
  ASSERT_TRUE(roads().openPortalTab("portal.tab.me"));
  ASSERT_TRUE(roads().openPortalTab("portal.tab.guide"));
  ASSERT_TRUE(contentReads("Pick a starter car from the garage"));
  EXPECT_NE(roads().driver().findByAccessibilityId("portal.guide.back"), nullptr);
  ASSERT_TRUE(roads().tapAccessibilityId("portal.guide.back"));
  ASSERT_TRUE(contentReads("Everything you need for the new season"));
  EXPECT_TRUE(runWithTimeUntil([&] {
    roads().settle();
    return roads().driver().findByAccessibilityId("portal.guide.back") == nullptr;
  }));
  ASSERT_TRUE(tapPageLink("#close"));
  EXPECT_TRUE(runWithTimeUntil([&] {
    roads().settle();
    return roads().driver().findByAccessibilityId("portal.page.home") != nullptr &&
           roads().driver().findByAccessibilityId("portal.page.guide") == nullptr;
  })) << "the guide's close left "
      << roads().where();
}

TEST_F(KWSitePagesWalkthroughTest, TheNewerForumsRulesAndTopicOfTheWeekReadScrollAndGoBackToItsThreads) {
  if (!testing::startWalkthroughWebEngine()) GTEST_SKIP() << "no X server for the web engine";
  returningToGame_ = devserver::kDemoGameID;
  launchAsMakeRun();

  // The newer forum's sticky rules (Puzzle Night's Community tab), each
  // page left by its back arrow for the forum's threads again.
  ASSERT_TRUE(roads().openPortalTab("portal.tab.forum"));
  auto threadsInSight = [&] {
    return runWithTimeUntil([&] {
      roads().settle();
      return roads().driver().findByAccessibilityId(ForumV2ThreadListViewController::kCreateThreadButtonID) &&
             roads().driver().findByText("Forum rules");
    });
  };
  ASSERT_TRUE(threadsInSight()) << "no newer forum's threads on " << roads().where();
  ASSERT_TRUE(roads().tapText("Forum rules"));
  ASSERT_TRUE(pageReads("The forum is for everyone who plays"));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_forumv2_rules");
  ASSERT_TRUE(roads().tapBack());
  EXPECT_TRUE(threadsInSight()) << roads().where();
  ASSERT_TRUE(roads().tapText("This week: show us your best play"));
  ASSERT_TRUE(pageReads("this week's topic is your best play"));
  EXPECT_TRUE(wheelScrolls());
  pictureOf("sitepages_forumv2_topic");
  ASSERT_TRUE(roads().tapBack());
  EXPECT_TRUE(threadsInSight()) << roads().where();
}

}  // namespace
}  // namespace tolvan
