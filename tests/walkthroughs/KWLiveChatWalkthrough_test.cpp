// The live chat as a person uses it: from the portal's live entry the demo
// channel opens with its chat tab under the player, the app joins the room,
// a message typed into the chat reaches a second viewer of the room, and
// the second viewer's answer shows in the app's list. Pictures go to the UI
// gallery (for eyes).
#include <algorithm>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "config/KWLandingViewManager.h"
#include "devserver/GameCatalog.h"
#include "devserver/LiveApi.h"
#include "devserver/Messenger.h"
#include "fixtures/KWHubDevserverTestFixture.h"
#include "fixtures/KWPortalPageOf.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "fixtures/KWWalkthroughServerSigns.h"
#include "fixtures/KWWalkthroughVideoPictures.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "hub/testing/KWTestHub.h"
#include "input/screens/KWKeyboardEmojiElement.h"
#include "input/screens/KWStickerKeyboardView.h"
#include "live/KWTVManager.h"
#include "live/KWTVManagerServicesTestSupport.h"
#include "live/channel/screens/KWTVStreamChatPIPProvider.h"
#include "live/chat/screens/KWTVChatMessageRichTextElement.h"
#include "live/chat/screens/KWTVChatSubscribedElement.h"
#include "live/chat/screens/KWTVChatViewController.h"
#include "live/chat/screens/KWTVStreamChatSegmentedViewController.h"
#include "live/gifts/GiftKeyboardViewController.h"
#include "live/gifts/GiftToolView.h"
#include "live/pip/KWTVPIPRootController.h"
#include "net/KWLoginManager.h"
#include "net/KWServerConfigObj.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "rx/SignalTesting.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "shell/KWPortalRootViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/views/KWActionlessTextView.h"

