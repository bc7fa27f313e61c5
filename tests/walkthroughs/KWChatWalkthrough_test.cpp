// A conversation as a person has it in the running app: from the Chats tab
// the demo account opens its chat with Aino, types and sends a text and sees
// Aino's answer arrive in the list, taps Aino's picture to see it full
// screen, then goes through the Contacts tab to Bastian's profile, writes to
// him while he is offline and sees the message fail. Emeka's message holds
// one of the app's own links: tapped in his chat, it opens its page, and
// nobody was told the demo account typed; Dagny's animated sticker then
// plays its frames in her chat. Pictures of each screen go to the UI
// gallery.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWApplicationMain.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/screens/KWMessageBaseCell.h"
#include "chat/screens/KWMessageFullImageViewController.h"
#include "chat/screens/KWMessageImageIndividualView.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNonSystemMessageCellImage.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoAppLinkChat.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/DemoServerConfig.h"
#include "devserver/DemoStickers.h"
#include "devserver/Messenger.h"
#include "devserver/RequestLog.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "hub/KWClientStream.h"
#include "input/screens/KWKeyboardEmojiElement.h"

#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "shell/KWUIManager.h"
#include "ui/GalleryTestSupport.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/views/KWSegmentedControl.h"
#include "util/KWSignalAdditions.h"
#include "web/screens/KWWebViewController.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

class KWChatWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    devserver::addDemoBuddyAnswers(relay_);
    // Aino's picture and text wait in the chat the demo account opens.
    (void)devserver::addDemoChat(relay_, server().fileServer());
  }
  // A tap on the messages beside the bubbles closes the keyboard: a person
  // taps where nothing on the list but the list itself takes the tap.
  void tapMessagesBesideBubbles(KWNonSystemMessageViewController& chat) {
    settle();
    ASSERT_TRUE(testing::tapListBesideItsRows(*driver_, *window(), *chat.tableView()))
        << "no place on the messages beside the bubbles";
    ASSERT_TRUE(runUntil([&] { return !chat.inputToolbar()->isFirstResponder(); }));
    settle();
  }
  KWNonSystemMessageViewController* chatOnTop(uint64_t chatID) {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(top());
    return chat && chat->chatID() == std::optional<uint64_t>(chatID) ? chat : nullptr;
  }
  // The messages of the demo account's chat with `partner` the relay holds
  // from `from` whose text holds `text`.
  size_t relayed(uint64_t partner, uint64_t from, const std::string& text) const {
    size_t n = 0;
    for (const auto& m : relay_.messages(kDemoUID, 1, partner))
      n += m.fromUID == from && m.message && m.message->find(text) != std::string::npos;
    return n;
  }
  // The message bubbles in sight on a chat's list.
  static size_t bubblesInSight(KWNonSystemMessageViewController& chat) {
    size_t n = 0;
    for (const auto& cell : chat.tableView()->visibleCells())
      n += dynamic_cast<KWMessageBaseCell*>(cell.get()) != nullptr;
    return n;
  }
  // What the demo account itself reported: the demo buddies' own typing
  // before their answers goes through the relay too.
  std::vector<devserver::ChatRelay::Typing> ownTypingReports() const {
    std::vector<devserver::ChatRelay::Typing> own;
    for (const auto& t : relay_.typingEvents())
      if (t.fromUID == kDemoUID) own.push_back(t);
    return own;
  }
  void send(KWNonSystemMessageViewController& chat, const std::string& text) {
    ASSERT_TRUE(driver_->tap(chat.inputToolbar()->textView()));
    settle();
    ASSERT_TRUE(driver_->typeText(text));
    ASSERT_TRUE(driver_->tap(static_cast<const platform::ui::View&>(chat.inputToolbar()->sendButton())));
  }

  devserver::ChatRelay relay_;
};

