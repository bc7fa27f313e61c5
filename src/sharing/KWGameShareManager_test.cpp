/*
 * Sends share URLs to the game-share manager and checks which URLs the app opens in return. The
 * picker and the card are subjects that the test fires by hand, so each stage of the flow can be
 * held and looked at before the next. A request passes the game check and lands in the navigator's
 * item list, while a refused one shows only in the log. The helpers wait for either outcome and
 * let the loop go idle before anything is counted.
 */
#include "sharing/KWGameShareManager.h"

#include <gtest/gtest.h>

#include "chat/KWGameShareItem.h"
#include "platform/ui/Application.h"
#include "rx/Subject.h"
#include "sharing/KWGameInviteSentViewOpts.h"
#include "sharing/KWSharingTestFixture.h"
#include "sharing/KWUINavShare.h"
#include "util/KWErrorUtility.h"
#include "util/KWLog.h"

namespace tolvan {
namespace {

// The UI's answers, played by the test: the chats chosen and the card's taps.
class KWGameShareTestNavigator : public KWUINavShare {
 public:
  // A new subject replaces the last one on each request, so a test can end one picker with an
  // error and still answer the next. The card's subject below, by contrast, lasts for the whole
  // test.
  rx::Signal<bool> selectChatAndShareGameItem(const std::shared_ptr<KWGameShareItem>& item) override {
    items.push_back(item);
    chosen = rx::Subject<bool>();
    return chosen.signal();
  }
  rx::Signal<rx::Unit> presentShareViewControllerWithURL(const std::string&, uint32_t) override {
    return rx::Signal<rx::Unit>::empty();
  }
  rx::Signal<bool> showInviteSentAlertWithOpts(const KWGameInviteSentViewOpts& opts) override {
    cards.push_back(opts);
    return card.signal();
  }
  std::vector<std::shared_ptr<KWGameShareItem>> items;
  std::vector<KWGameInviteSentViewOpts> cards;
  rx::Subject<bool> chosen;
  rx::Subject<bool> card;
};

class KWGameShareManagerTest : public testing::KWSharingTest {
 protected:
  void SetUp() override {
    KWSharingTest::SetUp();
    // The opener stands in for the system and keeps the opened URLs in a list; the demo game's
    // scheme has to be openable for a call back to appear there.
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    opener_->openableSchemes.insert("puzzlenight");
    platform::ui::Application::shared().setURLOpener(opener_);
    navigator_ = std::make_shared<KWGameShareTestNavigator>();
    manager_ = KWManager::make<KWGameShareManager>(
        *hub_, KWGameShareManager::Hooks{[this]() -> std::shared_ptr<KWUINavShare> { return navigator_; }});
  }
  void TearDown() override {
    // The picker and the card end their signals when they go, as the screens do.
    navigator_->chosen.sendCompleted();
    navigator_->card.sendCompleted();
    // The manager goes before the base fixture lets go of the hub it was made with.
    manager_.reset();
    // The application object is shared across tests, so the opener is taken out again.
    platform::ui::Application::shared().setURLOpener(nullptr);
    KWSharingTest::TearDown();
  }
  // Hands the app a share request and waits until it reaches the chat
  // picker, or is refused.
  void open(const std::string& query, bool taken = true) {
    // Both counts are taken before the request, because the wait below looks for a rise. With one
    // item already recorded, a second accepted request is done only at two.
    const size_t items = navigator_->items.size();
    const size_t refusals = refused();
    // The manager answers true for refused requests too, since the game check runs later; this
    // answer says only that the URL was readable.
    ASSERT_EQ(manager_->appLaunchHandleAppOpenURL("tolvan://share?" + query), std::optional<bool>(true));
    ASSERT_TRUE(runUntil([&] { return taken ? navigator_->items.size() > items : refused() > refusals; }));
    runUntilIdle();
  }
  // Matches the wording of the manager's log line, so a change to that text makes each open() that
  // expects a refusal wait in vain.
  size_t refused() {
    size_t n = 0;
    for (const auto& line : log_.lines()) n += line.text.find("Game share of app") != std::string::npos;
    return n;
  }
  // Runs the loop until idle first, so an empty list means that nothing was opened, not that a
  // call back is still on its way.
  std::vector<std::string> opened() {
    runUntilIdle();
    return opener_->openedURLs;
  }
  static std::string link(const std::string& redirect = "puzzlenight",
                          uint32_t game = devserver::kDemoGameID) {
    return "appID=" + std::to_string(game) + "&redirect_uri=" + redirect +
           "&scene=0&type=3&url=https%3A%2F%2Fgame.example%2Fa";
  }

