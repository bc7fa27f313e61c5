// The consent screen without a hub: the sentence's name styling, the
// request without an app id, and the game look-ups that find nothing or
// fail.
#include <gtest/gtest.h>

#include "account/screens/authorize/KWAuthorizationScreenServices.h"
#include "account/screens/authorize/KWAuthorizationViewController.h"
#include "hub/KWClientStream.h"
#include "hub/testing/KWTestHub.h"
#include "net/KWAuthorizeParams.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "ui/UITestFixture.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWTheme.h"
#include "ui/theme/KWThemeCommon.h"
#include "ui/views/KWAlertViewController.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// Shows the screen in a real window on a test hub whose game catalogue each test fills through
// install. The hub and the catalogue are made with the fixture, before SetUp joins them.
class KWAuthorizationViewControllerTest : public testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
    window->makeKeyAndVisible();
    // The port keeps pointing at this one object, and install assigns into it, so a test can
    // change the answers without providing the port again, even between two screens.
    hub_->ports().provide<KWAuthorizationScreenServices>(catalogue_);
  }
  // The screen is taken down and the loop drained while the base fixture is still set up, so that
  // work left in the queue does not run after its tear-down.
  void TearDown() override {
    window->setRootViewController(nullptr);
    window.reset();
    runUntilIdle();
    UITest::TearDown();
  }
  // Drains the loop before and after the layout: first for what loading started, such as the
  // catalogue's answer, then for what the layout itself queued.
  std::shared_ptr<KWAuthorizationViewController> show(const std::string& appID) {
    auto params = std::make_shared<KWAuthorizeParams>();
    params->appID = appID;
    params->redirectURI = "game1001";
    auto screen = KWViewController::make<KWAuthorizationViewController>(hub_->screenContext(), params);
    window->setRootViewController(KWNavigationViewController::create(screen));
    runUntilIdle();
    window->layoutIfNeeded();
    runUntilIdle();
    return screen;
  }
  // The message of the alert shown over the window, if any.
  std::string alertOver(platform::ui::ViewController&) {
    // Follows the chain of presented screens to the topmost one. Anything there but an alert gives
    // an empty string, so "" in the tests means that no alert is showing.
    auto* root = window->rootViewController().get();
    while (root && root->presentedViewController()) root = root->presentedViewController().get();
    auto* alert = dynamic_cast<KWAlertViewController*>(root);
    return alert && alert->alertMessageLabel() ? alert->alertMessageLabel()->text() : std::string();
  }
  // The games feature's port on this test's hub (knowing no game until a
  // test says how it answers).
  void install(KWAuthorizationScreenServices services) { *catalogue_ = std::move(services); }
  // Both look-ups ignore the id they are asked for. The present record is always the given game,
  // while the refresh fails if an error is given and otherwise delivers the same game at once.
  static KWAuthorizationScreenServices catalogueOf(std::optional<KWAuthorizationGame> game,
                                                   std::optional<platform::Error> fetchError = std::nullopt) {
    KWAuthorizationScreenServices services;
    services.gameObjectForGameID = [game](std::uint32_t) { return game; };
    services.updatedGameObject = [game, fetchError](std::uint32_t) {
      return fetchError ? rx::Signal<std::optional<KWAuthorizationGame>>::error(*fetchError)
                        : rx::Signal<std::optional<KWAuthorizationGame>>::just(game);
    };
    return services;
  }
  std::shared_ptr<platform::ui::Window> window;
  std::shared_ptr<KWClientStream> hub_ = KWTestHub::create();
  std::shared_ptr<KWAuthorizationScreenServices> catalogue_ =
      std::make_shared<KWAuthorizationScreenServices>();
};

// "Alpha" has five characters, so its style must cover location 0 and length 5, and index 5, the
// space after it, is the first with the regular style. The catalogue answers without an error, so
// no alert may be showing.
TEST_F(KWAuthorizationViewControllerTest, TheGamesNameLeadsTheSentenceInBlueMediumAndTheRestIsRegular) {
  install(catalogueOf(KWAuthorizationGame{1001, "Alpha", ""}));
  auto screen = show("1001");
  ASSERT_TRUE(screen->label() && screen->label()->attributedText());
  const auto& text = *screen->label()->attributedText();
  EXPECT_EQ(text.string(), "Alpha would like to use your Tolvan account to sign you in.");
  platform::ui::TextRange named;
  const auto& first = text.attributesAt(0, &named);
  EXPECT_EQ(named.location, 0u);
  EXPECT_EQ(named.length, 5u);
  EXPECT_EQ(first.font, KWTheme::mediumFontOfSize(15));
  EXPECT_EQ(first.foregroundColor, platform::ui::Color::fromHex("0081FF"));
  const auto& rest = text.attributesAt(5);
  EXPECT_EQ(rest.font, KWTheme::fontOfSize(15));
  EXPECT_EQ(rest.foregroundColor, currentAppTheme()->common()->primaryTextColor());
  EXPECT_EQ(alertOver(*screen), "");
}

// The three cases are no record at all, no record and a failing refresh, and a record with an
// empty name. Each must name the unknown game, and only the failure may show an alert.
TEST_F(KWAuthorizationViewControllerTest, NoGameRecordOrAFailedFetchStillNamesARequester) {
  struct Case {
    std::optional<KWAuthorizationGame> game;
    std::optional<platform::Error> fetchError;
    std::string alert;
  };
  const std::string unknown = localizedPhraseForKey("ky_label_unknown_game");
  for (const auto& c : {Case{std::nullopt, std::nullopt, ""},
                        Case{std::nullopt, KWErrorUtility::wrongResultError(),
                             localizedPhraseForKey("hud_process_request_error")},
                        Case{KWAuthorizationGame{1001, "", ""}, std::nullopt, ""}}) {
    SCOPED_TRACE(c.alert);
    install(catalogueOf(c.game, c.fetchError));
    auto screen = show("1001");
    ASSERT_TRUE(screen->label());
    // A search backwards from position 0 can match only at the start, so the result 0 means that
    // the sentence begins with the unknown name.
    EXPECT_EQ(screen->label()->attributedText()->string().rfind(unknown + " would like", 0), 0u);
    EXPECT_EQ(alertOver(*screen), c.alert);
  }
}

// The catalogue does hold a game here, so the alert can come only from the app id. "0" is in the
// list because it reads as a number and is still refused.
TEST_F(KWAuthorizationViewControllerTest, ARequestWithoutANumericAppIDShowsOnlyTheFixedAlert) {
  install(catalogueOf(KWAuthorizationGame{1001, "Alpha", ""}));
  for (const char* appID : {"0", "abc", ""}) {
    SCOPED_TRACE(appID);
    auto screen = show(appID);
    EXPECT_EQ(alertOver(*screen), "Invalid Game. No App ID");
    // Loading returned before the label was made, while the title below is set ahead of the check
    // and so appears even for a refused request.
    EXPECT_EQ(screen->label(), nullptr);
    EXPECT_EQ(screen->title(), localizedPhraseForKey("ky_title_game_login"));
  }
}

}  // namespace
}  // namespace tolvan
