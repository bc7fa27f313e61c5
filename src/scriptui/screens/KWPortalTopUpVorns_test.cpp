// The portal's "Top up Vorns" (resources/scriptui/payment.js): on the home
// page of a game's portal when the page bridge's module is there, and its tap
// asks the bridge for the native view "payment"; without the module it is
// not shown.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "platform/foundation/Resources.h"
#include "platform/script/ScriptNativeModule.h"
#include "platform/testing/PlatformTest.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "scriptui/KWRCTLocaleManager.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using nlohmann::json;

// The page bridge's module as the script sees it: it keeps what it is sent.
class KWPortalTopUpTestBridgeModule : public platform::script::ScriptNativeModule {
 public:
  explicit KWPortalTopUpTestBridgeModule(std::vector<json>* sent) : sent_(sent) {}
  std::string moduleName() const override { return "JSBridgeManager"; }
  std::vector<std::string> methodNames() const override { return {"sendParams"}; }
  void invoke(const std::string&, const json& args, const platform::script::ScriptReply& reply) override {
    // Only the first argument is kept; a call without arguments is recorded as null, so it still
    // counts as a message.
    sent_->push_back(args.is_array() && !args.empty() ? args[0] : json());
    reply.resolve(json{{"status", "success"}});
  }

 private:
  // Not owned: this points at the fixture's sent_, which has to outlive the module.
  std::vector<json>* sent_;
};

// The content service as the portal's news ask it: every request is held
// until the test answers it, so the news come after the page was drawn.
class KWPortalTopUpTestNewsModule : public platform::script::ScriptNativeModule {
 public:
  explicit KWPortalTopUpTestNewsModule(std::vector<platform::script::ScriptReply>* held) : held_(held) {}
  std::string moduleName() const override { return "WebService"; }
  std::vector<std::string> methodNames() const override { return {"requestJSON"}; }
  void invoke(const std::string&, const json&, const platform::script::ScriptReply& reply) override {
    // Storing the reply without answering leaves the script's request open until answerNews
    // resolves it.
    held_->push_back(reply);
  }

 private:
  std::vector<platform::script::ScriptReply>* held_;
};

