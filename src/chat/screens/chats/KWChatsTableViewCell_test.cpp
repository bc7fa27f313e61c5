// The chat list row on the 375-point phone with the fixed-metric font: the
// unread dot by chat type and read mark, names and member counts, status
// icons, the preview line's sender prefix, picture hint and failed mark, the
// time texts, and the layout numbers.
#include <gtest/gtest.h>

#include "chat/screens/chats/KWChatElement.h"
#include "chat/screens/chats/KWChatListTestSupport.h"
#include "chat/screens/chats/KWChatsTableViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "ui/screens/KWAvatarView.h"

namespace tolvan::testing {
namespace {

using platform::ui::Rect;

class KWChatsTableViewCellTest : public KWChatListTest {
 protected:
  std::shared_ptr<KWChatsTableViewCell> rowFor(const std::shared_ptr<KWChatVM>& chat) {
    auto cell = RZElementCell::make<KWChatsTableViewCell>(platform::ui::TableViewCellStyle::Default, "row");
    cell->setFrame({0, 0, 375, KWChatsTableViewCell::kRowHeight});
    // As in the list: the cell names its chat through its row.
    rows_.push_back(KWChatElement::create(chat, chatListContext()));
    cell->setDelegate(rows_.back());
    cell->setChat(chat);
    cell->layoutIfNeeded();
    return cell;
  }
  std::shared_ptr<KWChatVM> stored(KWChatObjectID id) { return lists().chatVMForChatID(id); }
  std::shared_ptr<KWChatsTableViewCell> rowFor(const Line& line) {
    put(line);
    return rowFor(stored(line.chat));
  }
  std::vector<std::shared_ptr<KWChatElement>> rows_;
};

TEST_F(KWChatsTableViewCellTest, UnreadDotByChatTypeAndReadMark) {
  putDiscussion(kRaid, "Raid", kMe, {kMe, kBob, kCarol, kDave, kCarol + 10});
  struct Case {
    const char* name;
    KWChatObjectID chat;
    bool read;
    bool dotShown;
    Rect ring;
  };
  // Avatar (10, 11, 46, 46): a buddy's plain dot 7 points in from its corner,
  // a group's ringed dot 3 points in.
  const Case cases[] = {
      {"buddy unread", KWChatObjectID(kBob, 1), false, true, {56 - 4.5 - 7, 11 - 4.5 + 7, 9, 9}},
      {"buddy read", KWChatObjectID(kCarol, 1), true, false, {56 - 4.5 - 7, 11 - 4.5 + 7, 9, 9}},
      {"discussion unread", KWChatObjectID(kRaid, 3), false, true, {56 - 5 - 3, 11 - 5 + 3, 10, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto cell = rowFor(Line{.chat = c.chat, .from = kBob, .read = c.read});
    EXPECT_EQ(cell->unreadDotOuter().isHidden(), !c.dotShown);
    EXPECT_EQ(cell->unreadDotOuter().frame(), c.ring);
    const double b = cell->unreadDotBorderWidth();
    EXPECT_EQ(cell->unreadDotInner().frame(), (Rect{b, b, c.ring.width() - 2 * b, c.ring.height() - 2 * b}));
  }
  // A clan chat compares its own read mark with its own latest message.
  auto unread = addClan(kGuild, "Guild", at(9, 0, 0));
  EXPECT_FALSE(rowFor(unread)->unreadDotOuter().isHidden());
  auto read = addClan(kGuild + 1, "Guild 2", at(9, 0, 0), true);
  EXPECT_TRUE(rowFor(read)->unreadDotOuter().isHidden());
}

TEST_F(KWChatsTableViewCellTest, NamesCountsAndStatusIcons) {
  putDiscussion(kRaid, "Raid", kMe, {kMe, kBob, kCarol, kDave, kCarol + 10});
  auto discussion = rowFor(Line{.chat = KWChatObjectID(kRaid, 3)});
  EXPECT_EQ(discussion->title()->text(), "Raid");
  EXPECT_FALSE(discussion->groupMessageCount().isHidden());
  EXPECT_EQ(discussion->groupMessageCount().text(), "(5)");
  // Right of the name, at its top.
  EXPECT_EQ(discussion->groupMessageCount().frame().minX(), discussion->title()->frame().maxX() + 5);

  auto clan = addClan(kGuild, "Guild", at(9, 0, 0));
  EXPECT_EQ(rowFor(clan)->groupMessageCount().text(), "(3)");

  users_[kBob]->rename = "100% Bob %@";
  auto buddy = rowFor(Line{.chat = KWChatObjectID(kBob, 1)});
  EXPECT_EQ(buddy->title()->text(), "100% Bob %@");
  EXPECT_TRUE(buddy->groupMessageCount().isHidden());
  EXPECT_EQ(buddy->statusIconName(), "");

  struct Icon {
    KWChatObjectID chat;
    uint64_t serverID;
    int32_t flag;
    const char* icon;
  };
  const Icon icons[] = {
      {KWChatObjectID(kMe, 4), 1, 1536, "chat_nav_ic_msg_mute"},        // a muted system chat
      {KWChatObjectID(kMe, 4), 2, 0, "chat_nav_ic_notice"},             // the system chat
      {KWChatObjectID(kCarol, 1), 1, 257 | 1536, "chat_nav_ic_block"},  // blocked wins
      {KWChatObjectID(kDave, 1), 1, 1536, "chat_nav_ic_msg_mute"},
  };
  for (const auto& i : icons) {
    SCOPED_TRACE(i.icon);
    auto cell = rowFor(Line{.chat = i.chat, .serverID = i.serverID, .from = kBob, .chatFlag = i.flag});
    EXPECT_EQ(cell->statusIconName(), i.icon);
    EXPECT_FALSE(cell->statusIndicatorImageView().isHidden());
    // 15 × 15, 10 from the right, on the preview line.
    EXPECT_EQ(cell->statusIndicatorImageView().frame().minX(), 375 - 10 - 15);
    EXPECT_DOUBLE_EQ(cell->statusIndicatorImageView().frame().midY(), cell->subtitle()->frame().midY());
  }
  auto system = rowFor(stored(KWChatObjectID(kMe, 4)));
  EXPECT_EQ(system->title()->text(), "System Messages");
  EXPECT_EQ(system->accessibilityLabel(), "Tolvan+");
  EXPECT_EQ(system->icon()->type(), KWAvatarView::SystemChat);

  // A chat of a kind the list does not name.
  EXPECT_EQ(rowFor(std::make_shared<KWChatVM>(KWChatObjectID(5, 2)))->title()->text(), "Chat");
}

TEST_F(KWChatsTableViewCellTest, PreviewLine) {
  putDiscussion(kRaid, "Raid", kMe, {kMe, kBob, kCarol});
  const KWChatObjectID raid(kRaid, 3);
  KWMessageElement picture;
  picture.type = KWMessageElement::Image;
  picture.imageKind = KWMessageElement::FileService;
  picture.thumbnailURL = "https://cdn.example.com/p.png";

  auto said = rowFor(Line{.chat = raid, .from = kBob, .elements = {text("see you")}});
  EXPECT_EQ(said->subtitle()->text(), "Bob: see you");
  EXPECT_TRUE(said->lastMessageHintImageView().isHidden());

  auto pictured = rowFor(Line{.chat = raid, .serverID = 2, .from = kCarol, .elements = {picture}});
  EXPECT_EQ(pictured->subtitle()->text(), "Carol: ");
  EXPECT_FALSE(pictured->lastMessageHintImageView().isHidden());
  EXPECT_EQ(pictured->lastMessageHintImageView().frame().minX(), pictured->subtitle()->frame().maxX());

  // Events, notifications, requests and app messages name no sender.
  for (int32_t type : {10, 11, 12, 13}) {
    auto event = rowFor(Line{.chat = raid, .serverID = uint64_t(type), .messageType = type});
    EXPECT_EQ(event->subtitle()->text().rfind("Bob: ", 0), std::string::npos) << type;
  }
  // A buddy chat names nobody.
  EXPECT_EQ(rowFor(Line{.chat = KWChatObjectID(kBob, 1), .elements = {text("yo")}})->subtitle()->text(),
            "yo");

  // The user's own failed message: the warning mark first, the text after it.
  auto failed = rowFor(Line{.chat = KWChatObjectID(kCarol, 1), .serverID = 0, .from = kMe, .status = 2});
  ASSERT_FALSE(failed->lastMessageStatusView().isHidden());
  const double mark = failed->lastMessageStatusView().frame().width();
  EXPECT_EQ(failed->lastMessageStatusView().frame().minX(), failed->title()->frame().minX());
  EXPECT_EQ(failed->subtitle()->frame().minX(), failed->title()->frame().minX() + mark + 6);
  // Somebody else's failure is not the user's to resend.
  EXPECT_TRUE(rowFor(Line{.chat = KWChatObjectID(kDave, 1), .from = kDave, .status = 2})
                  ->lastMessageStatusView()
                  .isHidden());

  // A removed latest message: no time, no preview, no dot.
  auto removed = rowFor(Line{.chat = KWChatObjectID(kBob, 1), .serverID = 9, .messageFlag = 1});
  EXPECT_TRUE(removed->lastMessageTimestamp().isHidden());
  EXPECT_EQ(removed->subtitle()->text(), "");
  EXPECT_TRUE(removed->unreadDotOuter().isHidden());
}

TEST_F(KWChatsTableViewCellTest, TimesAndLayout) {
  // Now is 18 Dec 12:00 UTC.
  auto today = rowFor(Line{.chat = KWChatObjectID(kBob, 1), .time = at(10, 5, 0)});
  // The locale's own time text (ICU puts a narrow space before "AM").
  EXPECT_EQ(today->lastMessageTimestamp().text(), formattedTime(at(10, 5, 0)));
  EXPECT_EQ(today->lastMessageTimestamp().text().substr(0, 5), "10:05");
  auto yesterday = rowFor(Line{.chat = KWChatObjectID(kCarol, 1), .time = at(23, 0, 0, 17)});
  EXPECT_EQ(yesterday->lastMessageTimestamp().text(), "Yesterday");
  auto older = rowFor(Line{.chat = KWChatObjectID(kDave, 1), .time = at(9, 0, 0, 2)});
  EXPECT_EQ(older->lastMessageTimestamp().text(), "12/2/26");

  // Title and preview as one block centred on the row, 4 apart; the title
  // at most 140 wide; the time 10 from the right on the title's middle.
  users_[kBob]->rename = std::string(60, 'W');
  auto cell = rowFor(stored(KWChatObjectID(kBob, 1)));
  const Rect title = cell->title()->frame();
  const Rect sub = cell->subtitle()->frame();
  EXPECT_EQ(title.minX(), 10 + 46 + 15);
  EXPECT_EQ(title.width(), KWChatsTableViewCell::kTitleMaxWidth);
  EXPECT_EQ(sub.minY(), title.maxY() + 4);
  EXPECT_DOUBLE_EQ(title.minY(), (68 - (title.height() + 4 + sub.height())) / 2);
  const Rect stamp = cell->lastMessageTimestamp().frame();
  EXPECT_DOUBLE_EQ(stamp.maxX(), 375 - 10);
  EXPECT_DOUBLE_EQ(stamp.midY(), title.midY());
  // The separator runs from the title to the right edge.
  EXPECT_EQ(cell->bottomSeperator().frame().minX(), title.minX());
  EXPECT_DOUBLE_EQ(cell->bottomSeperator().frame().maxX(), 375);
  EXPECT_DOUBLE_EQ(cell->bottomSeperator().frame().maxY(), 68);
}

TEST_F(KWChatsTableViewCellTest, NarrowOrZeroWidthLaysOutFinitely) {
  put(Line{.chat = KWChatObjectID(kBob, 1)});
  auto cell = rowFor(stored(KWChatObjectID(kBob, 1)));
  for (double w : {0.0, 30.0}) {
    cell->setFrame({0, 0, w, 68});
    cell->layoutIfNeeded();
    EXPECT_GE(cell->subtitle()->frame().width(), 0);
    EXPECT_TRUE(std::isfinite(cell->title()->frame().minY()));
  }
}

}  // namespace
}  // namespace tolvan::testing
