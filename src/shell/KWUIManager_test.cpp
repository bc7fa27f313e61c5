// The root UI manager: the stack it chooses, root resets (splash, an alert
// over the old root, the launch announcements), the front-most screen
// questions, guest redirects, forwarding and the theme switch.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "hub/KWEvents.h"
#include "net/KWAuthorizeParams.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "rx/SignalTesting.h"
#include "settings/screens/KWSettingsViewController.h"
#include "shell/KWMigrationViewController.h"
#include "shell/KWRoutes.h"
#include "shell/KWShellRoutes.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIStack.h"
#include "shell/UIManagerTestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/screens/KWViewController.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

using platform::ui::NavigationController;
using platform::ui::ViewController;

class LaunchListener : public KWEvents {
 public:
  void willLaunchMessenger(Application*) override { log.push_back("willLaunch"); }
  void didLaunchMessenger(Application*) override { log.push_back("didLaunch"); }
  std::vector<std::string> log;
};

// The account feature's screens the shell shows, as stand-ins that note
// what the shell asked for: the login stacks' screen and the guest login.
class KWUIManagerTest : public testing::UIManagerTest {
 protected:
  void SetUp() override {
    UIManagerTest::SetUp();
    ui->routes().addScreen(kKWLoginScreenRoute, [this](const KWLoginScreenParams& params) {
      logins.push_back(params);
      return KWViewController::make<KWViewController>();
    });
    installGuestLoginStandIn();
  }
  std::vector<KWLoginScreenParams> logins;
};

struct StackCase {
  const char* name;
  int session;
  bool authorize;
  std::optional<uint32_t> landing;
  size_t portalGames;
  bool contentWithoutLogin;  // hasGameContentWithoutLogin
  bool landingContent;  // hasGameContentWithoutLoginForGame / detailConfigURLForGameID of the landing game
  const char* stack;
  uint32_t gameID;   // of a portal stack
  bool guestOption;  // of a login stack
};

