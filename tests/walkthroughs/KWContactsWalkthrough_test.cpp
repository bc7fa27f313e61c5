// The contact screens as a person uses them, in the app against the
// devserver's demo world: the contacts tab from the portal's chats screen, a
// search that opens a buddy whose chat opens from the profile, a group made
// of two picked buddies, finding people by id, user name and e-mail, the
// blacklist, a tag renamed, re-membered and deleted, a discussion's member
// list and searches that follow the store (the picker's limit and fixed
// members come from a web page, KWWebPageWalkthrough_test.cpp, and from the
// forum editor's mentions, KWMentionPickerWalkthrough_test.cpp). Pictures of
// each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "chat/KWChatVM.h"
#include "chat/KWClanChatVM.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/chats/KWChatContactsViewController.h"
#include "contacts/screens/KWBlacklistUserListViewController.h"
#include "contacts/screens/KWContactElement.h"
#include "contacts/screens/KWContactSelectElement.h"
#include "contacts/screens/KWContactsGroupsViewController.h"
#include "contacts/screens/KWContactsSearchAllDatasource.h"
#include "contacts/screens/KWContactsSelectViewController.h"
#include "contacts/screens/KWContactsViewController.h"
#include "contacts/screens/KWFindBuddyGroupViewController.h"
#include "contacts/screens/KWMessageGroupMemberViewController.h"
#include "contacts/screens/KWTagDetailsViewController.h"
#include "contacts/screens/KWTagElement.h"
#include "contacts/screens/KWTagsViewController.h"
#include "devserver/ChatRelay.h"
#include "devserver/ClanRelay.h"
#include "devserver/DemoAccount.h"
#include "devserver/DemoBuddyAnswers.h"
#include "devserver/UserDirectory.h"
#include "devserver/UserQRCodes.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughBackButton.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "media/KWQRCodeDetector.h"
#include "media/screens/KWQRCodeScannerViewController.h"
#include "media/screens/KWQRCodeViewController.h"
#include "platform/media/CaptureDevice.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWMePhotoProfileElement.h"
#include "profiles/screens/KWUserProfileHeaderView.h"
#include "protocol/MoxDataDiscussionCreateRequest.h"
#include "shell/KWUIPortalStack.h"
#include "store/KWDiscussionVM.h"
#include "store/KWTagVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWAvatarView.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBarButtonItem.h"
#include "ui/views/KWSegmentedControl.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using devserver::kDemoUID;

class KWContactsWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    relay_.install(messenger());
    directory_.setDiscussionMembersListener(
        [this](std::uint64_t id, const std::vector<std::uint64_t>& members) {
          relay_.setDiscussionMembers(id, {members.begin(), members.end()});
        });
    devserver::addDemoBlacklist(relay_);
    clans_.install(messenger(), &server());
    devserver::addDemoClans(clans_);
    launchSignedIn();
  }

  platform::ui::NavigationController* nav() {
    return hub_->manager<KWUIManager>()->frontMostNavigationController();
  }
  template <class T>
  T* presented() {
    return dynamic_cast<T*>(hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }
  // The contacts tab, from the portal's chat button, once it lists the demo
  // world the devserver sent: five buddies and two tags of two buddies each
  // (the tags' buddies come after the tags).
  KWContactsViewController* openContactsTab() {
    settle();
    EXPECT_TRUE(driver_->tapAccessibilityId(KWThemedNavigationBar::kChatButtonID));
    auto* container = waitForTop<KWChatContactsViewController>();
    if (!container) return nullptr;
    auto* contacts = showContactsSegment(*container);
    if (!contacts) return nullptr;
    const bool listed = runUntil([&] {
      settle();
      const auto rows = rowNames(*contacts->rootElement());
      auto has = [&](const char* row) { return std::find(rows.begin(), rows.end(), row) != rows.end(); };
      return has("All Buddies (5)") && has("Family (2)") && has("Work (2)");
    });
    EXPECT_TRUE(listed);
    return listed ? contacts : nullptr;
  }
  // The container turns to Chats whenever it appears; the bar's second
  // segment brings the contacts back.
  KWContactsViewController* showContactsSegment(KWChatContactsViewController& container) {
    auto& second = *container.segmentControl().buttons().at(1);
    const auto r = second.bounds();
    driver_->tap(second.convertPoint({r.midX(), r.midY()}, nullptr));
    settle();
    EXPECT_EQ(container.selectedViewController(), container.contactsVC());
    return dynamic_cast<KWContactsViewController*>(container.contactsVC().get());
  }
  // The front-most screen's back arrow, as a person goes back one screen.
  void tapBack() {
    settle();
    auto* from = top();
    ASSERT_TRUE(testing::tapWalkthroughBackArrow(*driver_, nav()));
    ASSERT_TRUE(runUntil([&] { return top() != from; }));
    settle();
  }
  // The search bar's Cancel button, which ends a search. A search kept on
  // a screen that was left shows its text without the button: a tap on the
  // bar brings the button back.
  void cancelSearch(KWContactsBaseViewController& screen) {
    settle();
    if (!screen.searchBar()->showsCancelButton()) {
      ASSERT_TRUE(driver_->tap(*screen.searchBar()));
      settle();
    }
    ASSERT_TRUE(screen.searchBar()->showsCancelButton());
    ASSERT_TRUE(driver_->tap(screen.searchBar()->cancelButton()));
    settle();
  }
  // The button at the right of the front-most bar (an editor's Done).
  void tapBarButton() {
    settle();
    const auto& right = nav()->navigationBar().rightViews();
    ASSERT_FALSE(right.empty());
    ASSERT_TRUE(driver_->tap(*right.front()));
    settle();
  }
  // The Me tab's day/night switch, flipped as a person does from the
  // portal's root; waits until the switch names the other theme.
  void flipThemeOnMeTab() {
    ASSERT_TRUE(testing::walkBackToRoot(
        *driver_, [&] { return portal()->navController().get(); },
        [&](auto condition) { return runUntil(condition); }));
    ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
    settle();
    const bool toNight = driver_->findByText("Night") != nullptr;
    ASSERT_TRUE(driver_->tapAccessibilityId(KWMePhotoProfileElementCell::kThemeSwitchID));
    ASSERT_TRUE(runWithTimeUntil([&] {
      settle();
      return driver_->findByText(toNight ? "Day" : "Night") != nullptr;
    }));
  }
  // Me, then Settings at the Me tab's end (a person scrolls down to it).
  void openSettings() {
    ASSERT_TRUE(tapPortalTab(*driver_, KWReactGameDetailViewController::kMeTabID));
    settle();
    driver_->drag({187, 560}, {187, 160});
    settle();
    tap("Settings");
  }
  // The rows' display texts of a table's first section, children of open rows included.
  // The avatar views under `view` by the user they show.
  static void avatarsUnder(platform::ui::View& view, std::map<uint64_t, KWAvatarView*>& out) {
    if (auto* avatar = dynamic_cast<KWAvatarView*>(&view); avatar && avatar->user())
      out[avatar->user()->avatar_userId()] = avatar;
    for (const auto& sub : view.subviews()) avatarsUnder(*sub, out);
  }
  static std::vector<std::string> rowNames(const RZRootElement& root) {
    std::vector<std::string> out;
    if (root.sections().empty()) return out;
    auto name = [](const RZElement& row) -> std::string {
      if (auto* c = dynamic_cast<const KWContactCategoryContentElement*>(&row))
        return c->user()->displayName();
      if (auto* t = dynamic_cast<const KWCategoryRowElement*>(&row)) return t->displayName();
      return row.className();
    };
    for (const auto& row : root.sections()[0]->rows()) {
      out.push_back(name(*row));
      if (row->isChildrenActive())
        for (const auto& child : row->children()) out.push_back("  " + name(*child));
    }
    return out;
  }
  void search(KWContactsBaseViewController& screen, const std::string& text) {
    ASSERT_TRUE(driver_->tap(*screen.searchBar()));
    ASSERT_TRUE(driver_->typeText(text));
    settle();
  }

  devserver::ChatRelay relay_;
  devserver::ClanRelay clans_;
};