namespace tolvan {
namespace {

class KWLiveChatWalkthroughTest : public testing::KWHubDevserverTest {
 protected:
  void SetUp() override {
    KWHubDevserverTest::SetUp();
    platform::ui::Animation::setFinishImmediately(true);
    messenger().addAccount("viewer", "viewer-password", 7302);
    api()->setDefaultUser(7302);  // the live keys the messenger issues are this viewer's
    api()->seedDemo(7302);
    nlohmann::json doc = platform::Configuration::current()->document();
    doc["login"] = {{"account", "viewer"}, {"password", "viewer-password"}};
    platform::Configuration::setCurrent(std::make_shared<platform::Configuration>(doc));
    // The desktop types on a hardware keyboard, as `make run` sets it up.
    platform::ui::Keyboard::shared().setHardwareKeyboard(true);
    hub_ = KWClientStream::create();
    host_ = std::make_shared<KWPlatformApplicationHost>();
    delegate_ = std::make_shared<KWAppDelegate>(host_, [this]() -> KWClientStream& { return *hub_; });
    host_->attach(delegate_);
    platform::ui::Application::shared().resignActive();
    delegate_->applicationDidFinishLaunchingWithOptions(nlohmann::json::object());
    platform::ui::Application::shared().becomeActive();
  }
  void TearDown() override {
    if (bobTV_) bobTV_->disconnectChat();
    bobTV_.reset();
    bobHub_.reset();
    platform::ui::Application::shared().setDelegate({});
    platform::ui::Application::shared().reset();
    delegate_.reset();
    host_.reset();
    hub_.reset();
    platform::ui::Keyboard::shared().reset();
    platform::ui::Animation::setFinishImmediately(false);
    KWHubDevserverTest::TearDown();
  }
  std::shared_ptr<devserver::LiveApi> api() { return devserver::LiveApi::of(server()); }
  std::shared_ptr<platform::ui::Window> window() {
    auto* w = host_->window();
    return w ? platform::sharedSelf(w) : nullptr;
  }
  void picture(const std::string& name) {
    window()->layoutIfNeeded();
    tolvan::testing::writeWalkthroughPicture(*window(), name);
  }
  // Runs with the clock moving at real time's pace (the chat shows one
  // line per half second) until `condition` holds.
  bool settle(const std::function<bool()>& condition) { return runWithTimeUntil(condition); }
  // Signed in with the portal shown, then the portal's live entry tapped
  // once the portal knows the game's live channel.
  KWUIPortalStack* openLiveFromThePortal(platform::ui::InputDriver& driver) {
    auto portal = [&] {
      return dynamic_cast<KWUIPortalStack*>(hub_->manager<KWUIManager>()->uiStack().get());
    };
    // A first start: the viewer enters the demo game from the game select.
    if (!runUntil([&] { return testing::walkthroughAppAskedForChats(messenger()) && window(); }))
      return nullptr;
    if (!portal()) EXPECT_TRUE(roads_.chooseGame(0));
    if (!runUntil([&] { return portal() && window(); })) return nullptr;
    const bool tapped = runUntil([&] {
      runUntilIdle();
      window()->layoutIfNeeded();
      return driver.tapAccessibilityId(KWReactGameDetailViewController::kLiveEntryID);
    });
    return tapped ? portal() : nullptr;
  }
  // The live chat server has the app's viewer in a room.
  bool joinedARoom() {
    for (const auto& line : api()->chatLog())
      if (line.rfind("1040:", 0) == 0) return true;
    return false;
  }
  // A second viewer of the room (user 43) on a hub of its own.
  void startBob(const KWTVChannel& channel) {
    api()->addSession("live-key-43", 43);
    bobHub_ = KWTestHub::create();
    bobHub_->setSession(std::make_shared<KWSessionUser>(43));
    bobTV_ = KWManager::make<KWTVManager>(*bobHub_, std::make_shared<testing::KWTVTestManagerServices>(
                                                        "live-key-43", "fedcba9876543210fedcba9876543210"));
    bobTV_->didAddMessageForCurrentRoom().subscribe(bobLifetime_, [this](const KWTVChatLines& lines) {
      for (const auto& line : lines)
        // Texts only: the room's gifts (type 4, such as the demo room's second
        // viewer's roses) reach Bob as well, whenever they fall due.
        if (auto* m = std::get_if<KWTVChatRoomMessageNotify>(&line); m && m->type != 4)
          bobSaw_.push_back(m->message);
    });
    auto joined = rx::testing::wait(bobTV_->joinRoomWithChannel(channel));
    ASSERT_FALSE(joined.error);
  }
  // Where the channel's tabs, the streamer's card over the chat, the player
  // controls and the chat input are on the window, as a person sees them (an
  // empty rectangle for one not in sight).
  std::map<std::string, platform::ui::Rect> channelControlFrames(platform::ui::InputDriver& driver) {
    runUntilIdle();
    window()->layoutIfNeeded();
    std::map<std::string, platform::ui::Rect> out;
    auto put = [&](const std::string& name, platform::ui::View* v) {
      out[name] = v ? driver.visibleRect(*v) : platform::ui::Rect{};
    };
    for (const char* key : {"ky_title_chats", "ky_live_profile", "ky_suggested", "ky_label_rank"}) {
      const auto tab = localizedPhraseForKey(key);
      put(tab, driver.findByText(tab));
    }
    for (const char* id :
         {"KWTVStreamOverlayView.back", "KWTVStreamOverlayView.fullScreen", "ChannelInfoOverlay",
          "KWTVChatViewController.input", "KWTVChatViewController.send"})
      put(id, driver.findByAccessibilityId(id));
    return out;
  }
  // A picture of the panel a person can see, drawn: an emote's ("emoji:…")
  // or a sticker's ("sticker:…"); null when there is none.
  static platform::ui::View* firstShownPicture(platform::ui::InputDriver& driver, platform::ui::View& under,
                                               const std::string& prefix) {
    for (const auto& sub : under.subviews()) {
      const auto& id = sub->accessibilityIdentifier();
      if (id.rfind(prefix, 0) == 0 && id.size() > prefix.size() && !driver.visibleRect(*sub).isEmpty()) {
        platform::ui::ImageView* picture = nullptr;
        if (auto* emote = dynamic_cast<KWKeyboardEmojiElementCell*>(sub.get())) picture = &emote->imageView();
        if (auto* sticker = dynamic_cast<KWKeyboardStickerElementCell*>(sub.get()))
          picture = &sticker->imageView();
        if (picture && picture->image()) return sub.get();
      }
      if (auto* found = firstShownPicture(driver, *sub, prefix)) return found;
    }
    return nullptr;
  }
  static std::vector<std::string> rowTexts(const KWTVChatViewController& chat) {
    std::vector<std::string> out;
    for (const auto& section : chat.datasource()->rootElement()->sections())
      for (const auto& row : section->rows())
        if (auto line = std::dynamic_pointer_cast<KWTVChatMessageRichTextElement>(row))
          out.push_back(line->text());
        else if (auto notice = std::dynamic_pointer_cast<KWTVChatSubscribedElement>(row))
          out.push_back(notice->text());
    return out;
  }
  static bool hasRow(const KWTVChatViewController& chat, const std::string& text) {
    for (const auto& t : rowTexts(chat))
      if (t.find(text) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWPlatformApplicationHost> host_;
  std::shared_ptr<KWAppDelegate> delegate_;
  std::shared_ptr<KWClientStream> bobHub_;
  std::shared_ptr<KWTVManager> bobTV_;
  platform::Lifetime bobLifetime_;
  std::vector<std::string> bobSaw_;
  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWLiveChatWalkthroughTest, AMessageTypedInTheChatTabReachesASecondViewerAndTheAnswerShows) {
  ASSERT_TRUE(runUntil([&] { return window() != nullptr; }));
  platform::ui::InputDriver driver(window());
  auto* portal = openLiveFromThePortal(driver);
  ASSERT_TRUE(portal);

  // The demo channel opens with the chat tab first, and the app joins its room.
  std::shared_ptr<KWTVStreamChatPIPProvider> pages;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    auto provider = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    pages = provider;
    return pages && provider->channel() && joinedARoom();
  }));
  auto& chat = *pages->chatVC();
  EXPECT_EQ(pages->segmentedViewController()->selectedIndex(), KWTVStreamChatPIPProvider::ChatPage);
  EXPECT_EQ(pages->segmentedViewController()->segmentVCs().size(), 4u);
  EXPECT_EQ(chat.inputLimit(), 100u);  // the room's limit
  ASSERT_TRUE(settle([&] { return hasRow(chat, "You joined the chat."); }));
  // The stream past its loading view, a decoded picture drawn.
  EXPECT_TRUE(runUntil([&] { return testing::walkthroughStreamShowsPicture(*pages->streamVC()); }));
  picture("walkthrough_live_chat_joined");

