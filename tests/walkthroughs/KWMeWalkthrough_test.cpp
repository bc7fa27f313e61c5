// The Me tab as a person uses it: the app launches against the devserver's
// demo world and signs in with the demo account; the portal's Me tab shows
// the profile row, the games, Facebook and settings; the profile row leads
// to My profile, where the nickname is changed through the editor; a buddy's
// profile shows the buddy's rows and the chat button; the language page
// switches the app to Indonesian and every screen is made again in it; the
// logout button ends the session and brings back the login screen; My
// profile shows the user's own QR code, which scans back to the account and
// saves to the photo album. Pictures
// of each step go to the UI gallery (for eyes).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/screens/facebook/KWFBAvatarNameView.h"
#include "account/screens/facebook/KWFBConnectAvatarsView.h"
#include "account/screens/facebook/KWFBConnectViewController.h"
#include "app/KWAppDelegate.h"
#include "app/KWPlatformApplicationHost.h"
#include "chat/screens/KWNonSystemMessageViewController.h"
#include "chat/screens/settings/KWChatGroupSettingsViewController.h"
#include "contacts/KWDiscussionManager.h"
#include "devserver/DemoAccount.h"
#include "devserver/FacebookGraph.h"
#include "devserver/Messenger.h"
#include "devserver/UserDirectory.h"
#include "devserver/UserQRCodes.h"
#include "fixtures/KWSignedInWalkthroughTestFixture.h"
#include "fixtures/KWWalkthroughGestures.h"
#include "fixtures/KWWalkthroughPictures.h"
#include "fixtures/KWWalkthroughRoads.h"
#include "hub/KWClientStream.h"
#include "hub/KWSession.h"
#include "media/KWQRCodeDetector.h"
#include "media/KWQRCodeItem.h"
#include "media/KWQRCodeManager.h"
#include "media/screens/KWQRCodeViewController.h"
#include "net/KWLoginManager.h"
#include "platform/facebook/FBLoginKit.h"
#include "platform/foundation/Configuration.h"
#include "platform/notifications/StandInNotificationCenter.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageAssets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "profiles/screens/KWFriendProfileViewController.h"
#include "profiles/screens/KWGroupMemberProfileViewController.h"
#include "profiles/screens/KWMePhotoProfileElement.h"
#include "profiles/screens/KWMeView.h"
#include "profiles/screens/KWMyProfileViewController.h"
#include "profiles/screens/KWUserProfileHeaderView.h"
#include "rx/Signal.h"
#include "scriptui/screens/KWReactGameDetailViewController.h"
#include "settings/KWSettingsManager.h"
#include "settings/KWUserSettingManager.h"
#include "settings/screens/KWFeedbackViewController.h"
#include "settings/screens/KWLanguageViewController.h"
#include "settings/screens/KWNotificationSettingViewController.h"
#include "settings/screens/KWPrivacySettingViewController.h"
#include "settings/screens/KWRegionSelectViewController.h"
#include "settings/screens/KWSettingsViewController.h"
#include "shell/KWUIManager.h"
#include "shell/KWUIPortalStack.h"
#include "shell/KWUIScreenStack.h"
#include "store/KWDiscussionVM.h"
#include "store/KWUserManager.h"
#include "store/KWUserVM.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/KWLabelElement.h"
#include "ui/elements/RZElementsDatasource.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/elements/RZSwitchElement.h"
#include "ui/language/KWLanguage.h"
#include "ui/screens/KWEditableTextViewController.h"
#include "ui/screens/KWNavigationViewController.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeType.h"
#include "ui/views/KWActionSheetButton.h"
#include "ui/views/KWActionViewController.h"
#include "ui/views/KWAlertViewController.h"
#include "ui/views/KWBorderedTextField.h"
#include "ui/views/KWBorderedTextView.h"
#include "ui/views/KWEditableTextView.h"
#include "ui/views/KWFBAvatarView.h"
#include "ui/views/KWInputAlertViewController.h"
#include "util/KWInternalSettings.h"
#include "util/KWSignalAdditions.h"

