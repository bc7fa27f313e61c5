// Which lucky-draw screen a navigation opens (every game, one game without
// a portal configuration, one with), and the themed screen of a game with a
// portal configuration: the script-UI wheel of that game under a bar in the
// portal's colours with a back button, the system bar hidden. A picture of
// the themed screen goes to the UI gallery.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "luckydraw/screens/KWLuckyDrawNavigation.h"
#include "luckydraw/screens/KWLuckyDrawScreenTestSupport.h"
#include "luckydraw/screens/KWLuckyDrawView.h"
#include "luckydraw/screens/KWLuckyDrawViewController.h"
#include "luckydraw/screens/KWThemedLuckyDrawViewController.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/views/KWLuckyDrawWindowTestFixture.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/UITestFixture.h"
#include "ui/screens/KWLayoutableButton.h"
#include "ui/screens/KWThemedNavigationBar.h"

namespace tolvan {
namespace {

using testing::FakeLuckyDrawSource;
using testing::luckyDrawTestConfig;

// The picture and text colour go through the JSON parser, while the bar colours are set on the
// parsed result. The star dereferences the config member of the result, so the literal has to
// parse. The three bar colours differ, so that a mix-up between them would show.
KWGameConfig themedPortalConfig() {
  KWGameConfig config =
      *KWGameConfig::fromJSON({{"luckydraw",
                                {{"bgImageUrl", "https://cdn.tolvan.test/portal/7/luckydraw_bg.png"},
                                 {"fontColor", "#f5f5f5"}}}})
           .config;
  config.navBar.bgColor = platform::ui::Color::fromRGBHex(0x1b2a49);
  config.navBar.fgColor = platform::ui::Color::fromRGBHex(0xffd236);
  config.navBar.backButtonColor = platform::ui::Color::fromRGBHex(0xffffff);
  return config;
}

class KWThemedLuckyDrawTest : public testing::KWLuckyDrawWindowTest {
 protected:
  // The navigation has to stand before a test opens a screen, since tests push on nav_ and the
  // context looks screens up from it. A new source for each test keeps recorded requests from
  // leaking into the next one.
  void SetUp() override {
    KWLuckyDrawWindowTest::SetUp();
    showRootInNavigation();
    source_ = std::make_shared<FakeLuckyDrawSource>();
    settle();
  }
  // The lambda finds the front-most screen anew at each call by following the chain of presented
  // screens: if nav_ presents A and A presents B, it returns B. It holds the fixture by plain
  // pointer, so the context must not be used after the test ends.
  KWScreenContext context() {
    return testing::luckyDrawTestContext(source_, [this]() -> platform::ui::ViewController* {
      platform::ui::ViewController* vc = nav_.get();
      while (vc->presentedViewController()) vc = vc->presentedViewController().get();
      return vc;
    });
  }
  // Game 7 has a portal configuration, no other game has.
  std::shared_ptr<platform::ui::ViewController> screenFor(uint32_t gameID) {
    struct GameSevenOnly : KWGamePortalConfigs {
      std::optional<KWGameConfig> gameConfigForGameID(uint32_t id) const override {
        return id == 7 ? std::optional<KWGameConfig>(themedPortalConfig()) : std::nullopt;
      }
    };
    // Static, so that the address handed to the navigation stays valid after this function
    // returns.
    static const GameSevenOnly configs{};
    return KWLuckyDrawNavigation::screenForGameID(context(), gameID, &configs);
  }

