// The message list's order and its life: time sections, placing and
// removing messages, pages and gaps, arrivals while scrolled up, the notices,
// and rebuilding when a shown user changes.
#include "chat/screens/KWMessageBaseDatasource.h"

#include <gtest/gtest.h>

#include "chat/screens/KWMessageAccessories.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "chat/screens/KWNonSystemMessageDatasource.h"
#include "ui/elements/RZRootElement.h"

namespace tolvan {
namespace {

using testing::KWMessageListTest;

struct Screen : KWMessageProtocol, KWMessageBaseDatasourceDelegate {
  void showMessagePreviewForMessageElement(const KWMessageElementVM& e) override { previews.push_back(e); }
  void didTapURL(const platform::URL& url) override { urls.push_back(url.absoluteString()); }
  void didTapPhoneNumber(const std::string& n) override { phones.push_back(n); }
  std::vector<KWMessageElementVM> previews;
  std::vector<std::string> urls, phones;
};

class KWMessageBaseDatasourceTest : public KWMessageListTest {
 protected:
  std::shared_ptr<KWNonSystemMessageDatasource> open(std::shared_ptr<KWChatVM> chat = nullptr) {
    screen_ = std::make_shared<Screen>();
    auto ds = KWNonSystemMessageDatasource::create(chat ? chat : buddyChat(), table_, screen_, source_,
                                                   listContext_);
    layOut();
    return ds;
  }
  // Server ids of the list, in order.
  static std::vector<uint64_t> ids(const KWMessageBaseDatasource& ds) {
    std::vector<uint64_t> out;
    for (const auto& m : ds.messages()) out.push_back(m->messageID().messageID());
    return out;
  }
  // Per section, the server ids of its rows' messages.
  static std::vector<std::vector<uint64_t>> sectionIDs(KWMessageBaseDatasource& ds) {
    std::vector<std::vector<uint64_t>> out;
    for (const auto& s : ds.sectionList()) {
      out.emplace_back();
      for (const auto& r : s->rows()) {
        out.back().push_back(std::static_pointer_cast<KWMessageDatasourceElementBase>(r)
                                 ->messageVM()
                                 ->messageID()
                                 .messageID());
      }
    }
    return out;
  }
  std::shared_ptr<Screen> screen_;
};

TEST_F(KWMessageBaseDatasourceTest, SectionsHoldSixtySecondsAfterTheirStartMinute) {
  source_->stored = {
      msg({.serverID = 1, .time = at(10, 0, 0)}),   msg({.serverID = 2, .time = at(10, 0, 59)}),
      msg({.serverID = 3, .time = at(10, 1, 0)}),   msg({.serverID = 4, .time = at(10, 1, 1)}),
      msg({.serverID = 5, .time = at(23, 59, 30)}), msg({.serverID = 6, .time = at(0, 0, 10, 19)})};
  auto ds = open();
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{1, 2, 3, 4, 5, 6}));
  // Placed one by one, newest first, a message joins the section it falls in.
  EXPECT_EQ(sectionIDs(*ds), (std::vector<std::vector<uint64_t>>{{1, 2}, {3, 4}, {5}, {6}}));
  auto firstRow = ds->rowsOfMessage(ds->messages().front()).at(0);

  // A shown user's new name rebuilds the whole list from its messages; an
  // unwatched user's change does nothing.
  addUser(kCarol, "Carol II", true);
  source_->users.sendNext({kCarol});
  EXPECT_EQ(ds->rowsOfMessage(ds->messages().front()).at(0), firstRow);
  addUser(kBob, "Robert", true);
  source_->users.sendNext({kBob});
  EXPECT_NE(ds->rowsOfMessage(ds->messages().front()).at(0), firstRow);
  // Built in one walk: 10:01:00 is 60.0 s after 10:00 and stays; 10:01:01 starts a section at
  // 10:01; midnight starts another day's section.
  EXPECT_EQ(sectionIDs(*ds), (std::vector<std::vector<uint64_t>>{{1, 2, 3}, {4}, {5}, {6}}));
  EXPECT_EQ(*ds->sectionList()[1]->startDate(), at(10, 1, 0));
  EXPECT_EQ(*ds->sectionList()[3]->startDate(), at(0, 0, 0, 19));
  EXPECT_FALSE(ds->hasMoreMessages());
  EXPECT_EQ(ds->rootElement()->numberOfSections(), 4);  // no loading row, no notice: Bob is a buddy
}

