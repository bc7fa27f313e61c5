// A conversation as a person has it in the running app: started with the
// link of the chat with Aino (the chats list is still a stand-in), the demo
// account types and sends a text, sees Aino typing and her answer arrive in the list,
// opens Aino's picture full screen, then writes to Bastian, who is offline,
// and sees the message fail. Pictures of each screen go to the UI gallery.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/KWAppDelegate.h"
#include "app/KWApplicationMain.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/KWChatManager.h"
#include "chat/KWChatVM.h"
#include "chat/KWMessageElementArchive.h"
#include "chat/screens/KWMessageFullImageViewController.h"
#include "chat/screens/KWMessageImageIndividualView.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNonSystemMessageCellImage.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "platform/foundation/Configuration.h"
#include "platform/store/FetchRequest.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/KWUIManager.h"
#include "store/MoxCoreDataStack.h"
#include "store/MoxMessage.h"
#include "ui/GalleryTestSupport.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

class KWChatWalkthroughTest : public testing::KWLaunchedAppTest {
 protected:
  void SetUp() override {
    KWLaunchedAppTest::SetUp();
    messenger().addAccount("demo", "demo-password", kDemoUID);
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    relay_.install(messenger());
    directory_.install(messenger());
    devserver::addDemoAccount(directory_);
    devserver::addDemoBuddyAnswers(relay_);
  }
  void launch(const std::string& url) { launchWithAccount("demo", "demo-password", url); }
  void TearDown() override {
    driver_.reset();
    KWLaunchedAppTest::TearDown();
  }
  platform::ui::ViewController* topScreen() {
    auto* nav = hub_->managerUI()->frontMostNavigationController();
    return nav ? nav->topViewController() : nullptr;
  }
  KWNonSystemMessageViewController* chatOnTop(uint64_t chatID) {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(topScreen());
    return chat && chat->chatID() == std::optional<uint64_t>(chatID) ? chat : nullptr;
  }
  platform::ui::InputDriver& driver() {
    if (!driver_)
      driver_ = std::make_unique<platform::ui::InputDriver>(
          std::static_pointer_cast<platform::ui::Window>(host_->window()->shared()));
    return *driver_;
  }
  // The stored messages of a buddy chat as (sender, first text, status), oldest first.
  struct Stored {
    uint64_t from;
    std::string text;
    int status;
  };
  std::vector<Stored> stored(uint64_t partner) {
    std::vector<std::pair<int64_t, Stored>> found;
    auto& main = *hub_->moxStorage()->mainContext();
    main.performAndWait([&] {
      auto all = main.fetch(platform::store::FetchRequest(MoxMessage::kEntityName));
      if (!all.ok()) return;
      for (auto& o : *all) {
        MoxMessage m(o);
        if (m.chatIDValue() != int64_t(partner)) continue;
        auto elements = kwUnarchiveElements(m.messageValue());
        std::string text;
        if (!elements.empty() && !elements[0].runs.empty()) text = elements[0].runs[0].text;
        found.push_back({m.seqIDValue(), {uint64_t(m.fromUserIDValue()), text, m.statusValue()}});
      }
    });
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Stored> out;
    for (auto& [k, v] : found) out.push_back(v);
    return out;
  }
  size_t count(uint64_t partner, uint64_t from, const std::string& text, int status = 0) {
    size_t n = 0;
    for (const auto& s : stored(partner)) n += s.from == from && s.text == text && s.status == status;
    return n;
  }
  void send(KWNonSystemMessageViewController& chat, const std::string& text) {
    ASSERT_TRUE(chat.inputToolbar()->becomeFirstResponder());
    ASSERT_TRUE(driver().typeText(text));
    ASSERT_TRUE(driver().tap(static_cast<const platform::ui::View&>(chat.inputToolbar()->sendButton())));
  }

  devserver::ChatRelay relay_;
  devserver::UserDirectory directory_;
  std::unique_ptr<platform::ui::InputDriver> driver_;
};