namespace tolvan {
namespace {

using devserver::kDemo2UID;
using devserver::kDemoUID;

class KWMeWalkthroughTest : public testing::KWSignedInWalkthroughTest {
 protected:
  void SetUp() override {
    KWSignedInWalkthroughTest::SetUp();
    beforeLaunch();
    launchSignedIn();
  }
  // What the devserver holds before the app starts, beyond the demo world.
  virtual void beforeLaunch() {}
  // The portal's Me tab, from whatever is shown: back to the portal home first.
  void openMeTab() { ASSERT_TRUE(roads_.openMeTab()); }
  // Settings at the Me tab's end: the tab has grown (the Vorns, the forum
  // bar, the games), so a person scrolls down to it first.
  void openSettings() { ASSERT_TRUE(roads_.openSettings()); }
  void back() { ASSERT_TRUE(roads_.tapBack()); }
  // The rows' titles of an element screen's first section, top to bottom.
  static std::vector<std::string> rowTitles(const RZRootElement& root, size_t section = 0) {
    std::vector<std::string> out;
    if (root.sections().size() <= section) return out;
    for (const auto& row : root.sections()[section]->rows())
      if (auto* label = dynamic_cast<KWLabelElement*>(row.get())) out.push_back(label->title().value_or(""));
    return out;
  }
  static std::vector<std::string> sheetTitles(KWActionViewController& sheet) {
    std::vector<std::string> out;
    for (const auto& item : sheet.buttonItems()) out.push_back(item->title);
    return out;
  }
  // Anyone's profile as the find-buddy screen opens it, by the user's id.
  KWFriendProfileViewController* openProfile(uint64_t userID) {
    EXPECT_TRUE(roads_.findUser(std::to_string(userID), userID));
    return dynamic_cast<KWFriendProfileViewController*>(top());
  }
  // A user's name as the app shows it: the account's remark for a buddy
  // renamed on the server, the user's nickname otherwise.
  std::string shownName(uint64_t userID) {
    for (const auto& buddy : directory_.account(kDemoUID).buddies)
      if (buddy.uid == userID && !buddy.rename.empty()) return buddy.rename;
    auto user = directory_.user(userID);
    return user ? user->nickname : std::string();
  }
  KWActionViewController* shownSheet() {
    return dynamic_cast<KWActionViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }

  testing::KWWalkthroughRoads roads_{hub_, [this] { return window(); }};
};

TEST_F(KWMeWalkthroughTest, MeTabProfileNicknameBuddyLanguageAndLogout) {
  // The Me tab: the demo account's row with the day/night switch, games, Facebook, settings.
  openMeTab();
  // The rows below the profile come as the tab's parts arrive.
  for (const char* text : {"Demo", "View details", "MY GAMES", "Facebook"})
    EXPECT_TRUE(runUntil([&] {
      settle();
      return driver_->findByText(text) != nullptr;
    })) << text;
  picture("walkthrough_me_tab");
  // Settings comes last, below the fold once the tab has grown: a person scrolls to it.
  EXPECT_TRUE(roads_.scrollToText("Settings"));
  // And back up to the profile row.
  for (int drags = 0; drags < 12; ++drags) {
    settle();
    auto* row = driver_->findByText("Demo");
    if (row && driver_->visibleRect(*row).height() >= row->bounds().height() - 1) break;
    const auto area = window()->bounds();
    driver_->drag({area.midX(), area.maxY() * 0.3}, {area.midX(), area.maxY() * 0.8});
  }

  // The profile row opens My profile; the nickname row opens the editor.
  tap("Demo");
  auto* mine = waitForTop<KWMyProfileViewController>();
  ASSERT_TRUE(mine);
  EXPECT_TRUE(driver_->findByText("Trying things out"));
  picture("walkthrough_my_profile");
  tap("Nickname");
  auto* editor = waitForTop<KWEditableTextViewController>();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(driver_->tap(editor->editableTextView()->textView()));
  settle();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(driver_->deleteBackward());
  ASSERT_TRUE(driver_->typeText("Demo Walker"));
  picture("walkthrough_edit_nickname");
  ASSERT_TRUE(driver_->pressReturn());
  // The server keeps it, and My profile was rebuilt from the new record.
  ASSERT_TRUE(runUntil([&] {
    auto user = directory_.user(kDemoUID);
    return user && user->nickname == "Demo Walker";
  }));
  if (dynamic_cast<KWEditableTextViewController*>(top())) back();
  ASSERT_TRUE(waitForTop<KWMyProfileViewController>());
  EXPECT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Demo Walker") != nullptr;
  }));

  // A buddy's profile, from the contacts list: the buddy's rows and the chat button.
  ASSERT_TRUE(roads_.openBuddyProfile("Aino"));
  auto* buddy = waitForTop<KWFriendProfileViewController>();
  ASSERT_TRUE(buddy);
  // A buddy's rows: the remark name is offered to buddies only.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Remark Name") != nullptr;
  }));
  EXPECT_TRUE(driver_->findByText("Aino"));
  EXPECT_FALSE(buddy->chatButton()->isHidden());
  EXPECT_TRUE(buddy->addFriendButton()->isHidden());
  // Her face over the profile, as the file server sent it.
  EXPECT_TRUE(runUntil([&] {
    settle();
    return testing::walkthroughShowsFace(*driver_, devserver::kDemo2UID);
  }));
  EXPECT_TRUE(testing::walkthroughMessengerAvatarServed(server(), devserver::kDemo2UID));
  picture("walkthrough_buddy_profile");

  // Settings, then the language page: Indonesian is applied as it is
  // tapped, and every screen on the stack follows where it stands.
  openSettings();
  ASSERT_TRUE(waitForTop<KWSettingsViewController>());
  picture("walkthrough_settings");
  tap("Language");
  auto* languages = waitForTop<KWLanguageViewController>();
  ASSERT_TRUE(languages);
  picture("walkthrough_language");
  tap("Bahasa Indonesia");
  ASSERT_TRUE(runUntil([&] {
    settle();
    return languages->title() == "Bahasa" && driver_->findByText("Wilayah") != nullptr;
  }));
  EXPECT_EQ(top(), languages) << "the person stays on the language page";
  picture("walkthrough_language_indonesian");
  back();
  ASSERT_TRUE(waitForTop<KWSettingsViewController>());
  for (const char* text : {"Pengaturan", "Bahasa", "Hemat Data", "Keluar"})
    EXPECT_TRUE(driver_->findByText(text)) << text;
  picture("walkthrough_settings_indonesian");
  // Back on the Me tab, whose page and the portal's tabs were drawn anew in Indonesian.
  back();
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("GIM SAYA") && driver_->findByText("Saya") && driver_->findByText("Beranda");
  }));
  EXPECT_FALSE(driver_->findByText("MY GAMES"));
  picture("walkthrough_me_indonesian");
  openSettings();
  ASSERT_TRUE(waitForTop<KWSettingsViewController>());

  // Log out: the session ends on the server and the login screen comes back.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSettingsViewController::kLogoutButtonID));
  settle();
  ASSERT_TRUE(dynamic_cast<KWActionViewController*>(
      hub_->manager<KWUIManager>()->frontMostPresentedViewController()));
  picture("walkthrough_logout_sheet");
  tap("Keluar");
  ASSERT_TRUE(runUntil(
      [&] { return kwScreenOfStack(hub_->manager<KWUIManager>()->uiStack().get(), "KWUILoginStack"); }));
  settle();
  // The messenger holds no session of the account any more.
  EXPECT_TRUE(runUntil([&] { return messenger().connectionsOf(kDemoUID) == 0; }));
  picture("walkthrough_after_logout");
}