TEST_F(KWChatWalkthroughTest, TextAnsweredPictureFullScreenAndAFailedSendToAnOfflineBuddy) {
  launchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr;
  }));
  tap("Aino");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat && chatOnTop(kDemo2UID));
  EXPECT_EQ(chat->title(), "Aino");
  // Aino's picture and text in sight before the demo account writes.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return bubblesInSight(*chat) >= 2;
  }));
  // Opening the chat tells Aino nothing; typing does, once.
  EXPECT_TRUE(ownTypingReports().empty());

  send(*chat, "Hello Aino");
  ASSERT_TRUE(runUntil([&] { return relayed(kDemo2UID, kDemoUID, "Hello Aino") == 1; }));
  EXPECT_TRUE(chat->inputToolbar()->currentInputElements().empty());
  ASSERT_EQ(ownTypingReports().size(), 1u);
  EXPECT_TRUE(ownTypingReports()[0].typing);
  // Aino starts typing, the bar says so, and she answers in words of her own.
  advance(devserver::kDemoTypingDelay + std::chrono::milliseconds(50));
  ASSERT_TRUE(runUntil([&] { return !driver_->findAllByText("is typing...").empty(); }));
  const std::string answer = devserver::demoRepliesOf(kDemo2UID).at(0).text;
  advance(devserver::kDemoAnswerDelay - devserver::kDemoTypingDelay);
  ASSERT_TRUE(runUntil([&] { return relayed(kDemo2UID, kDemo2UID, answer) == 1; }));
  EXPECT_EQ(relayed(kDemo2UID, kDemo2UID, "Hello Aino"), 0u) << "she does not echo";
  // Her answer in sight once, beside the demo account's own message.
  ASSERT_TRUE(runUntil([&] {
    chat->tableView()->layoutIfNeeded();
    return driver_->findAllByText("Hello Aino").size() == 1 && driver_->findAllByText(answer).size() == 1;
  }));
  tapMessagesBesideBubbles(*chat);
  picture("walkthrough_chat_conversation");

  // Aino's picture, tapped, opens full screen.
  KWNonSystemMessageCellImage* pictureCell = nullptr;
  ASSERT_TRUE(runUntil([&] {
    driver_->drag({187, 150}, {187, 600}, 0.3, 10);
    settle();
    for (const auto& cell : chat->tableView()->visibleCells())
      if (auto* c = dynamic_cast<KWNonSystemMessageCellImage*>(cell.get())) pictureCell = c;
    return pictureCell != nullptr;
  }));
  ASSERT_TRUE(driver_->tap(pictureCell->bubbleView()));
  auto* viewer = waitForTop<KWMessageFullImageViewController>();
  ASSERT_TRUE(viewer);
  EXPECT_EQ(viewer->title(), "1/1");
  ASSERT_TRUE(runUntil([&] { return viewer->currentPageView() && viewer->currentPageView()->image(); }));
  picture("walkthrough_chat_picture");

  // Bastian ("Bas" in the buddy list) is offline: from his profile the
  // message fails and shows its resend mark.
  auto* nav = hub_->manager<KWUIManager>()->frontMostNavigationController();
  ASSERT_TRUE(nav);
  // Back to the tabs with the bar's back button, as a person goes.
  while (nav->viewControllers().size() > 1 && !dynamic_cast<KWChatContactsViewController*>(top())) {
    const auto& left = nav->navigationBar().leftViews();
    ASSERT_FALSE(left.empty());
    ASSERT_TRUE(driver_->tap(*left.front()));
    settle();
  }
  auto* container = dynamic_cast<KWChatContactsViewController*>(top());
  ASSERT_TRUE(container);
  // Leaving the chat sent no further typing report.
  EXPECT_EQ(ownTypingReports().size(), 1u);
  auto& contactsSegment = *container->segmentControl().buttons().at(1);
  const auto r = contactsSegment.bounds();
  driver_->tap(contactsSegment.convertPoint({r.midX(), r.midY()}, nullptr));
  settle();
  tap("Bas");
  auto* profile = waitForTop<KWFriendProfileViewController>();
  ASSERT_TRUE(profile);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByAccessibilityId(KWFriendProfileViewController::kChatButtonID) != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFriendProfileViewController::kChatButtonID));
  ASSERT_TRUE(runUntil([&] { return chatOnTop(devserver::kDemoOfflineBuddyUID) != nullptr; }));
  settle();
  auto* bastian = chatOnTop(devserver::kDemoOfflineBuddyUID);
  send(*bastian, "Are you there?");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByAccessibilityId("message.resend") != nullptr;
  }));
  EXPECT_EQ(relayed(devserver::kDemoOfflineBuddyUID, kDemoUID, "Are you there?"), 0u);
  tapMessagesBesideBubbles(*bastian);
  picture("walkthrough_chat_failed");
}

