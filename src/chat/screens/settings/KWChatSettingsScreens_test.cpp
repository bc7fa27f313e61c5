// The options of a buddy chat and of a discussion, pushed on a navigation:
// their rows, mute with its HUDs, a group formed with the buddy, members
// added and (by the owner, checked against the stored owner) removed,
// renaming, leaving, and the single "no longer a member" message.
#include <gtest/gtest.h>

#include "chat/screens/settings/KWChatGroupSettingsViewController.h"
#include "chat/screens/settings/KWChatSettingsMembersElement.h"
#include "chat/screens/settings/KWChatSettingsTestSupport.h"
#include "chat/screens/settings/KWChatUserSettingsViewController.h"
#include "platform/ui/Button.h"
#include "store/KWTagVM.h"
#include "store/MoxTag.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWTableView.h"

namespace tolvan::testing {
namespace {

using V = std::vector<std::string>;

// Adds a discussion screen, its member grid and buddy tags to the options fixture. The tests
// compare requests with the strings the fixture recorded, where the constants show up as numbers:
// kRaid is 7001, kBob 2001, kCarol 2002 and kDave 2003.
class KWChatSettingsScreensTest : public KWChatSettingsTest {
 protected:
  // The discussion and a line from kBob go into the store before storedChat looks the chat up by
  // its id and type 3, and push then hands that chat to a new screen. A test may call this
  // repeatedly with another owner, member list or limit.
  std::shared_ptr<KWChatGroupSettingsViewController> openRaid(uint64_t owner, std::vector<uint64_t> members,
                                                              int32_t maxMembers = 200) {
    discussionVMs_.erase(kRaid);  // as the manager's, read anew
    putDiscussion(kRaid, "Raid", owner, members, maxMembers);
    put(Line{.chat = KWChatObjectID(kRaid, 3), .from = kBob});
    return push<KWChatGroupSettingsViewController>(storedChat(KWChatObjectID(kRaid, 3)));
  }
  // Walks the sections and returns the first grid row, or null when the table has none, as for a
  // discussion the user is no longer in. The row owns the element, so the raw pointer must be
  // fetched again once the table may have been rebuilt.
  KWChatSettingsMembersElement* gridOf(KWChatGroupSettingsViewController& screen) {
    for (const auto& section : screen.datasource()->rootElement()->sections())
      for (const auto& row : section->rows())
        if (auto* grid = dynamic_cast<KWChatSettingsMembersElement*>(row.get())) return grid;
    return nullptr;
  }
  // Creates the tag and its link to the user within one write, taking both objects from the same
  // context.
  void addTag(uint64_t tagID, const std::string& name, uint64_t userID) {
    write([&](platform::store::ObjectContext& ctx) {
      MoxTag tag(ctx.insertNewObject(MoxTag::kEntityName));
      tag.setTagIDValue(static_cast<int64_t>(tagID));
      tag.setNameValue(name);
      tag.addTaggedUser(MoxUser::getOrCreateUser(userID, &ctx));
    });
  }
};

// Follows one screen through a successful mute, a failed one and a change made in the store. The
// recorded request does not write to the store, so the switch is expected to turn on after the
// store changes, not after the success HUD.
TEST_F(KWChatSettingsScreensTest, BuddyOptionsRowsAndMute) {
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  auto screen = push<KWChatUserSettingsViewController>(storedChat(KWChatObjectID(kBob, 1)));
  EXPECT_EQ(screen->title(), "Chat Options");
  EXPECT_EQ(rowsOf(*screen->datasource()),
            (V{"0 KWUserPhotoProfileElement", "1 KWProfileLabelElement Add people to form a group",
               "1 KWProfileLabelElement Nickname", "1 KWProfileSwitchElement Mute"}));
  EXPECT_TRUE(driver_->findByText("Bob"));

  // The mute switch: the request, then the success HUD and the stored state.
  auto* toggle = muteSwitch(*screen->datasource());
  ASSERT_TRUE(toggle);
  EXPECT_FALSE(toggle->isOn());
  ASSERT_TRUE(driver_->tap(*toggle));
  EXPECT_EQ(requests, (V{"mute 2001"}));
  EXPECT_TRUE(driver_->findByText("Success"));
  // A failed request shows the error, and the switch shows the stored chat again.
  advance(std::chrono::seconds(3));
  settle();
  requestAnswer = rx::Signal<rx::Unit>::error(platform::Error{"test", 1});
  // Looked up again because the refresh after the first answer may have replaced the row's cell,
  // which would leave the earlier raw pointer dangling.
  toggle = muteSwitch(*screen->datasource());
  ASSERT_TRUE(driver_->tap(*toggle));
  EXPECT_TRUE(driver_->findByText("Action failed. Please try again."));
  // The tap itself flips the control, so an off switch here shows that the refresh put the stored
  // state back after the failure.
  EXPECT_FALSE(muteSwitch(*screen->datasource())->isOn());
  // Muted elsewhere: the store's change reaches the switch.
  setChatFields(KWChatObjectID(kBob, 1), 1536, std::nullopt);
  layOut();
  settle();
  EXPECT_TRUE(muteSwitch(*screen->datasource())->isOn());

  // The photo row opens the buddy's profile (once the error has gone).
  advance(std::chrono::seconds(4));
  settle();
  ASSERT_TRUE(driver_->tapText("Bob"));
  settle();
  EXPECT_EQ(opened, (V{"profile 2001"}));
}

// Tags take index 3, which is the Mute row's place for a buddy without tags, so the table grows
// from four rows to five.
TEST_F(KWChatSettingsScreensTest, BuddyInATagHasATagsRow) {
  addTag(11, "Family", kBob);
  addTag(12, "Raiders", kBob);
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  auto screen = push<KWChatUserSettingsViewController>(storedChat(KWChatObjectID(kBob, 1)));
  const auto rows = rowsOf(*screen->datasource());
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3], "1 KWProfileLabelElement Tags");
  // Either order passes, since the test does not rely on the order in which the store returns a
  // user's tags.
  EXPECT_TRUE(driver_->findByText("Family, Raiders") || driver_->findByText("Raiders, Family"));
}