TEST_F(KWMeWalkthroughTest, AFriendsProfileFollowsTheRelation) {
  directory_.setUser({.uid = 10050, .username = "stranger", .nickname = "Stella", .signature = "Hi there"});
  // A stranger: no zub ID line, signature and game profile, add buddy, blacklist only.
  auto* stranger = openProfile(10050);
  ASSERT_TRUE(stranger);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Hi there") != nullptr;
  }));
  EXPECT_EQ(rowTitles(*stranger->datasource()->rootElement()),
            (std::vector<std::string>{"Signature", "Game Profile"}));
  EXPECT_EQ(stranger->headerView()->usernameLbl().text(), "");
  EXPECT_TRUE(stranger->chatButton()->isHidden());
  EXPECT_FALSE(stranger->addFriendButton()->isHidden());
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  ASSERT_TRUE(shownSheet());
  EXPECT_EQ(sheetTitles(*shownSheet()), (std::vector<std::string>{"Blacklist"}));
  shownSheet()->dismissViewController(false);
  settle();

  // The buddy request carries the greeting; once accepted, the store's update
  // turns the screen into a buddy's profile.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFriendProfileViewController::kAddBuddyButtonID));
  settle();
  auto* alert = dynamic_cast<KWInputAlertViewController*>(
      hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  ASSERT_TRUE(alert);
  ASSERT_TRUE(driver_->tap(*alert->inputTextField()));
  ASSERT_TRUE(driver_->typeText("Hello Stella"));
  tap("OK");
  ASSERT_TRUE(runUntil([&] { return !directory_.pendingBuddyRequests().empty(); }));
  EXPECT_EQ(directory_.pendingBuddyRequests().front().message, "Hello Stella");
  EXPECT_TRUE(stranger->chatButton()->isHidden());
  ASSERT_TRUE(directory_.acceptBuddyRequest(kDemoUID, 10050));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Remark Name") != nullptr;
  }));
  EXPECT_EQ(rowTitles(*stranger->datasource()->rootElement()),
            (std::vector<std::string>{"Nickname", "Signature", "Remark Name", "Tags", "Game Profile"}));
  EXPECT_FALSE(stranger->chatButton()->isHidden());
  EXPECT_TRUE(stranger->addFriendButton()->isHidden());

  // A buddy is offered blacklist, block and delete (once the request's
  // notice, which takes the touches while it shows, has gone).
  ASSERT_TRUE(runWithTimeUntil([&] {
    settle();
    return driver_->findByText("Buddy request sent") == nullptr;
  }));
  auto* buddy = openProfile(10003);
  ASSERT_TRUE(buddy);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  ASSERT_TRUE(shownSheet());
  EXPECT_EQ(sheetTitles(*shownSheet()), (std::vector<std::string>{"Blacklist", "Block", "Delete"}));
  picture("profile_buddy_sheet");
}

