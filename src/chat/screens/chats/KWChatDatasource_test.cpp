// The chat list over a real store: which chats are listed and in what order,
// how it follows arriving messages and changed people (and only those it
// shows), hiding by a swipe after a confirmation, marking all read, and the
// scrolling notices.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatDatasource.h"
#include "chat/screens/chats/KWChatListTestSupport.h"
#include "chat/screens/chats/KWChatsTableViewCell.h"
#include "platform/ui/InputDriver.h"
#include "platform/ui/Label.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWAlertViewController.h"

namespace tolvan::testing {
namespace {

class RecordingChatListDelegate : public KWChatDatasourceDelegate {
 public:
  void chatDatasourceDidSelectChat(const std::shared_ptr<KWChatVM>& chat) override {
    selected.push_back(chat);
  }
  void chatDatasourceDidEndScoll(RZElementsDatasource&) override { ++ended; }
  void chatDatasourceDidScroll(RZElementsDatasource&) override { ++scrolled; }
  void chatDatasourceDidRefresh(RZElementsDatasource&) override { ++refreshed; }
  std::vector<std::shared_ptr<KWChatVM>> selected;
  int ended = 0, scrolled = 0, refreshed = 0;
};

class KWChatDatasourceTest : public KWChatListTest {
 protected:
  void SetUp() override {
    KWChatListTest::SetUp();
    auto root = KWViewController::make<KWViewController>();
    nav_ = std::make_shared<platform::ui::NavigationController>(root);
    window_->setRootViewController(nav_);
    window_->layoutIfNeeded();
    root->view()->addSubview(table_);
  }
  void TearDown() override {
    datasource_.reset();
    nav_.reset();
    KWChatListTest::TearDown();
  }
  std::shared_ptr<KWChatDatasource> makeList() {
    datasource_ = KWChatDatasource::create(table_, delegate_, chatListContext());
    datasource_->refresh();
    layOut();
    return datasource_;
  }
  // The listed chats as "type:id", in order.
  std::vector<std::string> listed() const {
    std::vector<std::string> out;
    for (const auto& chat : datasource_->chatVMArr()) out.push_back(idOf(*chat));
    return out;
  }
  std::string shownTitle(int64_t row) {
    layOut();
    auto* cell =
        dynamic_cast<KWChatsTableViewCell*>(table_->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
    return cell ? cell->title()->text() : std::string();
  }

  std::shared_ptr<RecordingChatListDelegate> delegate_ = std::make_shared<RecordingChatListDelegate>();
  std::shared_ptr<KWChatDatasource> datasource_;
};

TEST_F(KWChatDatasourceTest, NoChatsIsOneEmptySection) {
  auto list = makeList();
  EXPECT_TRUE(list->isEmpty());
  ASSERT_EQ(list->rootElement()->numberOfSections(), 1);
  EXPECT_EQ(list->rootElement()->numberOfRowsInSection(0), 0);
  EXPECT_GE(delegate_->refreshed, 1);
}

TEST_F(KWChatDatasourceTest, ListsShownChatsNewestFirstWithClanChatsAmongThem) {
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(11, 0, 0)});
  put(Line{.chat = KWChatObjectID(kDave, 1), .time = at(11, 30, 0), .chatStatus = 1});      // hidden
  put(Line{.chat = KWChatObjectID(kDave + 1, 1), .time = at(11, 40, 0), .chatFlag = 257});  // blocked
  put(Line{.chat = KWChatObjectID(kMe, 4), .time = at(8, 0, 0)});
  write([&](platform::store::ObjectContext& ctx) {  // a chat with no message yet
    MoxChat empty(ctx.insertNewObject(MoxChat::kEntityName));
    empty.setChatIDValue(int64_t(kDave + 2));
    empty.setChatTypeValue(1);
  });
  addClan(kGuild, "Guild", at(10, 0, 0));
  auto list = makeList();
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2002", "6:80001", "1:2001", "4:1000"}));
  EXPECT_EQ(shownTitle(0), "Carol");
  // Buddies and the shown latest messages are watched.
  EXPECT_EQ(list->userForUpdate(), (std::unordered_set<uint64_t>{kBob, kCarol}));
  EXPECT_EQ(list->messageForUpdate().size(), 4u);
}

TEST_F(KWChatDatasourceTest, AnArrivingMessageMovesItsChatToTheTopWithTheDot) {
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0), .read = true});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(11, 0, 0), .read = true});
  put(Line{.chat = KWChatObjectID(kDave, 1), .time = at(10, 0, 0), .read = true});
  auto list = makeList();
  ASSERT_EQ(listed(), (std::vector<std::string>{"1:2002", "1:2003", "1:2001"}));
  const uint64_t fetches = list->fetchCount();
  put(Line{
      .chat = KWChatObjectID(kBob, 1), .serverID = 2, .time = at(11, 50, 0), .elements = {text("news!")}});
  layOut();
  // The row moved; the list was not read again.
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2001", "1:2002", "1:2003"}));
  EXPECT_EQ(list->fetchCount(), fetches);
  EXPECT_EQ(shownTitle(1), "Carol");
  EXPECT_EQ(shownTitle(2), "Dave");
  auto* top = dynamic_cast<KWChatsTableViewCell*>(table_->cellForRow(platform::ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(top);
  EXPECT_EQ(top->subtitle()->text(), "news!");
  EXPECT_FALSE(top->unreadDotOuter().isHidden());
  // The new latest message is the one watched for changes.
  EXPECT_TRUE(list->messageForUpdate().count(KWMessageObjectID(KWChatObjectID(kBob, 1), 2, 0)));
  EXPECT_FALSE(list->messageForUpdate().count(KWMessageObjectID(KWChatObjectID(kBob, 1), 1, 0)));

  // An older message stored late moves the chat down, not up.
  put(Line{.chat = KWChatObjectID(kBob, 1), .serverID = 3, .time = at(9, 30, 0)});
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2002", "1:2003", "1:2001"}));
  EXPECT_EQ(list->fetchCount(), fetches);
  // A chat that was not listed is read with the whole list.
  put(Line{.chat = KWChatObjectID(kDave + 1, 1), .time = at(12, 0, 0)});
  EXPECT_EQ(listed().front(), "1:2004");
  EXPECT_EQ(list->fetchCount(), fetches + 1);
}

// Two chats changed by one save: both rows leave their places and come in
// at their new ones, the rows between shift with the cells they have, and
// every shown row matches the list.
TEST_F(KWChatDatasourceTest, ChatsMovedByOneSaveUpdateOnlyTheirRows) {
  constexpr uint64_t kEve = kDave + 1;
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0), .read = true});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(11, 0, 0), .read = true});
  put(Line{.chat = KWChatObjectID(kDave, 1), .time = at(10, 0, 0), .read = true});
  put(Line{.chat = KWChatObjectID(kEve, 1), .from = kEve, .time = at(8, 0, 0), .read = true});
  auto list = makeList();
  ASSERT_EQ(listed(), (std::vector<std::string>{"1:2002", "1:2003", "1:2001", "1:2004"}));
  auto* carolCell = table_->cellForRow(platform::ui::IndexPath::forRow(0, 0));
  auto* bobCell = table_->cellForRow(platform::ui::IndexPath::forRow(2, 0));
  ASSERT_TRUE(carolCell && bobCell);
  const uint64_t fetches = list->fetchCount();
  const int refreshedBefore = delegate_->refreshed;

  // Eve from the bottom to the top; Dave changes and keeps his row.
  putAll({Line{.chat = KWChatObjectID(kEve, 1),
               .serverID = 2,
               .from = kEve,
               .time = at(11, 50, 0),
               .elements = {text("eve")}},
          Line{.chat = KWChatObjectID(kDave, 1),
               .serverID = 2,
               .from = kDave,
               .time = at(11, 40, 0),
               .elements = {text("dave")}}});
  layOut();
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2004", "1:2003", "1:2002", "1:2001"}));
  EXPECT_EQ(list->fetchCount(), fetches);
  EXPECT_FALSE(table_->lastUpdateWasInconsistent());
  EXPECT_EQ(delegate_->refreshed, refreshedBefore + 1);
  ASSERT_EQ(table_->numberOfRows(0), 4);
  // Carol and Bob were not reloaded: their rows moved down with their cells.
  EXPECT_EQ(table_->cellForRow(platform::ui::IndexPath::forRow(2, 0)), carolCell);
  EXPECT_EQ(table_->cellForRow(platform::ui::IndexPath::forRow(3, 0)), bobCell);
  const std::vector<std::pair<int64_t, std::string>> shown = {{0, "eve"}, {1, "dave"}, {2, "hi"}, {3, "hi"}};
  for (const auto& [row, subtitle] : shown) {
    auto* cell =
        dynamic_cast<KWChatsTableViewCell*>(table_->cellForRow(platform::ui::IndexPath::forRow(row, 0)));
    ASSERT_TRUE(cell) << row;
    EXPECT_EQ(cell->subtitle()->text(), subtitle) << row;
  }
  EXPECT_EQ(shownTitle(1), "Dave");
  EXPECT_EQ(shownTitle(2), "Carol");
  EXPECT_EQ(shownTitle(3), "Bob");

  // The later of the two coming in above the earlier one.
  putAll({Line{.chat = KWChatObjectID(kCarol, 1), .serverID = 3, .from = kCarol, .time = at(11, 55, 0)},
          Line{.chat = KWChatObjectID(kBob, 1), .serverID = 3, .time = at(11, 58, 0)}});
  layOut();
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2001", "1:2002", "1:2004", "1:2003"}));
  EXPECT_EQ(shownTitle(0), "Bob");
  EXPECT_EQ(shownTitle(1), "Carol");
  EXPECT_EQ(shownTitle(3), "Dave");
  EXPECT_EQ(list->fetchCount(), fetches);
}

