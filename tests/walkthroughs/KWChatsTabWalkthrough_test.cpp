// The chats tab as a person meets it: signed in as the demo account against
// the devserver's demo world, the portal's chat button opens the chats tab,
// which lists the demo chats (buddies, both discussions, the system chat,
// the clans) newest first. Dagny writes and her chat moves to the top with
// the unread dot. The search bar, pulled into view, finds Chidi. Then the
// "Weekend trip" discussion's options, reached from its conversation, rename
// it on the server, and the new name comes back to the list. Pictures of
// each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include "chat/KWChatVM.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatSearchDatasource.h"
#include "chat/screens/chats/KWChatsTableView.h"
#include "chat/screens/chats/KWChatsTableViewCell.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "chat/screens/settings/KWChatGroupSettingsViewController.h"
#include "contacts/screens/KWFindBuddyGroupViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoChatList.h"
#include "devserver/DemoSystemChat.h"
#include "devserver/PictureHost.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "store/KWDiscussionVM.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWThemedSearchBar.h"

namespace tolvan {
namespace {

using devserver::kDemoTripDiscussionID;
using devserver::kDemoUID;

constexpr uint64_t kChidi = 10004;
constexpr uint64_t kDagny = 10005;

class KWChatsTabWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    relay_.install(messenger());
    // The relay follows the discussions' members, as the devserver's own does.
    directory_.setDiscussionMembersListener([this](uint64_t id, const std::vector<uint64_t>& members) {
      relay_.setDiscussionMembers(id, {members.begin(), members.end()});
    });
    // The demo world again, now that the relay hears its discussions, with
    // the faces make run gives it.
    devserver::addDemoAccount(directory_);
    devserver::addDemoAvatars(directory_, server().fileServer());
    devserver::addDemoLegacyAvatars(directory_);
    (void)devserver::addDemoChat(relay_, server().fileServer());
    devserver::addDemoSystemChat(relay_, directory_);
    devserver::addDemoChatList(relay_);
    clans_.install(messenger(), &server());
    devserver::addDemoClans(clans_);
  }
  KWChatsViewController* chatsTab() {
    auto* container = dynamic_cast<KWChatContactsViewController*>(top());
    return container ? container->chatsVC().get() : nullptr;
  }
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    auto* tab = chatsTab();
    if (!tab) return out;
    for (const auto& chat : tab->datasource()->chatVMArr())
      out.push_back(std::to_string(chat->chatID().chatType()) + ":" +
                    std::to_string(chat->chatID().chatID()));
    return out;
  }
  // Back arrow after back arrow until `screen` is on top.
  void backTo(platform::ui::ViewController* screen) {
    settle();
    while (top() != screen) {
      auto* from = top();
      ASSERT_TRUE(testing::tapWalkthroughBackArrow(
          *driver_, hub_->manager<KWUIManager>()->frontMostNavigationController()));
      ASSERT_TRUE(runUntil([&] { return top() != from; }));
      settle();
    }
  }
  KWChatsTableViewCell* firstRow() {
    settle();
    auto* tab = chatsTab();
    return tab ? dynamic_cast<KWChatsTableViewCell*>(
                     tab->tableView()->cellForRow(platform::ui::IndexPath::forRow(0, 0)))
               : nullptr;
  }

  devserver::ChatRelay relay_;
  devserver::ClanRelay clans_;
};