  std::shared_ptr<FakeLuckyDrawSource> source_;
};

// Pushes each case's screen on the same navigation and checks its class and its game. A themed
// screen carries the game id on its view; a native one has an exclusive game, or none when it
// shows every game.
TEST_F(KWThemedLuckyDrawTest, EachNavigationOpensItsScreen) {
  const auto config = luckyDrawTestConfig({{7, "Puzzle Night", {1, 2}}, {8, "Star Racers", {3}}});
  struct Case {
    const char* name;
    uint32_t gameID;
    bool withSource;
    bool themed;
    std::optional<int64_t> exclusiveGame;
  };
  // Game 7 appears twice on purpose: with the configuration source it opens the themed screen,
  // without one the native screen limited to game 7.
  const Case cases[] = {
      {"every game, though game 0 is asked of no source", 0, true, false, std::nullopt},
      {"a game with a portal configuration", 7, true, true, std::nullopt},
      {"a game without one", 8, true, false, 8},
      {"no configuration source at all", 7, false, false, 7},
  };
  // Counts the requests answered so far over all cases, as they share one source. If the first
  // case leaves one request and the next adds two, the second pass starts at index 1 and answers
  // indexes 1 and 2.
  size_t answered = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen =
        c.withSource ? screenFor(c.gameID) : KWLuckyDrawNavigation::screenForGameID(context(), c.gameID);
    nav_->pushViewController(screen, false);
    settle();
    // The size is read again on each round, so a request that arrives while another is being
    // answered gets its answer too.
    for (; answered < source_->configs.size(); ++answered) source_->configs[answered].answer(config);
    settle();
    auto* themed = dynamic_cast<KWThemedLuckyDrawViewController*>(screen.get());
    auto* native = dynamic_cast<KWLuckyDrawViewController*>(screen.get());
    // The two expectations are opposites, so exactly one of the casts must succeed.
    EXPECT_EQ(themed != nullptr, c.themed);
    EXPECT_EQ(native != nullptr, !c.themed);
    if (themed) EXPECT_EQ(themed->luckyDrawView()->gameID(), c.gameID);
    if (native) {
      const auto& exclusive = native->luckyDrawView()->exclusiveGame();
      EXPECT_EQ(exclusive ? std::optional<int64_t>(exclusive->gameID) : std::nullopt, c.exclusiveGame);
    }
    // Back to the root, so that each case pushes onto the same stack.
    nav_->popToRootViewController(false);
    settle();
  }
}

// Follows one themed screen through its life: properties and requests after the push, the wheel
// once the answers are in, the layout, a theme change, and release after the back button.
TEST_F(KWThemedLuckyDrawTest, TheThemedScreenShowsTheGamesWheelUnderThePortalsBar) {
  testing::GalleryFonts fonts;
  auto screen = std::dynamic_pointer_cast<KWThemedLuckyDrawViewController>(screenFor(7));
  ASSERT_TRUE(screen);
  nav_->pushViewController(screen, false);
  settle();
  // The view of game 7 with the portal's picture and text colour; its pipelines asked for the configuration.
  auto& view = *screen->luckyDrawView();
  EXPECT_EQ(view.gameID(), 7u);
  EXPECT_EQ(view.bgImageURL(), "https://cdn.tolvan.test/portal/7/luckydraw_bg.png");
  ASSERT_TRUE(view.fontColor());
  EXPECT_EQ(view.fontColor()->hex(), platform::ui::Color::fromRGBHex(0xf5f5f5).hex());
  // Opening the screen made exactly two requests, flagged true and then false. Both get the same
  // configuration below, so the result does not depend on which answer the wheel uses.
  EXPECT_EQ(source_->configCalls, (std::vector<bool>{true, false}));
  auto config = luckyDrawTestConfig({{7, "Puzzle Night", {1, 2, 3, 4, 5}}});
  source_->configs[0].answer(config);
  source_->configs[1].answer(config);
  settle();
  // The view starts with six placeholder slices, so five shows that the game's own items have
  // replaced them.
  EXPECT_EQ(view.spinnerView()->slices().size(), 5u);

  // The portal's bar in place of the system one, and the view under it.
  EXPECT_TRUE(nav_->isNavigationBarHidden());
  auto& bar = *screen->navBar();
  EXPECT_EQ(bar.title(), "Lucky Draw");
  EXPECT_EQ(bar.backgroundColor().hex(), platform::ui::Color::fromRGBHex(0x1b2a49).hex());
  EXPECT_EQ(bar.titleLabel()->textColor().hex(), platform::ui::Color::fromRGBHex(0xffd236).hex());
  EXPECT_DOUBLE_EQ(bar.frame().size.height, KWThemedNavigationBar::requiredHeight());
  EXPECT_DOUBLE_EQ(bar.frame().size.width, 375);
  // The view starts where the bar ends and reaches the window's bottom at 667, with neither gap
  // nor overlap.
  EXPECT_DOUBLE_EQ(view.frame().origin.y, bar.frame().maxY());
  EXPECT_DOUBLE_EQ(view.frame().maxY(), 667);
  testing::writeGalleryPicture(*window_, "luckydraw_themed_screen");
  // The portal's colours stay in the dark theme; the view follows it.
  themes().setCurrentThemeType(KWThemeTypeDark);
  settle();
  EXPECT_EQ(bar.backgroundColor().hex(), platform::ui::Color::fromRGBHex(0x1b2a49).hex());
  testing::writeGalleryPicture(*window_, "luckydraw_themed_screen");
  themes().setCurrentThemeType(KWThemeTypeLight);
  settle();

  // Its back button pops it, and the screen goes with its bar.
  std::weak_ptr<KWThemedLuckyDrawViewController> weak = screen;
  ASSERT_TRUE(bar.backBtn());
  bar.didTapBackButton();
  settle();
  EXPECT_EQ(nav_->topViewController(), root_.get());
  // The test's own reference must go before the check, or it would keep the screen alive itself.
  // The references bar and view point into the screen and must not be used from here on.
  screen.reset();
  settle();
  EXPECT_TRUE(weak.expired());
}

// Makes the screen directly, because screenFor(9) finds no portal configuration and would not open
// the themed one. An empty configuration must reach the bar and the view as missing values, not as
// substitutes.
TEST_F(KWThemedLuckyDrawTest, AbsentPortalColoursAndPictureStayAbsent) {
  auto screen = KWViewController::make<KWThemedLuckyDrawViewController>(context(), KWGameConfigAndID{{}, 9});
  nav_->pushViewController(screen, false);
  settle();
  const auto& colors = *screen->navBar()->colors();
  // A colours object without any colour still does not count as the default set, and the bar's
  // background is clear.
  EXPECT_FALSE(colors.isDefault());
  EXPECT_FALSE(colors.bgColor);
  EXPECT_FALSE(colors.titleColor);
  EXPECT_FALSE(colors.backButtonColor);
  EXPECT_EQ(screen->navBar()->backgroundColor().hex(), platform::ui::Color::clear().hex());
  EXPECT_FALSE(screen->luckyDrawView()->bgImageURL());
  EXPECT_FALSE(screen->luckyDrawView()->fontColor());
  EXPECT_EQ(screen->luckyDrawView()->gameID(), 9u);
}

}  // namespace
}  // namespace tolvan