// Opens a real portal screen on a test hub, with only the native modules a test asks for. Tests
// call showPortal first, drive the window through an InputDriver, and read the outcome from sent_
// or from the home page's views.
class KWPortalTopUpVornsTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    platform::ui::Screen::main().setMetrics(platform::ui::ScreenMetrics::phone375x667());
    KWThemeManager::setSharedInstance(std::make_shared<KWThemeManager>(tempDir() / "theme"));
    // The resources directory is shared by the whole process, so the old one is kept here and put
    // back in TearDown.
    savedResources_ = platform::resourcesDirectory();
    std::filesystem::create_directories(tempDir() / "res");
    platform::setResourcesDirectory(tempDir() / "res");
    // The portal's configuration, with a Home and a Live tab. The 7 in the file name matches the
    // game id that showPortal opens, though the URL hook hands out this file for any id.
    std::ofstream(tempDir() / "res" / "portal.7.json")
        << json{{"title", "Puzzle Night"},
                {"tabs", {{{"name", "Home"}, {"type", "Home"}}, {{"name", "Live"}, {"type", "Live"}}}}}
               .dump();
    hub_ = KWTestHub::create();
  }
  // Releases the window, the screen and the manager before the hub they were built on, and puts
  // the shared directory and theme back before the base class tears down.
  void TearDown() override {
    window_.reset();
    screen_.reset();
    react_.reset();
    hub_.reset();
    platform::setResourcesDirectory(savedResources_);
    KWThemeManager::setSharedInstance(nullptr);
    PlatformTest::TearDown();
  }
  // Builds the manager, the screen and the window, and returns once the portal is drawn. News
  // requests may still be held at that point, so the drawn page need not contain any news.
  void showPortal(bool withBridgeModule, bool withNews = false) {
    KWReactManager::Hooks hooks;
    hooks.detailBundleConfigURL = [this](uint32_t) -> std::optional<platform::URL> {
      return platform::URL::make("file", "", std::nullopt, (tempDir() / "res" / "portal.7.json").string());
    };
    // The factories reach sent_ and heldNews_ through the fixture, so two portals opened one after
    // the other in a test record into the same lists.
    hooks.bridgeModules = [this, withBridgeModule, withNews] {
      platform::script::ScriptBridgeModules modules;
      // The locale module is registered in every case; the two below depend on the flags.
      modules.modules.push_back([](const std::weak_ptr<platform::script::ScriptBridge>&) {
        return std::make_shared<KWRCTLocaleManager>();
      });
      if (withBridgeModule)
        modules.modules.push_back([this](const std::weak_ptr<platform::script::ScriptBridge>&) {
          return std::make_shared<KWPortalTopUpTestBridgeModule>(&sent_);
        });
      if (withNews)
        modules.modules.push_back([this](const std::weak_ptr<platform::script::ScriptBridge>&) {
          return std::make_shared<KWPortalTopUpTestNewsModule>(&heldNews_);
        });
      return modules;
    };
    react_ = KWManager::make<KWReactManager>(*hub_, std::move(hooks));
    KWReactGameDetailServices services;
    services.react = react_;
    screen_ = KWViewController::make<KWReactGameDetailViewController>(7, services);
    window_ = std::make_shared<platform::ui::Window>(platform::ui::Screen::main().bounds());
    window_->setRootViewController(screen_);
    window_->makeKeyAndVisible();
    // The drawing is polled with a layout forced on each pass, as the test cannot count on it
    // being finished when the window appears.
    ASSERT_TRUE(runUntil([&] {
      window_->layoutIfNeeded();
      return screen_->isPortalDrawn();
    }));
  }

  std::filesystem::path savedResources_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWReactManager> react_;
  std::shared_ptr<KWReactGameDetailViewController> screen_;
  std::shared_ptr<platform::ui::Window> window_;
  // The news the portal asked for so far answered, every question alike
  // (the page keeps the answer to its latest question only).
  void answerNews() {
    json news = {{"news",
                  {{{"id", 1},
                    {"title", "Night market opens"},
                    {"summary", "Stalls from dusk"},
                    {"picture", "/n1.png"}},
                   {{"id", 2},
                    {"title", "Finals on Sunday"},
                    {"summary", "Eight teams left"},
                    {"picture", "/n2.png"}}}}};
    // The list is taken out before any reply is resolved: a request made in the meantime lands in
    // heldNews_ for a later call and does not grow the vector under the loop.
    auto held = std::move(heldNews_);
    heldNews_.clear();
    for (const auto& reply : held) reply.resolve(news);
  }
  // Tells the script alone, by an event over the bridge; no native language setting is changed
  // here.
  void changeLanguage(const std::string& code) {
    react_->reactBridge()->sendEvent("LanguageUpdate", {{"lang", code}});
  }
  // Returns once the page's identifier is found, so the next step does not act on the page that
  // was left.
  void tapAndWait(platform::ui::InputDriver& driver, const std::string& tab, const std::string& page) {
    ASSERT_TRUE(driver.tapAccessibilityId(tab)) << tab;
    ASSERT_TRUE(runUntil([&] {
      window_->layoutIfNeeded();
      return driver.findByAccessibilityId(page) != nullptr;
    })) << page;
  }
  // The home page's views in order, each with its place, identifier and text
  // (the page's scroll height first): two renders of the same state read the same.
  std::string homeOutline(platform::ui::InputDriver& driver) {
    // A missing home gives a text of its own, which shows up in the failure message when compared
    // with a real outline.
    auto* home = dynamic_cast<platform::ui::ScrollView*>(driver.findByAccessibilityId("portal.page.home"));
    if (!home) return "no home";
    std::ostringstream out;
    out << "height " << home->contentSize().height << "\n";
    // A std::function, since the lambda has to call itself by name. Each level indents by two
    // spaces, so a view moved to another parent changes the outline even if its frame stays the
    // same.
    std::function<void(const platform::ui::View&, int)> walk = [&](const platform::ui::View& view,
                                                                   int depth) {
      const auto f = view.frame();
      out << std::string(depth * 2, ' ') << view.accessibilityIdentifier() << " [" << f.origin.x << ","
          << f.origin.y << "," << f.size.width << "," << f.size.height << "]";
      if (const auto* label = dynamic_cast<const platform::ui::Label*>(&view))
        out << " \"" << label->text() << "\"";
      out << "\n";
      for (const auto& child : view.subviews()) walk(*child, depth + 1);
    };
    for (const auto& child : home->subviews()) walk(*child, 0);
    return out.str();
  }
  // Counts the page's direct children, where a search by identifier would not reveal a duplicate.
  // The result is 0 both without the item and without a home page.
  int homeTopUps(platform::ui::InputDriver& driver) {
    auto* home = driver.findByAccessibilityId("portal.page.home");
    int count = 0;
    if (home)
      for (const auto& child : home->subviews())
        count += child->accessibilityIdentifier() == "portal.home.topupVorns";
    return count;
  }
  // Leaves the hub, sent_ and heldNews_ as they are, so that showPortal can open another portal in
  // the same test.
  void closePortal() {
    window_.reset();
    screen_.reset();
    react_.reset();
  }

  // Declared after react_ and screen_, these lists would be destroyed before them; TearDown has
  // reset both by then, so the modules' pointers are not left dangling.
  std::vector<json> sent_;
  std::vector<platform::script::ScriptReply> heldNews_;
};

