#include "scriptui/screens/KWReactGameDetailViewController.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Resources.h"
#include "platform/script/ScriptRootView.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "scriptui/KWRCTGameConfigManager.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/modules/KWRCTGameManager.h"
#include "scriptui/screens/KWReactComponentViewController.h"
#include "scriptui/screens/KWReactErrorView.h"
#include "scriptui/screens/KWReactGameDetailView.h"
#include "scriptui/views/KWRCTHostedViews.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using nlohmann::json;

// A hosted screen stand-in: a view that names its component.
class KWReactGameDetailTestHosted : public platform::ui::View {
 public:
  explicit KWReactGameDetailTestHosted(std::string n) : name(std::move(n)) {}
  std::string className() const override { return "Hosted " + name; }
  std::string name;
};

class KWReactGameDetailTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(tempDir() / "theme"));
    savedResources_ = platform::resourcesDirectory();
    // The portal configuration the script reads from the app's resources.
    std::filesystem::create_directories(tempDir() / "res");
    platform::setResourcesDirectory(tempDir() / "res");
    json tabs = json::array({{{"name", "Home"}, {"type", "Home"}},
                             {{"name", "Videos"}, {"type", "Videos"}},
                             {{"name", "Tournaments"}, {"type", "Tournaments"}},
                             {{"name", "Live"}, {"type", "Live"}},
                             {{"name", "Me"}, {"type", "Me"}}});
    std::ofstream(tempDir() / "res" / "portal.7.json") << json{
        {"title", "Puzzle Night"},
        {"tabs", tabs},
        {"tabBar", {{"nameColorSelected", "#FF7A00"}}}}.dump();
    hub_ = KWTestHub::create();
    KWReactManager::Hooks hooks;
    hooks.detailBundleConfigURL = [this](uint32_t gameID) -> std::optional<platform::URL> {
      // Game 9's copy lies outside the app's resources: the script may not read it.
      if (gameID == 9)
        return platform::URL::make("file", "", std::nullopt, (tempDir() / "portal.9.json").string());
      if (gameID != 7) return std::nullopt;
      return platform::URL::make("file", "", std::nullopt, (tempDir() / "res" / "portal.7.json").string());
    };
    hooks.bridgeModules = [this] {
      platform::script::ScriptBridgeModules modules;
      modules.modules.push_back([this](const std::weak_ptr<platform::script::ScriptBridge>&) {
        KWRCTGameConfigManager::Hooks h;
        h.registerGameConfig = [this](const json& config, uint32_t gameID) {
          react_->registerGameConfig(config, gameID);
        };
        return std::make_shared<KWRCTGameConfigManager>(h);
      });
      modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
        return std::make_shared<KWRCTLocaleManager>();
      });
      modules.modules.push_back([this](const std::weak_ptr<platform::script::ScriptBridge>& bridge) {
        KWRCTGameManager::Hooks h;
        h.gameJSON = [this](uint32_t gameID) -> std::optional<json> {
          auto it = gameNames_.find(gameID);
          if (it == gameNames_.end()) return std::nullopt;
          return json{{"gameID", gameID}, {"name", it->second}};
        };
        return std::make_shared<KWRCTGameManager>(bridge, h);
      });
      // The features' views as they register them, recorded; the leaf
      // features' (the tournaments', the lucky draw's) are left out of this app.
      KWRCTHostedViews views;
      for (const char* name : {"KWForum", "KWForumV2", "KWZelt", "KWMe", "KWLiveMatch", "KWPortalBar"})
        views.add(name, [this, name]() -> std::shared_ptr<platform::ui::View> {
          ++made_[name];
          return std::make_shared<KWReactGameDetailTestHosted>(name);
        });
      modules.viewManagers = views.viewManagers();
      return modules;
    };
    react_ = KWManager::make<KWReactManager>(*hub_, std::move(hooks));
  }
  void TearDown() override {
    window_.reset();
    screen_.reset();
    react_.reset();
    hub_.reset();
    platform::setResourcesDirectory(savedResources_);
    KWThemeManager::setSharedInstance(nullptr);
    PlatformTest::TearDown();
  }
  KWReactGameDetailServices services() {
    KWReactGameDetailServices s;
    s.react = react_;
    s.registerLandingGame = [this](uint32_t gameID) { landings_.push_back(gameID); };
    s.portalUpdatedSafeAreaInsets = [this] { ++safeAreaReports_; };
    return s;
  }
  void show(std::shared_ptr<KWReactGameDetailViewController> screen) {
    screen_ = std::move(screen);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
    window_->setWindowSafeAreaInsets(platform::ui::Screen::main().safeAreaInsets());
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    window_->layoutIfNeeded();
  }
  bool drawn() {
    return runUntil([&] {
      window_->layoutIfNeeded();
      return screen_->isPortalDrawn();
    });
  }

  std::filesystem::path savedResources_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWReactManager> react_;
  std::shared_ptr<KWReactGameDetailViewController> screen_;
  std::shared_ptr<platform::ui::Window> window_;
  std::map<std::string, int> made_;
  std::map<uint32_t, std::string> gameNames_;  // the app's game records
  std::vector<uint32_t> landings_;
  int safeAreaReports_ = 0;
};

