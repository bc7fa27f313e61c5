// The two banner screens on the 375 × 667 phone with the test font: the
// splash banner's layout, countdown and taps, and the pop-up card's layout,
// taps and spring transition. Pictures of both go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "deeplink/screens/KWFullBannerViewController.h"
#include "deeplink/screens/KWPopupBannerViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "rx/Subject.h"
#include "rx/Unit.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWNavigationViewController.h"

namespace tolvan {
namespace {

using platform::ui::Rect;

class KWBannerScreensTest : public testing::UIWindowTest {
 protected:
  void SetUp() override {
    UIWindowTest::SetUp();
    portal = KWViewController::make<KWViewController>();
    nav = KWNavigationViewController::create(portal);
    window->setRootViewController(nav);
    settle();
    input = std::make_unique<platform::ui::InputDriver>(window);
  }
  void TearDown() override {
    input.reset();
    window->setRootViewController(nullptr);
    nav.reset();
    portal.reset();
    runUntilIdle();
    UIWindowTest::TearDown();
  }
  void settle() {
    runUntilIdle();
    window->layoutIfNeeded();
    runUntilIdle();
  }
  std::shared_ptr<platform::ui::Image> picture(const std::string&) { return testing::galleryPhoto(351, 400); }
  // A tab bar stand-in on the portal ("tabs"), counting its taps in tabTaps_;
  // the test gives it its frame.
  std::shared_ptr<platform::ui::Button> addTabs() {
    auto tabs = std::make_shared<platform::ui::Button>();
    tabTap_ = tabs->addAction(platform::ui::ControlEventTouchUpInside,
                              [this](platform::ui::Control&) { ++tabTaps_; });
    tabs->setAccessibilityIdentifier("tabs");
    portal->view()->addSubview(tabs);
    return tabs;
  }
  std::shared_ptr<KWFullBannerViewController> pushSplash(KWFullBannerItem item) {
    auto screen = KWViewController::make<KWFullBannerViewController>(KWFullBannerViewController::Services{
        [this](const std::string& u) { return picture(u); },
        [this](const std::string& u) { opened.push_back(u); }, [this]() { ++left; }});
    screen->setBannerItem(item);
    nav->pushViewController(screen, false);
    settle();
    return screen;
  }
  // Its links are recorded in `opened`.
  std::shared_ptr<KWPopupBannerViewController> makePopup(KWPopupBannerItem item) {
    return KWPopupBannerViewController::initWithPopupBanner(
        std::move(item),
        KWPopupBannerViewController::Services{[this](const std::string& u) { return picture(u); },
                                              [this](const std::string& u) { opened.push_back(u); }});
  }
  std::string skipTitle(const KWFullBannerViewController& s) {
    return s.skipButton().currentTitle().value_or("");
  }