TEST_F(KWChatDatasourceTest, RedrawsOnlyForRecordsItShows) {
  putDiscussion(kRaid, "Raid", kMe, {kMe, kBob, kCarol});
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  put(Line{.chat = KWChatObjectID(kRaid, 3), .from = kCarol, .time = at(10, 0, 0)});
  auto list = makeList();
  ASSERT_EQ(list->userForUpdate(), (std::unordered_set<uint64_t>{kBob, kCarol}));
  ASSERT_EQ(list->discussionForUpdate(), (std::unordered_set<uint64_t>{kRaid}));
  auto count = [&] { return list->refreshCount(); };

  uint64_t before = count();
  renameUserInStore(kDave, "Davey");  // neither a buddy listed nor a sender shown
  EXPECT_EQ(count(), before);
  renameUserInStore(kCarol, "Caroline");  // the discussion's latest sender
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(shownTitle(1), "Bob");

  before = count();
  putDiscussion(kRaid, "Raid night", kMe, {kMe, kBob, kCarol});
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(shownTitle(0), "Raid night");

  before = count();
  membershipChanged.sendNext({kRaid + 1});
  EXPECT_EQ(count(), before);
  membershipChanged.sendNext({kRaid});
  EXPECT_EQ(count(), before + 1);

  // The shown latest message changing its status is applied before the redraw.
  before = count();
  write([&](platform::store::ObjectContext& ctx) {
    auto m = MoxMessage::fetchMessageWithMessageID(KWMessageObjectID(KWChatObjectID(kBob, 1), 1, 0), ctx);
    ASSERT_TRUE(m);
    m.setStatusValue(2);
  });
  EXPECT_EQ(count(), before + 1);
  auto latest = list->messageForUpdate().at(KWMessageObjectID(KWChatObjectID(kBob, 1), 1, 0));
  EXPECT_EQ(latest->status(), 2);
}