TEST_F(KWMessageBaseDatasourceTest, EqualTimesPutAcknowledgedFirstThenPendingBySequence) {
  source_->stored = {msg({.serverID = 5, .time = at(10, 0, 0)})};
  auto ds = open();
  source_->received.sendNext({msg({.seq = 7, .from = kMe, .time = at(10, 0, 0), .status = 1}),
                              msg({.serverID = 4, .time = at(10, 0, 0)}),
                              msg({.seq = 3, .from = kMe, .time = at(10, 0, 0), .status = 1})});
  std::vector<std::pair<uint64_t, uint64_t>> order;
  for (const auto& m : ds->messages()) order.emplace_back(m->messageID().messageID(), m->seqID());
  EXPECT_EQ(order, (std::vector<std::pair<uint64_t, uint64_t>>{{4, 0}, {5, 0}, {0, 3}, {0, 7}}));
  EXPECT_EQ(ds->sectionList().size(), 1u);
}

TEST_F(KWMessageBaseDatasourceTest, PagesOfTwentyWithTheLoadingRowOnTop) {
  for (int i = 1; i <= 25; ++i)
    source_->stored.push_back(msg({.serverID = uint64_t(i), .time = at(9, i, 0)}));
  auto ds = open();
  EXPECT_EQ(ds->messages().size(), 20u);
  EXPECT_EQ(ds->messages().front()->messageID().messageID(), 6u);
  EXPECT_TRUE(ds->hasMoreMessages());
  EXPECT_EQ(source_->serverPageRequests, 0);
  auto first = ds->rootElement()->sections().front();
  ASSERT_TRUE(std::dynamic_pointer_cast<KWMessageAccessoryLoading>(first->rows().at(0)));

  // At the very top the next page comes: five from the store, then the server.
  table_->setContentOffset({0, 0});
  ds->scrollViewDidEndDecelerating(*table_);
  EXPECT_EQ(ds->messages().size(), 25u);
  EXPECT_FALSE(ds->hasMoreMessages());
  // The server's answer reads the store again, which asks the server again.
  EXPECT_EQ(source_->serverPageRequests, 2);
  EXPECT_FALSE(std::dynamic_pointer_cast<KWMessageAccessoryLoading>(
      ds->rootElement()->sections().front()->rows().at(0)));
}

TEST_F(KWMessageBaseDatasourceTest, AFailedServerPageKeepsTheLoadingRowToTryAgain) {
  for (int i = 1; i <= 5; ++i) source_->stored.push_back(msg({.serverID = uint64_t(i), .time = at(9, i, 0)}));
  source_->serverPage = rx::Signal<uint64_t>::error(platform::Error{"test", 1, {}});
  auto ds = open();
  EXPECT_EQ(ds->messages().size(), 5u);
  EXPECT_TRUE(ds->hasMoreMessages());
  EXPECT_TRUE(std::dynamic_pointer_cast<KWMessageAccessoryLoading>(
      ds->rootElement()->sections().front()->rows().at(0)));
  // The loading row stays above the visible area.
  EXPECT_GE(table_->contentOffset().y, 40);

  // The network is back: scrolling to the top asks again and the row goes.
  source_->serverPage = rx::Signal<uint64_t>::just(0);
  table_->setContentOffset({0, 0});
  ds->scrollViewDidEndDecelerating(*table_);
  EXPECT_FALSE(ds->hasMoreMessages());
  EXPECT_FALSE(std::dynamic_pointer_cast<KWMessageAccessoryLoading>(
      ds->rootElement()->sections().front()->rows().at(0)));
}

