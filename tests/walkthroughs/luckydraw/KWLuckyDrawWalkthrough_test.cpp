// The lucky draw as a person uses it: the demo account opens the Me tab's
// Lucky Draw row, picks "Puzzle Night", spins and watches the wheel slow onto
// the won prize, reads the congratulations and then the count-down (the
// devserver's short cooldown), which ends in a fresh configuration; opens
// the history and the rules; picks "Star Racers" and is offered the Facebook
// connection; then spins the portal game's wheel on the game page's Lucky
// Draw tab after choosing a server and role, reads its congratulations card
// and watches its count-down end. A second start of the app with
// "tolvan://luckydraw/7" opens game 7's wheel in its portal's colours and
// spins it. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>

#include "app/KWAppHandoff.h"
#include "devserver/LuckyDrawService.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "luckydraw/KWLuckyDrawPortalLook.h"
#include "luckydraw/module/KWLuckyDrawEntry.h"
#include "luckydraw/screens/KWLuckyDrawView.h"
#include "luckydraw/screens/KWLuckyDrawViewController.h"
#include "luckydraw/screens/KWThemedLuckyDrawViewController.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawView.h"
#include "luckydraw/screens/scriptui/KWRCTLuckyDrawViewModel.h"
#include "luckydraw/views/native/KWLuckyDrawCongratsView.h"
#include "luckydraw/views/native/KWLuckyDrawGameSelectModal.h"
#include "luckydraw/views/native/KWLuckyDrawItemView.h"
#include "luckydraw/views/native/KWLuckyDrawSelectedGameView.h"
#include "luckydraw/views/native/KWSpinnerView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsAlertController.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawCongratsView.h"
#include "luckydraw/views/scriptui/KWRCTLuckyDrawServerAlertController.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerButton.h"
#include "luckydraw/views/scriptui/KWRCTSpinnerView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "profiles/screens/KWMeView.h"
#include "scriptui/KWReactManager.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWAlertButton.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan {
namespace {

// The portal page's tab of the lucky draw, as its script names it.
constexpr const char* kKWLuckyDrawWalkthroughTabID = "portal.tab.luckydraw";

class KWLuckyDrawWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    service_ = devserver::LuckyDrawService::of(server());
    ASSERT_TRUE(service_);
    service_->useShortCooldown();
    // The account has played Puzzle Night only (Star Racers asks for a login first).
    service_->setRecentGames(devserver::kDemoUID, {devserver::kDemoGameID});
    launchSignedIn();
  }
  platform::ui::ViewController* presented() {
    return hub_->manager<KWUIManager>()->frontMostPresentedViewController();
  }
  KWAlertViewController* alert() { return dynamic_cast<KWAlertViewController*>(presented()); }
  // The app's clock keeps pace with real time until `done` holds (the
  // wheel's display link, the requests behind it): a request's time-out on
  // that clock cannot fire before a loaded devserver answers.
  bool waitFor(const std::function<bool()>& done) {
    const bool held = runWithTimeUntil(done);
    settle();
    return held;
  }
  // A person waits out the devserver's short cooldown: the clock passes it
  // at once (no request is out while the count-down runs), then keeps pace
  // with real time while the fresh configuration comes.
  bool waitOutCooldown(const std::function<bool()>& ready) {
    if (ready()) return true;
    advance(std::chrono::seconds(devserver::LuckyDrawService::kShortCooldownSeconds));
    return waitFor(ready);
  }
  // The first view of a class under `root`.
  template <class V>
  static V* findView(platform::ui::View& root) {
    if (auto* v = dynamic_cast<V*>(&root)) return v;
    for (const auto& sub : root.subviews())
      if (auto* v = findView<V>(*sub)) return v;
    return nullptr;
  }
  void tapOK() {
    settle();
    ASSERT_TRUE(driver_->tapText(localizedPhraseForKey("ky_bt_ok")));
    settle();
  }
  std::shared_ptr<devserver::LuckyDrawService> service_;
};