TEST_F(KWPortalTopUpVornsTest, TheHomePagesItemAsksThePageBridgeForThePaymentView) {
  showPortal(true);
  platform::ui::InputDriver driver(window_);
  // The item may come after the portal counts as drawn, hence a wait and not a single look.
  ASSERT_TRUE(runUntil([&] { return driver.findByAccessibilityId("portal.home.topupVorns") != nullptr; }));
  ASSERT_TRUE(driver.tapAccessibilityId("portal.home.topupVorns"));
  ASSERT_TRUE(runUntil([&] { return !sent_.empty(); }));
  // The whole list is compared, so a second message from the one tap would fail as well.
  EXPECT_EQ(sent_, (std::vector<json>{{{"type", "launch_native"}, {"zub_url", "tolvan://payment"}}}));
}

// Taps away and back, a change of language and the news coming late, in that
// order: the home ends as a portal opened on that state draws it, its item
// once and after the news, at every step never twice.
TEST_F(KWPortalTopUpVornsTest, TheHomeAfterTapsALanguageChangeAndLateNewsIsAsAFreshPortalDrawsIt) {
  // The first portal gives the reference: language changed and news answered, with no tab ever
  // tapped.
  showPortal(true, true);
  {
    platform::ui::InputDriver driver(window_);
    changeLanguage("de");
    // Waiting for two held requests lets the question asked after the language change arrive
    // before the answers go out; an answer to an earlier question alone would not be kept by the
    // page.
    ASSERT_TRUE(runUntil([&] { return heldNews_.size() >= 2; }));
    answerNews();
    ASSERT_TRUE(runUntil([&] {
      window_->layoutIfNeeded();
      return driver.findByAccessibilityId("portal.news.2") && homeTopUps(driver) == 1;
    }));
  }
  platform::ui::InputDriver fresh(window_);
  const std::string expected = homeOutline(fresh);
  // Guards the reference itself: without it, two outlines reading "no home" would compare equal
  // and the test would pass on nothing.
  ASSERT_NE(expected.find("portal.news.2"), std::string::npos) << expected;
  closePortal();

  // The second portal starts anew and goes through the same changes in a harder order, with its
  // news held back until after the taps.
  showPortal(true, true);
  platform::ui::InputDriver driver(window_);
  ASSERT_TRUE(runUntil([&] { return homeTopUps(driver) == 1; }));
  // Live comes first and Home last, so each pass ends on the home page, which homeTopUps and
  // homeOutline need to find.
  const std::vector<std::pair<std::string, std::string>> taps = {{"portal.tab.live", "portal.page.live"},
                                                                 {"portal.tab.home", "portal.page.home"}};
  // The second round leaves and re-enters a home that has already been returned to once, where an
  // item added on each return would pile up.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (const auto& [tab, page] : taps) tapAndWait(driver, tab, page);
    EXPECT_EQ(homeTopUps(driver), 1);
  }
  changeLanguage("de");
  for (const auto& [tab, page] : taps) tapAndWait(driver, tab, page);
  EXPECT_EQ(homeTopUps(driver), 1);
  // The news arrive only now, on a page that already shows its item, so the item has to end up
  // after them.
  answerNews();
  ASSERT_TRUE(runUntil([&] {
    window_->layoutIfNeeded();
    return driver.findByAccessibilityId("portal.news.2") != nullptr;
  }));
  // One more trip away and back checks that the home still matches once the news are in.
  for (const auto& [tab, page] : taps) tapAndWait(driver, tab, page);
  window_->layoutIfNeeded();
  // Compares order, frames and texts, so an item that is present once but in the wrong place fails
  // too.
  EXPECT_EQ(homeOutline(driver), expected);
}

TEST_F(KWPortalTopUpVornsTest, WithoutThePageBridgesModuleThereIsNoItem) {
  showPortal(false);
  platform::ui::InputDriver driver(window_);
  // The home page is checked first, so that the missing item below cannot be due to a missing
  // page.
  EXPECT_TRUE(driver.findByAccessibilityId("portal.page.home"));
  EXPECT_FALSE(driver.findByAccessibilityId("portal.home.topupVorns"));
}

}  // namespace
}  // namespace tolvan
