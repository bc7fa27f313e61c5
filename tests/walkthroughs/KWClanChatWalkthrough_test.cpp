// A clan chat as a person has it in the running app: from the portal's chat
// button to the chats tab and the demo account's first clan, whose chat
// shows the history server's newest page (Aino's smile drawn in it, from the
// emoji CDN); a drag down to the top brings the
// older page, a message typed and sent reaches Aino (demo2, a member, on a
// connection of her own), the settings button shows the clan's options and
// their members row the member list with its search and profiles, and the
// chat keeps its newest messages for the next opening; a clan whose details
// the messenger withholds lists the user alone, without a founder. Pictures of each step
// go to the UI gallery.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chat/KWClanChatVM.h"
#include "chat/KWMessageVM.h"
#include "chat/screens/KWMessageTableView.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/settings/KWChatSettingsMembersElement.h"
#include "clans/KWClanChatManager.h"
#include "clans/KWClanManager.h"
#include "clans/screens/KWChatClanSettingsViewController.h"
#include "clans/screens/KWClanMessageDatasource.h"
#include "clans/screens/KWMessageClanMemberViewController.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactsSearchBaseDatasource.h"
#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/Messenger.h"
#include "fixtures/KWChatTestSupport.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "hub/KWClientStream.h"
#include "net/KWLoginManager.h"
#include "net/MoxNetworkPacket.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "protocol/MoxDataClanMessageNotifyRequest.h"
#include "protocol/MoxDataIMMessageInfo.h"
#include "shell/KWUIManager.h"
#include "store/KWClanVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWLabelView.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoClanID;
using devserver::kDemoUID;

class KWClanChatWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    messenger().addAccount("demo2", "demo2-password", kDemo2UID);
    clans_.install(messenger(), &server());
    devserver::addDemoClans(clans_);
    // The emoticons come from the content CDN, as in `make run`.
    useContentCDN();
  }
  platform::ui::InputDriver& driver() { return *driver_; }
  // A tap on the messages beside the bubbles closes the keyboard: a person
  // taps where nothing on the list but the list itself takes the tap.
  void tapMessagesBesideBubbles(KWNonSystemMessageViewController& chat) {
    settle();
    ASSERT_TRUE(testing::tapListBesideItsRows(*driver_, *window(), *chat.tableView()))
        << "no place on the messages beside the bubbles";
    ASSERT_TRUE(runUntil([&] { return !chat.inputToolbar()->isFirstResponder(); }));
    settle();
  }
  // The front-most screen's back arrow, as a person goes back one screen.
  void tapBack() {
    settle();
    auto* from = top();
    ASSERT_TRUE(testing::tapWalkthroughBackArrow(
        *driver_, hub_->manager<KWUIManager>()->frontMostNavigationController()));
    ASSERT_TRUE(runUntil([&] { return top() != from; }));
    settle();
  }
  KWNonSystemMessageViewController* clanChatOnTop() {
    auto* chat = dynamic_cast<KWNonSystemMessageViewController*>(top());
    return chat && chat->chatID() == std::optional<uint64_t>(kDemoClanID) ? chat : nullptr;
  }
  // At rest: no date header floats over the messages (the top one fades out
  // once it would).
  void restingPicture(const std::string& name) {
    advance(std::chrono::seconds(1));
    settle();
    EXPECT_EQ(floatingDateHeaders(), 0) << name;
    picture(name);
  }
  // Date headers in sight away from their own place in the list.
  int floatingDateHeaders() {
    auto* chat = clanChatOnTop();
    if (!chat) return 0;
    auto& table = *chat->tableView();
    int floating = 0;
    for (int64_t s = 0; s < table.numberOfSections(); ++s) {
      auto* header = table.headerViewForSection(s);
      if (!header || header->isHidden() || header->alpha() <= 0 ||
          driver().visibleRect(*header).height() <= 0)
        continue;
      floating += header->frame().minY() != table.rectForHeaderInSection(s).minY();
    }
    return floating;
  }
  static std::string textOf(const KWMessageVM& m) {
    if (m.elements().empty() || m.elements()[0].runs.empty()) return {};
    return m.elements()[0].runs[0].text;
  }

  // Per section of the member list: its header's text, then its rows' names.
  static std::vector<std::string> sectionTexts(KWMessageClanMemberViewController& screen) {
    std::vector<std::string> out;
    for (const auto& section : screen.datasource()->rootElement()->sections()) {
      if (auto header = std::dynamic_pointer_cast<KWLabelView>(section->headerView()))
        out.push_back(header->label().text());
      for (const auto& row : section->rows())
        if (auto contact = std::dynamic_pointer_cast<KWContactElement>(row))
          out.push_back(contact->user()->displayName());
    }
    return out;
  }
  void search(KWContactsBaseViewController& screen, const std::string& text) {
    ASSERT_TRUE(driver_->tap(*screen.searchBar()));
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }

  devserver::ClanRelay clans_;
};