TEST_F(KWMeWalkthroughTest, PrivacySwitchesGoToTheServerAndFollowOtherDevices) {
  openSettings();
  tap("Privacy");
  auto* privacy = waitForTop<KWPrivacySettingViewController>();
  ASSERT_TRUE(privacy);
  auto row = [&](size_t i) {
    return std::dynamic_pointer_cast<RZSwitchElement>(privacy->rootElement()->sections()[0]->rows()[i]);
  };
  // Nothing stored of type 1: strangers' messages off, their requests on.
  EXPECT_FALSE(row(0)->isOn());
  EXPECT_TRUE(row(1)->isOn());
  EXPECT_EQ(rowTitles(*privacy->rootElement())[2], "Blacklist");
  auto* toggle = dynamic_cast<platform::ui::Switch*>(row(0)->cellAccessoryView().get());
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(driver_->tap(*toggle));
  ASSERT_TRUE(runUntil([&] {
    auto settings = directory_.account(kDemoUID).settings;
    return settings.count(1) && (settings[1] & 1u);
  }));
  settle();
  EXPECT_TRUE(row(0)->isOn());
  picture("settings_privacy");

  // Another device turns it off again: the open screen follows.
  directory_.changeSettingsFromOtherDevice(kDemoUID, {{1, 0}});
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !row(0)->isOn();
  }));
}

TEST_F(KWMeWalkthroughTest, TheRegionIsAppliedOnLeavingThePickerAndTheUIIsRebuilt) {
  ASSERT_EQ(hub_->region(), "SG");
  openSettings();
  tap("Language");
  ASSERT_TRUE(waitForTop<KWLanguageViewController>());
  tap("Region");
  auto* picker = waitForTop<KWRegionSelectViewController>();
  ASSERT_TRUE(picker);
  // The warning comes up once; OK keeps the picker.
  ASSERT_TRUE(runUntil([&] {
    return dynamic_cast<KWAlertViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }));
  tap("OK");
  ASSERT_TRUE(runUntil([&] {
    return !hub_->manager<KWUIManager>()->frontMostPresentedViewController()->presentingViewController();
  }));
  EXPECT_EQ(picker->sortedCountryCodes(),
            (std::vector<std::string>{"SG", "MY", "TW", "TH", "VN", "ID", "PH"}));
  EXPECT_EQ(picker->selectedElement()->key(), "SG");
  picture("settings_region");

  // Choosing and choosing back changes nothing on leaving.
  const auto names = KWSettingsManager::countryCodeToDisplayName();
  tap(names.at("TW"));
  tap(names.at("SG"));
  EXPECT_EQ(picker->selectedElement()->key(), "SG");
  tap(names.at("TW"));
  EXPECT_EQ(hub_->region(), "SG");  // nothing yet
  auto* oldRoot = hub_->manager<KWUIManager>()->rootViewController().get();
  back();
  ASSERT_TRUE(runUntil([&] { return hub_->region() == "TW"; }));
  settle();
  EXPECT_NE(hub_->manager<KWUIManager>()->rootViewController().get(), oldRoot);
  ASSERT_TRUE(portal());

  // In TW, as anywhere but VN, a signed-in user's lucky draw follows its configuration;
  // in VN the section never shows and My profile offers the VIP page last.
  ASSERT_TRUE(roads_.chooseRegion("VN"));
  openMeTab();
  // No row of that name (the page's Lucky Draw tab keeps its own).
  for (auto* text : driver_->findAllByText("Lucky Draw")) {
    bool inTab = false;
    for (auto* v = text; v; v = v->superview()) inTab = inTab || dynamic_cast<platform::ui::Button*>(v);
    EXPECT_TRUE(inTab);
  }
  tap("Demo");
  auto* mine = waitForTop<KWMyProfileViewController>();
  ASSERT_TRUE(mine);
  EXPECT_EQ(rowTitles(*mine->rootElement(), 1).back(), "VIP Member");
}

TEST_F(KWMeWalkthroughTest, TheDayNightSwitchFlipsTheThemeAndRenamesItself) {
  openMeTab();
  // The switch names the theme it turns to: "Night" in the day theme, "Day" at night.
  const bool day = driver_->findByText("Night") != nullptr;
  const std::string now = day ? "Night" : "Day";
  const std::string next = day ? "Day" : "Night";
  ASSERT_TRUE(driver_->findByText(now));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWMePhotoProfileElementCell::kThemeSwitchID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(next) && !driver_->findByText(now);
  }));
  picture("me_tab_after_theme_switch");
  // Once the switch's cover has gone, the first tab tap is taken on the
  // window the desktop hands its touches to (the key window): the tab's page shows.
  {
    ASSERT_TRUE(runUntil([&] {
      advance(std::chrono::milliseconds(100));
      settle();
      return platform::ui::Window::keyWindow() == window().get();
    }));
    platform::ui::InputDriver desktop(
        std::static_pointer_cast<platform::ui::Window>(platform::ui::Window::keyWindow()->shared()));
    ASSERT_TRUE(desktop.tapAccessibilityId(KWReactGameDetailViewController::kHomeTabID));
    ASSERT_TRUE(runUntil([&] {
      settle();
      auto* page = driver_->findByAccessibilityId("portal.page.home");
      return page && !page->isHidden() && page->frame().size.width > 0;
    })) << "the first tab tap after the switch was lost";
    openMeTab();
  }
  ASSERT_TRUE(driver_->tapAccessibilityId(KWMePhotoProfileElementCell::kThemeSwitchID));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(now) && !driver_->findByText(next);
  }));
}

