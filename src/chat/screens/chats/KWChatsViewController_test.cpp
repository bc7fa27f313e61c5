// The Chats screen in its container on a navigation on the 375 × 667 phone:
// the empty view, the add menu and its actions, a new chat through the
// contact picker, the search bar revealed and hidden by scrolling, the
// search over the chats, opening chats, the re-tap of the tab, and the
// container turning to Chats while the chats red dot is unseen.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatContactsViewController.h"
#include "chat/screens/chats/KWChatListTestSupport.h"
#include "chat/screens/chats/KWChatSearchDatasource.h"
#include "chat/screens/chats/KWChatsTableView.h"
#include "chat/screens/chats/KWChatsViewController.h"
#include "contacts/screens/KWChatsEmptyView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "ui/language/KWLanguage.h"
#include "ui/theme/KWThemedSearchBar.h"
#include "ui/views/KWPopoverController.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

class KWChatsViewControllerTest : public KWChatListTest {
 protected:
  void open() {
    chats_screen_ = KWChatsViewController::create(KWScreenContext::of(chatHub_));
    contacts_ = KWViewController::make<KWViewController>();
    contacts_->setTitle("Contacts");
    container_ = KWChatContactsViewController::create(chats_screen_, contacts_);
    showInNavigation(container_);
    settle();
  }
  void TearDown() override {
    driver_.reset();
    nav_.reset();
    container_.reset();
    chats_screen_.reset();
    contacts_.reset();
    KWChatListTest::TearDown();
  }
  KWChatsViewController& screen() { return *chats_screen_; }
  bool tapAdd() {
    const bool ok = driver_->tapAccessibilityId(KWChatsViewController::kAddButtonID);
    settle();
    return ok;
  }
  bool menuShown() { return screen().popover() && nav_->presentedViewController() == screen().popover(); }

  std::shared_ptr<KWChatsViewController> chats_screen_;
  std::shared_ptr<KWViewController> contacts_;
  std::shared_ptr<KWChatContactsViewController> container_;
};

TEST_F(KWChatsViewControllerTest, EmptyViewUntilTheFirstChatArrives) {
  open();
  EXPECT_FALSE(screen().emptyView()->isHidden());
  EXPECT_TRUE(screen().tableView()->isHidden());
  EXPECT_TRUE(screen().searchBar()->isHidden());
  EXPECT_TRUE(driver_->findByText("No chats yet. Start a new chat with your buddies."));
  // The picture 110 below the top, the hint 12 under it, 10 from each side.
  const Rect icon = screen().emptyView()->iconView().frame();
  EXPECT_EQ(icon.minY(), 110);
  EXPECT_DOUBLE_EQ(icon.midX(), screen().view()->bounds().midX());
  EXPECT_EQ(screen().emptyView()->emptyTextlbl().frame().minY(), icon.maxY() + 12);
  EXPECT_EQ(screen().emptyView()->emptyTextlbl().frame().minX(), 10);

  put(Line{.chat = KWChatObjectID(kBob, 1)});
  settle();
  EXPECT_TRUE(screen().emptyView()->isHidden());
  EXPECT_FALSE(screen().tableView()->isHidden());
  EXPECT_TRUE(driver_->findByText("Bob"));
}