TEST_F(KWChatSettingsScreensTest, FormingAGroupWithTheBuddy) {
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  auto screen = push<KWChatUserSettingsViewController>(storedChat(KWChatObjectID(kBob, 1)));
  screen->addForGroupChat();
  settle();
  auto picker = picker_.lock();
  ASSERT_TRUE(picker);
  // The user and the buddy already hold two places, so 198 more people fit into a group of 200.
  EXPECT_EQ(picker->options.limit, 198u);
  ASSERT_EQ(picker->options.initialUsers.size(), 1u);
  EXPECT_EQ(picker->options.initialUsers[0]->userId, kBob);
  // The buddy is preselected and cannot be taken out, because the group is formed from this chat.
  EXPECT_FALSE(picker->options.initialUsersDeselectable);
  EXPECT_FALSE(picker->options.hasGroupsSection);
  // Done with nobody: the picker goes, nothing is asked.
  picker->done({});
  settle();
  EXPECT_EQ(nav_->topViewController(), screen.get());
  EXPECT_TRUE(createdWith.empty());

  screen->addForGroupChat();
  settle();
  // The fixture keeps a weak pointer to the latest picker, so it has to be locked again after the
  // second push.
  picker = picker_.lock();
  createAnswer =
      rx::Signal<std::shared_ptr<KWChatVM>>::just(std::make_shared<KWChatVM>(KWChatObjectID(9, 3)));
  picker->done({kCarol, kDave});
  // The picker hands over kCarol and kDave alone, and the screen adds the buddy before it asks for
  // the group. Sets are compared, so the order of picking has no influence.
  EXPECT_EQ(createdWith, (std::vector<std::set<uint64_t>>{{kBob, kCarol, kDave}}));
  EXPECT_EQ(opened, (V{"chat 3:9"}));
  createAnswer = rx::Signal<std::shared_ptr<KWChatVM>>::error(platform::Error{"test", 2});
  // The same picker can finish a second time because opening the chat is merely recorded here and
  // leaves the navigation as it was. After the failure it must still be on top, so that the
  // selection is not lost.
  picker->done({kCarol});
  settle();
  EXPECT_TRUE(driver_->findByText("Could not open the chat."));
  EXPECT_EQ(nav_->topViewController(), picker.get());
}

// Adding depends on free places and removing on ownership, independently of each other. With three
// members, a limit of 200 leaves room whoever the owner is, while a limit of 3 hides the add
// button even from the owner, who can still remove.
TEST_F(KWChatSettingsScreensTest, TheGridsButtonsByOwnerAndRoom) {
  struct Case {
    const char* name;
    uint64_t owner;
    int32_t maxMembers;
    bool add, kick;
  };
  const Case cases[] = {
      {"owner", kMe, 200, true, true},
      {"member", kBob, 200, true, false},
      {"full", kMe, 3, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto screen = openRaid(c.owner, {kMe, kBob, kCarol}, c.maxMembers);
    auto* grid = gridOf(*screen);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->allowAddUser(), c.add);
    EXPECT_EQ(grid->allowKickUser(), c.kick);
    EXPECT_EQ(grid->totalCount(), 3);
    // Takes the case's screen off the navigation, so the next case starts from the root instead of
    // piling up on this one.
    nav_->popToRootViewController(false);
    settle();
  }
  auto screen = openRaid(kMe, {kMe, kBob, kCarol});
  EXPECT_EQ(rowsOf(*screen->datasource()),
            (V{"0 KWGroupSettingProfileElement", "1 KWChatSettingsMembersElement",
               "2 KWProfileSwitchElement Mute"}));
  // Four screens with these members have been opened by now, yet the list must hold every member
  // once, in member order.
  EXPECT_EQ(basicInfoAskedFor, (std::vector<uint64_t>{kMe, kBob, kCarol}));
  EXPECT_TRUE(driver_->findByText("Group Members (3)"));
  EXPECT_TRUE(driver_->findByText("Leave Group"));
  // The leave button 15 from the edges, under the table.
  const auto button = screen->quitGroupButton()->frame();
  const double viewH = screen->view()->bounds().height();
  // On the 375 wide window the button is 345 wide and starts 59 above the bottom edge, 15 of
  // margin plus 44 of height. The table must then end 74 above the bottom, which leaves a gap of
  // 15 between the two.
  EXPECT_EQ(button, (platform::ui::Rect{15, viewH - 15 - 44, 375 - 30, 44}));
  EXPECT_EQ(screen->tableView()->frame().maxY(), button.minY() - 15);
}