TEST_F(KWContactsWalkthroughTest, ContactsTabSearchBuddyChatAndANewGroup) {
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  // Groups and tags entries, all buddies (open at first, online first: Aino,
  // Chidi on his phone and Dagny, then Bastian and Emeka, who are offline),
  // then the tags.
  EXPECT_EQ(rowNames(*contacts->rootElement()),
            (std::vector<std::string>{"KWContactSectionElement", "KWContactSectionElement", "All Buddies (5)",
                                      "  Aino", "  Chidi", "  Dagny", "  Bas", "  Emeka", "Family (2)",
                                      "Work (2)"}));
  EXPECT_TRUE(driver_->findByText("Groups"));
  // Aino's face is a photograph from the file server; Bastian, who has
  // none, shows his initials.
  ASSERT_TRUE(runUntil([&] {
    std::map<uint64_t, KWAvatarView*> avatars;
    avatarsUnder(*contacts->view(), avatars);
    const auto placeholder = currentAppTheme()->avatar()->iconDefault();
    for (std::uint64_t faced : {10002u, 10004u, 10005u}) {
      if (!avatars.count(faced)) return false;
      const auto image = avatars[faced]->singleAvatar()->image();
      if (!image || image == placeholder) return false;
    }
    return true;
  }));
  {
    std::map<uint64_t, KWAvatarView*> avatars;
    avatarsUnder(*contacts->view(), avatars);
    ASSERT_TRUE(avatars.count(devserver::kDemoOfflineBuddyUID));
    EXPECT_FALSE(avatars[devserver::kDemoOfflineBuddyUID]->singleAvatar()->image());
    EXPECT_TRUE(driver_->findByText("B"));
  }
  EXPECT_TRUE(testing::walkthroughMessengerAvatarServed(server(), devserver::kDemo2UID));
  picture("walkthrough_contacts_tab");
  // The same tab at night, through the Me tab's switch and back.
  flipThemeOnMeTab();
  contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  picture("walkthrough_contacts_tab");
  flipThemeOnMeTab();
  contacts = openContactsTab();
  ASSERT_TRUE(contacts);

  // A search finds the buddy; the result opens the profile, whose chat button opens the chat.
  search(*contacts, "chi");
  ASSERT_TRUE(contacts->searchDatasource());
  EXPECT_TRUE(contacts->searchDatasource()->hasResults());
  picture("walkthrough_contacts_search");
  auto found = driver_->findAllByText("Chidi");
  ASSERT_FALSE(found.empty());
  ASSERT_TRUE(driver_->tap(*found.front()));
  auto* profile = waitForTop<KWFriendProfileViewController>();
  ASSERT_TRUE(profile);
  ASSERT_TRUE(runUntil([&] { return profile->user() && profile->user()->userId == 10004; }));
  // His face over the profile, as the file server sent it.
  EXPECT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, 10004);
  }));
  EXPECT_TRUE(testing::walkthroughMessengerAvatarServed(server(), 10004));
  picture("walkthrough_contacts_buddy_profile");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFriendProfileViewController::kChatButtonID));
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  EXPECT_EQ(chat->chat()->chatID(), KWChatObjectID(10004, KWChatVM::kTypeBuddy));
  picture("walkthrough_contacts_buddy_chat");

  // Back on the contacts tab, the groups screen makes a group of two picked buddies.
  auto container = portalChats();
  ASSERT_TRUE(container);
  while (top() != container.get()) {
    tapBack();
    if (::testing::Test::HasFatalFailure()) return;
  }
  ASSERT_EQ(showContactsSegment(*container), contacts);
  cancelSearch(*contacts);
  tap("Groups");
  auto* groups = waitForTop<KWContactsGroupsViewController>();
  ASSERT_TRUE(groups);
  ASSERT_TRUE(runUntil([&] { return groups->discussionAndClanArr().size() == 4; }));
  settle();
  EXPECT_TRUE(driver_->findByText("Board games"));
  EXPECT_TRUE(driver_->findByText("Northern Lights"));
  picture("walkthrough_groups");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsGroupsViewController::kCreateButtonID));
  auto* picker = waitForTop<KWContactsSelectViewController>();
  ASSERT_TRUE(picker);
  EXPECT_FALSE(picker->doneEnabled());
  tap("All Buddies (5)");
  tap("Aino");
  EXPECT_FALSE(picker->doneEnabled());  // at least two for a group
  tap("Dagny");
  EXPECT_TRUE(picker->doneEnabled());
  EXPECT_FALSE(picker->avatarView()->isHidden());
  picture("walkthrough_group_picker");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsSelectViewController::kDoneButtonID));
  auto* discussion = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(discussion);
  ASSERT_EQ(discussion->chat()->chatID().chatType(), KWChatVM::kTypeDiscussion);
  const auto account = directory_.account(kDemoUID);
  auto made = std::find_if(account.discussions.begin(), account.discussions.end(),
                           [&](const auto& d) { return d.id == discussion->chat()->chatID().chatID(); });
  ASSERT_NE(made, account.discussions.end());
  EXPECT_EQ(std::set<std::uint64_t>(made->memberUids.begin(), made->memberUids.end()),
            (std::set<std::uint64_t>{kDemoUID, 10002, 10005}));
  picture("walkthrough_new_group_chat");
}