TEST_F(KWChatsViewControllerTest, TheAddMenu) {
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  open();
  auto* add = driver_->findByAccessibilityId(KWChatsViewController::kAddButtonID);
  ASSERT_TRUE(add);
  const auto addPoint = driver_->visibleRect(*add).center();
  ASSERT_TRUE(tapAdd());
  ASSERT_TRUE(menuShown());
  // 200 wide, 10 from the right, under the bars, three quarters of the view high.
  auto* popover = screen().popover().get();
  const double viewH = screen().view()->bounds().height();
  EXPECT_TRUE(driver_->findByText("New Chat"));
  EXPECT_TRUE(driver_->findByText("QR Code"));
  const Rect panel = popover->contentView()->frame();
  EXPECT_DOUBLE_EQ(panel.minX(), 375 - 200 - 10);
  EXPECT_DOUBLE_EQ(panel.width(), 200);
  EXPECT_LE(panel.height(), viewH * 0.75);
  // The add button again (under the menu's dimming) closes it.
  driver_->tap(addPoint);
  settle();
  EXPECT_FALSE(menuShown());

  // A row runs its action, then the menu closes.
  ASSERT_TRUE(tapAdd());
  ASSERT_TRUE(driver_->tapText("Mark All as Read"));
  settle();
  EXPECT_EQ(requests, (std::vector<std::string>{"read all"}));
  EXPECT_FALSE(menuShown());
  ASSERT_TRUE(tapAdd());
  ASSERT_TRUE(driver_->tapText("Add Buddies"));
  settle();
  ASSERT_TRUE(tapAdd());
  ASSERT_TRUE(driver_->tapText("QR Code"));
  settle();
  EXPECT_EQ(opened,
            (std::vector<std::string>{
                "find buddy", "scanner My QR Code / Scan a QR code to add a buddy or join a group."}));

  // A theme switch builds the menu again at the next tap.
  auto before = screen().popover();
  nav_->popToRootViewController(false);
  settle();
  KWThemeManager::sharedInstance()->setCurrentThemeType(KWThemeType(0));
  EXPECT_FALSE(screen().popover());
  ASSERT_TRUE(tapAdd());
  EXPECT_TRUE(menuShown());
  EXPECT_NE(screen().popover(), before);
}

TEST_F(KWChatsViewControllerTest, NewChatThroughTheContactPicker) {
  open();
  auto newChat = [&] {
    ASSERT_TRUE(tapAdd());
    ASSERT_TRUE(driver_->tapText("New Chat"));
    settle();
  };
  newChat();
  auto picker = picker_.lock();
  ASSERT_TRUE(picker);
  EXPECT_EQ(nav_->topViewController(), picker.get());
  EXPECT_EQ(picker->options.limit, 199u);
  EXPECT_TRUE(picker->options.expandAllUsers);
  EXPECT_FALSE(picker->options.hasGroupsSection);

  // Nobody picked: only the list is read again.
  const uint64_t refreshed = screen().datasource()->refreshCount();
  picker->done({});
  EXPECT_TRUE(createdWith.empty());
  EXPECT_EQ(screen().datasource()->refreshCount(), refreshed + 1);

  createAnswer =
      rx::Signal<std::shared_ptr<KWChatVM>>::just(std::make_shared<KWChatVM>(KWChatObjectID(kBob, 1)));
  picker->done({kBob});
  picker->done({kBob, kCarol});
  EXPECT_EQ(createdWith, (std::vector<std::set<uint64_t>>{{kBob}, {kBob, kCarol}}));
  EXPECT_EQ(opened, (std::vector<std::string>{"chat 1:2001", "chat 1:2001"}));

  // Nothing made, or a failure: the error on the picker, which stays.
  createAnswer = rx::Signal<std::shared_ptr<KWChatVM>>::just(nullptr);
  picker->done({kDave});
  settle();
  EXPECT_TRUE(driver_->findByText("Could not open the chat."));
  EXPECT_EQ(nav_->topViewController(), picker.get());
}

TEST_F(KWChatsViewControllerTest, NoRoomForMembersOffersNoPickerAndSaysSo) {
  memberLimit = 1;
  open();
  ASSERT_TRUE(tapAdd());
  ASSERT_TRUE(driver_->tapText("New Chat"));
  settle();
  EXPECT_FALSE(picker_.lock());
  ASSERT_TRUE(driver_->findByText(localizedPhraseForKey("ky_alert_exceeds_limit")));
  ASSERT_TRUE(driver_->tapText(localizedPhraseForKey("ky_bt_ok")));
  settle();
  EXPECT_FALSE(driver_->findByText(localizedPhraseForKey("ky_alert_exceeds_limit")));
  EXPECT_EQ(nav_->topViewController(), container_.get());
}