TEST_F(KWChatDatasourceTest, HidingAChatAsksFirstAndActsOnTheSwipedRow) {
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(10, 0, 0)});
  makeList();
  platform::ui::InputDriver driver(window_);
  // Swipe the second row (Bob) and take the standard delete button.
  ASSERT_TRUE(table_->showSwipeActions(platform::ui::IndexPath::forRow(1, 0)));
  settle();
  ASSERT_TRUE(driver.tapText(KWChatDatasource::kDeleteActionTitle));
  settle();
  auto* alert = dynamic_cast<KWAlertViewController*>(nav_->presentedViewController().get());
  ASSERT_TRUE(alert);
  EXPECT_TRUE(driver.findByText("Are you sure you want to hide this chat?"));
  // A message arriving meanwhile reorders the list; the hide still means Bob.
  put(Line{.chat = KWChatObjectID(kBob, 1), .serverID = 2, .time = at(11, 0, 0)});
  ASSERT_TRUE(driver.tapText("Hide"));
  settle();
  EXPECT_EQ(requests, (std::vector<std::string>{"hide 1:2001"}));

  // Cancelling changes nothing.
  ASSERT_TRUE(table_->showSwipeActions(platform::ui::IndexPath::forRow(0, 0)));
  settle();
  ASSERT_TRUE(driver.tapText(KWChatDatasource::kDeleteActionTitle));
  settle();
  ASSERT_TRUE(driver.tapText("Cancel"));
  settle();
  EXPECT_EQ(requests.size(), 1u);
}

TEST_F(KWChatDatasourceTest, MarkAllReadTapsAndScrollNotices) {
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  auto list = makeList();
  list->clearUnreadChats();
  EXPECT_EQ(requests, (std::vector<std::string>{"read all"}));

  list->rootElement()
      ->elementAtIndexPath(platform::ui::IndexPath::forRow(0, 0))
      ->selectedCellForTableView(*table_);
  runUntilIdle();
  ASSERT_EQ(delegate_->selected.size(), 1u);
  EXPECT_EQ(idOf(*delegate_->selected[0]), "1:2001");

  list->scrollViewDidEndDragging(*table_, true);
  EXPECT_EQ(delegate_->ended, 0);
  list->scrollViewDidEndDecelerating(*table_);
  EXPECT_EQ(delegate_->ended, 1);
  list->scrollViewDidEndDragging(*table_, false);
  EXPECT_EQ(delegate_->ended, 2);
  table_->setContentOffset({0, 10});
  EXPECT_GE(delegate_->scrolled, 1);
}

TEST_F(KWChatDatasourceTest, ChatLevelChangesReadTheListAgain) {
  put(Line{.chat = KWChatObjectID(kBob, 1), .time = at(9, 0, 0)});
  put(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(10, 0, 0)});
  makeList();
  setChatFields(KWChatObjectID(kCarol, 1), std::nullopt, 1);  // hidden elsewhere
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2001"}));
  addClan(kGuild, "Guild", at(11, 0, 0));
  clanChatsChanged.sendNext(rx::Unit());
  EXPECT_EQ(listed(), (std::vector<std::string>{"6:80001", "1:2001"}));
  clanChats.clear();
  deletedChats.sendNext({KWChatObjectID(kGuild, 6)});
  EXPECT_EQ(listed(), (std::vector<std::string>{"1:2001"}));
}

}  // namespace
}  // namespace tolvan::testing