TEST_F(KWUIManagerTest, ChoosesTheStackFromSessionAuthorisationLandingGameAndCatalogue) {
  const StackCase cases[] = {
      {"none", 0, false, {}, 0, false, false, "KWUILoginStack", 0, false},
      {"none, content without login", 0, false, {}, 0, true, false, "KWUILoginStack", 0, true},
      // The guest entry leads where a guest's root would: not offered when the
      // landing game shows nothing without a login, though another game does.
      {"none, landing game without content", 0, false, 12, 2, true, false, "KWUILoginStack", 0, false},
      {"none, landing game with content", 0, false, 12, 2, false, true, "KWUILoginStack", 0, true},
      {"none, authorising", 0, true, {}, 3, true, false, "KWUIAuthorizeLoginStack", 0, false},
      {"user, authorising", 1, true, 12, 3, false, true, "KWUIAuthorizeStack", 0, false},
      {"user, one portal game", 1, false, {}, 1, false, false, "KWUIPortalStack", 31, false},
      {"user, two portal games", 1, false, {}, 2, false, false, "KWUIGameSelectStack", 0, false},
      {"user, landing game with detail", 1, false, 12, 2, false, true, "KWUIPortalStack", 12, false},
      {"user, landing game without detail", 1, false, 12, 2, false, false, "KWUIPortalStack", 31, false},
      {"guest, authorising", 2, true, {}, 0, true, false, "KWUIAuthorizeLoginStack", 0, false},
      {"guest, two portal games", 2, false, {}, 2, true, false, "KWUIGameSelectStack", 0, false},
      {"guest, landing game with content", 2, false, 12, 1, false, true, "KWUIPortalStack", 12, false},
      {"guest, landing game without content", 2, false, 12, 1, true, false, "KWUILoginStack", 0, false},
      {"guest, general content", 2, false, {}, 1, true, false, "KWUIPortalStack", 31, false},
      {"guest, nothing without login", 2, false, {}, 1, false, false, "KWUILoginStack", 0, false},
      {"unknown session type", 5, false, {}, 1, true, true, "none", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int cleared = 0;
    KWUIGameCatalog catalog;
    catalog.clearLandingGame = [&] { ++cleared; };
    catalog.landingGameID = [&] { return c.landing; };
    catalog.portalGameCount = [&] { return c.portalGames; };
    catalog.firstGameID = [] { return std::optional<uint32_t>(31); };
    catalog.hasGameContentWithoutLogin = [&] { return c.contentWithoutLogin; };
    catalog.hasGameContentWithoutLoginForGame = [&](uint32_t id) { return id == 12 && c.landingContent; };
    catalog.hasDetailConfigURLForGameID = [&](uint32_t id) { return id == 12 && c.landingContent; };
    ui->setGameCatalog(catalog);
    logins.clear();
    setSession(c.session);
    ui->clearAuthorization();
    // Queueing a request resets the root by itself.
    if (c.authorize)
      ui->queueAuthorizationItem(std::make_shared<KWAuthorizeParams>());
    else
      ui->resetRootViewController();
    EXPECT_EQ(stackName(), c.stack);
    // The landing game is read afresh for every choice (and a session type
    // without a stack is chosen again at every read).
    if (ui->uiStack()) {
      EXPECT_EQ(cleared, 1);
    }
    // The user's cancel goes back to the app that asked.
    int redirected = 0;
    ui->setAuthorizationUserCancelHandler([&](const KWAuthorizeParams&) { ++redirected; });
    ui->clearAuthorizationUserCancel();
    EXPECT_EQ(redirected, c.authorize ? 1 : 0);
    if (auto* portal = dynamic_cast<KWUIPortalStack*>(ui->uiStack().get())) {
      EXPECT_EQ(portal->gameID(), c.gameID);
      EXPECT_EQ(ui->portalGameID(), c.gameID);
    } else {
      EXPECT_EQ(ui->portalGameID(), std::nullopt);
    }
    // A login stack shows the account's login screen, asked for with or
    // without the guest's way in, and for the authorisation request or not.
    const std::string stack = c.stack;
    if (stack == "KWUILoginStack" || stack == "KWUIAuthorizeLoginStack") {
      ASSERT_EQ(logins.size(), 1u);
      EXPECT_EQ(logins[0].guestLogin, c.guestOption);
      EXPECT_EQ(logins[0].fromAuthorization, stack == "KWUIAuthorizeLoginStack");
    } else {
      EXPECT_TRUE(logins.empty());
    }
    EXPECT_EQ(window->rootViewController(), ui->rootViewController());
  }
}

TEST_F(KWUIManagerTest, TheMigrationScreenIsNewEachTimeAndCentresItsLineBelowTheAnimation) {
  auto screen = ui->migrationViewController();
  ASSERT_TRUE(screen);
  EXPECT_NE(screen, ui->migrationViewController());
  window->setRootViewController(screen);
  settle();
  screen->view()->layoutIfNeeded();
  EXPECT_EQ(screen->view()->backgroundColor(), platform::ui::Color::whiteColor());
  const auto& line = screen->optimizing();
  const auto& animation = screen->imageView();
  ASSERT_TRUE(line && animation);
  EXPECT_EQ(line->text(), localizedPhraseForKey("ky_label_optimizing_tolvan"));
  EXPECT_EQ(line->textColor(), *platform::ui::Color::fromHex("#e72f2f"));
  EXPECT_EQ(line->textAlignment(), platform::ui::TextAlignment::Center);
  EXPECT_EQ(animation->animationDuration(), 0.5);
  EXPECT_EQ(animation->animationRepeatCount(), 0);
  EXPECT_DOUBLE_EQ(animation->frame().minY(), 667 * 0.3);
  EXPECT_DOUBLE_EQ(animation->frame().midX(), 187.5);
  EXPECT_DOUBLE_EQ(line->frame().minY(), animation->frame().maxY() + 8);
  EXPECT_DOUBLE_EQ(line->frame().midX(), 187.5);
  EXPECT_GT(line->frame().height(), 0);
}

TEST_F(KWUIManagerTest, OnlyTheFirstRootShowsTheSplashAndEveryResetIsAnnounced) {
  auto listener = std::make_shared<LaunchListener>();
  hub->multicastDelegate().addDelegate(listener, rx::Scheduler::main());
  EXPECT_FALSE(ui->hasResetOnce());
  resetIn(KWSessionTypeNone);
  auto first = ui->uiStack();
  EXPECT_EQ(stackName(), "KWUILoginStack");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_FALSE(logins[0].skipSplash);
  EXPECT_EQ(listener->log, (std::vector<std::string>{"willLaunch", "didLaunch"}));
  EXPECT_TRUE(ui->hasResetOnce());
  resetIn(KWSessionTypeGuest);
  auto second = ui->uiStack();
  EXPECT_EQ(stackName(), "KWUILoginStack");
  EXPECT_NE(second, first);
  ASSERT_EQ(logins.size(), 2u);
  EXPECT_TRUE(logins[1].skipSplash);
  EXPECT_EQ(listener->log.size(), 4u);
  // A window already on the current root is left as it is.
  ui->resetKeyWindowRootViewControllerIfNeeded();
  EXPECT_EQ(ui->uiStack(), second);
}

TEST_F(KWUIManagerTest, AResetUnderAPresentedAlertInstallsTheNewRootFirstThenDismissesTheAlert) {
  resetIn(KWSessionTypeNone);
  auto oldRoot = window->rootViewController();
  auto alert = std::make_shared<ViewController>();
  oldRoot->presentViewController(alert, false);
  settle();
  ASSERT_EQ(oldRoot->presentedViewController(), alert);
  auto oldView = oldRoot->view();
  setSession(KWSessionTypeUser);
  ui->resetRootViewController();
  // The new root is in the window before the alert goes, which goes without animation.
  EXPECT_EQ(window->rootViewController(), ui->rootViewController());
  EXPECT_NE(window->rootViewController(), oldRoot);
  settle();
  EXPECT_EQ(oldRoot->presentedViewController(), nullptr);
  EXPECT_EQ(oldView->superview(), nullptr);
  EXPECT_EQ(stackName(), "KWUIPortalStack");
}

TEST_F(KWUIManagerTest, FrontMostScreensAndTheRegistry) {
  resetIn(KWSessionTypeNone);
  auto root = ui->rootViewController();
  auto* nav = dynamic_cast<NavigationController*>(root.get());
  ASSERT_TRUE(nav);
  EXPECT_EQ(ui->frontMostPresentedViewController(), root.get());
  EXPECT_EQ(ui->frontMostNavigationController(), nav);
  EXPECT_EQ(ui->frontMostPresentedNonNavigationViewController(), nav->topViewController());

  // A screen pushed without registering still belongs to the stack.
  auto pushed = std::make_shared<ViewController>();
  nav->pushViewController(pushed, false);
  settle();
  EXPECT_TRUE(ui->isViewControllerInStack(pushed.get()));
  EXPECT_FALSE(ui->isViewControllerInStack(std::make_shared<ViewController>().get()));
  {
    // A base screen that loads in this hub's window (held by its root)
    // registered itself; released, it matches nothing. One that loads outside
    // every hub's window belongs to no hub's stack.
    auto held = KWViewController::make<KWSettingsViewController>(KWScreenContext());
    root->addChildViewController(held);
    held->loadViewIfNeeded();
    EXPECT_TRUE(ui->isViewControllerInStack(held.get()));
    held->removeFromParentViewController();
    auto loose = KWViewController::make<KWSettingsViewController>(KWScreenContext());
    loose->loadViewIfNeeded();
    EXPECT_FALSE(ui->isViewControllerInStack(loose.get()));
  }

  // Two alerts over the root, the top one being dismissed: the lower one is front-most.
  auto lower = std::make_shared<ViewController>();
  auto upper = std::make_shared<ViewController>();
  root->presentViewController(lower, false);
  settle();
  lower->presentViewController(upper, false);
  settle();
  EXPECT_EQ(ui->frontMostPresentedViewController(), upper.get());
  platform::ui::Animation::setFinishImmediately(false);
  lower->dismissViewController(true);
  EXPECT_TRUE(upper->isBeingDismissed());
  EXPECT_EQ(ui->frontMostPresentedViewController(), lower.get());
  // The navigation controller below a front-most modal that is none.
  EXPECT_EQ(ui->frontMostNavigationController(), nav);
  platform::ui::Animation::setFinishImmediately(true);
  settle();
}

// A route of a feature's screen as the lucky draw's is registered: for users
// only, with its game from outside read by its converter.
struct GameParams {
  uint32_t gameID = 0;
};
constexpr KWRoute<GameParams> kGameRoute{"test/game"};

TEST_F(KWUIManagerTest, GuestsAreSentToTheGuestLoginAndUsersReachTheirScreens) {
  std::vector<uint32_t> made;
  ui->routes().addScreen(kGameRoute,
                         [&](const GameParams& params) {
                           made.push_back(params.gameID);
                           return KWViewController::make<KWViewController>();
                         },
                         {.access = KWRoutes::Access::User,
                          .fromJSON = KWJSONFields<GameParams>().field("gameID", &GameParams::gameID)});
  resetIn(KWSessionTypeGuest);
  for (int op = 0; op < 3; ++op) {
    SCOPED_TRACE(op);
    rx::testing::Recorder<rx::Unit> shown(op == 0   ? navigateToTestScreen()
                                          : op == 1 ? ui->navigate(kGameRoute, {.gameID = 7})
                                                    : ui->navigateToRoute("test/game", {{"gameID", 7}}));
    settle();
    EXPECT_EQ(guestLogins, op + 1);
    EXPECT_EQ(shown->values.size(), 1u);
  }
  EXPECT_TRUE(made.empty());

  resetIn(KWSessionTypeUser);
  rx::testing::Recorder<rx::Unit> settings(navigateToTestScreen());
  settle();
  EXPECT_EQ(settings->values.size(), 1u);
  EXPECT_TRUE(settings->completed);
  EXPECT_TRUE(dynamic_cast<TestScreen*>(ui->frontMostNavigationController()->topViewController()));
  EXPECT_TRUE(made.empty());
  // From outside, the converter reads the game; one that does not convert
  // is the wrong-param error and shows nothing.
  rx::testing::Recorder<rx::Unit> game(ui->navigateToRoute("test/game", {{"gameID", 7}}));
  settle();
  EXPECT_EQ(made, std::vector<uint32_t>{7});
  EXPECT_EQ(game->values.size(), 1u);
  rx::testing::Recorder<rx::Unit> fraction(ui->navigateToRoute("test/game", {{"gameID", 7.5}}));
  settle();
  ASSERT_TRUE(fraction->error);
  EXPECT_EQ(*fraction->error, KWErrorUtility::wrongParamError());
  EXPECT_EQ(made.size(), 1u);
  EXPECT_EQ(guestLogins, 3);
}

TEST_F(KWUIManagerTest, ARouteForUsersOnlyOffersTheGuestLoginOrFailsWithTheWrongSessionError) {
  // As the comment screens register: the list offers a guest the login, the
  // reply composer refuses anyone but a user without showing anything.
  std::vector<std::string> made;
  for (auto [path, access] : {std::pair{"test/list", KWRoutes::Access::User},
                              std::pair{"test/composer", KWRoutes::Access::UserOrWrongSession}})
    ui->routes().addScreen(KWRoute<KWNoParams>{path},
                           [&made, p = std::string(path)](const KWNoParams&) {
                             made.push_back(p);
                             return KWViewController::make<KWViewController>();
                           },
                           {.access = access});
  for (int session : {KWSessionTypeGuest, KWSessionTypeNone}) {
    SCOPED_TRACE(session);
    resetIn(session);
    auto* front = ui->frontMostPresentedViewController();
    const int offered = guestLogins;
    rx::testing::Recorder<rx::Unit> composer(ui->navigate(KWRoute<KWNoParams>{"test/composer"}));
    settle();
    ASSERT_TRUE(composer->error);
    EXPECT_EQ(*composer->error, KWErrorUtility::wrongSessionError());
    EXPECT_EQ(ui->frontMostPresentedViewController(), front);  // no login either
    EXPECT_EQ(guestLogins, offered);
    rx::testing::Recorder<rx::Unit> list(ui->navigateToRoute("test/list", {{"threadID", "sg_7_forum_1045"}}));
    settle();
    EXPECT_EQ(list->values.size(), 1u);  // the guest login's answer
    EXPECT_EQ(guestLogins, offered + 1);
  }
  EXPECT_TRUE(made.empty());
  resetIn(KWSessionTypeUser);
  rx::testing::Recorder<rx::Unit> composer(ui->navigate(KWRoute<KWNoParams>{"test/composer"}));
  settle();
  EXPECT_EQ(made, std::vector<std::string>{"test/composer"});
  EXPECT_EQ(composer->values.size(), 1u);
  EXPECT_TRUE(composer->completed);
}

TEST_F(KWUIManagerTest, ARouteDoesItsWorkWhenSubscribedAndSeesTheAppearanceOfItsScreen) {
  // As the crystal top-up and the redeem screen are registered: a screen
  // route, pushed without animation here, so that it appears during the
  // push itself.
  struct MatchParams {
    uint64_t matchID = 0;
    uint32_t gameID = 0;
  };
  const KWRoute<MatchParams> match{"test/match"};
  std::vector<uint64_t> made;
  ui->routes().addScreen(match, [&made](const MatchParams& params) {
    made.push_back(params.matchID);
    return KWViewController::make<KWViewController>();
  });
  // A route of its own work, counted per subscription.
  int opened = 0;
  const KWRoute<KWNoParams, int> count{"test/count"};
  ui->routes().add(count, [&opened](const KWNoParams&) { return rx::Signal<int>::just(++opened); });
  resetIn(KWSessionTypeUser);
  auto* nav = ui->frontMostNavigationController();
  const size_t depth = nav->viewControllers().size();
  // Asked with nobody subscribed: nothing is made or pushed.
  auto signal = ui->navigate(match, {.matchID = 9001, .gameID = 7});
  auto counted = ui->navigate(count);
  settle();
  EXPECT_TRUE(made.empty());
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_EQ(opened, 0);
  // Subscribed: made, pushed, and the appearance during the push is seen.
  rx::testing::Recorder<rx::Unit> shown(signal);
  settle();
  EXPECT_EQ(made, std::vector<uint64_t>{9001});
  EXPECT_EQ(nav->viewControllers().size(), depth + 1);
  EXPECT_EQ(shown->values.size(), 1u);
  EXPECT_TRUE(shown->completed);
  // A later appearance sends nothing more.
  auto* matchScreen = nav->topViewController();
  nav->pushViewController(std::make_shared<ViewController>(), false);
  nav->popViewController(false);
  settle();
  EXPECT_EQ(nav->topViewController(), matchScreen);
  EXPECT_EQ(shown->values.size(), 1u);
  // Each subscription does the work anew and answers with the route's value.
  rx::testing::Recorder<int> first(counted);
  rx::testing::Recorder<int> second(counted);
  EXPECT_EQ(first->values, std::vector<int>{1});
  EXPECT_EQ(second->values, std::vector<int>{2});
  // A route without a converter is not offered to the outside.
  rx::testing::Recorder<rx::Unit> fromOutside(ui->navigateToRoute("test/match", {{"matchID", 1}}));
  ASSERT_TRUE(fromOutside->error);
  EXPECT_EQ(made.size(), 1u);
}

TEST_F(KWUIManagerTest, ARouteNoFeatureRegisteredAnswersNotOffered) {
  resetIn(KWSessionTypeUser);
  auto* nav = ui->frontMostNavigationController();
  const size_t depth = nav->viewControllers().size();
  KWLogCapture capture;
  rx::testing::Recorder<rx::Unit> typed(ui->navigate(KWRoute<KWNoParams>{"prizes/shelf"}));
  rx::testing::Recorder<rx::Unit> outside(ui->navigateToRoute("prizes", {{"gameID", 0}}));
  for (const auto* recorder : {&typed, &outside}) {
    ASSERT_TRUE((*recorder)->error);
    EXPECT_EQ(*(*recorder)->error, KWErrorUtility::nilResultErrorWithDescription("not offered"));
  }
  EXPECT_EQ(nav->viewControllers().size(), depth);
  EXPECT_TRUE(capture.contains("UI Stack does not navigate for prizes/shelf"));
  EXPECT_TRUE(capture.contains("UI Stack does not navigate for prizes"));
}

TEST_F(KWUIManagerTest, NavigationTheStackDoesNotOfferIsLoggedAndEndsWithoutAValue) {
  resetIn(KWSessionTypeNone);
  KWLogCapture capture;
  rx::testing::Recorder<rx::Unit> game(ui->navigateToGameID(4));
  EXPECT_TRUE(game->values.empty());
  EXPECT_TRUE(game->completed);
  ui->exitReactModule();
  EXPECT_EQ(ui->reactViewControllerForModule("GameDetail"), nullptr);
  int dropped = 0;
  for (const auto& line : capture.lines())
    if (line.text.find("UI Stack does not navigate for") != std::string::npos) {
      ++dropped;
      EXPECT_EQ(line.level, KWLogLevelError);
    }
  EXPECT_EQ(dropped, 3);
  EXPECT_TRUE(capture.contains("UI Stack does not navigate for navigateToGameID:"));
}

TEST_F(KWUIManagerTest, QueuedNotificationsNavigateOnceActiveInAUserSessionOnly) {
  std::vector<nlohmann::json> paths;
  ui->setNavigateToPath([&](const nlohmann::json& path) { paths.push_back(path); });
  resetIn(KWSessionTypeGuest);
  ui->queueNavigationEvent({{"data", "chat/5"}});
  ui->didBecomeActive(nullptr);
  EXPECT_TRUE(ui->hasNavigationEventItem());  // kept until a user session or inactivity
  ui->willBecomeInactive(nullptr);
  EXPECT_FALSE(ui->hasNavigationEventItem());

  resetIn(KWSessionTypeUser);
  ui->queueNavigationEvent({{"aps", {{"alert", "hi"}}}});
  ui->didBecomeActive(nullptr);
  EXPECT_FALSE(ui->hasNavigationEventItem());
  EXPECT_TRUE(paths.empty());
  ui->queueNavigationEvent({{"data", "chat/5"}});
  ui->didBecomeActive(nullptr);
  EXPECT_EQ(paths, std::vector<nlohmann::json>{"chat/5"});
}

TEST_F(KWUIManagerTest, RegionAnswers) {
  const std::pair<const char*, uint32_t> cases[] = {{"SG", 1}, {"TH", 6}, {"PH", 6},
                                                    {"TW", 2}, {"VN", 2}, {"ID", 1}};
  for (const auto& [region, option] : cases) {
    hub->manuallySetRegion(region);
    EXPECT_EQ(ui->redeemOptionForCurrentRegion(), option) << region;
    EXPECT_EQ(ui->regionHasSpecialFeedback(), option == 2) << region;
  }
}

TEST_F(KWUIManagerTest, SettingTheThemeInUseDoesNothingAndAnotherRunsBehindASnapshot) {
  resetIn(KWSessionTypeUser);
  std::vector<std::shared_ptr<const nlohmann::json>> configs;
  rx::Lifetime lifetime;
  ui->didUpdateGameConfig().subscribe(
      lifetime, [&](const std::shared_ptr<const nlohmann::json>& c) { configs.push_back(c); });
  const auto current = themes().currentThemeType();
  ui->setUpTheme(current);
  EXPECT_EQ(ui->snapShotWindow(), nullptr);
  EXPECT_TRUE(configs.empty());

  const KWThemeType other = current == KWThemeTypeLight ? KWThemeTypeDark : KWThemeTypeLight;
  ui->setUpTheme(other);
  EXPECT_EQ(themes().currentThemeType(), other);
  ASSERT_NE(ui->snapShotWindow(), nullptr);
  EXPECT_EQ(ui->snapShotWindow()->windowLevel(), platform::ui::kWindowLevelStatusBar - 1);
  ASSERT_EQ(configs.size(), 1u);
  EXPECT_FALSE(configs[0]->contains("me"));
  settle();
  EXPECT_NE(ui->snapShotWindow(), nullptr);  // until the script UI has re-rendered
  ui->finishedGameConfigUpdateAfterThemeChange();
  settle();
  EXPECT_EQ(ui->snapShotWindow(), nullptr);

  // The Me tab's toggle flips the theme; the cover waits for the page and
  // then for the icon's cycle.
  ui->swapThemeWithIconFrame({10, 10, 40, 40});
  EXPECT_EQ(themes().currentThemeType(), current);
  ASSERT_EQ(configs.size(), 2u);
  EXPECT_EQ(configs[1]->value("me", false), true);
  ASSERT_NE(ui->snapShotWindow(), nullptr);
  ui->finishedGameConfigUpdateAfterThemeChange();
  settle();
  settle();
  EXPECT_EQ(ui->snapShotWindow(), nullptr);
}

// A page that never reports its new theme must not leave the app covered:
// the cover lifts five seconds after the change, as the rebrand pop-up waits.
TEST_F(KWUIManagerTest, AThemeCoverWithoutThePagesReportLiftsAfterFiveSeconds) {
  using namespace std::chrono_literals;
  resetIn(KWSessionTypeUser);
  const auto current = themes().currentThemeType();
  const KWThemeType other = current == KWThemeTypeLight ? KWThemeTypeDark : KWThemeTypeLight;
  ui->setUpTheme(other);
  ASSERT_NE(ui->snapShotWindow(), nullptr);
  advance(4900ms);
  runUntilIdle();
  EXPECT_NE(ui->snapShotWindow(), nullptr);
  advance(100ms);
  settle();
  EXPECT_EQ(ui->snapShotWindow(), nullptr);
  EXPECT_EQ(platform::ui::Window::keyWindow(), window.get());

  // The Me tab's toggle: after the wait, the icon ends its cycle first.
  ui->swapThemeWithIconFrame({10, 10, 40, 40});
  ASSERT_NE(ui->snapShotWindow(), nullptr);
  advance(4900ms);
  runUntilIdle();
  EXPECT_NE(ui->snapShotWindow(), nullptr);
  advance(100ms);
  settle();
  settle();
  EXPECT_EQ(ui->snapShotWindow(), nullptr);
  EXPECT_EQ(platform::ui::Window::keyWindow(), window.get());
}

// While the cover fades the new theme is in sight: a tap then reaches the
// app's window, the one the desktop hands its touches to (the key window).
TEST_F(KWUIManagerTest, AsTheThemeCoverFadesTheAppsWindowTakesTheTaps) {
  using namespace std::chrono_literals;
  resetIn(KWSessionTypeUser);
  auto button = platform::ui::Button::make();
  button->setFrame({100, 300, 120, 44});
  int taps = 0;
  auto tapped =
      button->addAction(platform::ui::ControlEventTouchUpInside, [&](platform::ui::Control&) { ++taps; });
  window->addSubview(button);
  platform::ui::Animation::setFinishImmediately(false);
  ui->swapThemeWithIconFrame({10, 10, 40, 40});
  ui->finishedGameConfigUpdateAfterThemeChange();
  auto cover = ui->snapShotWindow();
  ASSERT_TRUE(cover);
  // The icon's cycle, then the fade begins.
  for (int i = 0; i < 100 && cover->alpha() >= 0.99; ++i) {
    advance(50ms);
    runUntilIdle();
  }
  ASSERT_LT(cover->alpha(), 0.99);
  ASSERT_EQ(ui->snapShotWindow(), cover) << "still fading";
  ASSERT_EQ(platform::ui::Window::keyWindow(), window.get());
  platform::ui::InputDriver desktop(
      std::static_pointer_cast<platform::ui::Window>(platform::ui::Window::keyWindow()->shared()));
  desktop.tap({160, 322});
  EXPECT_EQ(taps, 1);
  platform::ui::Animation::setFinishImmediately(true);
  advance(2s);
  settle();
  EXPECT_EQ(ui->snapShotWindow(), nullptr);
  button->removeFromSuperview();
}

TEST_F(KWUIManagerTest, AFreshInstallNeverOwesTheRebrandPopUp) {
  bool waited = false;
  ui->setRebrandHooks({[&] {
                         waited = true;
                         return rx::Signal<rx::Unit>::just(rx::Unit());
                       },
                       [] { return true; }});
  ASSERT_TRUE(hub->isFreshInstallLaunch());  // a hub without stores on disk
  resetIn(KWSessionTypeUser);
  EXPECT_FALSE(waited);
  EXPECT_FALSE(ui->shouldShowRebrand());
  EXPECT_EQ(ui->frontMostPresentedViewController()->presentedViewController(), nullptr);
}

TEST_F(KWUIManagerTest, TheTesterGestureIsATwoFingerLongPressOnTheWindow) {
  resetIn(KWSessionTypeNone);
  ui->enableDebugGesture(true);
  ui->enableDebugGesture(true);
  auto gesture = ui->debugGesture();
  ASSERT_TRUE(gesture);
  EXPECT_EQ(gesture->numberOfTouchesRequired(), 2);
  const auto& attached = window->gestureRecognizers();
  EXPECT_EQ(std::count(attached.begin(), attached.end(), gesture), 1);
  platform::ui::LongPressGestureRecognizer other;
  EXPECT_TRUE(ui->gestureRecognizerShouldRecognizeSimultaneously(*gesture, other));
  EXPECT_FALSE(ui->gestureRecognizerShouldRecognizeSimultaneously(other, *gesture));

  window->fingersDown({{1, {100, 300}}, {2, {200, 300}}});
  advance(std::chrono::seconds(1));
  runUntilIdle();
  window->fingersUp({{1, {100, 300}}, {2, {200, 300}}});
  runUntilIdle();
  EXPECT_NE(platform::ui::ProgressHUD::HUDForView(*window), nullptr);

  ui->enableDebugGesture(false);
  EXPECT_EQ(ui->debugGesture(), nullptr);
  EXPECT_EQ(std::count(window->gestureRecognizers().begin(), window->gestureRecognizers().end(), gesture), 0);
}

TEST_F(KWUIManagerTest, TheRebrandFlagIsOwedUntilStored) {
  EXPECT_TRUE(ui->shouldShowRebrand());
  ui->setShouldShowRebrand(false);
  auto again = KWManager::make<KWUIManager>(*hub);
  EXPECT_FALSE(again->shouldShowRebrand());
  hub->managerFile()->writeToRoot(kKWRebrandFileName, platform::Bytes{'x', 'y'});
  EXPECT_TRUE(KWManager::make<KWUIManager>(*hub)->shouldShowRebrand());
}

}  // namespace
}  // namespace tolvan