TEST_F(KWChatWalkthroughTest, TextAnsweredPictureFullScreenAndAFailedSendToAnOfflineBuddy) {
  launch("tolvan://chat/s/" + std::to_string(kDemo2UID));
  ASSERT_TRUE(runUntil([&] { return hub_->managerLogin()->isTCPLoggedIn() && chatOnTop(kDemo2UID); }));
  // Aino sends a picture and a text while the conversation is open.
  (void)devserver::addDemoChat(relay_, server().fileServer());
  ASSERT_TRUE(runUntil([&] { return stored(kDemo2UID).size() >= 2; }));
  runUntilIdle();
  auto* chat = chatOnTop(kDemo2UID);
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->title(), "Aino");

  send(*chat, "Hello Aino");
  ASSERT_TRUE(runUntil([&] { return count(kDemo2UID, kDemoUID, "Hello Aino") == 1; }));
  EXPECT_TRUE(chat->inputToolbar()->currentInputElements().empty());
  // Aino starts typing, the bar says so, and she answers in words of her own.
  advance(devserver::kDemoTypingDelay + std::chrono::milliseconds(50));
  ASSERT_TRUE(runUntil([&] { return !driver().findAllByText("is typing...").empty(); }));
  const std::string answer = devserver::demoRepliesOf(kDemo2UID).at(0).text;
  advance(devserver::kDemoAnswerDelay - devserver::kDemoTypingDelay);
  ASSERT_TRUE(runUntil([&] { return count(kDemo2UID, kDemo2UID, answer) == 1; }));
  EXPECT_EQ(count(kDemo2UID, kDemo2UID, "Hello Aino"), 0) << "she does not echo";
  ASSERT_TRUE(runUntil([&] {
    chat->tableView()->layoutIfNeeded();
    return driver().findAllByText("Hello Aino").size() == 1 && driver().findAllByText(answer).size() == 1;
  }));
  chat->inputToolbar()->resignFirstResponder();
  runUntilIdle();
  picture("walkthrough_chat_conversation");

  // Aino's picture opens full screen.
  KWNonSystemMessageCellImage* pictureCell = nullptr;
  ASSERT_TRUE(runUntil([&] {
    chat->tableView()->scrollToRow({0, 0}, platform::ui::TableViewScrollPosition::Top, false);
    chat->tableView()->layoutIfNeeded();
    for (const auto& cell : chat->tableView()->visibleCells())
      if (auto* c = dynamic_cast<KWNonSystemMessageCellImage*>(cell.get())) pictureCell = c;
    return pictureCell != nullptr;
  }));
  pictureCell->didTapBubble();
  ASSERT_TRUE(
      runUntil([&] { return dynamic_cast<KWMessageFullImageViewController*>(topScreen()) != nullptr; }));
  auto* viewer = dynamic_cast<KWMessageFullImageViewController*>(topScreen());
  EXPECT_EQ(viewer->title(), "1/1");
  ASSERT_TRUE(runUntil([&] { return viewer->currentPageView() && viewer->currentPageView()->image(); }));
  picture("walkthrough_chat_picture");

  // Bastian is offline: the message fails and shows its resend mark.
  ASSERT_TRUE(runUntil([&] {
    kw_subscribeEmpty(hub_->managerUI()->navigateToNonSystemChat(devserver::kDemoOfflineBuddyUID));
    runUntilIdle();
    return chatOnTop(devserver::kDemoOfflineBuddyUID) != nullptr;
  }));
  auto* bastian = chatOnTop(devserver::kDemoOfflineBuddyUID);
  send(*bastian, "Are you there?");
  ASSERT_TRUE(
      runUntil([&] { return count(devserver::kDemoOfflineBuddyUID, kDemoUID, "Are you there?", 2) == 1; }));
  bastian->inputToolbar()->resignFirstResponder();
  runUntilIdle();
  picture("walkthrough_chat_failed");
}

}  // namespace
}  // namespace tolvan