  KWLogCapture log_;
  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
  std::shared_ptr<KWGameShareTestNavigator> navigator_;
  std::shared_ptr<KWGameShareManager> manager_;
};

TEST_F(KWGameShareManagerTest, ASentShareCallsTheGameBackOnlyWhenTheUserGoesBack) {
  open(link());
  ASSERT_EQ(navigator_->items.size(), 1u);
  EXPECT_EQ(navigator_->items[0]->shareURL, "https://game.example/a");
  navigator_->chosen.sendNext(true);
  ASSERT_EQ(navigator_->cards.size(), 1u);
  // The manager has no texts of its own for the card: it must show the default ones.
  EXPECT_EQ(navigator_->cards[0].backText, KWGameInviteSentViewOpts::make().backText);
  EXPECT_TRUE(opened().empty());
  navigator_->card.sendNext(true);
  ASSERT_EQ(opened().size(), 1u);
  const std::string back = opened()[0];
  // rfind with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(back.rfind("puzzlenight://share?", 0), 0u) << back;
  EXPECT_NE(back.find("result=1"), std::string::npos);
  EXPECT_NE(back.find("version=" + std::to_string(hub_->buildVersion())), std::string::npos);
  // Another chat, and the user stays this time: nothing opens.
  navigator_->chosen.sendNext(true);
  // The second choice comes from the same picker without a new request. The count stays at the one
  // URL opened earlier.
  navigator_->card.sendNext(false);
  EXPECT_EQ(opened().size(), 1u);
}

TEST_F(KWGameShareManagerTest, ACancelledShareCallsTheGameBackAtOnceWithZero) {
  open(link());
  navigator_->chosen.sendNext(false);
  EXPECT_TRUE(navigator_->cards.empty());
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_NE(opened()[0].find("result=0"), std::string::npos);
}

TEST_F(KWGameShareManagerTest, ARedirectOrGameTheCatalogueDoesNotKnowIsRefused) {
  // The redirect is checked against the catalogued scheme, whatever its case.
  open(link("PuzzleNight"));
  // Three ways to fail the check: a scheme that is not the game's, a game id the catalogue lacks,
  // and the right scheme with more text behind it, which shows that the whole value is compared
  // and not just its beginning.
  for (const auto& query : {link("evilapp"), link("puzzlenight", 4242), link("puzzlenight://elsewhere")}) {
    SCOPED_TRACE(query);
    open(query, false);
  }
  EXPECT_EQ(navigator_->items.size(), 1u);
  // The call back keeps the request's own spelling, PuzzleNight, although the comparison ignored
  // case.
  navigator_->chosen.sendNext(false);
  // Only the accepted request hears back.
  EXPECT_EQ(opened(), std::vector<std::string>{"PuzzleNight://share?result=0&version=" +
                                               std::to_string(hub_->buildVersion())});
}

// An error and an end without a value must both stay apart from a false, which would call the game
// back with result=0.
TEST_F(KWGameShareManagerTest, AFailedFlowOrAPickerLeftWithoutAChoiceCallsNothing) {
  open(link());
  navigator_->chosen.sendError(KWErrorUtility::wrongResultError());
  open(link());
  navigator_->chosen.sendCompleted();
  EXPECT_TRUE(opened().empty());
  EXPECT_TRUE(navigator_->cards.empty());
}

}  // namespace
}  // namespace tolvan