TEST_F(KWContactsWalkthroughTest, FindBuddiesByIdUserNameAndEmail) {
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsViewController::kAddButtonID));
  auto* find = waitForTop<KWFindBuddyGroupViewController>();
  ASSERT_TRUE(find);
  EXPECT_TRUE(driver_->findByText("My Zub ID: demo"));
  picture("walkthrough_find_buddies");
  // The field keeps what was searched last: a person clears it, types and
  // presses the keyboard's search key.
  auto searchFor = [&](const std::string& key) {
    ASSERT_TRUE(driver_->tapAccessibilityId(KWFindBuddyGroupViewController::kSearchFieldID));
    for (size_t n = find->searchBarTF()->text().size(); n > 0; --n) ASSERT_TRUE(driver_->deleteBackward());
    ASSERT_TRUE(driver_->typeText(key));
    ASSERT_TRUE(driver_->pressReturn());
    settle();
  };
  for (const std::string key : {"10007", "farida", "FARIDA@tolvan.test"}) {
    SCOPED_TRACE(key);
    searchFor(key);
    auto* profile = waitForTop<KWFriendProfileViewController>();
    ASSERT_TRUE(profile);
    ASSERT_TRUE(
        runUntil([&] { return profile->user() && profile->user()->userId == devserver::kDemoStrangerUID; }));
    tapBack();
  }
  searchFor("nobody-here");
  ASSERT_TRUE(runUntil([&] { return presented<KWAlertViewController>() != nullptr; }));
  settle();
  EXPECT_TRUE(driver_->findByText("No user found. Check the ID, Zub ID or e-mail address."));
  EXPECT_EQ(find->state(), KWFindBuddyGroupViewController::kStateIdle);
  picture("walkthrough_find_not_found");
}

TEST_F(KWContactsWalkthroughTest, MyCodeShowsAndAScannedCodeOfOursOpensItsUser) {
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsViewController::kAddButtonID));
  auto* find = waitForTop<KWFindBuddyGroupViewController>();
  ASSERT_TRUE(find);
  // My code: the payload of the demo account's id, readable from the picture.
  tap("My QR Code");
  auto* mine = waitForTop<KWQRCodeViewController>();
  ASSERT_TRUE(mine);
  ASSERT_TRUE(runUntil([&] { return mine->qrcodeImageView().image() != nullptr; }));
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*mine->qrcodeImageView().image()),
            devserver::userQRCodeText(kDemoUID));
  picture("walkthrough_my_qr_code");
  tapBack();

  // The scanner reads what the camera sees: somebody else's code is refused,
  // demo2's opens demo2's profile and the scanner leaves the stack.
  std::shared_ptr<platform::ui::Image> seen =
      KWQRCodeDetector::genQRCode("https://evil.test/0802109a4e", {240, 240});
  platform::media::CaptureDevice::shared().setFrameSource([&] { return seen; });
  tap("QR Code");
  auto* scanner = waitForTop<KWQRCodeScannerViewController>();
  ASSERT_TRUE(scanner);
  // A fresh desktop asks for the camera first; the person allows.
  ASSERT_TRUE(answerAccessPrompt());
  // A camera is there: the scanner never says there is none.
  EXPECT_FALSE(driver_->findByText("No camera found on this device."));
  advance(std::chrono::seconds(1));
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("This QR code is not one of ours.") != nullptr; }));
  picture("walkthrough_qr_scanner_unknown");
  seen = KWQRCodeDetector::genQRCode(devserver::userQRCodeText(devserver::kDemo2UID), {240, 240});
  tap("OK");
  advance(std::chrono::seconds(1));
  auto* profile = waitForTop<KWFriendProfileViewController>();
  platform::media::CaptureDevice::shared().setFrameSource({});
  ASSERT_TRUE(profile);
  ASSERT_TRUE(runUntil([&] { return profile->user() && profile->user()->userId == devserver::kDemo2UID; }));
  ASSERT_TRUE(runUntil([&] {
    const auto& stack = nav()->viewControllers();
    return std::none_of(stack.begin(), stack.end(), [](const auto& vc) {
      return dynamic_cast<KWQRCodeScannerViewController*>(vc.get()) != nullptr;
    });
  }));
}