TEST_F(KWReactGameDetailTest,
       ThePortalDrawsTheConfigurationsTabsHostsTheirScreensAndReportsTheConfiguration) {
  show(KWViewController::make<KWReactGameDetailViewController>(7, services()));
  ASSERT_TRUE(screen_->reactView()->loadingHud()) << "a portal opened by game id shows the spinner";
  ASSERT_TRUE(drawn());
  EXPECT_EQ(screen_->reactView()->rootView()->loadingView()->superview(), nullptr);
  EXPECT_EQ(landings_, (std::vector<uint32_t>{7}));
  ASSERT_TRUE(react_->gameConfigForGameID(7));
  EXPECT_EQ(react_->gameConfigForGameID(7)->title, "Puzzle Night");
  platform::ui::InputDriver driver(window_);
  EXPECT_TRUE(driver.findByText("Puzzle Night"));
  EXPECT_EQ(screen_->selectedTab(), 0);

  // Each tab shows its hosted screen, made once and kept while others show.
  ASSERT_TRUE(driver.tapAccessibilityId(KWReactGameDetailViewController::kVideoTabID));
  ASSERT_TRUE(runUntil([&] { return screen_->selectedTab() == 2 && screen_->videoView(); }));
  ASSERT_TRUE(driver.tapAccessibilityId(KWReactGameDetailViewController::kMeTabID));
  ASSERT_TRUE(runUntil([&] { return screen_->selectedTab() == 1 && screen_->meView(); }));
  ASSERT_TRUE(driver.tapAccessibilityId(KWReactGameDetailViewController::kVideoTabID));
  ASSERT_TRUE(runUntil([&] { return screen_->selectedTab() == 2; }));
  EXPECT_EQ(made_["KWZelt"], 1);
  EXPECT_EQ(made_["KWMe"], 1);
  // The configuration's tabs whose screens no feature offers are no tabs at all.
  EXPECT_FALSE(driver.findByAccessibilityId("portal.tab.tournament"));
  EXPECT_FALSE(driver.findByAccessibilityId("portal.tab.luckydraw"));
  // A tab type the app has no screen for shows the message page.
  ASSERT_TRUE(driver.tapAccessibilityId("portal.tab.live"));
  ASSERT_TRUE(runUntil([&] { return driver.findByAccessibilityId("portal.page.live") != nullptr; }));
  EXPECT_TRUE(driver.findByText("ky_portal_tab_unavailable") ||
              driver.findByText("This page is not available in the app yet."));
}