TEST_F(KWMessageBaseDatasourceTest, AnEmptyChatShowsItsFirstMessageAndReadsAgain) {
  auto ds = open();
  EXPECT_TRUE(ds->messages().empty());
  EXPECT_FALSE(ds->hasMoreMessages());
  EXPECT_EQ(ds->rootElement()->numberOfSections(), 0);
  const int reads = source_->storeReads;
  source_->received.sendNext({msg({.serverID = 1})});
  EXPECT_EQ(ds->messages().size(), 1u);
  EXPECT_GT(source_->storeReads, reads);
  // Messages of other chats are not this list's.
  source_->received.sendNext({msg({.serverID = 9, .chat = KWChatObjectID(kCarol, 1)})});
  EXPECT_EQ(ds->messages().size(), 1u);
}

TEST_F(KWMessageBaseDatasourceTest, TheNewsOfAMessageTheListReadFromTheStoreShowsItOnce) {
  source_->latest = msg({.serverID = 10, .time = at(9, 0, 0)});
  auto ds = open();
  source_->received.sendNext(
      {msg({.serverID = 10, .time = at(9, 0, 0)}), msg({.serverID = 11, .time = at(9, 1, 0)})});
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{10, 11}));
}

TEST_F(KWMessageBaseDatasourceTest, AGapInServerIDsIsLeftToTheEngineWhoseFillLandsInOrder) {
  source_->latest = msg({.serverID = 10, .time = at(9, 0, 0)});
  auto ds = open();
  const int pagesBefore = source_->serverPageRequests;
  // A jump over 11 and 12 asks the server for nothing from the list (not
  // even after a login); the engine's fetch of what the batch skipped lands
  // in order when it is announced.
  source_->received.sendNext({msg({.serverID = 13, .time = at(9, 3, 0)})});
  source_->tcpLogin.sendNext(rx::Unit());
  runUntilIdle();
  EXPECT_EQ(source_->serverPageRequests, pagesBefore);
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{10, 13}));
  source_->received.sendNext(
      {msg({.serverID = 11, .time = at(9, 1, 0)}), msg({.serverID = 12, .time = at(9, 2, 0)})});
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{10, 11, 12, 13}));
  // A removed message is not shown.
  source_->received.sendNext({msg({.serverID = 14, .time = at(9, 4, 0), .flag = 1})});
  source_->received.sendNext({msg({.serverID = 15, .time = at(9, 5, 0)})});
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{10, 11, 12, 13, 15}));
}

TEST_F(KWMessageBaseDatasourceTest, AnArrivalWhileScrolledUpShowsThePreviewAndKeepsThePlace) {
  for (int i = 1; i <= 20; ++i)
    source_->stored.push_back(msg({.serverID = uint64_t(i), .time = at(9, 2 * i, 0)}));
  auto ds = open();
  ASSERT_TRUE(ds->isScrollAtBottom());
  ds->scrollViewWillBeginDragging(*table_);
  table_->setContentOffset({0, 100});
  ds->scrollViewDidEndDragging(*table_, false);
  EXPECT_EQ(ds->scrollState(), 1u);

  source_->received.sendNext({msg({.serverID = 21, .time = at(10, 0, 0)})});
  EXPECT_EQ(table_->contentOffset().y, 100);
  ASSERT_EQ(screen_->previews.size(), 1u);
  EXPECT_EQ(screen_->previews[0].messageVM()->messageID().messageID(), 21u);

  // One's own message brings the list to the bottom.
  source_->received.sendNext({msg({.seq = 5, .from = kMe, .time = at(10, 1, 0), .status = 1})});
  clock().advance(std::chrono::seconds(1));  // the scroll's animation
  runUntilIdle();
  layOut();
  EXPECT_TRUE(ds->isScrollAtBottom());
  EXPECT_EQ(screen_->previews.size(), 1u);
}