  std::shared_ptr<KWViewController> portal;
  std::shared_ptr<platform::ui::NavigationController> nav;
  std::unique_ptr<platform::ui::InputDriver> input;
  platform::Subscription tabTap_;
  int tabTaps_ = 0;
  std::vector<std::string> opened;
  int left = 0;
};

TEST_F(KWBannerScreensTest, SplashCountsDownFromItsDurationAndLeavesForThePortal) {
  for (int duration : {0, 5}) {
    KWFullBannerItem item;
    item.bannerURL = "https://cdn.example/a.png";
    item.duration = duration;
    auto splash = pushSplash(item);
    const int from = duration > 0 ? duration : 3;
    EXPECT_EQ(skipTitle(*splash), "Skip " + std::to_string(from));
    EXPECT_EQ(splash->banner().frame(), (Rect{0, 0, 375, 667 * 0.8387096774193549}));
    EXPECT_EQ(splash->footerView().frame().origin.y, 667 * 0.8387096774193549);
    const auto skip = splash->skipButton().frame();
    EXPECT_DOUBLE_EQ(skip.origin.y, 24 + window->safeAreaInsets().top);
    EXPECT_DOUBLE_EQ(skip.origin.x + skip.size.width, 375 - 14);
    for (int left = from - 1; left >= 1; --left) {
      advance(std::chrono::seconds(1));
      runUntilIdle();
      EXPECT_EQ(skipTitle(*splash), "Skip " + std::to_string(left));
      EXPECT_EQ(nav->topViewController(), splash.get());
    }
    advance(std::chrono::seconds(1));
    runUntilIdle();
    // "Skip" for the instant before it goes, then the portal is back.
    EXPECT_EQ(skipTitle(*splash), "Skip");
    EXPECT_EQ(nav->topViewController(), portal.get());
  }
  EXPECT_EQ(left, 2);  // each departure gave the pop-up its chance
}

TEST_F(KWBannerScreensTest, SplashTapsOpenOnlyAllowedLinksAndSkipGoesHome) {
  struct Case {
    const char* deeplink;
    const char* link;
    std::vector<std::string> opened;
  };
  const Case cases[] = {
      {"zub://deeplink?type=tarpo_home", "https://promo.example/", {"zub://deeplink?type=tarpo_home"}},
      {"", "https://promo.example/", {"https://promo.example/"}},
      {"", "", {}},
      {"javascript:alert(1)", "https://promo.example/", {}},
  };
  for (const auto& c : cases) {
    opened.clear();
    KWFullBannerItem item;
    item.deeplinkURL = c.deeplink;
    item.redirectURL = c.link;
    auto splash = pushSplash(item);
    input->tap(platform::ui::Point{187, 300});
    runUntilIdle();
    EXPECT_EQ(opened, c.opened) << c.deeplink << " " << c.link;
    ASSERT_TRUE(input->tapAccessibilityId("full_banner_skip"));
    runUntilIdle();
    EXPECT_EQ(nav->topViewController(), portal.get());
  }
  EXPECT_TRUE(opened.empty());  // the skip button is not a tap on the banner
}

TEST_F(KWBannerScreensTest, SplashUnderAnOpenedPageLeavesFromBeneathIt) {
  KWFullBannerItem item;
  item.duration = 1;
  auto splash = pushSplash(item);
  auto page = KWViewController::make<KWViewController>();
  nav->pushViewController(page, false);
  settle();
  advance(std::chrono::seconds(1));
  runUntilIdle();
  ASSERT_EQ(nav->viewControllers().size(), 2u);
  EXPECT_EQ(nav->viewControllers()[0].get(), portal.get());
  EXPECT_EQ(nav->topViewController(), page.get());
}

TEST_F(KWBannerScreensTest, PopupCardLayoutAndTaps) {
  KWPopupBannerItem item;
  item.bannerURL = "https://cdn.example/p.png";
  item.redirectURL = "https://promo.example/p";
  auto show = [&](const KWPopupBannerItem& i) {
    auto popup = makePopup(i);
    nav->presentViewController(popup, true);
    settle();
    return popup;
  };
  auto popup = show(item);
  EXPECT_EQ(popup->container().frame().size.width, 351);
  EXPECT_NEAR(popup->banner().frame().size.height, 400.14, 1e-9);

  // The close button and the dimmed area close it; nothing opens.
  ASSERT_TRUE(input->tapAccessibilityId("popup_banner_close"));
  settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  popup = show(item);
  input->tap(platform::ui::Point{20, 20});
  settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_TRUE(opened.empty());

  // The picture opens its link and closes; without a link it stays; a refused link only closes.
  popup = show(item);
  ASSERT_TRUE(input->tap(popup->banner()));
  settle();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://promo.example/p"}));
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  item.redirectURL = "";
  popup = show(item);
  ASSERT_TRUE(input->tap(popup->banner()));
  settle();
  EXPECT_EQ(nav->presentedViewController().get(), popup.get());
  popup->dismissViewController(false);
  settle();
  item.redirectURL = "file:///etc/passwd";
  popup = show(item);
  ASSERT_TRUE(input->tap(popup->banner()));
  settle();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(nav->presentedViewController(), nullptr);
}

// Over the portal's home the card leaves the tab bar clear: the bar is not
// dimmed, a tab under it takes the tap while the card stays, and the card
// sits on the dimmed ground above the bar. Its close button has a name.
TEST_F(KWBannerScreensTest, PopupLeavesTheTabBarClearAndNamesItsCloseButton) {
  auto tabs = addTabs();
  const auto page = portal->view()->bounds();
  tabs->setFrame(Rect{0, page.maxY() - 49, page.width(), 49});
  settle();
  const Rect bar = tabs->convertRect(tabs->bounds(), nullptr);
  auto popup = KWPopupBannerViewController::initWithPopupBanner(
      KWPopupBannerItem{},
      KWPopupBannerViewController::Services{[this](const std::string& u) { return picture(u); }, nullptr,
                                            [&] { return tabs->convertRect(tabs->bounds(), nullptr); }});
  nav->presentViewController(popup, true);
  settle();

  EXPECT_EQ(popup->btnClose().accessibilityLabel(), "Close");
  const Rect ground = popup->ground().convertRect(popup->ground().bounds(), nullptr);
  EXPECT_DOUBLE_EQ(ground.maxY(), bar.minY());
  const Rect card = popup->container().convertRect(popup->container().bounds(), nullptr);
  EXPECT_LE(card.maxY(), bar.minY());
  EXPECT_GE(card.minY(), 0);
  EXPECT_DOUBLE_EQ(card.width(), 351);  // the card keeps its size where it fits
  // The bar in sight and taking the tap; the card stays until it is closed.
  EXPECT_EQ(input->visibleRect(*tabs), bar);
  ASSERT_TRUE(input->tapAccessibilityId("tabs"));
  EXPECT_EQ(tabTaps_, 1);
  EXPECT_EQ(nav->presentedViewController().get(), popup.get());
  // The dimmed ground still closes it.
  input->tap(platform::ui::Point{20, bar.minY() - 10});
  settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(tabTaps_, 1);
}

// A bar drawn after the card came (a portal drawing its tabs anew after a
// game switch): told so, the card gives it back its touches and its light.
TEST_F(KWBannerScreensTest, PopupClearsATabBarDrawnAfterItCame) {
  auto tabs = addTabs();
  rx::Subject<rx::Unit> tabsChanged;
  auto popup = KWPopupBannerViewController::initWithPopupBanner(
      KWPopupBannerItem{},
      KWPopupBannerViewController::Services{[this](const std::string& u) { return picture(u); }, nullptr,
                                            [&] {
                                              return tabs->frame().size.width > 0
                                                         ? tabs->convertRect(tabs->bounds(), nullptr)
                                                         : Rect::null();
                                            },
                                            [&] { return tabsChanged.signal(); }});
  nav->presentViewController(popup, true);
  settle();
  // No bar yet: the ground is the whole window.
  EXPECT_DOUBLE_EQ(popup->ground().convertRect(popup->ground().bounds(), nullptr).maxY(), 667);

  const auto page = portal->view()->bounds();
  tabs->setFrame(Rect{0, page.maxY() - 49, page.width(), 49});
  tabsChanged.sendNext(rx::Unit());
  settle();
  const Rect bar = tabs->convertRect(tabs->bounds(), nullptr);
  EXPECT_DOUBLE_EQ(popup->ground().convertRect(popup->ground().bounds(), nullptr).maxY(), bar.minY());
  ASSERT_TRUE(input->tapAccessibilityId("tabs"));
  EXPECT_EQ(tabTaps_, 1);
  EXPECT_EQ(nav->presentedViewController().get(), popup.get());
}

// The card grows in from 0.7 as the screen fades in, on the clock; it closes
// fading out while it shrinks to 0.9.
TEST_F(KWBannerScreensTest, PopupGrowsInAndFadesOutOnTheClock) {
  platform::ui::Animation::setFinishImmediately(false);
  auto popup = makePopup(KWPopupBannerItem{});
  nav->presentViewController(popup, true);
  runUntilIdle();
  EXPECT_NEAR(popup->view()->layer()->presentationOpacity(), 0, 1e-6);
  EXPECT_NEAR(popup->container().layer()->presentationTransform().a, 0.7, 1e-6);
  advance(std::chrono::milliseconds(250));
  EXPECT_GT(popup->container().layer()->presentationTransform().a, 0.7);
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(nav->presentedViewController().get(), popup.get());
  EXPECT_DOUBLE_EQ(popup->container().transform().a, 1);
  EXPECT_DOUBLE_EQ(popup->view()->alpha(), 1);

  popup->dismiss();
  runUntilIdle();
  EXPECT_EQ(nav->presentedViewController().get(), popup.get());  // still fading out
  advance(std::chrono::seconds(1));
  settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_DOUBLE_EQ(popup->container().transform().a, 0.9);

  // Taken away without animation (as before an opened link), it goes at once.
  popup = makePopup(KWPopupBannerItem{});
  nav->presentViewController(popup, false);
  runUntilIdle();
  EXPECT_DOUBLE_EQ(popup->view()->layer()->presentationOpacity(), 1);
  popup->dismissViewController(false);
  runUntilIdle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
}

// Pictures for eyes, measured with the fonts they are drawn with.
TEST_F(KWBannerScreensTest, Pictures) {
  tolvan::testing::GalleryFonts fonts;
  KWFullBannerItem item;
  item.duration = 5;
  pushSplash(item);
  tolvan::testing::writeGalleryPicture(*window, "banner_splash");
  nav->popToRootViewController(false);
  auto popup = makePopup(KWPopupBannerItem{});
  nav->presentViewController(popup, false);
  settle();
  tolvan::testing::writeGalleryPicture(*window, "banner_popup");
  popup->dismissViewController(false);
  settle();
}

}  // namespace
}  // namespace tolvan