// The user is a plain member here, as kBob owns the group, so this also shows that adding does not
// need ownership.
TEST_F(KWChatSettingsScreensTest, AddingMembers) {
  auto screen = openRaid(kBob, {kMe, kBob, kCarol}, 10);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWChatSettingsMembersElementCell::kAddButtonID));
  settle();
  EXPECT_TRUE(screen->isActionAdd());
  auto picker = picker_.lock();
  ASSERT_TRUE(picker);
  // Ten places less the three current members leave seven. Those three are passed as initial users
  // that cannot be deselected, so the picker cannot be used to remove somebody.
  EXPECT_EQ(picker->options.limit, 7u);
  EXPECT_EQ(picker->options.initialUsers.size(), 3u);
  EXPECT_FALSE(picker->options.initialUsersDeselectable);
  // A failure keeps the picker with the error.
  requestAnswer = rx::Signal<rx::Unit>::error(platform::Error{"test", 3});
  picker->done({kDave});
  settle();
  EXPECT_EQ(requests, (V{"add 7001 2003"}));
  EXPECT_EQ(nav_->topViewController(), picker.get());
  EXPECT_TRUE(driver_->findByText("Could not open the chat."));
  requestAnswer = rx::Signal<rx::Unit>::just(rx::Unit());
  // The second attempt goes through the picker that failed, which shows that a failure does not
  // use up its Done callback. With the request succeeding, the picker is popped and the options
  // screen is back on top.
  picker->done({kDave});
  settle();
  EXPECT_EQ(nav_->topViewController(), screen.get());
}

TEST_F(KWChatSettingsScreensTest, NoRoomForAGroupSaysSoInsteadOfOpeningNothing) {
  // Groups of two at most: the buddy and the user fill one already.
  chatListServices_->onDiscussionMemberLimit = [] { return int64_t(2); };
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  auto screen = push<KWChatUserSettingsViewController>(storedChat(KWChatObjectID(kBob, 1)));
  screen->addForGroupChat();
  settle();
  // No picker has been made in this test, so the weak pointer is empty when the screen stops at
  // the limit. The alert tells the user why nothing opened.
  EXPECT_FALSE(picker_.lock());
  EXPECT_TRUE(driver_->findByText(localizedPhraseForKey("ky_alert_exceeds_limit")));
}

TEST_F(KWChatSettingsScreensTest, RemovingMembersIsTheStoredOwnersAlone) {
  auto screen = openRaid(kMe, {kMe, kBob, kCarol});
  ASSERT_TRUE(driver_->tapAccessibilityId(KWChatSettingsMembersElementCell::kKickButtonID));
  settle();
  EXPECT_FALSE(screen->isActionAdd());
  auto picker = picker_.lock();
  ASSERT_TRUE(picker);
  // Everybody but the user, by name; nobody picked cannot be finished.
  ASSERT_TRUE(picker->options.allUsers);
  std::vector<uint64_t> offered;
  for (const auto& u : *picker->options.allUsers) offered.push_back(u->userId);
  EXPECT_EQ(offered, (std::vector<uint64_t>{kBob, kCarol}));
  // The limit equals the number of people offered, so the owner may pick them all at once.
  EXPECT_EQ(picker->options.limit, 2u);
  EXPECT_FALSE(picker->options.allowNoUserSelected);

  picker->done({kCarol});
  settle();
  EXPECT_EQ(requests, (V{"kick 7001 2002"}));
  EXPECT_EQ(nav_->topViewController(), screen.get());

  // The ownership moved on meanwhile: nothing is sent.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWChatSettingsMembersElementCell::kKickButtonID));
  settle();
  picker = picker_.lock();
  // The owner changes in the store while the picker is already open, so the check made when the
  // button was tapped is out of date. Ownership has to be checked again at Done.
  write([&](platform::store::ObjectContext& ctx) {
    MoxDiscussion::fetchDiscussion(kRaid, ctx).setOwner(kBob, ctx);
  });
  discussionVMs_.erase(kRaid);  // the manager's view model reads the new owner
  picker->done({kBob});
  settle();
  // The one request is the earlier removal of kCarol. The refused removal of kBob must not add a
  // second.
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_TRUE(driver_->findByText("Action failed. Please try again."));

  // Another member never sees the remove button's picker.
  auto* grid = gridOf(*screen);
  ASSERT_TRUE(grid);
  // Calls the grid's callback directly, so the screen's own check is tested whether or not the
  // grid still shows the button. The expectation below also requires the picker of the refused
  // removal to be gone.
  screen->chatSettingsMembersElementDidTapKick(*grid);
  settle();
  EXPECT_EQ(nav_->topViewController(), screen.get());
}