TEST_F(KWChatsTabWalkthroughTest, ListsTheDemoChatsFollowsANewMessageSearchesAndRenamesAGroup) {
  launchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  ASSERT_TRUE(waitForTop<KWChatContactsViewController>());
  // Everything the demo world holds, once the login's syncs are in.
  const std::vector<std::string> expected{"1:10002", "1:10004", "1:10005", "3:70001",
                                          "3:70002", "4:10001", "6:80001", "6:80002"};
  ASSERT_TRUE(runUntil([&] {
    auto shown = listed();
    std::sort(shown.begin(), shown.end());
    return shown == expected;
  })) << "listed: "
      << ::testing::PrintToString(listed());
  settle();
  for (const char* name : {"Aino", "Chidi", "Dagny", "Weekend trip", "Board games", "System Messages"})
    EXPECT_TRUE(driver_->findByText(name)) << name;
  EXPECT_TRUE(driver_->findByText(std::string("Aino: ") + devserver::kDemoTripLastLine));
  // The buddies' faces, as the file server sent them.
  EXPECT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, devserver::kDemo2UID) &&
           testing::walkthroughShowsFace(*driver_, kChidi) && testing::walkthroughShowsFace(*driver_, kDagny);
  }));
  EXPECT_TRUE(testing::walkthroughMessengerAvatarServed(server(), devserver::kDemo2UID));
  picture("walkthrough_chats_tab_list");

  // Dagny writes: her chat comes first, unread.
  advance(std::chrono::seconds(5));
  relay_.post(kDagny, 1, kDemoUID, 1, "One more round tonight?");
  ASSERT_TRUE(runUntil([&] {
    auto shown = listed();
    return !shown.empty() && shown.front() == "1:10005";
  }));
  auto* dagny = firstRow();
  ASSERT_TRUE(dagny);
  EXPECT_EQ(dagny->title()->text(), "Dagny");
  EXPECT_EQ(dagny->subtitle()->text(), "One more round tonight?");
  EXPECT_FALSE(dagny->unreadDotOuter().isHidden());
  picture("walkthrough_chats_tab_new_message");

  // The search bar, pulled into view, finds a buddy.
  auto* tab = chatsTab();
  const auto list = driver_->visibleRect(*tab->tableView());
  driver_->drag({list.midX(), list.minY() + 40}, {list.midX(), list.minY() + 260}, 0.5, 20);
  // The bounce back after the release runs on the clock.
  for (int i = 0; i < 20; ++i) {
    advance(std::chrono::milliseconds(50));
    settle();
  }
  ASSERT_EQ(tab->topInsetForSearch(), KWChatsViewController::kSearchBarHeight);
  ASSERT_TRUE(driver_->tap(*tab->searchBar()));
  settle();
  ASSERT_TRUE(driver_->typeText("chi"));
  ASSERT_EQ(tab->searchDatasource()->searchResults().size(), 1u);
  EXPECT_EQ(tab->searchDatasource()->searchResults()[0]->chatID().chatID(), 10004u);
  picture("walkthrough_chats_tab_search");
  ASSERT_TRUE(driver_->tap(tab->searchBar()->cancelButton()));
  settle();

  // The trip's options from its conversation rename it.
  ASSERT_TRUE(driver_->tapText("Weekend trip"));
  auto* conversation = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(conversation);
  ASSERT_TRUE(runUntil([&] { return conversation->navigationItem().rightBarButtonItem() != nullptr; }));
  settle();
  const auto& settingsButton = conversation->navigationItem().rightBarButtonItem()->customView();
  ASSERT_TRUE(settingsButton && driver_->tap(*settingsButton));
  auto* options = waitForTop<KWChatGroupSettingsViewController>();
  ASSERT_TRUE(options);
  EXPECT_TRUE(driver_->findByText("Group Members (3)"));
  picture("walkthrough_chats_tab_group_options");
  tap("Weekend trip");
  auto* editor = waitForTop<KWEditableTextViewController>();
  ASSERT_TRUE(editor);
  tap("Edit");
  for (size_t i = 0; i < std::string("Weekend trip").size(); ++i) ASSERT_TRUE(driver_->deleteBackward());
  ASSERT_TRUE(driver_->typeText("Camping weekend"));
  tap("Save");
  ASSERT_TRUE(runUntil([&] {
    auto d = directory_.discussion(kDemoTripDiscussionID);
    return d && d->name == "Camping weekend";
  }));
  ASSERT_TRUE(runUntil([&] { return options->discussion()->displayName() == "Camping weekend"; }));
  picture("walkthrough_chats_tab_rename");
  backTo(options);
  EXPECT_TRUE(driver_->findByText("Camping weekend"));
  picture("walkthrough_chats_tab_renamed");

  // Back on the list, the discussion shows its new name.
  backTo(portalChats().get());
  EXPECT_TRUE(driver_->findByText("Camping weekend"));
}

// The add menu's "Add Buddies" is the contacts' find-buddies route.
TEST_F(KWChatsTabWalkthroughTest, TheAddMenusAddBuddiesOpensTheFindBuddiesScreen) {
  launchSignedIn();
  ASSERT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
  auto* chats = waitForTop<KWChatContactsViewController>();
  ASSERT_TRUE(chats);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWChatsViewController::kAddButtonID));
  ASSERT_TRUE(runUntil([&] { return driver_->findByText(localizedPhraseForKey("ky_action_add_buddies")); }));
  tap(localizedPhraseForKey("ky_action_add_buddies"));
  ASSERT_TRUE(waitForTop<KWFindBuddyGroupViewController>());
  EXPECT_TRUE(driver_->findByText("My Zub ID: demo"));
  picture("walkthrough_chats_tab_find_buddies");
  backTo(chats);
}

}  // namespace
}  // namespace tolvan