TEST_F(KWMeWalkthroughTest, FeedbackIsSentAsFormDataAndAnUnsafeAddressIsRefused) {
  // The form is this region's (TH); VN, TW, SG, MY and PH go to their support sites.
  ASSERT_TRUE(roads_.chooseRegion("TH"));
  openSettings();
  tap("Feedback");
  auto* form = waitForTop<KWFeedbackViewController>();
  ASSERT_TRUE(form);
  EXPECT_EQ(form->nameLabel().text(), "Hi Demo,");
  EXPECT_FALSE(form->sendButton()->isEnabled());
  ASSERT_TRUE(driver_->tap(form->feedbackTextView()));
  const std::string text = "%@ %s <b>'; DROP TABLE users; --";
  ASSERT_TRUE(driver_->typeText(text));
  EXPECT_TRUE(form->sendButton()->isEnabled());

  // An address without a proper domain is refused before anything is sent.
  ASSERT_TRUE(driver_->tap(form->emailTextField()));
  ASSERT_TRUE(driver_->typeText("someone@nowhere"));
  tap(localizedPhraseForKey("ky_bt_send"));
  EXPECT_TRUE(
      dynamic_cast<KWAlertViewController*>(hub_->manager<KWUIManager>()->frontMostPresentedViewController()));
  EXPECT_EQ(server().requestLog().count("POST", "/app/feedback"), 0u);
  tap("OK");

  // Blank after all: the form goes out with both texts as typed.
  ASSERT_TRUE(driver_->tap(form->emailTextField()));
  for (size_t i = 0; i < std::string("someone@nowhere").size(); ++i) ASSERT_TRUE(driver_->deleteBackward());
  ASSERT_TRUE(driver_->typeText("   "));
  picture("settings_feedback");
  tap(localizedPhraseForKey("ky_bt_send"));
  ASSERT_TRUE(runUntil([&] { return server().requestLog().count("POST", "/app/feedback") == 1; }));
  auto sent = server().requestLog().last("POST", "/app/feedback")->formParams();
  EXPECT_EQ(sent["feedback"], text);
  EXPECT_EQ(sent["email"], "   ");
  EXPECT_EQ(sent["uid"], std::to_string(kDemoUID));
  // A second after the reply the form closes; the clock moves on while the reply travels.
  ASSERT_TRUE(runWithTimeUntil([&] { return dynamic_cast<KWFeedbackViewController*>(top()) == nullptr; }));
}

// An account made without a user name and password (a quota left for each).
class KWMeIncompleteAccountWalkthroughTest : public KWMeWalkthroughTest {
 protected:
  void beforeLaunch() override {
    auto account = directory_.account(kDemoUID);
    account.passwordQuota = 1;
    directory_.setAccount(kDemoUID, account);
  }
};

TEST_F(KWMeIncompleteAccountWalkthroughTest, AnAccountWithoutUserNameMustBeSetUpBeforeLoggingOut) {
  // The quotas arrive with the account info of the sign-in: Settings offers the account row.
  openSettings();
  auto* settings = waitForTop<KWSettingsViewController>();
  ASSERT_TRUE(settings);
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText("Account") != nullptr;
  }));
  ASSERT_TRUE(driver_->tapAccessibilityId(KWSettingsViewController::kLogoutButtonID));
  settle();
  auto* alert =
      dynamic_cast<KWAlertViewController*>(hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->alertMessageLabel()->text(),
            "Please set a user name and password for your account before you log out.");
  tap("OK");
  // Still signed in: no login screen, and the account's session stays on the messenger.
  EXPECT_TRUE(portal());
  EXPECT_EQ(messenger().connectionsOf(kDemoUID), 1u);
}