TEST_F(KWContactsWalkthroughTest, TheBlacklistListsTheBlockedStrangerUntilRemoved) {
  openSettings();
  tap("Privacy");
  tap("Blacklist");
  auto* list = waitForTop<KWBlacklistUserListViewController>();
  ASSERT_TRUE(list);
  ASSERT_TRUE(runUntil([&] { return list->blacklistedUserArr().size() == 1; }));
  EXPECT_EQ(list->blacklistedUserArr().front()->userId, devserver::kDemoBlacklistedUID);
  // The row's avatar asks for the user's basic information; the row follows.
  ASSERT_TRUE(runUntil([&] { return list->blacklistedUserArr().front()->nickname == "Gunnar"; }));
  settle();
  picture("walkthrough_blacklist");
  search(*list, "GUN");
  EXPECT_TRUE(list->searchDatasource()->hasResults());
  cancelSearch(*list);
  // The profile's sheet takes the user off the blacklist (no confirmation).
  tap("Gunnar");
  auto* profile = waitForTop<KWFriendProfileViewController>();
  ASSERT_TRUE(profile);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  ASSERT_TRUE(presented<KWActionViewController>());
  tap("Remove from Blacklist");
  ASSERT_TRUE(runUntil([&] { return list->blacklistedUserArr().empty(); }));
}

