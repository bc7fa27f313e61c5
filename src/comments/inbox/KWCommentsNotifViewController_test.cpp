/*
 * Drives the notification screen against the test server and checks its rows, its requests and
 * what it asks of other subsystems. Each test adds notifications first, then pushes the screen,
 * because pushing starts the first page request. The tests wait for isFetching to fall before they
 * look at rows. Faults set on the server stand for failed and slow answers, and a recording inbox
 * stands in for the real services.
 */
#include "comments/inbox/KWCommentsNotifViewController.h"

#include <gtest/gtest.h>

#include "comments/compose/KWCommentComposeTestFixture.h"
#include "comments/inbox/KWCommentInboxLinks.h"
#include "devserver/Faults.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/screens/KWThemedNavigationBar.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeComment.h"
#include "ui/theme/KWThemeManager.h"
#include "ui/theme/KWThemeType.h"

namespace tolvan::testing {
namespace {

using nlohmann::json;

class KWCommentsNotifScreenTest : public KWCommentComposeTest {
 protected:
  void SetUp() override {
    // The base goes first, since the hub used below is not made here.
    KWCommentComposeTest::SetUp();
    inbox_ = std::make_shared<RecordingInbox>();
    // Provided before any push, because the screen takes its services in its constructor.
    hub_->ports().provide<KWCommentInboxServices>(inbox_);
  }
  // A notification of the signed-in user on game 7, newest last.
  uint64_t addNotif(int kind, int status,
                    std::optional<std::string> url = "https://forum.tolvan.test/t/1045") {
    // The root comment id carries the kind, so a recorded reply tells which row it came from: kind
    // 2 gives 302.
    json n = {{"noti_type", kind},
              {"obj_id", kObject},
              {"root_comment_id", 300 + kind},
              {"status", status},
              {"create_time", 1700000000},
              {"modify_time", 1700000000},
              {"extra_data",
               {{"username", "Aino"},
                {"avatar", "https://avatar.tolvan.test/10002.png"},
                {"num", 1},
                {"comment", {{"content", "hi"}}},
                {"thread_title", "Tips"}}}};
    // With no address the key is left out altogether, not sent as null.
    if (url) n["extra_data"]["url"] = *url;
    // Kind 6 brings its own marked-up text, which the table test looks for as plain "Season two".
    if (kind == 6) n["extra_data"]["content"] = "<notif>Season <b>two</b></notif>";
    return service_->addNotification(kUser, 7, n);
  }
  std::shared_ptr<KWCommentsNotifViewController> push(std::optional<uint32_t> game = 7) {
    auto screen = KWViewController::make<KWCommentsNotifViewController>(hub_->screenContext(), game);
    nav_->pushViewController(screen, false);
    window_->layoutIfNeeded();
    return screen;
  }
  // Counts the empty row too, so 1 can mean an empty list.
  size_t rows(KWCommentsNotifViewController& screen) {
    const auto& sections = screen.datasource()->rootElement()->sections();
    return sections.empty() ? 0 : sections[0]->rows().size();
  }
  // Gives null when the row is of another type, such as the empty row. The index must be in range.
  std::shared_ptr<KWCommentNotifElement> row(KWCommentsNotifViewController& screen, size_t i) {
    return std::dynamic_pointer_cast<KWCommentNotifElement>(
        screen.datasource()->rootElement()->sections()[0]->rows()[i]);
  }
  // Returns at once when no request is under way, so call it after the step that starts one.
  bool loaded(KWCommentsNotifViewController& screen) {
    return until([&] { return !screen.datasource()->isFetching(); });
  }
  std::vector<uint64_t> pageOffsets() {
    // The start offset of each page request, in order. A request without one shows up as 999,
    // which no test expects.
    std::vector<uint64_t> out;
    for (const auto& r : requests("notifications/get/"))
      out.push_back(json::parse(r.body).value("start", uint64_t{999}));
    return out;
  }