TEST_F(KWLuckyDrawWalkthroughTest, MeTabWheelHistoryRulesFacebookAndTheGamePageTab) {
  // The Me tab's Lucky Draw row.
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  // The row (not the page's tab of the same name), under the games: scrolled up to.
  auto meRow = [&]() -> platform::ui::View* {
    for (auto* v : driver_->findAllByText("Lucky Draw")) {
      bool inTab = false;
      for (auto* p = v; p; p = p->superview())
        inTab = inTab || dynamic_cast<platform::ui::Button*>(p) != nullptr;
      if (!inTab) return v;
    }
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return meRow() != nullptr; }));
  driver_->drag({187, 500}, {187, 150});
  settle();
  picture("walkthrough_luckydraw_me_row");
  ASSERT_TRUE(driver_->tap(*meRow()));
  settle();
  auto* screen = waitForTop<KWLuckyDrawViewController>();
  ASSERT_TRUE(screen);
  auto& view = *screen->luckyDrawView();
  ASSERT_TRUE(waitFor([&] { return view.stateConfigTuple().state == KWLuckyDrawViewStateActive; }));
  settle();
  picture("walkthrough_luckydraw_wheel");

  // The game chooser: Puzzle Night.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLuckyDrawView::kSelectedGameID));
  settle();
  ASSERT_TRUE(view.gameSelectModal()->showing());
  picture("walkthrough_luckydraw_chooser");
  tap("Puzzle Night");
  EXPECT_EQ(view.selectedGame()->name, "Puzzle Night");
  EXPECT_EQ(view.spinnerView()->totalCount(), 6u);

  // Spin: the wheel slows onto the won slice, then the congratulations.
  ASSERT_TRUE(driver_->tap(*view.spinnerView()->spinButton()));
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateSpinning);
  ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
  EXPECT_EQ(service_->history(devserver::kDemoUID, "SG").size(), 1u);
  // The prize's picture comes from the devserver.
  EXPECT_TRUE(waitFor([&] {
    auto* body = alert() ? findView<KWLuckyDrawCongratsView>(*alert()->view()) : nullptr;
    return body && body->prizeItemView()->iconView()->image() != nullptr;
  }));
  picture("walkthrough_luckydraw_congrats");
  tapOK();
  // The count-down, and at its end a fresh configuration readies the wheel.
  EXPECT_EQ(view.spinnerView()->state(), KWSpinnerStateCountDown);
  picture("walkthrough_luckydraw_countdown");
  ASSERT_TRUE(waitOutCooldown([&] { return view.spinnerView()->state() == KWSpinnerStateReady; }));

  // History and rules.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLuckyDrawView::kHistoryButtonID));
  ASSERT_TRUE(waitFor([&] { return alert() != nullptr; }));
  picture("walkthrough_luckydraw_history");
  tapOK();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLuckyDrawView::kInfoButtonID));
  settle();
  ASSERT_TRUE(alert());
  // The rules close with their one OK.
  ASSERT_EQ(alert()->buttons().size(), 1u);
  EXPECT_TRUE(driver_->visibleRect(*alert()->buttons()[0]).width() > 0);
  picture("walkthrough_luckydraw_rules");
  tapOK();

  // Star Racers: a mobile game the account has not connected Facebook for.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWLuckyDrawView::kSelectedGameID));
  tap("Star Racers");
  ASSERT_TRUE(alert());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_lucky_draw_redirect_fb_connect")));
  picture("walkthrough_luckydraw_facebook");
  tap(localizedPhraseForKey("ky_bt_cancel"));

  // The cooldown ended while the wheel showed: back on the Me tab, its Lucky
  // Draw row carries the red dot.
  ASSERT_TRUE(testing::walkBackToRoot(
      *driver_, [&] { return hub_->manager<KWUIManager>()->frontMostNavigationController(); },
      [&](auto condition) { return runUntil(condition); }));
  settle();
  ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
  auto luckyRow = [&]() -> KWLabelElement* {
    auto hosted = kwPortalPageOf(portal())->meView();
    auto* me = hosted ? findView<KWMeView>(*hosted) : nullptr;
    if (!me || !me->datasource()) return nullptr;
    for (const auto& section : me->datasource()->rootElement()->sections())
      for (const auto& row : section->rows())
        if (row->key() == KWLuckyDrawEntry::kMeRowKey) return dynamic_cast<KWLabelElement*>(row.get());
    return nullptr;
  };
  ASSERT_TRUE(waitFor([&] { return luckyRow() && luckyRow()->showRedDot() == 1; }));
  picture("walkthrough_luckydraw_me_red_dot");

  // The game page's Lucky Draw tab: the portal game's wheel (Puzzle Night,
  // the landing game; no server choice).
  ASSERT_TRUE(testing::walkBackToRoot(
      *driver_, [&] { return hub_->manager<KWUIManager>()->frontMostNavigationController(); },
      [&](auto condition) { return runUntil(condition); }));
  settle();
  ASSERT_TRUE(tapPortalTab(*driver_, kKWLuckyDrawWalkthroughTabID));
  auto page = kwPortalPageOf(portal());
  ASSERT_TRUE(page && page->hostedView("KWLuckyDraw"));
  auto* rct = dynamic_cast<KWRCTLuckyDrawView*>(page->hostedView("KWLuckyDraw")->subviews().at(0).get());
  ASSERT_TRUE(rct);
  // The cooldown of this region runs on the devserver: wait it out.
  ASSERT_TRUE(waitOutCooldown([&] { return rct->spinnerView()->state() == KWRCTSpinnerView::StateReady; }));
  picture("walkthrough_luckydraw_tab");
  // The script-UI wheel turns until it is told where to stop: its animations step with the clock.
  platform::ui::Animation::setFinishImmediately(false);
  ASSERT_TRUE(driver_->tap(*rct->spinnerView()->spinButton()));
  // The spin reaches the devserver and the wheel comes to rest.
  ASSERT_TRUE(waitFor([&] { return service_->history(devserver::kDemoUID, "SG").size() == 2u; }));
  ASSERT_TRUE(waitFor([&] { return rct->spinnerView()->state() != KWRCTSpinnerView::StateSpinning; }));
  // The wheel slows onto the won slice, then the congratulations card.
  auto card = [&] { return dynamic_cast<KWRCTLuckyDrawCongratsAlertController*>(presented()); };
  ASSERT_TRUE(waitFor([&] { return card() != nullptr; }));
  EXPECT_EQ(rct->spinnerView()->state(), KWRCTSpinnerView::StateCountdown);
  const auto won = service_->history(devserver::kDemoUID, "SG").front();
  EXPECT_TRUE(driver_->findByText(won["disp_title"].get<std::string>()));
  advance(std::chrono::milliseconds(640));  // the card's entrance
  settle();
  // The prize's picture comes from the devserver.
  EXPECT_TRUE(waitFor([&] { return card()->congratsView()->prizeIcon()->image() != nullptr; }));
  picture("walkthrough_luckydraw_tab_congrats");
  ASSERT_TRUE(driver_->tapAccessibilityId("KWRCTLuckyDrawCongratsView.ok"));
  // The card fades out; the count-down shows under it.
  ASSERT_TRUE(waitFor([&] {
    return !driver_->findByAccessibilityId("KWRCTLuckyDrawCongratsView.ok") &&
           !presented()->presentedViewController();
  }));
  ASSERT_FALSE(card());
  EXPECT_TRUE(rct->spinnerView()->spinButton()->isEnabled());
  picture("walkthrough_luckydraw_tab_countdown");
  // The short cooldown ends: the wheel is ready again.
  ASSERT_TRUE(waitOutCooldown([&] { return rct->spinnerView()->state() == KWRCTSpinnerView::StateReady; }));
  platform::ui::Animation::setFinishImmediately(true);
}