TEST_F(KWContactsWalkthroughTest, ABuddySheetAsksBeforeBlocking) {
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  tap("Emeka");  // a buddy whose chat is not blocked: block, after a confirmation
  auto* profile = waitForTop<KWFriendProfileViewController>();
  ASSERT_TRUE(profile);
  ASSERT_TRUE(runUntil([&] { return profile->user() && profile->user()->userId == 10006; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  auto* sheet = presented<KWActionViewController>();
  ASSERT_TRUE(sheet);
  std::vector<std::string> titles;
  for (const auto& item : sheet->buttonItems()) titles.push_back(item->title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Blacklist", "Block", "Delete"}));
  tap("Block");
  ASSERT_TRUE(runUntil([&] { return presented<KWActionViewController>() != nullptr; }));
  settle();
  EXPECT_TRUE(driver_->findByText("Block this buddy? You will no longer receive their messages."));
  picture("walkthrough_block_confirmation");
  // Without the confirmation nothing is blocked: the sheet still offers Block.
  tap("Cancel");
  ASSERT_TRUE(runUntil([&] { return presented<KWActionViewController>() == nullptr; }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  ASSERT_TRUE(presented<KWActionViewController>());
  EXPECT_TRUE(driver_->findByText("Block"));
  tap("Block");
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Yes") != nullptr; }));
  tap("Yes");
  // Once blocked, the buddy's sheet offers Unblock.
  ASSERT_TRUE(runUntil([&] {
    settle();
    if (presented<KWActionViewController>() ||
        !driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID))
      return false;
    settle();
    const bool unblock = driver_->findByText("Unblock") != nullptr;
    if (!unblock && driver_->tapText("Cancel")) settle();
    return unblock;
  }));
}

TEST_F(KWContactsWalkthroughTest, ATagIsRenamedReMemberedAndDeleted) {
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  tap("Tags");
  auto* tags = waitForTop<KWTagsViewController>();
  ASSERT_TRUE(tags);
  EXPECT_TRUE(driver_->findByText("Family (2)"));
  picture("walkthrough_tags");
  // A new tag: its details take the editor's place, above the tag list.
  tap("Create Tag");
  auto* create = waitForTop<KWEditableTextViewController>();
  ASSERT_TRUE(create);
  ASSERT_TRUE(driver_->tap(*create->editableTextView()));
  ASSERT_TRUE(driver_->typeText("Gym"));
  tapBarButton();
  ASSERT_TRUE(runUntil([&] {
    auto* shown = dynamic_cast<KWTagDetailsViewController*>(top());
    return shown && shown->tag() && shown->tag()->name() == "Gym";
  }));
  ASSERT_EQ(nav()->viewControllers()[nav()->viewControllers().size() - 2].get(), tags);
  EXPECT_EQ(directory_.account(kDemoUID).tags.size(), 3u);
  tapBack();
  tap("Family (2)");
  auto* details = waitForTop<KWTagDetailsViewController>();
  ASSERT_TRUE(details);
  ASSERT_EQ(details->taggedUserArr().size(), 2u);
  picture("walkthrough_tag_details");

  // The name of another tag is refused; a new one is sent.
  tap("Tag Name");
  auto* editor = waitForTop<KWEditableTextViewController>();
  ASSERT_TRUE(editor);
  // Edit (where the screen is not editing already), the old text deleted,
  // the new one typed and saved with the bar's button.
  auto retype = [&](const std::string& text) {
    settle();
    if (driver_->findByText("Edit")) tap("Edit");
    ASSERT_TRUE(driver_->tap(*editor->editableTextView()));
    for (size_t n = editor->editableTextView()->text().size(); n > 0; --n)
      ASSERT_TRUE(driver_->deleteBackward());
    ASSERT_TRUE(driver_->typeText(text));
    tapBarButton();
  };
  retype("Work");
  ASSERT_TRUE(
      runUntil([&] { return driver_->findByText("You already have a tag with this name.") != nullptr; }));
  tap("OK");
  retype("Relatives");
  ASSERT_TRUE(runUntil([&] { return top() == details; }));
  ASSERT_TRUE(runUntil([&] { return details->tag()->name() == "Relatives"; }));
  EXPECT_EQ(directory_.account(kDemoUID).tags.front().name, "Relatives");

  // The members: Dagny deselected in the picker leaves the tag.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWTagDetailsViewController::kMembersButtonID));
  auto* picker = waitForTop<KWContactsSelectViewController>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->selectedNewUsers().size(), 2u);
  EXPECT_TRUE(picker->doneEnabled());
  settle();
  if (!driver_->findByText("Dagny")) tap("All Buddies (5)");
  tap("Dagny");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWContactsSelectViewController::kDoneButtonID));
  ASSERT_TRUE(runUntil([&] { return top() == details; }));
  ASSERT_TRUE(runUntil([&] { return details->taggedUserArr().size() == 1; }));
  EXPECT_EQ(directory_.account(kDemoUID).tags.front().buddyUids, (std::vector<std::uint64_t>{10002}));

  // Delete, confirmed (once the success HUD is gone): its own "deleted"
  // alert once, then back to the tag list.
  advance(std::chrono::seconds(2));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWTagDetailsViewController::kDeleteButtonID));
  settle();
  tap("OK");
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("The tag has been deleted.") != nullptr; }));
  settle();
  int deletedAlerts = 0;
  for (auto* vc = hub_->manager<KWUIManager>()->frontMostPresentedViewController(); vc;
       vc = vc->presentingViewController())
    if (dynamic_cast<KWAlertViewController*>(vc)) ++deletedAlerts;
  EXPECT_EQ(deletedAlerts, 1);
  tap("OK");
  ASSERT_TRUE(runUntil([&] { return top() == tags; }));
  EXPECT_EQ(directory_.account(kDemoUID).tags.size(), 2u);
}