  // Bob joins the room of the channel the app shows.
  const KWTVChannel demo = *pages->channel();
  startBob(demo);

  // Where everything stands before typing: every control in sight, the
  // streamer's card shown over the chat a few seconds after it opened.
  ASSERT_TRUE(settle([&] { return driver.findByAccessibilityId("ChannelInfoOverlay") != nullptr; }));
  const auto before = channelControlFrames(driver);
  for (const auto& [name, frame] : before) EXPECT_FALSE(frame.isEmpty()) << name;

  // Typed on the desktop keyboard and sent with its Return key: the line
  // shows in the app once and reaches Bob; nothing moves while typing.
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVChatViewController.input"));
  ASSERT_TRUE(chat.inputTextView()->isFirstResponder());
  EXPECT_EQ(channelControlFrames(driver), before) << "the focused input lifted something";
  ASSERT_TRUE(driver.typeText("  hello [room]"));
  EXPECT_EQ(chat.inputTextView()->text(), "hello [room]");  // leading spaces never stay
  EXPECT_TRUE(chat.sendButton()->isEnabled());
  EXPECT_EQ(channelControlFrames(driver), before) << "typing lifted something";
  picture("walkthrough_live_chat_typing");
  ASSERT_TRUE(driver.pressKey(platform::ui::Key::Return));
  EXPECT_EQ(chat.inputTextView()->text(), "");
  ASSERT_TRUE(settle([&] { return hasRow(chat, "hello [room]"); }));
  ASSERT_TRUE(runUntil([&] { return !bobSaw_.empty(); }));
  EXPECT_EQ(bobSaw_, std::vector<std::string>{"hello \\[room\\]"});
  EXPECT_EQ(channelControlFrames(driver), before) << "sending lifted something";