TEST_F(KWMeWalkthroughTest, NotificationsShowTheSystemStateAndThePreviewSwitchGoesToTheServer) {
  // The app's centre comes back however the test ends.
  struct Restore {
    std::shared_ptr<platform::notifications::NotificationCenter> previous =
        platform::notifications::NotificationCenter::shared();
    ~Restore() { platform::notifications::NotificationCenter::setShared(previous); }
  } restore;
  auto center = [](bool granted) {
    auto c = std::make_shared<platform::notifications::StandInNotificationCenter>(
        platform::notifications::StandInNotificationCenter::Options{granted, {}});
    using platform::notifications::kAuthorizationAlert;
    using platform::notifications::kAuthorizationSound;
    c->requestAuthorization(kAuthorizationAlert | kAuthorizationSound, {});
    return c;
  };
  platform::notifications::NotificationCenter::setShared(center(false));
  openSettings();
  tap("Push Notifications");
  auto* page = waitForTop<KWNotificationSettingViewController>();
  ASSERT_TRUE(page);
  // Alerts off in the system: only the first section, with the off text.
  ASSERT_TRUE(runUntil([&] { return !page->isNotificationOn(); }));
  settle();
  EXPECT_EQ(page->rootElement()->sections().size(), 1u);
  EXPECT_TRUE(driver_->findByText("Off"));

  // Back from the system settings with alerts allowed: all three sections at once.
  platform::notifications::NotificationCenter::setShared(center(true));
  back();
  tap("Push Notifications");
  page = waitForTop<KWNotificationSettingViewController>();
  ASSERT_TRUE(page);
  ASSERT_TRUE(runUntil([&] { return page->isNotificationOn(); }));
  settle();
  ASSERT_EQ(page->rootElement()->sections().size(), 3u);
  auto preview = std::dynamic_pointer_cast<RZSwitchElement>(page->rootElement()->sections()[1]->rows()[0]);
  ASSERT_TRUE(preview);
  EXPECT_TRUE(preview->isOn());  // the demo account's type 2 has the preview bit
  // The help texts under the rows keep the screen margin on both sides.
  auto* note = driver_->findByText("Change this in the system settings of your device.");
  ASSERT_TRUE(note);
  const auto inWindow = note->convertRect(note->bounds(), nullptr);
  EXPECT_GE(inWindow.minX(), 15);
  EXPECT_LE(inWindow.maxX(), 375 - 15);
  picture("settings_notifications");
  auto* toggle = dynamic_cast<platform::ui::Switch*>(preview->cellAccessoryView().get());
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(driver_->tap(*toggle));
  ASSERT_TRUE(runUntil([&] { return (directory_.account(kDemoUID).settings[2] & 2u) == 0; }));
  settle();
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(KWMeWalkthroughTest, TheFacebookRowConnectsTheDemoAccountToAFacebookIdentity) {
  using platform::facebook::FBLoginKit;
  FBLoginKit::shared().logOut();
  FBLoginKit::shared().setDialog(
      FBLoginKit::identityDialog("devserver-fb-new-identity", "2001", std::chrono::hours(24)));
  openMeTab();
  tap("Facebook");
  auto* connect = waitForTop<KWFBConnectViewController>();
  ASSERT_TRUE(connect);
  EXPECT_EQ(connect->state(), 1);
  EXPECT_FALSE(connect->fbButton()->isHidden());
  picture("walkthrough_facebook_connect");
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFBConnectViewController::kConnectButtonID));
  ASSERT_TRUE(runUntil([&] { return connect->state() == 2; }));
  EXPECT_TRUE(connect->fbButton()->isHidden());
  EXPECT_EQ(connect->connectToFBLabel()->text(),
            localizedPhraseForKey("ky_label_connect_fb_explain_success"));
  EXPECT_EQ(messenger().facebookAccountOf("devserver-fb-new-identity"),
            std::optional<std::uint64_t>(devserver::kDemoUID));
  // The identity's Facebook name and picture come from the Graph service.
  auto* profile = connect->avatarsView()->fbAvatarNameView();
  const auto placeholder = platform::ui::ImageAssets::shared().named("fbPortrait_Default");
  ASSERT_TRUE(runUntil([&] {
    return profile->nameLabel()->text() == "Avery Lindqvist" && profile->profilePic()->avatar()->image() &&
           profile->profilePic()->avatar()->image() != placeholder;
  }));
  EXPECT_EQ(connect->avatarsView()->state(), 2);
  advance(std::chrono::seconds(2));  // the avatars move together and the shiny link fades in
  settle();
  picture("walkthrough_facebook_connected");

  // Opened again once the service no longer takes the token: the check says
  // reconnect, and the cached profile still shows.
  devserver::FacebookGraph::of(server())->revoke("devserver-fb-new-identity");
  back();
  tap("Facebook");
  auto* again = waitForTop<KWFBConnectViewController>();
  ASSERT_TRUE(again && again != connect);
  ASSERT_TRUE(runUntil([&] { return again->state() == 3; }));
  EXPECT_FALSE(again->fbButton()->isHidden());
  EXPECT_EQ(again->fbButton()->currentTitle(), localizedPhraseForKey("ky_label_reconnect_fb"));
  ASSERT_TRUE(runUntil(
      [&] { return again->avatarsView()->fbAvatarNameView()->nameLabel()->text() == "Avery Lindqvist"; }));
  picture("walkthrough_facebook_reconnect");
  FBLoginKit::shared().setDialog({});
  FBLoginKit::shared().logOut();
}