TEST_F(KWContactsWalkthroughTest, AClanInTheGroupsListOpensTheClansOwnChat) {
  // Contacts, Groups, the clan: its chat is the clan chats' own (kept outside
  // the messenger store), not a plain chat of the clan's id.
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  tap("Groups");
  ASSERT_TRUE(waitForTop<KWContactsGroupsViewController>());
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Northern Lights") != nullptr; }));
  tap("Northern Lights");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  ASSERT_TRUE(std::dynamic_pointer_cast<KWClanChatVM>(chat->chat()));
  EXPECT_EQ(chat->chat()->chatID(), KWChatObjectID(devserver::kDemoClanID, KWChatVM::kTypeClan));
}

TEST_F(KWContactsWalkthroughTest, AMemberListShowsTheFounderFirstAndLeavesWhenTheGroupGoes) {
  // Contacts, Groups, the board games' chat, its options, its members.
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  tap("Groups");
  auto* groups = waitForTop<KWContactsGroupsViewController>();
  ASSERT_TRUE(groups);
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Board games") != nullptr; }));
  tap("Board games");
  auto* chat = waitForTop<KWNonSystemMessageViewController>();
  ASSERT_TRUE(chat);
  ASSERT_TRUE(runUntil([&] { return chat->navigationItem().rightBarButtonItem() != nullptr; }));
  settle();
  const auto& options = chat->navigationItem().rightBarButtonItem()->customView();
  ASSERT_TRUE(options && driver_->tap(*options));
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("Group Members (3)") != nullptr; }));
  tap("Group Members (3)");
  auto* members = waitForTop<KWMessageGroupMemberViewController>();
  ASSERT_TRUE(members);
  ASSERT_TRUE(runUntil([&] { return members->groupMemberUserArr().size() == 3; }));
  settle();
  const auto& sections = members->rootElement()->sections();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0]->key(), KWMessageGroupMemberViewController::kFounderSectionKey);
  ASSERT_EQ(sections[0]->rows().size(), 1u);
  EXPECT_EQ(dynamic_cast<KWContactElement&>(*sections[0]->rows()[0]).user()->userId, 10004u);
  EXPECT_EQ(sections[1]->rows().size(), 2u);
  EXPECT_TRUE(driver_->findByText("Members (2)"));
  picture("walkthrough_group_members");
  // The group is disbanded: one alert, and OK goes back to the root.
  directory_.disbandDiscussion(70002);
  ASSERT_TRUE(runUntil([&] { return members->kickedOutAlert() != nullptr; }));
  settle();
  tap("OK");
  ASSERT_TRUE(runUntil([&] { return nav()->viewControllers().size() == 1; }));
}

TEST_F(KWContactsWalkthroughTest, SearchResultsFollowTheStore) {
  auto* contacts = openContactsTab();
  ASSERT_TRUE(contacts);
  search(*contacts, "a");
  auto search = std::dynamic_pointer_cast<KWContactsSearchAllDatasource>(contacts->searchDatasource());
  ASSERT_TRUE(search);
  ASSERT_TRUE(search->userMap().count(10002));
  // The demo discussions come from the messenger beside the buddies: the
  // search lists the board games' chat once it is there.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Board games") != nullptr;
  }));
  const size_t discussions = search->discussionMap().size();
  // A shown buddy's new name is drawn in place, without searching again.
  directory_.renameUser(10002, "Ainikki");
  directory_.pushUserInfoNotify({10002});
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Ainikki") != nullptr;
  }));
  // A new discussion searches again: Chidi makes one with the demo user and
  // Bastian, and the server tells its members.
  MoxDataDiscussionCreateRequest create;
  create.setName("Late night");
  create.setUids({kDemoUID, 10003});
  const auto bytes = create.convertToData();
  devserver::Messenger::Request byChidi;
  byChidi.command = 368;
  byChidi.body.assign(bytes.begin(), bytes.end());
  byChidi.uid = 10004;
  ASSERT_TRUE(messenger().handler(368)(byChidi));
  ASSERT_TRUE(runUntil([&] { return search->discussionMap().size() == discussions + 1; }));
}

}  // namespace
}  // namespace tolvan