TEST_F(KWMessageBaseDatasourceTest, RemovingAPendingMessageMatchesItsSender) {
  source_->stored = {msg({.serverID = 30, .seq = 9, .from = kBob, .time = at(9, 0, 0)})};
  auto ds = open();
  source_->received.sendNext({msg({.seq = 9, .from = kMe, .time = at(9, 0, 30), .status = 1})});
  ASSERT_EQ(ds->messages().size(), 2u);

  // The server confirms mine: it is found again by sender and sequence id.
  source_->updated.sendNext(
      KWMessageUpdateInfo({msg({.serverID = 31, .seq = 9, .from = kMe, .time = at(9, 0, 30)})}, true));
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{30, 31}));

  source_->received.sendNext({msg({.seq = 4, .from = kMe, .time = at(9, 1, 0), .status = 2})});
  EXPECT_EQ(ds->removeMessageWithSeq(9, kCarol), KWMessageBaseDatasource::kNotFound);
  source_->deleted.sendNext({KWMessageObjectID(KWChatObjectID(kBob, 1), 0, 4)});
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{30, 31}));
  source_->deleted.sendNext({KWMessageObjectID(KWChatObjectID(kBob, 1), 30, 9)});
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{31}));
}

TEST_F(KWMessageBaseDatasourceTest, NoticesForNotABuddyAndForABlockedChat) {
  struct Case {
    const char* name;
    KWChatObjectID chat;
    int32_t flag;
    bool partnerIsBuddy;
    std::optional<std::string> notice;
  };
  const Case cases[] = {
      {"buddy", KWChatObjectID(kBob, 1), 0, true, std::nullopt},
      {"not a buddy", KWChatObjectID(kBob, 1), 0, false, "This person is not your buddy yet."},
      {"blocked buddy, no longer a buddy", KWChatObjectID(kBob, 1), 1, false,
       "This person is not your buddy yet."},
      {"blocked discussion", KWChatObjectID(77, 3), 1, true, "This chat has been blocked by you"},
      {"discussion", KWChatObjectID(77, 3), 0, true, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    addUser(kBob, "Bob", c.partnerIsBuddy);
    source_ = std::make_shared<testing::KWScriptedListSource>();
    source_->stored = {msg({.serverID = 1, .chat = c.chat})};
    auto ds = open(chatVM(c.chat, c.flag));
    auto last = std::dynamic_pointer_cast<KWMessageAccessoryBuddyStatus>(
        ds->rootElement()->sections().back()->rows().back());
    EXPECT_EQ(last ? std::optional<std::string>(last->text()) : std::nullopt, c.notice);
  }
  // Made a buddy: the buddy list's change takes the notice away.
  addUser(kBob, "Bob", false);
  source_ = std::make_shared<testing::KWScriptedListSource>();
  auto ds = open(buddyChat());
  EXPECT_EQ(ds->rootElement()->numberOfSections(), 1);
  addUser(kBob, "Bob", true);
  source_->buddies.sendNext(rx::Unit{});
  EXPECT_EQ(ds->rootElement()->numberOfSections(), 0);
}

TEST_F(KWMessageBaseDatasourceTest, LinkTapsAllReachTheScreenAndPhoneTapsOnlyDialableOnes) {
  auto ds = open();
  KWRichTextView view;
  // The screen's link policy is the gate: the list hands every link on, the
  // app's own deep links included.
  const std::vector<std::string> urls{"https://example.com/a", "http://example.com",
                                      "tolvan://deeplink?type=open_url", "javascript:alert(1)"};
  for (const auto& url : urls) {
    if (auto u = platform::URL::parse(url)) ds->richTextViewDidTapURL(view, *u);
  }
  EXPECT_EQ(screen_->urls, urls);
  for (const char* n : {"+65 6123-4567", "*100#", "12;ext=3", "tel:123", ""})
    ds->richTextViewDidTapOnPhoneNumber(view, n);
  EXPECT_EQ(screen_->phones, (std::vector<std::string>{"+65 6123-4567", "*100#"}));
}

}  // namespace
}  // namespace tolvan