TEST_F(KWMeWalkthroughTest, ADisconnectedFacebookIdentityLeavesTheConnectScreenAfterOK) {
  using platform::facebook::FBLoginKit;
  FBLoginKit::shared().logOut();
  FBLoginKit::shared().setDialog(
      FBLoginKit::identityDialog("devserver-fb-new-identity", "2001", std::chrono::hours(24)));
  // The testers' switch that offers the disconnect, in a tester configuration.
  KWInternalSettings::installSharedInstance(std::make_unique<KWInternalSettings>(true));
  KWInternalSettings::sharedInstance().setFbConnectShowDisconnect(true);
  openMeTab();
  tap("Facebook");
  auto* connect = waitForTop<KWFBConnectViewController>();
  ASSERT_TRUE(connect);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWFBConnectViewController::kConnectButtonID));
  ASSERT_TRUE(runUntil([&] { return connect->state() == 2; }));
  ASSERT_EQ(messenger().facebookAccountOf("devserver-fb-new-identity"),
            std::optional<std::uint64_t>(devserver::kDemoUID));
  settle();
  auto more = connect->navigationItem().rightBarButtonItem();
  ASSERT_TRUE(more && more->customView());
  ASSERT_TRUE(driver_->tap(*more->customView()));
  tap(localizedPhraseForKey("ky_label_disconnect"));
  tap(localizedPhraseForKey("ky_action_yes"));
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(localizedPhraseForKey("ky_fb_disconnect_complete")) != nullptr;
  }));
  EXPECT_EQ(messenger().facebookAccountOf("devserver-fb-new-identity"), std::optional<std::uint64_t>(0));
  picture("walkthrough_facebook_disconnected");
  tap(localizedPhraseForKey("ky_bt_ok"));
  // OK leaves the connected screen: the stack is back at its root.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return !dynamic_cast<KWFBConnectViewController*>(top());
  }));
  EXPECT_EQ(portal()->navController()->viewControllers().size(), 1u);
  KWInternalSettings::sharedInstance().setFbConnectShowDisconnect(false);
  KWInternalSettings::resetSharedInstance();
  FBLoginKit::shared().setDialog({});
  FBLoginKit::shared().logOut();
}

TEST_F(KWMeWalkthroughTest, MyProfileShowsTheOwnQRCodeWhichScansBackAndSavesToPhotos) {
  openMeTab();
  tap("Demo");
  ASSERT_TRUE(waitForTop<KWMyProfileViewController>());
  tap("My QR Code");
  auto* code = waitForTop<KWQRCodeViewController>();
  ASSERT_TRUE(code);
  ASSERT_TRUE(runUntil([&] { return code->qrcodeImage() != nullptr; }));
  settle();
  // The code is the demo account's own, in the form the devserver's codes take.
  EXPECT_EQ(KWQRCodeDetector::detectFromImage(*code->qrcodeImage()),
            std::optional<std::string>(devserver::userQRCodeText(kDemoUID)));
  auto scanned =
      KWQRCodeManager::qrcodeItemFromQRCodeMessage(*KWQRCodeDetector::detectFromImage(*code->qrcodeImage()));
  ASSERT_TRUE(scanned);
  EXPECT_EQ(scanned->relatedID(), static_cast<int64_t>(kDemoUID));
  EXPECT_TRUE(driver_->findByText("Scan this code to add me as a buddy"));
  picture("walkthrough_my_qr_code");

  // More: save to the photo album.
  ASSERT_TRUE(driver_->tapAccessibilityId(KWQRCodeViewController::kMoreButtonID));
  settle();
  ASSERT_TRUE(shownSheet());
  picture("walkthrough_my_qr_code_sheet");
  tap("Save to Photos");
  // The album keeps the picture before its answer comes back to the screen.
  ASSERT_TRUE(runUntil([&] { return driver_->findByText("QR code saved to Photos") != nullptr; }));
  EXPECT_EQ(platform::photos::PhotoAlbum::savedPhotos().pictures().size(), 1u);
}