// On the desktop the real keyboard types: a focused input lifts nothing, and
// the emoji panel rises under the bar, never over the input and Send.
TEST_F(KWChatWalkthroughTest, OnTheDesktopKeyboardTheEmojiPanelRisesUnderTheInputAndSend) {
  // As `make run` sets it up: the desktop's keyboard, and the server
  // configuration that names the CDN of the emoji pictures, which arrives
  // after the emoji list is made.
  platform::ui::Keyboard::shared().setHardwareKeyboard(true);
  devserver::publishDemoServerConfig(server());
  launchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Aino") != nullptr;
  }));
  tap("Aino");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat && chatOnTop(kDemo2UID));
  settle();
  auto& toolbar = *chat->inputToolbar();
  auto shown = [&](const platform::ui::View& v) {
    window()->layoutIfNeeded();
    return driver_->visibleRect(v);
  };
  const auto barAtRest = shown(toolbar);
  EXPECT_NEAR(barAtRest.maxY(), window()->bounds().height(), 40);
  ASSERT_TRUE(driver_->tap(toolbar.textView()));
  settle();
  ASSERT_TRUE(toolbar.textView().isFirstResponder());
  EXPECT_EQ(shown(toolbar), barAtRest) << "the focused input lifted the bar";
  ASSERT_TRUE(driver_->typeText("Hi"));
  EXPECT_EQ(shown(toolbar), barAtRest) << "typing lifted the bar";

  ASSERT_TRUE(driver_->tapAccessibilityId("inputToolbar.emoji"));
  settle();
  ASSERT_TRUE(toolbar.isEmojiKeyboardShown());
  auto* panel = driver_->findByAccessibilityId("emojiKeyboard");
  ASSERT_TRUE(panel);
  const auto panelFrame = shown(*panel);
  ASSERT_FALSE(panelFrame.isEmpty());
  for (const platform::ui::View* v : {static_cast<const platform::ui::View*>(&toolbar.textView()),
                                      static_cast<const platform::ui::View*>(&toolbar.sendButton())}) {
    const auto frame = shown(*v);
    EXPECT_FALSE(frame.isEmpty());
    EXPECT_LE(frame.maxY(), panelFrame.minY() + 0.5) << "under the emoji panel";
  }
  // Its emotes drawn, in sight.
  std::function<bool(const platform::ui::View&)> drawnEmote = [&](const platform::ui::View& under) {
    for (const auto& sub : under.subviews()) {
      auto* cell = dynamic_cast<KWKeyboardEmojiElementCell*>(sub.get());
      if (cell && cell->imageView().image() && !driver_->visibleRect(*cell).isEmpty()) return true;
      if (drawnEmote(*sub)) return true;
    }
    return false;
  };
  // The emotes come from the devserver's CDN: the clock moves with real time
  // here, or on a loaded machine their loads time out on the injected clock
  // before the devserver answers, and the retry waits a minute.
  ASSERT_TRUE(runWithTimeUntil([&] { return drawnEmote(*panel); })) << "the emoji panel is empty";
  picture("walkthrough_chat_emoji_panel");
  // Back to the keyboard: the panel goes and the bar is at the foot again.
  ASSERT_TRUE(driver_->tapAccessibilityId("inputToolbar.emoji"));
  settle();
  EXPECT_FALSE(toolbar.isEmojiKeyboardShown());
  EXPECT_EQ(shown(toolbar), barAtRest);
}