TEST_F(KWChatSettingsScreensTest, RenamingTheGroup) {
  auto screen = openRaid(kMe, {kMe, kBob});
  ASSERT_TRUE(driver_->tapText("Raid"));
  settle();
  auto editor = screen->lastEditor();
  ASSERT_TRUE(editor);
  EXPECT_EQ(nav_->topViewController(), editor.get());
  EXPECT_EQ(editor->text(), "Raid");
  EXPECT_EQ(editor->charLimit(), 40u);
  EXPECT_EQ(editor->title(), "Group Name");
  // The editor is switched to editing before its text is replaced, the state in which a user would
  // type and save.
  editor->setToEditable();
  editor->editableTextView()->setText("Raid night");
  editor->didTapSaveButton();
  settle();
  EXPECT_EQ(requests, (V{"rename 7001 Raid night"}));
  EXPECT_TRUE(driver_->findByText("Group name changed."));
  // Success leaves the editor open with its message, so the test pops it by hand further down.
  EXPECT_EQ(nav_->topViewController(), editor.get());
  // The new name comes back through the store.
  putDiscussion(kRaid, "Raid night", kMe, {kMe, kBob});
  nav_->popViewController(false);
  settle();
  EXPECT_TRUE(driver_->findByText("Raid night"));
}

// Covers three ways a membership change reaches the screen: leaving by the button and its
// confirmation, the discussion being deleted, and a change among the others. The first two end at
// the root, the last keeps the screen.
TEST_F(KWChatSettingsScreensTest, LeavingAndBeingRemoved) {
  auto screen = openRaid(kBob, {kMe, kBob, kCarol});
  ASSERT_TRUE(driver_->tapAccessibilityId(KWChatGroupSettingsViewController::kQuitButtonID));
  settle();
  ASSERT_TRUE(driver_->tapText("Leave"));
  settle();
  EXPECT_EQ(requests, (V{"leave 7001"}));
  EXPECT_EQ(nav_->topViewController(), root_.get());

  // Removed by the owner while the screen is open: the message once, OK goes to the root.
  screen = openRaid(kBob, {kMe, kBob, kCarol});
  discussionsDeleted.sendNext({kRaid});
  // The repeated signal must not stack a second alert, which the count of one message below
  // verifies.
  discussionsDeleted.sendNext({kRaid});
  settle();
  ASSERT_TRUE(screen->kickedOutAlert());
  EXPECT_EQ(driver_->findAllByText("You are no longer a member of this group.").size(), 1u);
  ASSERT_TRUE(driver_->tapText("OK"));
  settle();
  EXPECT_FALSE(screen->kickedOutAlert());
  EXPECT_EQ(nav_->topViewController(), root_.get());

  // Other members changing only redraws.
  screen = openRaid(kBob, {kMe, kBob, kCarol});
  // kCarol is dropped while kMe stays in the list, so the count goes from 3 to 2 and no alert may
  // appear.
  putDiscussion(kRaid, "Raid", kBob, {kMe, kBob});
  membershipChanged.sendNext({kRaid});
  settle();
  EXPECT_FALSE(screen->kickedOutAlert());
  EXPECT_EQ(gridOf(*screen)->totalCount(), 2);
}

// The stored members are kBob and kCarol without the user, so the alert is up as soon as the
// screen opens, without any signal. A plain label with the count 2 stands in for the grid, and the
// mute row is absent.
TEST_F(KWChatSettingsScreensTest, ADiscussionTheUserLeftShowsTheCountAlone) {
  auto screen = openRaid(kBob, {kBob, kCarol});
  ASSERT_TRUE(screen->kickedOutAlert());
  EXPECT_EQ(rowsOf(*screen->datasource()),
            (V{"0 KWGroupSettingProfileElement", "1 KWProfileLabelElement Group Members"}));
  EXPECT_TRUE(driver_->findByText("2"));
}

}  // namespace
}  // namespace tolvan::testing