  // Bob answers; the line shows in the app's chat, and the screen stays as it was.
  auto answer = rx::testing::wait(bobTV_->sendTextMessage("hi from bob", demo, 0x62b44b, false));
  ASSERT_FALSE(answer.error);
  ASSERT_TRUE(settle([&] { return hasRow(chat, "hi from bob"); }));
  int own = 0;
  for (const auto& t : rowTexts(chat)) own += t.find("hello [room]") != std::string::npos ? 1 : 0;
  EXPECT_EQ(own, 1) << ::testing::PrintToString(rowTexts(chat)) << " logins "
                    << ::testing::PrintToString(api()->chatLogins());
  EXPECT_EQ(channelControlFrames(driver), before) << "waiting lifted something";
  // Escape lets the input go; everything is where it was.
  ASSERT_TRUE(driver.pressKey(platform::ui::Key::Escape));
  ASSERT_TRUE(runUntil([&] { return !chat.inputTextView()->isFirstResponder(); }));
  EXPECT_EQ(channelControlFrames(driver), before) << "escape left something lifted";
  picture("walkthrough_live_chat_messages");
}

TEST_F(KWLiveChatWalkthroughTest, TheEmojiPanelShowsTheRoomsEmotesAndStickersUnderTheInputItDoesNotCover) {
  ASSERT_TRUE(runUntil([&] { return window() != nullptr; }));
  platform::ui::InputDriver driver(window());
  auto* portal = openLiveFromThePortal(driver);
  ASSERT_TRUE(portal);
  std::shared_ptr<KWTVStreamChatPIPProvider> pages;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    pages = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    return pages && pages->channel() && joinedARoom();
  }));
  auto& chat = *pages->chatVC();
  // The stream plays (its picture sets the player's height) before anything is asked.
  ASSERT_TRUE(runUntil([&] { return testing::walkthroughStreamShowsPicture(*pages->streamVC()); }));
  ASSERT_TRUE(settle([&] { return driver.findByAccessibilityId("ChannelInfoOverlay") != nullptr; }));
  const auto before = channelControlFrames(driver);

  // The emoji button brings the panel up under the input bar, which rises above it.
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVChatViewController.emoji"));
  platform::ui::View* panel = nullptr;
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    panel = chat.keyboardView().get();
    return panel && panel->window() && !driver.visibleRect(*panel).isEmpty();
  }));
  const auto panelFrame = driver.visibleRect(*panel);
  const auto input = channelControlFrames(driver);
  for (const char* id : {"KWTVChatViewController.input", "KWTVChatViewController.send"}) {
    const auto frame = input.at(id);
    EXPECT_FALSE(frame.isEmpty()) << id;
    EXPECT_LE(frame.maxY(), panelFrame.minY() + 0.5) << id << " under the panel";
  }
  // The panel holds the room's emotes, drawn; its sticker page the channel's stickers.
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return firstShownPicture(driver, *panel, "emoji:") != nullptr;
  })) << "the emoji panel is empty";
  picture("walkthrough_live_chat_emoji_panel");

  // An emote tapped goes into the input, which stays in sight over the panel.
  ASSERT_TRUE(driver.tap(*firstShownPicture(driver, *panel, "emoji:")));
  EXPECT_EQ(chat.inputTextView()->attributedText().length(), 1u);
  EXPECT_LE(channelControlFrames(driver).at("KWTVChatViewController.input").maxY(), panelFrame.minY() + 0.5);
  ASSERT_TRUE(driver.tapAccessibilityId("keyboardView.stickerTab"));
  ASSERT_TRUE(runUntil([&] {
    runUntilIdle();
    window()->layoutIfNeeded();
    return firstShownPicture(driver, *panel, "sticker:") != nullptr;
  })) << "the sticker panel is empty";
  picture("walkthrough_live_chat_sticker_panel");

  // The keyboard button takes the panel away; everything goes back to its place.
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVChatViewController.emoji"));
  ASSERT_TRUE(runUntil([&] { return !panel->window(); }));
  EXPECT_EQ(channelControlFrames(driver), before);
}