// A returning player of Star Racers, a game on servers: its page's Lucky
// Draw tab asks for the server and role before the spin.
class KWLuckyDrawServerChoiceWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    service_ = devserver::LuckyDrawService::of(server());
    ASSERT_TRUE(service_);
    service_->setRecentGames(devserver::kDemoUID, {devserver::kDemoGameID, devserver::kDemoSecondGameID});
    returningToGame_ = devserver::kDemoSecondGameID;
    launchSignedIn();
  }
  platform::ui::ViewController* presented() {
    return hub_->manager<KWUIManager>()->frontMostPresentedViewController();
  }
  KWRCTLuckyDrawServerAlertController* chooser() {
    return dynamic_cast<KWRCTLuckyDrawServerAlertController*>(presented());
  }
  bool waitFor(const std::function<bool()>& done) {
    const bool held = runWithTimeUntil(done);
    settle();
    return held;
  }
  std::shared_ptr<devserver::LuckyDrawService> service_;
};

TEST_F(KWLuckyDrawServerChoiceWalkthroughTest, TheGamePageTabSpinsOnTheChosenServerAndRole) {
  ASSERT_TRUE(
      runUntil([&] { return hub_->manager<KWUIManager>()->portalGameID() == devserver::kDemoSecondGameID; }));
  ASSERT_TRUE(tapPortalTab(*driver_, kKWLuckyDrawWalkthroughTabID));
  auto page = kwPortalPageOf(portal());
  ASSERT_TRUE(page && page->hostedView("KWLuckyDraw"));
  auto* rct = dynamic_cast<KWRCTLuckyDrawView*>(page->hostedView("KWLuckyDraw")->subviews().at(0).get());
  ASSERT_TRUE(rct);
  // The wheel of Star Racers, once its configuration is in.
  ASSERT_TRUE(waitFor([&] {
    auto game = rct->viewModel()->game();
    return game && game->gameID == devserver::kDemoSecondGameID &&
           rct->spinnerView()->state() == KWRCTSpinnerView::StateReady;
  }));
  picture("walkthrough_luckydraw_server_tab");

  // The spin asks first: the chooser shows the first of three racers.
  ASSERT_TRUE(driver_->tap(*rct->spinnerView()->spinButton()));
  ASSERT_TRUE(waitFor([&] { return chooser() != nullptr; }));
  advance(std::chrono::milliseconds(640));  // the card's entrance
  settle();
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_label_choose_server")));
  EXPECT_TRUE(driver_->findByText("Grand Prix 1 - Comet"));
  picture("walkthrough_luckydraw_server_chooser");
  // Cancel: no spin, the wheel ready again.
  ASSERT_TRUE(driver_->tapAccessibilityId("KWRCTLuckyDrawServerListView.cancel"));
  ASSERT_TRUE(waitFor([&] { return chooser() == nullptr; }));
  EXPECT_TRUE(service_->history(devserver::kDemoUID, "SG").empty());
  EXPECT_EQ(rct->spinnerView()->state(), KWRCTSpinnerView::StateReady);

  // Again, and this time the list: Rally 3's racer, then Play.
  ASSERT_TRUE(driver_->tap(*rct->spinnerView()->spinButton()));
  ASSERT_TRUE(waitFor([&] { return chooser() != nullptr; }));
  advance(std::chrono::milliseconds(640));
  settle();
  ASSERT_TRUE(driver_->tapAccessibilityId("KWRCTLuckyDrawServerListView.toggle"));
  settle();
  EXPECT_TRUE(driver_->findByText("Grand Prix 1 - Nova"));
  picture("walkthrough_luckydraw_server_list");
  ASSERT_TRUE(driver_->tapText("Rally 3 - Vortex"));
  settle();
  EXPECT_FALSE(driver_->findByText("Grand Prix 1 - Nova"));  // the list closed on the choice
  EXPECT_TRUE(driver_->findByText("Rally 3 - Vortex"));
  // The script-UI wheel turns until it is told where to stop: its animations step with the clock.
  platform::ui::Animation::setFinishImmediately(false);
  ASSERT_TRUE(driver_->tapAccessibilityId("KWRCTLuckyDrawServerListView.play"));
  // The spin names that server and role at the devserver; the card follows.
  ASSERT_TRUE(waitFor([&] { return service_->history(devserver::kDemoUID, "SG").size() == 1u; }));
  auto spin = service_->lastSpin(devserver::kDemoUID);
  ASSERT_TRUE(spin);
  EXPECT_EQ(spin->game, "starracers");
  EXPECT_EQ(spin->serverID, "202");
  EXPECT_EQ(spin->roleID, "6003");
  ASSERT_TRUE(
      waitFor([&] { return dynamic_cast<KWRCTLuckyDrawCongratsAlertController*>(presented()) != nullptr; }));
  advance(std::chrono::milliseconds(640));
  settle();
  picture("walkthrough_luckydraw_server_spin_congrats");
  platform::ui::Animation::setFinishImmediately(true);
}