TEST_F(KWChatsViewControllerTest, TheSearchBarIsPulledIntoViewAndScrolledAway) {
  for (uint64_t i = 0; i < 20; ++i) put(Line{.chat = KWChatObjectID(3000 + i, 1), .time = at(9, int(i), 0)});
  open();
  auto& table = *screen().tableView();
  EXPECT_EQ(screen().searchBar()->frame(), (Rect{0, -44, 375, 44}));
  EXPECT_EQ(screen().topInsetForSearch(), 0);
  // Pulled down past the bar and let go: the bounce leaves it revealed.
  const Rect f = driver_->visibleRect(table);
  driver_->drag({f.midX(), f.minY() + 100}, {f.midX(), f.minY() + 300}, 0.5, 20);
  settle();
  EXPECT_EQ(screen().topInsetForSearch(), 44);
  EXPECT_EQ(table.contentInset().top, 44);
  EXPECT_DOUBLE_EQ(table.contentOffset().y, -44);
  // Scrolled up past the first row: gone again.
  table.setContentOffset({0, 20});
  settle();
  EXPECT_EQ(screen().topInsetForSearch(), 0);
  // A short pull (the rubber band halves it) never passes the bar.
  table.setContentOffset({0, 0});
  driver_->drag({f.midX(), f.minY() + 100}, {f.midX(), f.minY() + 160}, 0.5, 10);
  settle();
  EXPECT_EQ(screen().topInsetForSearch(), 0);
}

TEST_F(KWChatsViewControllerTest, SearchFindsBuddiesAndATapOnTheEmptyDimmedTableCancels) {
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(10, 0, 0)});
  open();
  ASSERT_TRUE(screen().searchBar()->becomeFirstResponder());
  settle();
  EXPECT_EQ(screen().searchState(), 1);
  ASSERT_TRUE(driver_->typeText("bo"));
  ASSERT_EQ(screen().searchDatasource()->searchResults().size(), 1u);
  EXPECT_FALSE(screen().searchTableViewTapCancelShouldCancel());
  // A tap on a result opens its chat.
  auto* results = screen().searchTableViewGeneric().get();
  ASSERT_TRUE(results && !results->isHidden());
  ASSERT_TRUE(driver_->tapText("Bob"));
  settle();
  EXPECT_EQ(opened, (std::vector<std::string>{"chat 1:2001"}));
  EXPECT_EQ(screen().searchState(), 1);

  ASSERT_TRUE(driver_->typeText("zz"));
  EXPECT_FALSE(screen().searchDatasource()->hasResults());
  EXPECT_TRUE(screen().searchTableViewTapCancelShouldCancel());
  screen().searchTableViewTapCancel();
  settle();
  EXPECT_EQ(screen().searchState(), 0);
  EXPECT_EQ(screen().searchDatasource()->searchStr(), "");
  // The bar stays in view after a search.
  EXPECT_EQ(screen().topInsetForSearch(), 44);
}

TEST_F(KWChatsViewControllerTest, RowsOpenTheirChatsAndTheTabReTapScrollsUp) {
  put(Line{.chat = KWChatObjectID(kMe, 4), .time = at(8, 0, 0)});
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  open();
  ASSERT_TRUE(driver_->tapText("System Messages"));
  ASSERT_TRUE(driver_->tapText("Bob"));
  settle();
  EXPECT_EQ(opened, (std::vector<std::string>{"system 4:1000", "chat 1:2001"}));
  screen().tableView()->setContentOffset({0, 30});
  screen().didDoubleTap();
  settle();
  EXPECT_DOUBLE_EQ(screen().tableView()->contentOffset().y, 0);
}

TEST_F(KWChatsViewControllerTest, TheContainerTurnsToChatsWhileTheRedDotIsUnseen) {
  open();
  EXPECT_EQ(container_->redDotIDsToObserve(), (std::vector<std::string>{"com.tolvan.reddot.chat"}));
  EXPECT_EQ(container_->selectedViewController(), chats_screen_);
  container_->setSelectedViewController(contacts_);
  platform::ui::Application::shared().resignActive();
  platform::ui::Application::shared().becomeActive();
  settle();
  EXPECT_EQ(container_->selectedViewController(), contacts_);
  chatRedDot = true;
  platform::ui::Application::shared().resignActive();
  platform::ui::Application::shared().becomeActive();
  settle();
  EXPECT_EQ(container_->selectedViewController(), chats_screen_);
  container_->setSelectedViewController(contacts_);
  container_->viewWillAppear(false);
  EXPECT_EQ(container_->selectedViewController(), chats_screen_);
}

}  // namespace
}  // namespace tolvan::testing