// Tap after tap (a page shown again, the home between, a page the script
// draws itself), the tapped tab's page is the one page in sight, and a page
// shown again is the view it was before: pages passed over keep their
// elements, so none of them may keep a stale look of being shown.
TEST_F(KWReactGameDetailTest, EachTapShowsItsTabsPageAloneAndAPageShownAgainIsTheSameView) {
  show(KWViewController::make<KWReactGameDetailViewController>(7, services()));
  ASSERT_TRUE(drawn());
  platform::ui::InputDriver driver(window_);
  const std::vector<std::string> pages = {"portal.page.home", "portal.page.video", "portal.page.live",
                                          "portal.page.me"};
  const std::vector<std::pair<std::string, std::string>> taps = {
      {KWReactGameDetailViewController::kVideoTabID, "portal.page.video"},
      {KWReactGameDetailViewController::kMeTabID, "portal.page.me"},
      {KWReactGameDetailViewController::kHomeTabID, "portal.page.home"},
      {KWReactGameDetailViewController::kVideoTabID, "portal.page.video"},
      {"portal.tab.live", "portal.page.live"},
      {KWReactGameDetailViewController::kHomeTabID, "portal.page.home"},
      {KWReactGameDetailViewController::kMeTabID, "portal.page.me"},
      {"portal.tab.live", "portal.page.live"},
      {KWReactGameDetailViewController::kHomeTabID, "portal.page.home"}};
  std::map<std::string, platform::ui::View*> seen;
  for (const auto& tap : taps) {
    const std::string& tab = tap.first;
    const std::string& page = tap.second;
    SCOPED_TRACE(tab);
    ASSERT_TRUE(driver.tapAccessibilityId(tab));
    ASSERT_TRUE(runUntil([&] {
      window_->layoutIfNeeded();
      return driver.findByAccessibilityId(page) != nullptr;
    }));
    for (const auto& other : pages)
      if (other != page)
        EXPECT_EQ(driver.findByAccessibilityId(other), nullptr) << other << " is in sight too";
    auto* view = driver.findByAccessibilityId(page);
    if (auto it = seen.find(page); it != seen.end())
      EXPECT_EQ(it->second, view) << page << " was made anew";
    else
      seen[page] = view;
  }
  // On the home, its rows lead to every other tab.
  for (const char* row : {"portal.home.video", "portal.home.live", "portal.home.me"})
    EXPECT_TRUE(driver.findByAccessibilityId(row)) << row;
  EXPECT_FALSE(driver.findByAccessibilityId("portal.home.home"));
  EXPECT_EQ(made_["KWZelt"], 1);
  EXPECT_EQ(made_["KWMe"], 1);
}

// A game whose region publishes no portal configuration gets the standard
// tabs, named by the app's record of the game: its home page's heading was
// empty and its introduction read "the community of  in one place".
TEST_F(KWReactGameDetailTest, TheStandardPortalIsNamedByTheAppsRecordOfTheGame) {
  gameNames_[8] = "Star Racers";
  show(KWViewController::make<KWReactGameDetailViewController>(8, services()));
  ASSERT_TRUE(drawn());
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(runUntil([&] {
    window_->layoutIfNeeded();
    return driver.findByText("Star Racers") != nullptr;
  }));
  EXPECT_FALSE(react_->gameConfigForGameID(8)) << "the standard tabs are no configuration of the game's";
}