TEST_F(KWLuckyDrawWalkthroughTest, ASecondStartWithTheLuckyDrawAddressOpensThatGamesThemedWheel) {
  auto handoff =
      KWAppHandoff::listen(KWAppHandoff::defaultSocketPath(), KWAppHandoff::delegateHandler(delegate_));
  ASSERT_TRUE(handoff);
  ASSERT_TRUE(KWAppHandoff::sendToRunningApp(KWAppHandoff::defaultSocketPath(), "open tolvan://luckydraw/7"));
  // Game 7 has a portal: its wheel in the portal's colours, under the portal's bar.
  auto* screen = waitForTop<KWThemedLuckyDrawViewController>();
  ASSERT_TRUE(screen);
  const auto portalLook = hub_->manager<KWReactManager>()->gameConfigForGameID(devserver::kDemoGameID);
  ASSERT_TRUE(portalLook);
  auto& rct = *screen->luckyDrawView();
  EXPECT_EQ(rct.gameID(), devserver::kDemoGameID);
  const auto look = KWLuckyDrawPortalLook::of(*portalLook);
  ASSERT_TRUE(look.bgImageUrl);  // the demo portal has a look of its own
  EXPECT_EQ(rct.bgImageURL(), look.bgImageUrl);
  EXPECT_EQ(rct.fontColor(), look.fontColor);
  EXPECT_EQ(screen->navBar()->titleLabel()->text(), localizedPhraseForKey("ky_label_lucky_draw"));
  // The wheel holds the devserver's prizes once the configuration came.
  ASSERT_TRUE(waitFor([&] {
    const auto& slices = rct.spinnerView()->slices();
    return !slices.empty() && !slices[0].name.empty();
  }));
  picture("walkthrough_luckydraw_deeplink_themed");
  // Its spin is game 7's.
  platform::ui::Animation::setFinishImmediately(false);
  ASSERT_TRUE(driver_->tap(*rct.spinnerView()->spinButton()));
  ASSERT_TRUE(waitFor([&] { return service_->history(devserver::kDemoUID, "SG").size() == 1u; }));
  const auto draws = service_->history(devserver::kDemoUID, "SG");
  EXPECT_NE(draws[0].dump().find("Puzzle Night"), std::string::npos);
  ASSERT_TRUE(waitFor([&] { return rct.spinnerView()->state() != KWRCTSpinnerView::StateSpinning; }));
  // The congratulations card, closed with its OK.
  auto card = [&] { return dynamic_cast<KWRCTLuckyDrawCongratsAlertController*>(presented()); };
  ASSERT_TRUE(waitFor([&] { return card() != nullptr; }));
  advance(std::chrono::milliseconds(640));  // the card's entrance
  settle();
  picture("walkthrough_luckydraw_deeplink_themed_congrats");
  ASSERT_TRUE(driver_->tapAccessibilityId("KWRCTLuckyDrawCongratsView.ok"));
  ASSERT_TRUE(waitFor([&] { return !driver_->findByAccessibilityId("KWRCTLuckyDrawCongratsView.ok"); }));
  // The count-down under it ends: the wheel is ready again.
  ASSERT_TRUE(waitOutCooldown([&] { return rct.spinnerView()->state() == KWRCTSpinnerView::StateReady; }));
  platform::ui::Animation::setFinishImmediately(true);
}

}  // namespace
}  // namespace tolvan