TEST_F(KWChatWalkthroughTest, TheAppsOwnLinkOpensItsPageAndTellsNobodyThenDagnysStickerPlays) {
  devserver::addDemoAppLinkChat(relay_);
  devserver::addDemoStickerChat(relay_);
  // The system stickers' CDN comes in the messenger's live configuration file.
  devserver::publishDemoServerConfig(server());
  launchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Emeka") != nullptr;
  }));
  tap("Emeka");
  ASSERT_TRUE(waitForTop<KWNonSystemMessageViewController>());
  ASSERT_TRUE(chatOnTop(devserver::kDemoAppLinkSenderUID));
  // His words, with the link drawn as its own text.
  std::optional<platform::ui::Point> link;
  ASSERT_TRUE(runUntil([&] {
    settle();
    link = testing::walkthroughLinkPoint(*window(), devserver::kDemoAppLinkURL);
    return link.has_value();
  }));
  picture("walkthrough_chat_app_link");
  driver_->tap(*link);
  KWWebViewController* page = nullptr;
  ASSERT_TRUE(runUntil([&] {
    page = dynamic_cast<KWWebViewController*>(top());
    return page && page->loadURL() == devserver::kDemoAppLinkPage;
  }));
  // Back through the chat to the chats, as a person goes: opening, reading
  // and leaving his chat told Emeka nothing.
  while (!dynamic_cast<KWChatContactsViewController*>(top())) {
    ASSERT_TRUE(testing::tapWalkthroughBackArrow(
        *driver_, hub_->manager<KWUIManager>()->frontMostNavigationController()));
    settle();
  }
  EXPECT_TRUE(ownTypingReports().empty());
  EXPECT_TRUE(relay_.typingEvents().empty());

  // Dagny's sticker is animated: its frames follow each other, half a second apart.
  tap("Dagny");
  ASSERT_TRUE(runUntil([&] { return chatOnTop(devserver::kDemoStickerSenderUID) != nullptr; }));
  platform::ui::AnimatedImageView* sticker = nullptr;
  const bool playing = runUntil([&] {
    settle();
    sticker =
        dynamic_cast<platform::ui::AnimatedImageView*>(driver_->findByAccessibilityId("message.sticker"));
    return sticker && sticker->animatedImage() && sticker->isPlaying() &&
           !driver_->visibleRect(*sticker).isEmpty();
  });
  // Which part of "playing in sight" never came, and whether the picture was asked for.
  ASSERT_TRUE(playing) << "sticker view " << (sticker ? "found" : "missing") << ", animated picture "
                       << (sticker && sticker->animatedImage() ? "set" : "not set") << ", "
                       << (sticker && sticker->isPlaying() ? "playing" : "not playing") << ", "
                       << (sticker && !driver_->visibleRect(*sticker).isEmpty() ? "in sight" : "out of sight")
                       << ", picture asked for: "
                       << (server().requestLog().last(
                               "GET", std::string("/mox/resource/sticker/") + devserver::kDemoStickerPath)
                               ? "yes"
                               : "no");
  EXPECT_TRUE(
      server().requestLog().last("GET", std::string("/mox/resource/sticker/") + devserver::kDemoStickerPath));
  std::vector<platform::ui::Pixel> middles;
  for (int i = 0; i < devserver::kDemoStickerFrameCount + 1; ++i) {
    const auto& frame = sticker->image();
    middles.push_back(frame->pixelAt(frame->pixelWidth() / 2, frame->pixelHeight() / 2));
    EXPECT_EQ(sticker->currentFrameIndex(), size_t(i % devserver::kDemoStickerFrameCount));
    picture("walkthrough_chat_sticker_frame_" + std::to_string(i));
    advance(std::chrono::milliseconds(10 * devserver::kDemoStickerFrameDelayCentiseconds));
    settle();
  }
  for (int i = 1; i < devserver::kDemoStickerFrameCount; ++i)
    EXPECT_NE(middles[size_t(i)], middles[size_t(i - 1)]) << "frame " << i << " looks like the one before";
  EXPECT_EQ(middles.back(), middles.front());  // round again
}

}  // namespace
}  // namespace tolvan