TEST_F(KWLiveChatWalkthroughTest, ThePortraitGiftKeyboardOpensSendsAndClosesAndTheRoomShowsTheGift) {
  ASSERT_TRUE(runUntil([&] { return window() != nullptr; }));
  platform::ui::InputDriver driver(window());
  auto* portal = openLiveFromThePortal(driver);
  ASSERT_TRUE(portal);
  std::shared_ptr<KWTVStreamChatPIPProvider> pages;
  ASSERT_TRUE(runUntil([&] {
    auto root = kwPortalPIPRootOf(portal);
    pages = root ? std::dynamic_pointer_cast<KWTVStreamChatPIPProvider>(root->provider()) : nullptr;
    return pages && pages->channel() && joinedARoom();
  }));
  auto& chat = *pages->chatVC();
  runUntilIdle();
  window()->layoutIfNeeded();

  // The chat bar's gift button slides the portrait keyboard up over the chat.
  ASSERT_TRUE(driver.tapAccessibilityId("KWTVChatViewController.gift"));
  GiftKeyboardViewController* keyboard = nullptr;
  ASSERT_TRUE(runUntil([&] {
    auto* cell = driver.findByAccessibilityId("GiftKeyboardElementCell.2");
    if (!cell) return false;
    for (auto* v = cell->superview(); v; v = v->superview())
      if (auto* vc = dynamic_cast<GiftKeyboardViewController*>(v->viewController())) keyboard = vc;
    return keyboard && keyboard->giftListLoadState() == LoadState::finishedSuccess &&
           keyboard->bottomView()->currentCrystalBalance() == 500;
  }));
  runUntilIdle();
  window()->layoutIfNeeded();
  EXPECT_EQ(keyboard->viewMode(), GiftKeyboardOrientationMode::portrait);
  bool overChat = false;
  for (auto* v = keyboard->view()->superview(); v; v = v->superview())
    overChat = overChat || v == chat.view().get();
  EXPECT_TRUE(overChat);
  picture("walkthrough_live_chat_gift_keyboard");

  // Cake, send: the crystals go, the keyboard closes, the room shows the gift.
  ASSERT_TRUE(driver.tapAccessibilityId("GiftKeyboardElementCell.2"));
  ASSERT_TRUE(driver.tapAccessibilityId("GiftToolView.send"));
  ASSERT_TRUE(runUntil([&] { return api()->crystalBalance(7302) == 450; }));
  ASSERT_TRUE(runUntil([&] { return !keyboard->view()->superview() || keyboard->view()->isHidden(); }));
  EXPECT_EQ(api()->requestCount("point_gift_send"), 1);
  // The gift's row: its sender and count beside the gift's picture.
  ASSERT_TRUE(settle([&] { return hasRow(chat, "user7302:"); })) << ::testing::PrintToString(rowTexts(chat));
  EXPECT_TRUE(hasRow(chat, "x1")) << ::testing::PrintToString(rowTexts(chat));
  picture("walkthrough_live_chat_gift_sent");
}

}  // namespace
}  // namespace tolvan