TEST_F(KWMeWalkthroughTest, TheGroupOwnerRemovesAMemberFromTheMembersProfile) {
  // A member's profile as a person reaches it: Contacts, Groups, the group's
  // chat, its options, the members' row (its count from the server), the
  // member's name.
  auto openMember = [&](uint64_t discussionID, uint64_t userID) -> KWGroupMemberProfileViewController* {
    auto group = directory_.discussion(discussionID);
    auto user = directory_.user(userID);
    if (!group || !user) return nullptr;
    EXPECT_TRUE(roads_.openContacts());
    EXPECT_TRUE(roads_.tapText("Groups"));
    EXPECT_TRUE(roads_.tapText(group->name));
    auto* chat = waitForTop<KWNonSystemMessageViewController>();
    if (!chat) return nullptr;
    EXPECT_TRUE(runUntil([&] {
      auto item = chat->navigationItem().rightBarButtonItem();
      return item && item->customView();
    }));
    settle();
    EXPECT_TRUE(driver_->tap(*chat->navigationItem().rightBarButtonItem()->customView()));
    if (!waitForTop<KWChatGroupSettingsViewController>()) return nullptr;
    EXPECT_TRUE(roads_.tapText("Group Members (" + std::to_string(group->memberUids.size()) + ")"));
    EXPECT_TRUE(roads_.tapText(shownName(userID)));
    return waitForTop<KWGroupMemberProfileViewController>();
  };
  // Not the owner of "Board games": the plain sheet.
  auto* notOwner = openMember(70002, 10005);
  ASSERT_TRUE(notOwner);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  ASSERT_TRUE(shownSheet());
  EXPECT_EQ(sheetTitles(*shownSheet()), (std::vector<std::string>{"Blacklist", "Block", "Delete"}));
  tap("Cancel");
  ASSERT_TRUE(runUntil([&] { return shownSheet() == nullptr; }));

  // The owner of "Weekend trip": the kick entry comes last and removes the member on the server.
  const std::string memberName = shownName(10003);
  auto* member = openMember(70001, 10003);
  ASSERT_TRUE(member);
  ASSERT_TRUE(driver_->tapAccessibilityId(KWUserProfileHeaderView::kMoreButtonID));
  settle();
  ASSERT_TRUE(shownSheet());
  EXPECT_EQ(sheetTitles(*shownSheet()).back(), "Remove from Group");
  picture("profile_group_member_sheet");
  tap("Remove from Group");
  ASSERT_TRUE(runUntil([&] {
    auto d = directory_.discussion(70001);
    return d && std::find(d->memberUids.begin(), d->memberUids.end(), 10003) == d->memberUids.end();
  }));
  ASSERT_TRUE(runUntil([&] {
    return dynamic_cast<KWAlertViewController*>(
        hub_->manager<KWUIManager>()->frontMostPresentedViewController());
  }));
  settle();
  EXPECT_TRUE(driver_->findByText("The member was removed from the group."));
  tap("OK");
  ASSERT_TRUE(runUntil([&] { return top() != member; }));  // OK pops the profile
  // The member list no longer offers the former member.
  ASSERT_TRUE(runUntil([&] {
    settle();
    return driver_->findByText(memberName) == nullptr;
  }));
}

TEST_F(KWMeWalkthroughTest, TheSettingsRowsTheDataSavingSwitchAndTheLogoutButton) {
  openSettings();
  auto* settings = waitForTop<KWSettingsViewController>();
  ASSERT_TRUE(settings);
  const auto& root = *settings->rootElement();
  ASSERT_EQ(root.sections().size(), 4u);  // no account row: the demo account is complete
  EXPECT_EQ(rowTitles(root, 0), (std::vector<std::string>{"Push Notifications", "Privacy"}));
  EXPECT_EQ(rowTitles(root, 1), std::vector<std::string>{"Language"});
  EXPECT_EQ(rowTitles(root, 2), (std::vector<std::string>{"Feedback", "About"}));
  // The logout button: 47 high, 16 from the sides and the bottom.
  const auto button = settings->logoutButton()->frame();
  const auto view = settings->view()->bounds();
  EXPECT_EQ(button.height(), 47);
  EXPECT_EQ(button.minX(), 16);
  EXPECT_EQ(button.width(), view.width() - 32);
  EXPECT_EQ(button.maxY(), view.height() - 16);

  // The data saving switch is this device's setting of the user.
  std::shared_ptr<RZSwitchElement> saving;
  for (const auto& row : root.sections()[3]->rows())
    if (row->key() == KWSettingsViewController::kDataSavingRowKey)
      saving = std::dynamic_pointer_cast<RZSwitchElement>(row);
  ASSERT_TRUE(saving);
  EXPECT_FALSE(saving->isOn());
  auto* toggle = dynamic_cast<platform::ui::Switch*>(saving->cellAccessoryView().get());
  ASSERT_TRUE(toggle);
  ASSERT_TRUE(driver_->tap(*toggle));
  settle();
  // It is kept on this device: Settings opened again shows it on.
  back();
  openSettings();
  ASSERT_TRUE(waitForTop<KWSettingsViewController>());
  ASSERT_TRUE(roads_.scrollToText(localizedPhraseForKey("ky_data_saving")));
  auto* again = testing::walkthroughSwitchBesideText(*driver_, localizedPhraseForKey("ky_data_saving"));
  ASSERT_TRUE(again);
  EXPECT_TRUE(again->isOn());
}

}  // namespace
}  // namespace tolvan