TEST_F(KWClanChatWalkthroughTest, AClanChatPagesBackThroughItsHistoryAndReachesAnotherMember) {
  // Aino listens on a connection of her own (made before the app, whose
  // services then stay the app's).
  testing::KWChatTestClient aino(kDemo2UID, "demo2", "demo2-password");
  aino.start(false);
  ASSERT_TRUE(aino.logIn(static_cast<uint16_t>(server().port("messengerTCP"))));
  std::vector<std::string> heardByAino;
  platform::Lifetime listening;
  aino.router->onNotify<MoxDataClanMessageNotifyRequest>(
      504, listening, [&](const std::shared_ptr<MoxDataClanMessageNotifyRequest>& notify) {
        if (notify->imMessage() && notify->imMessage()->text()) {
          const auto& bytes = *notify->imMessage()->text();
          heardByAino.emplace_back(bytes.begin(), bytes.end());
        }
      });

  launchSignedIn();
  // The portal's chat button, then the clan's row in the chats tab.
  ASSERT_TRUE(driver().tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText("Northern Lights") != nullptr;
  }));
  picture("walkthrough_clan_chats_tab");
  tap("Northern Lights");
  ASSERT_TRUE(runUntil([&] { return clanChatOnTop() != nullptr; }));
  auto* chat = clanChatOnTop();
  auto list = std::dynamic_pointer_cast<KWClanMessageDatasource>(chat->messageDatasource());
  ASSERT_TRUE(list);
  // A new device has no first batch: the history server's newest page.
  ASSERT_TRUE(runUntil([&] { return list->messages().size() == 20 && list->fetchedMessage().size() == 12; }));
  ASSERT_TRUE(runUntil([&] { return chat->title() == "Northern Lights (3)"; })) << chat->title();
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText("Raid at nine, who is in?") != nullptr;
  }));
  EXPECT_EQ(textOf(*list->messages().front()), "That was strategy");
  // Aino's smile is drawn in her message, fetched from the emoji CDN.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsYellowEmoticonIn(driver(), "Count me in");
  })) << "no smile in \"Count me in\"";
  EXPECT_TRUE(testing::walkthroughEmoticonServed(server(), "emoj/smile.png"));
  restingPicture("walkthrough_clan_chat");

  // Dragged down to the top, the older page shows above.
  ASSERT_TRUE(runUntil([&] {
    driver().drag({187, 200}, {187, 600}, 0.1);
    advance(std::chrono::seconds(4));  // the deceleration (at most 3 s)
    runUntilIdle();
    return list->messages().size() == 32;
  }));
  EXPECT_EQ(textOf(*list->messages().front()), "Evening, everyone");
  EXPECT_FALSE(list->hasMoreMessages());
  restingPicture("walkthrough_clan_chat_history");
  // At the very top, the evening's first date over its first message; a
  // little further down, resting, no date covers the top messages.
  ASSERT_TRUE(runUntil([&] {
    driver().drag({187, 200}, {187, 700}, 0.1);
    advance(std::chrono::seconds(4));
    runUntilIdle();
    return chat->tableView()->contentOffset().y <= 0;
  }));
  restingPicture("walkthrough_clan_chat_top");
  driver().drag({187, 600}, {187, 540}, 0.5, 20);
  advance(std::chrono::seconds(4));
  runUntilIdle();
  ASSERT_GT(chat->tableView()->contentOffset().y, 0);
  restingPicture("walkthrough_clan_chat_near_top");

  // A message typed and sent: Aino hears it, and the list shows the
  // server's copy in place of the pending bubble.
  // A tap on the input brings the keyboard, as a person starts to write.
  ASSERT_TRUE(driver().tap(chat->inputToolbar()->textView()));
  settle();
  ASSERT_TRUE(driver().typeText("See you at nine"));
  ASSERT_TRUE(driver().tap(static_cast<const platform::ui::View&>(chat->inputToolbar()->sendButton())));
  ASSERT_TRUE(runUntil([&] {
    return std::any_of(heardByAino.begin(), heardByAino.end(),
                       [](const std::string& t) { return t.find("See you at nine") != std::string::npos; });
  }));
  ASSERT_TRUE(runUntil([&] {
    const auto& last = list->messages().back();
    return textOf(*last) == "See you at nine" && last->messageID().messageID() != 0 && last->isSent();
  }));
  EXPECT_EQ(list->messages().size(), 33u);
  // Read at the bottom, then the keyboard goes: the list stays at its bottom.
  advance(std::chrono::seconds(1));
  tapMessagesBesideBubbles(*chat);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText("See you at nine") != nullptr;
  }));
  EXPECT_EQ(chat->tableView()->contentOffset().y, chat->tableView()->maximumContentOffset().y);
  restingPicture("walkthrough_clan_chat_sent");

  // The settings button: the clan's options, its three members.
  ASSERT_TRUE(driver().tap(*chat->rightBarButtonItem()->customView()));
  auto* options = waitForTop<KWChatClanSettingsViewController>();
  ASSERT_TRUE(options && options->clanVM());
  auto grid = std::dynamic_pointer_cast<KWChatSettingsMembersElement>(
      options->datasource()->rootElement()->sections().at(1)->rows().at(0));
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->totalCount(), 3);
  ASSERT_EQ(grid->users().size(), 3u);
  EXPECT_EQ(grid->users().front()->userId, kDemo2UID);  // the owner first
  picture("walkthrough_clan_chat_options");

  // The members row: the founder apart, then the members by name; a search
  // finds the founder too; one's own row opens one's own profile.
  tap("Group Members (3)");
  auto* members = waitForTop<KWMessageClanMemberViewController>();
  ASSERT_TRUE(members);
  EXPECT_EQ(sectionTexts(*members),
            (std::vector<std::string>{"Founder", "Aino", "Members (2)", "Bas", "Demo"}));
  picture("walkthrough_clan_members");
  search(*members, "ain");
  ASSERT_TRUE(members->searchDatasource() && members->searchDatasource()->hasResults());
  EXPECT_EQ(members->searchDatasource()->datasource().at(0)->rows().size(), 1u);
  picture("walkthrough_clan_members_search");
  ASSERT_TRUE(driver().tap(members->searchBar()->cancelButton()));
  settle();
  tap("Demo");
  EXPECT_TRUE(waitForTop<KWMyProfileViewController>());
  tapBack();
  tap("Bas");
  auto* friendProfile = waitForTop<KWFriendProfileViewController>();
  ASSERT_TRUE(friendProfile && friendProfile->user());
  EXPECT_EQ(friendProfile->user()->userId, 10003u);

  // Back in the chats list, the clan's row shows the message just sent; the
  // chat opened again shows it from what it kept, without asking the
  // history server again.
  while (top() && !dynamic_cast<KWChatContactsViewController*>(top()) &&
         top()->navigationController()->viewControllers().size() > 1) {
    tapBack();
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_TRUE(dynamic_cast<KWChatContactsViewController*>(top()));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText("Northern Lights") != nullptr &&
           driver().findByText("Demo: See you at nine") != nullptr;
  }));
  const auto historyAsked = clans_.historyRequests();
  tap("Northern Lights");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return clanChatOnTop() != nullptr && driver().findByText("See you at nine") != nullptr;
  }));
  EXPECT_EQ(clans_.historyRequests(), historyAsked);
  aino.stop();
}