  // What the screen asked of the other subsystems, in order.
  struct RecordingInbox : KWCommentInboxServices {
    std::vector<std::string> pages, replies;
    std::vector<uint32_t> clearedGames;
    void openWebPage(const std::string& url) override { pages.push_back(url); }
    void openReplyScreen(uint64_t root, const std::string& object,
                         const std::optional<std::string>&) override {
      // Written as object#root, so that one string checks both ids.
      replies.push_back(object + "#" + std::to_string(root));
    }
    void clearGameRedDot(uint32_t game) override { clearedGames.push_back(game); }
  };
  std::shared_ptr<RecordingInbox> inbox_;
};

TEST_F(KWCommentsNotifScreenTest, PagesOfTenEndWithAnEmptyOneAndRepeatsTakeTheirOldPlace) {
  // The kinds run 1, 2, 3, 1, 2, 3, 1, all of which make rows.
  for (int i = 0; i < 7; ++i) addNotif(1 + i % 3, 1);
  auto screen = push();
  ASSERT_TRUE(loaded(*screen));
  EXPECT_EQ(screen->navBar()->title(), "Comments");
  EXPECT_EQ(rows(*screen), 7u);
  // The count moves by the page size, 10, and not by the 7 received, so the next request starts at
  // 10.
  EXPECT_EQ(screen->datasource()->notificationFetchCount(), 10u);
  EXPECT_EQ(inbox_->clearedGames, (std::vector<uint32_t>{7}));
  screen->datasource()->fetchMoreNotifications();
  ASSERT_TRUE(loaded(*screen));
  EXPECT_TRUE(screen->datasource()->stopFetching());
  // Paging has ended, so this call must send nothing; the offsets below stay at 0 and 10.
  screen->datasource()->fetchMoreNotifications();
  settle();
  EXPECT_EQ(pageOffsets(), (std::vector<uint64_t>{0, 10}));
  // A page that brings a loaded id again replaces it in place.
  const uint64_t first = screen->datasource()->notificationSet()[0]->notifID;
  service_->setAnswer("notifications/get/",
                      {{"notification_list", json::array({{{"noti_id", first},
                                                           {"noti_type", 2},
                                                           {"obj_id", kObject},
                                                           {"status", 1},
                                                           {"extra_data", json::object()}}})}});
  screen->datasource()->reset();
  ASSERT_TRUE(loaded(*screen));
  EXPECT_EQ(screen->datasource()->notificationSet().size(), 1u);
  // Both the oldest and the newest of the seven (i = 0 and i = 6) were kind 1, so type 2 shows
  // that the new answer is the one in the list.
  EXPECT_EQ(screen->datasource()->notificationSet()[0]->notifType, 2u);
}

TEST_F(KWCommentsNotifScreenTest, UnsupportedKindsMakeNoRowsAndOnlyNothingAtAllShowsTheEmptyRow) {
  auto empty = push();
  ASSERT_TRUE(loaded(*empty));
  ASSERT_EQ(rows(*empty), 1u);
  EXPECT_EQ(empty->datasource()->rootElement()->sections()[0]->rows()[0]->className(),
            "KWCommentNotifEmptyElement");
  nav_->popViewController(false);
  // Kind 9 is not one the list can show.
  addNotif(9, 0);
  auto odd = push();
  ASSERT_TRUE(loaded(*odd));
  EXPECT_EQ(odd->datasource()->notificationSet().size(), 1u);
  // The notification is kept but makes no row. The set is not empty, so the empty row stays away
  // as well: 0 rows here against 1 above.
  EXPECT_EQ(rows(*odd), 0u);
}

TEST_F(KWCommentsNotifScreenTest, AFailedPageEndsPagingUntilThePullStartsAgainFromZero) {
  for (int i = 0; i < 10; ++i) addNotif(1, 1);
  // Set before the push, or the first page would already have been asked for without the fault.
  server().faults().set("POST", "/api/notifications/get/", devserver::Fault::withStatus(500));
  auto screen = push();
  ASSERT_TRUE(loaded(*screen));
  EXPECT_TRUE(screen->datasource()->stopFetching());
  EXPECT_EQ(rows(*screen), 1u);  // the empty row
  server().faults().clearAll();
  screen->datasource()->reset();
  ASSERT_TRUE(loaded(*screen));
  EXPECT_EQ(rows(*screen), 10u);
  // The last request starts at 0, so the new run took no offset from the failed one.
  EXPECT_EQ(pageOffsets().back(), 0u);
}

TEST_F(KWCommentsNotifScreenTest, AResetDropsTheAnswerOfThePageUnderWay) {
  // Twelve make a full first page of 10 and leave 2 for the second.
  for (int i = 0; i < 12; ++i) addNotif(1, 1);
  auto screen = push();
  ASSERT_TRUE(loaded(*screen));
  ASSERT_EQ(rows(*screen), 10u);
  // The second page is slow; the pull starts again before it answers.
  server().faults().set("POST", "/api/notifications/get/",
                        devserver::Fault::delayed(std::chrono::seconds(5)));
  screen->datasource()->fetchMoreNotifications();
  // Waits until the server has seen the second request, so that the reset really has one to end.
  ASSERT_TRUE(until([&] { return requests("notifications/get/").size() == 2; }));
  // Cleared first, so the new first page answers without the delay.
  server().faults().clearAll();
  screen->datasource()->reset();
  ASSERT_TRUE(loaded(*screen));
  // Six seconds take the clock past the 5-second delay, when the late answer would have come.
  advance(std::chrono::seconds(6));
  settle();
  // Only the new first page: the late page for offset 10 did not add its two.
  EXPECT_EQ(rows(*screen), 10u);
  // A late page that got through would have moved the count on to 20.
  EXPECT_EQ(screen->datasource()->notificationFetchCount(), 10u);
}

TEST_F(KWCommentsNotifScreenTest, TapsMarkReadAndOpenWhatTheNotificationIsAbout) {
  // Newest come first in the list, so the rows are kind 5, 6, 4 and 2, at indexes 0 to 3.
  addNotif(2, 0);                                   // newest last: shown 4th
  addNotif(4, 0, std::nullopt);                     // no page
  addNotif(6, 1, "javascript:alert(1)");            // not a web page
  addNotif(5, 1, "https://forum.tolvan.test/t/9");  // shown 1st
  auto screen = push();
  ASSERT_TRUE(loaded(*screen));
  ASSERT_EQ(rows(*screen), 4u);
  auto unreadBG = currentAppTheme()->comment()->colorCommentUnreadBG();
  // Kind 2, unread: the reply screen at once, the tint goes once the mark is taken.
  auto reply = row(*screen, 3);
  // The element's handler does not look at the cell it is given, so the shared sizing cell will
  // do.
  reply->commentNotifElementCellTapped(KWCommentNotifElement::sizingCell());
  EXPECT_EQ(inbox_->replies, (std::vector<std::string>{std::string(kObject) + "#302"}));
  ASSERT_TRUE(until([&] { return reply->notif()->status == 1; }));
  EXPECT_EQ(requests("notifications/read/").size(), 1u);
  // Read ones send no mark; only web pages open.
  row(*screen, 0)->commentNotifElementCellTapped(KWCommentNotifElement::sizingCell());
  row(*screen, 1)->commentNotifElementCellTapped(KWCommentNotifElement::sizingCell());
  row(*screen, 2)->commentNotifElementCellTapped(KWCommentNotifElement::sizingCell());
  settle();
  EXPECT_EQ(inbox_->pages, (std::vector<std::string>{"https://forum.tolvan.test/t/9"}));
  // The kind 4 was unread.
  EXPECT_TRUE(until([&] { return requests("notifications/read/").size() == 2; }));
  // Makes sure the unread tint can be told from a read row's clear background.
  EXPECT_NE(unreadBG, platform::ui::Color::clear());
}

TEST_F(KWCommentsNotifScreenTest, ReadAllClearsEveryRowWithoutAFetchAndAFailureKeepsThem) {
  for (int i = 0; i < 3; ++i) addNotif(1, 0);
  auto screen = push();
  ASSERT_TRUE(loaded(*screen));
  // The first attempt fails, and the status must then still be 0.
  server().faults().set("POST", "/api/notifications/readall/", devserver::Fault::withStatus(500));
  screen->readAll();
  settle();
  EXPECT_EQ(screen->datasource()->notificationSet()[0]->status, 0u);
  server().faults().clearAll();
  // Counted just before the second attempt, so that any fetch it caused would show at the end.
  const size_t pages = requests("notifications/get/").size();
  // Goes through the bar button this time, which also covers its link to readAll.
  screen->navBar()->tappedRightBtn();
  ASSERT_TRUE(until([&] { return screen->datasource()->notificationSet()[2]->status == 1; }));
  for (const auto& n : screen->datasource()->notificationSet()) EXPECT_EQ(n->status, 1u);
  EXPECT_EQ(requests("notifications/get/").size(), pages);
}

TEST_F(KWCommentsNotifScreenTest, ATableOfRowsShowsTintedUnreadAndAThemeSwitchStartsAgain) {
  addNotif(1, 1);
  // Added last and unread, so it is the first cell and the tinted one; the read kind 1 comes
  // second and is clear.
  addNotif(6, 0);
  auto screen = push();
  ASSERT_TRUE(loaded(*screen));
  window_->layoutIfNeeded();
  auto* custom = driver_->findByText("Season two");
  ASSERT_TRUE(custom);
  auto cells = screen->tableView()->visibleCells();
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->backgroundColor(), currentAppTheme()->comment()->colorCommentUnreadBG());
  EXPECT_EQ(cells[1]->backgroundColor(), platform::ui::Color::clear());
  const size_t pages = requests("notifications/get/").size();
  // Switches to the other type whichever is current, so the theme really changes.
  ui_->themes->setCurrentThemeType(ui_->themes->currentThemeType() == KWThemeTypeDark ? KWThemeTypeLight
                                                                                      : KWThemeTypeDark);
  // Exactly one more page request: the switch starts the list again by itself.
  ASSERT_TRUE(until([&] { return requests("notifications/get/").size() == pages + 1; }));
  ASSERT_TRUE(loaded(*screen));
  // 10 and not 20, because the count went back to zero before the new page.
  EXPECT_EQ(screen->datasource()->notificationFetchCount(), 10u);
}

TEST_F(KWCommentsNotifScreenTest, WithoutAGameTheListStillLoadsAndNoRedDotIsCleared) {
  addNotif(1, 0);
  // The notification belongs to game 7 but is still listed when no game is named.
  auto screen = push(std::nullopt);
  ASSERT_TRUE(loaded(*screen));
  EXPECT_EQ(rows(*screen), 1u);
  EXPECT_TRUE(inbox_->clearedGames.empty());
  // The key is absent from the request, not sent as 0 or null.
  EXPECT_FALSE(json::parse(requests("notifications/get/")[0].body).contains("game_id"));
}

TEST(KWCommentInboxLinksTest, OnlyWebAddressesOpen) {
  // The scheme is matched without regard to case.
  for (const char* ok : {"https://a.test/x", "HTTP://a.test"}) EXPECT_TRUE(kwCommentInboxIsWebLink(ok)) << ok;
  // Other schemes, the empty string and a scheme with no host after it are all refused.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "tolvan://deeplink", "", "https://"})
    EXPECT_FALSE(kwCommentInboxIsWebLink(bad)) << bad;
}

}  // namespace
}  // namespace tolvan::testing