TEST_F(KWReactGameDetailTest, ResetsReplaceTheScriptViewOnlyForAnotherGameOrRequest) {
  show(KWViewController::make<KWReactGameDetailViewController>(7, services()));
  auto first = screen_->reactView();
  screen_->resetWithGameID(7);
  EXPECT_EQ(screen_->reactView(), first);
  EXPECT_EQ(landings_.size(), 1u) << "a reset that does nothing stores nothing";

  KWPortalPageLink me(7);
  me.me = 1;
  screen_->resetWithDeeplink(me);
  auto second = screen_->reactView();
  EXPECT_NE(second, first);
  EXPECT_FALSE(second->loadingHud()) << "a link to Me shows no spinner";
  screen_->resetWithDeeplink(me);
  EXPECT_EQ(screen_->reactView(), second);
  screen_->resetWithGameID(8);
  EXPECT_NE(screen_->reactView(), second);
  EXPECT_EQ(landings_, (std::vector<uint32_t>{7, 7, 8}));
  EXPECT_EQ(screen_->gameID(), 8u);
  // Game 8 has no configuration anywhere: the app's own screens are its tabs.
  ASSERT_TRUE(drawn());
  EXPECT_TRUE(
      platform::ui::InputDriver(window_).findByAccessibilityId(KWReactGameDetailViewController::kMeTabID));
  EXPECT_FALSE(react_->gameConfigForGameID(8)) << "the standard tabs are no configuration of the game";
  // A configuration that cannot be read: the page says so instead of spinning.
  screen_->resetWithGameID(9);
  ASSERT_TRUE(runUntil([&] {
    window_->layoutIfNeeded();
    return platform::ui::InputDriver(window_).findByAccessibilityId("portal.failed") != nullptr;
  }));
}

TEST_F(KWReactGameDetailTest, SafeAreaReportsComeOnlyWhenAGuideLengthChanges) {
  show(KWViewController::make<KWReactGameDetailViewController>(7, services()));
  // The first pass: the status bar's 20 points differ from the initial 0.
  EXPECT_EQ(safeAreaReports_, 1);
  screen_->view()->setNeedsLayout();
  window_->layoutIfNeeded();
  EXPECT_EQ(safeAreaReports_, 1);
  platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone414x896());
  window_->setFrame(platform::ui::Screen::main().bounds());
  window_->setWindowSafeAreaInsets(platform::ui::Screen::main().safeAreaInsets());
  screen_->view()->setNeedsLayout();
  window_->layoutIfNeeded();
  EXPECT_EQ(safeAreaReports_, 2);
}

TEST_F(KWReactGameDetailTest, AModuleTheBundleDoesNotRegisterShowsTheThemedErrorView) {
  auto screen = KWViewController::make<KWReactComponentViewController>(react_->reactBridge(), "NoSuchModule",
                                                                       react_->commonProps());
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
  window->setRootViewController(screen);
  window->layoutIfNeeded();
  ASSERT_TRUE(runUntil([&] { return screen->rootView()->hasFailed(); }));
  EXPECT_TRUE(dynamic_cast<KWReactErrorView*>(screen->rootView()->failureView().get()));
}

// A module's screen is blank until the script's thread draws it, seconds on a
// busy machine: its bar is the app's from the start, with the back arrow
// (which goes back at once, without that thread) and the title it was
// given, and the module is told to leave its own header out.
TEST_F(KWReactGameDetailTest, AComponentScreenHasItsBackArrowAndTitleBeforeTheScriptDrawsIt) {
  auto first = KWViewController::make<KWViewController>();
  auto nav = KWNavigationViewController::create(first);
  window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
  window_->setRootViewController(nav);
  window_->makeKeyAndVisible();
  window_->layoutIfNeeded();
  json props = react_->commonProps();
  props["title"] = "Channels";
  auto screen =
      KWViewController::make<KWReactComponentViewController>(react_->reactBridge(), "NoSuchModule", props);
  nav->pushViewController(screen, false);
  window_->layoutIfNeeded();
  // The script has not run yet: what shows is the app's own.
  ASSERT_FALSE(screen->rootView()->contentView());
  ASSERT_FALSE(screen->rootView()->hasFailed());
  EXPECT_EQ(screen->props()["nativeHeader"], true);
  EXPECT_FALSE(nav->isNavigationBarHidden());
  platform::ui::InputDriver driver(window_);
  EXPECT_TRUE(driver.findByText("Channels"));
  ASSERT_FALSE(nav->navigationBar().leftViews().empty());
  ASSERT_TRUE(driver.tap(*nav->navigationBar().leftViews().front()));
  EXPECT_TRUE(runUntil([&] {
    window_->layoutIfNeeded();
    return nav->topViewController() == first.get();
  }));
}

}  // namespace
}  // namespace tolvan
