// A game share as a person meets it in the running app against the
// devserver's demo world: the demo game ("Puzzle Night") opens the app with a
// share request and a card picture on a named pasteboard; the chat picker
// lists the demo chats, the user picks Aino's chat, sees the card with a
// comment box inside the conversation, writes a comment and sends; the card
// and the comment reach Aino's chat on the devserver (her own client's
// storing of them is a hub test's); the invite-sent card's back button calls the game back
// with the result 1. A request naming another scheme than the catalogue's is
// refused without a screen. Pictures of each step go to the UI gallery.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/screens/KWNonSystemChatSelectViewController.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/GameCatalog.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "games/screens/KWGameSourceButton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/TextView.h"
#include "sharing/screens/KWGameInviteSentView.h"
#include "sharing/screens/KWGameShareConfirmView.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextView.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

constexpr uint32_t kAppMessageType = 13;
constexpr uint32_t kTextMessageType = 1;

class KWGameShareWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    (void)devserver::addDemoChat(relay_, server().fileServer());
    opener_ = std::make_shared<platform::ui::RecordingURLOpener>();
    opener_->openableSchemes.insert(devserver::kDemoGameScheme);
  }
  void TearDown() override {
    platform::ui::Pasteboard::removeWithName("puzzle.share.thumb");
    KWSignedInWalkthroughTest::TearDown();
  }
  size_t relayedFromDemo(uint32_t type) {
    size_t n = 0;
    for (const auto& m : relay_.messages(kDemoUID, 1, kDemo2UID))
      n += m.fromUID == kDemoUID && m.messageType == type;
    return n;
  }
  // The game opens the app, as a second start hands its link over: the app
  // comes back from the background, hears the link, becomes active.
  void openShare(const std::string& redirect) {
    auto& app = platform::ui::Application::shared();
    app.enterBackground();
    app.resignActive();
    ASSERT_TRUE(delegate_->applicationOpenURL(
        "tolvan://share?type=1&appID=" + std::to_string(devserver::kDemoGameID) +
            "&redirect_uri=" + redirect +
            "&scene=0&title=Puzzle+Night+%E2%80%93+level+12&desc=I+solved+it+in+38+moves.+Can+you+beat+me%3F"
            "&thumbnail_pasteboard=puzzle.share.thumb&mediaTagName=MSG_INVITE&message_ext=level%3D12",
        "", nullptr));
    app.becomeActive();
  }
  platform::ui::Window* cardWindow() {
    for (auto* w : platform::ui::Application::shared().windows())
      if (w && !w->isHidden() && w->subviews().size() == 1 &&
          dynamic_cast<KWGameInviteSentView*>(w->subviews().front().get()))
        return w;
    return nullptr;
  }

  devserver::ChatRelay relay_;
  std::shared_ptr<platform::ui::RecordingURLOpener> opener_;
};

TEST_F(KWGameShareWalkthroughTest, AGameShareOpenedByURLIsConfirmedSentToABuddyAndCallsTheGameBack) {
  launchSignedIn();
  platform::ui::Application::shared().setURLOpener(opener_);
  auto thumb = platform::ui::Pasteboard::withName("puzzle.share.thumb", true);
  ASSERT_TRUE(
      thumb->setImage(*platform::ui::Image::solid(platform::Color::rgb255(92, 60, 200), {96, 96}, 2)));

  // A request for another scheme than the game's is refused: nothing opens.
  auto* portalTop = top();
  openShare("evilgame");
  runUntilIdle();
  settle();
  EXPECT_EQ(top(), portalTop);

  openShare(devserver::kDemoGameScheme);
  auto* picker = waitForTop<KWNonSystemChatSelectViewController>();
  ASSERT_TRUE(picker);
  ASSERT_TRUE(runUntil([&] { return !picker->latestNonSystemChatVMArr().empty(); }));
  settle();
  picture("walkthrough_gameshare_picker");

  tap("Aino");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->chatID(), std::optional<uint64_t>(kDemo2UID));
  ASSERT_TRUE(runUntil([&] {
    auto* alert = dynamic_cast<KWAlertViewController*>(chat->presentedViewController().get());
    return alert && alert->isViewLoaded();
  }));
  settle();
  auto* alert = dynamic_cast<KWAlertViewController*>(chat->presentedViewController().get());
  auto* confirm = dynamic_cast<KWGameShareConfirmView*>(alert->contentView().get());
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->titleLabel()->text(), "Puzzle Night \xE2\x80\x93 level 12");
  EXPECT_FALSE(confirm->titleLabel()->isHidden());
  EXPECT_TRUE(confirm->gameThumb()->image() && confirm->gameThumb()->image()->pixelWidth() == 192);
  picture("walkthrough_gameshare_confirm");

  ASSERT_TRUE(driver_->tap(*confirm->textView()));
  ASSERT_TRUE(driver_->typeText("Your turn!"));
  EXPECT_EQ(confirm->enteredText(), "Your turn!");
  tap(localizedPhraseForKey("ky_bt_ok"));

  // The card and then the comment reach Aino's chat on the server.
  ASSERT_TRUE(runUntil(
      [&] { return relayedFromDemo(kAppMessageType) == 1 && relayedFromDemo(kTextMessageType) == 1; },
      std::chrono::seconds(30)));

  ASSERT_TRUE(runUntil([&] { return cardWindow() != nullptr; }));
  settle();
  picture("walkthrough_gameshare_chat");
  auto* card = cardWindow();
  card->layoutIfNeeded();
  testing::writeWalkthroughPicture(*card, "walkthrough_gameshare_invite_sent");
  auto* invite = dynamic_cast<KWGameInviteSentView*>(card->subviews().front().get());
  EXPECT_EQ(invite->backToGame()->titleLabel()->text(), localizedPhraseForKey("ky_label_back_to_game"));
  EXPECT_TRUE(opener_->openedURLs.empty());
  invite->backToGame()->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
  ASSERT_TRUE(runUntil([&] { return !opener_->openedURLs.empty(); }));
  EXPECT_EQ(opener_->openedURLs, std::vector<std::string>{"puzzlenight://share?result=1&version=" +
                                                          std::to_string(hub_->buildVersion())});
  // The card goes; the conversation stays.
  ASSERT_TRUE(runUntil([&] { return cardWindow() == nullptr; }));
  EXPECT_EQ(top(), chat);

  // Under the share in the conversation, its source button names the game
  // and calls it back with the share.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByAccessibilityId(KWGameSourceButton::kAccessibilityID) != nullptr;
  }));
  picture("walkthrough_gameshare_source_button");
  opener_->openedURLs.clear();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWGameSourceButton::kAccessibilityID));
  ASSERT_TRUE(runUntil([&] { return !opener_->openedURLs.empty(); }));
  EXPECT_EQ(opener_->openedURLs.front().rfind("puzzlenight://request?", 0), 0u)
      << opener_->openedURLs.front();
  EXPECT_NE(opener_->openedURLs.front().find("media_tag_name=MSG_INVITE"), std::string::npos);
}

}  // namespace
}  // namespace tolvan