TEST_F(KWClanChatWalkthroughTest, AClanMemberListFollowsItsMembersNames) {
  launchSignedIn();
  // The chats tab, the clan's chat, its options, the members row.
  ASSERT_TRUE(driver().tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText("Northern Lights") != nullptr;
  }));
  tap("Northern Lights");
  ASSERT_TRUE(runUntil([&] { return clanChatOnTop() != nullptr; }));
  ASSERT_TRUE(runUntil([&] { return clanChatOnTop()->rightBarButtonItem() != nullptr; }));
  settle();
  ASSERT_TRUE(driver().tap(*clanChatOnTop()->rightBarButtonItem()->customView()));
  ASSERT_TRUE(waitForTop<KWChatClanSettingsViewController>());
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText("Group Members (3)") != nullptr;
  }));
  tap("Group Members (3)");
  auto* members = waitForTop<KWMessageClanMemberViewController>();
  ASSERT_TRUE(members);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return sectionTexts(*members).size() > 1 && sectionTexts(*members).at(1) == "Aino";
  }));
  // The founder is renamed: the list shows the new name.
  directory_.renameUser(kDemo2UID, "Aino K.");
  directory_.pushUserInfoNotify({kDemo2UID});
  ASSERT_TRUE(runUntil([&] {
    settle();
    return sectionTexts(*members).at(1) == "Aino K.";
  }));
}

TEST_F(KWClanChatWalkthroughTest, APendingClansMemberListHasNoFounder) {
  // A clan of the demo account whose details the messenger withholds: the
  // app knows it by its id alone (the user its one member, no founder), and
  // its chat has a message.
  constexpr uint32_t kPendingClan = 80009;
  clans_.setClan({.id = kPendingClan, .members = {{kDemoUID, 2}}});
  clans_.setDetailsWithheld(kPendingClan, true);
  clans_.post(kDemoUID, kPendingClan, devserver::ClanRelay::receivedText("Anyone here?"));
  launchSignedIn();
  ASSERT_TRUE(driver().tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  const std::string name = "Clan " + std::to_string(kPendingClan);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver().findByText(name) != nullptr;
  }));
  tap(name);
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  ASSERT_TRUE(runUntil([&] { return chat->rightBarButtonItem() != nullptr; }));
  settle();
  ASSERT_TRUE(driver().tap(*chat->rightBarButtonItem()->customView()));
  ASSERT_TRUE(waitForTop<KWChatClanSettingsViewController>());
  picture("walkthrough_clan_pending_settings");
  tap("Group Members (1)");
  auto* members = waitForTop<KWMessageClanMemberViewController>();
  ASSERT_TRUE(members);
  picture("walkthrough_clan_pending_members");
  EXPECT_EQ(sectionTexts(*members), (std::vector<std::string>{"Members (1)", "Demo"}));
}

}  // namespace
}  // namespace tolvan
