// Pictures for eyes (ui_gallery/chats_*_<theme>.png): the chats tab with
// every kind of row (unread and read, a discussion's picture with its
// sender, a muted chat, the system chat, a clan, the user's failed message),
// its add menu, the search, and the empty tab, in the light and dark themes.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatListTestSupport.h"
#include "chat/screens/chats/KWChatSearchDatasource.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "platform/ui/InputDriver.h"
#include "ui/GalleryTestSupport.h"
#include "ui/theme/KWThemedSearchBar.h"

namespace tolvan::testing {
namespace {

class KWChatsGalleryTest : public KWChatListTest {
 protected:
  // Takes the fixture's own table off screen and builds a new tab in a new navigation controller,
  // replacing the screens of an earlier call. A test sets the theme first and then calls this,
  // once per theme.
  void show() {
    table_->removeFromSuperview();
    auto contacts = KWViewController::make<KWViewController>();
    contacts->setTitle("Contacts");
    container_ = KWChatContactsViewController::create(
        KWChatsViewController::create(KWScreenContext::of(chatHub_)), contacts);
    nav_ = std::make_shared<platform::ui::NavigationController>(container_);
    window_->setRootViewController(nav_);
    settle();
  }
  // Lets go of this test's screens before the base fixture tears down, because they were built on
  // a context of chatHub_.
  void TearDown() override {
    nav_.reset();
    container_.reset();
    KWChatListTest::TearDown();
  }
  std::shared_ptr<KWChatContactsViewController> container_;
};

TEST_F(KWChatsGalleryTest, TheChatsTabInBothThemes) {
  GalleryFonts fonts;
  putDiscussion(kRaid, "Weekend trip", kMe, {kMe, kBob, kCarol, kDave});
  KWMessageElement picture;
  picture.type = KWMessageElement::Image;
  picture.imageKind = KWMessageElement::FileService;
  picture.thumbnailURL = "https://cdn.example.com/p.png";
  put(Line{.chat = KWChatObjectID(kBob, 1),
           .time = at(11, 40, 0),
           .elements = {text("See you at the arena tonight!")}});
  // Sent by kCarol in a discussion and holding no text, so the row has to show a sender's name in
  // front of the picture icon.
  put(Line{.chat = KWChatObjectID(kRaid, 3), .from = kCarol, .time = at(11, 10, 0), .elements = {picture}});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(9, 30, 0), .read = true, .chatFlag = 1536});
  // The warning icon needs an outgoing message as well as the failed status, hence kMe as the
  // sender.
  put(Line{.chat = KWChatObjectID(kDave, 1),
           .serverID = 0,
           .from = kMe,
           .time = at(8, 5, 0),
           .elements = {text("Did you get the tickets?")},
           .status = 2,
           .read = true});
  put(Line{
      .chat = KWChatObjectID(kMe, 4), .time = at(23, 0, 0, 17), .elements = {text("Welcome to Tolvan!")}});
  addClan(kGuild, "Northern Lights", at(7, 0, 0, 12));
  // The records above are stored once and serve both passes; each pass only changes the theme and
  // rebuilds the screens.
  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    show();
    writeGalleryPicture(*window_, "chats_list");
    platform::ui::InputDriver driver(window_);
    ASSERT_TRUE(driver.tapAccessibilityId(KWChatsViewController::kAddButtonID));
    settle();
    writeGalleryPicture(*window_, "chats_add_menu");
    // The menu has to be gone before the search bar is used, or it would cover the pictures that
    // follow.
    nav_->dismissViewController(false);
    settle();
    // Taken anew in each pass, since show() has replaced the container.
    auto& chats = *container_->chatsVC();
    ASSERT_TRUE(chats.searchBar()->becomeFirstResponder());
    settle();
    ASSERT_TRUE(driver.typeText("o"));
    writeGalleryPicture(*window_, "chats_search");
    // Typed after the "o" already in the field; no name here contains "zz", so the search has no
    // rows.
    ASSERT_TRUE(driver.typeText("zz"));
    writeGalleryPicture(*window_, "chats_search_none");
    // Ends the search before the next pass replaces the screen.
    chats.cancelSearch();
    settle();
  }
}

// Stores no chat before the screen is built, so the list has nothing to show.
TEST_F(KWChatsGalleryTest, TheEmptyTabInBothThemes) {
  GalleryFonts fonts;
  for (KWThemeType theme : {KWThemeType(1), KWThemeType(0)}) {
    KWThemeManager::sharedInstance()->setCurrentThemeType(theme);
    show();
    writeGalleryPicture(*window_, "chats_empty");
  }
}

}  // namespace
}  // namespace tolvan::testing
