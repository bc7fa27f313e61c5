// The list of an open clan chat against a scripted clan chat manager: the
// first batch, the history pages one ahead of the user, the gap to the
// chat's latest message, and the manager's live changes, all on the manual
// clock.
#include "clans/screens/KWClanMessageDatasource.h"

#include <gtest/gtest.h>

#include "chat/KWClanChatVM.h"
#include "chat/screens/KWMessageAccessories.h"
#include "chat/screens/KWMessageListTestSupport.h"
#include "clans/screens/KWClanMessageSource.h"
#include "platform/net/Reachability.h"
#include "ui/elements/RZRootElement.h"

namespace tolvan {
namespace {

using MessageList = KWClanMessageSource::MessageList;
using platform::WallTime;

const KWChatObjectID kClanChat(7001, 6);

// The manager as the test scripts it: page requests wait for the test's answer.
class ScriptedClanSource final : public KWClanMessageSource {
 public:
  struct PageRequest {
    uint64_t startID;
    std::optional<WallTime> start, end;
    uint64_t endID;
    rx::Subject<MessageList> answer;
  };

  MessageList fetchFirstBatchFromMemory(const KWChatObjectID&) override { return batch; }
  void saveFirstBatch(const MessageList& m, const KWChatObjectID&) override { saved.push_back(m); }
  std::shared_ptr<KWClanChatVM> clanChatVMForChatID(const KWChatObjectID&) override { return chat; }
  rx::Signal<MessagePtr> didReceiveNewClanMessage() override { return received.signal(); }
  rx::Signal<std::vector<KWMessageObjectID>> didDeleteMessages() override { return deleted.signal(); }
  rx::Signal<KWClanMessageSendStatusBuilder> didUpdateMessageStatus() override { return status.signal(); }
  rx::Signal<rx::Unit> didUpdateChatList() override { return chatList.signal(); }
  rx::Signal<std::vector<uint64_t>> didUpdateUsers() override { return users.signal(); }
  rx::Signal<MessageList> fetchWithStartID(uint64_t startID, std::optional<WallTime> start,
                                           std::optional<WallTime> end, uint64_t endID,
                                           const KWChatObjectID&) override {
    requests.push_back({startID, start, end, endID, {}});
    return requests.back().answer.signal();
  }
  std::shared_ptr<platform::net::Reachability> reachability() override { return network; }

  void answer(size_t i, const MessageList& page) {
    auto answer = requests.at(i).answer;
    answer.sendNext(page);
    answer.sendCompleted();
  }
  void fail(size_t i, platform::Error error) { requests.at(i).answer.sendError(std::move(error)); }

  MessageList batch;
  std::vector<MessageList> saved;
  std::shared_ptr<KWClanChatVM> chat = std::make_shared<KWClanChatVM>(kClanChat);
  rx::Subject<MessagePtr> received;
  rx::Subject<std::vector<KWMessageObjectID>> deleted;
  rx::Subject<KWClanMessageSendStatusBuilder> status;
  rx::Subject<rx::Unit> chatList;
  rx::Subject<std::vector<uint64_t>> users;
  std::vector<PageRequest> requests;
  std::shared_ptr<platform::net::ManualReachability> network =
      std::make_shared<platform::net::ManualReachability>();
};

struct ClanScreen : KWMessageProtocol, KWMessageBaseDatasourceDelegate {
  void showMessagePreviewForMessageElement(const KWMessageElementVM& e) override { previews.push_back(e); }
  std::vector<KWMessageElementVM> previews;
};

class KWClanMessageDatasourceTest : public testing::KWMessageListTest {
 protected:
  void SetUp() override {
    KWMessageListTest::SetUp();
    clans_ = std::make_shared<ScriptedClanSource>();
    screen_ = std::make_shared<ClanScreen>();
  }
  std::shared_ptr<KWClanMessageDatasource> open() {
    auto ds = KWClanMessageDatasource::create(
        std::make_shared<KWChatVM>(kClanChat), table_, std::weak_ptr<KWMessageProtocol>(screen_),
        std::weak_ptr<KWMessageBaseDatasourceDelegate>(screen_), clans_, listContext_);
    layOut();
    return ds;
  }
  static std::shared_ptr<KWMessageVM> clan(uint64_t id, WallTime time, uint64_t from = kBob, uint64_t seq = 0,
                                           int32_t status = 0) {
    KWClanMessageBuilder b;
    b.messageID = KWMessageObjectID(kClanChat, id, seq);
    b.createTime = time;
    b.fromUserID = from;
    b.status = status;
    b.elements = {text("m" + std::to_string(id))};
    return std::make_shared<KWMessageVM>(b);
  }
  // `count` messages with ids from `first` on, a minute apart from `time`.
  static MessageList run(uint64_t first, size_t count, WallTime time) {
    MessageList out;
    for (size_t i = 0; i < count; ++i) out.push_back(clan(first + i, time + std::chrono::minutes(i)));
    return out;
  }
  static std::vector<uint64_t> ids(const KWMessageBaseDatasource& ds) {
    std::vector<uint64_t> out;
    for (const auto& m : ds.messages()) out.push_back(m->messageID().messageID());
    return out;
  }
  static std::vector<uint64_t> range(uint64_t first, uint64_t last) {
    std::vector<uint64_t> out;
    for (uint64_t i = first; i <= last; ++i) out.push_back(i);
    return out;
  }
  static bool showsLoadingRow(KWMessageBaseDatasource& ds) {
    const auto& sections = ds.rootElement()->sections();
    return !sections.empty() && !sections.front()->rows().empty() &&
           std::dynamic_pointer_cast<KWMessageAccessoryLoading>(sections.front()->rows().front());
  }
  void finishScrolling() {
    clock().advance(std::chrono::seconds(1));  // the scroll's animation
    runUntilIdle();
    layOut();
  }
  void reachTop(KWMessageBaseDatasource& ds, double y = 0) {
    table_->setContentOffset({0, y});
    ds.scrollViewDidEndDecelerating(*table_);
  }
  std::shared_ptr<ScriptedClanSource> clans_;
  std::shared_ptr<ClanScreen> screen_;
};

TEST_F(KWClanMessageDatasourceTest, AnEmptyBatchAsksForTheNewestPageAndShowsItAtTheBottom) {
  auto ds = open();
  EXPECT_EQ(ds->rootElement()->numberOfSections(), 0);  // no rows, no loading row
  ASSERT_EQ(clans_->requests.size(), 1u);
  EXPECT_EQ(clans_->requests[0].startID, 0u);
  EXPECT_EQ(clans_->requests[0].start, clock().now());
  EXPECT_EQ(clans_->requests[0].end, std::nullopt);

  clans_->answer(0, run(101, 20, at(9, 0, 0)));
  layOut();
  EXPECT_EQ(ids(*ds), range(101, 120));
  EXPECT_TRUE(ds->isScrollAtBottom());
  // The next older page is asked for at once, from the oldest shown.
  ASSERT_EQ(clans_->requests.size(), 2u);
  EXPECT_EQ(clans_->requests[1].startID, 101u);
  EXPECT_EQ(clans_->requests[1].start, at(9, 0, 0));
  EXPECT_TRUE(ds->hasMoreMessages());
  EXPECT_TRUE(showsLoadingRow(*ds));
}

TEST_F(KWClanMessageDatasourceTest, AShortBatchTakesTheFirstPageOnTopAtOnce) {
  clans_->batch = run(201, 12, at(10, 0, 0));
  auto ds = open();
  EXPECT_EQ(ids(*ds), range(201, 212));  // before any answer
  ASSERT_EQ(clans_->requests.size(), 1u);
  EXPECT_EQ(clans_->requests[0].startID, 201u);

  clans_->answer(0, run(181, 20, at(9, 0, 0)));
  layOut();
  EXPECT_EQ(ids(*ds), range(181, 212));
  EXPECT_TRUE(ds->isScrollAtBottom());
  EXPECT_EQ(clans_->requests.size(), 2u);  // prefetch of the next one
  // The prefetched page waits; a page of 19 says there is no more after it.
  clans_->answer(1, run(162, 19, at(8, 0, 0)));
  EXPECT_EQ(ds->messages().size(), 32u);
  EXPECT_EQ(ds->fetchedMessage().size(), 19u);
  reachTop(*ds);
  EXPECT_EQ(ds->messages().size(), 51u);
  EXPECT_FALSE(ds->hasMoreMessages());
  EXPECT_FALSE(showsLoadingRow(*ds));
  EXPECT_EQ(clans_->requests.size(), 2u);  // nothing older to ask for
}

TEST_F(KWClanMessageDatasourceTest, AFullBatchBuffersThePageUntilTheTopIsReached) {
  clans_->batch = run(301, 20, at(10, 0, 0));
  auto ds = open();
  clans_->answer(0, run(281, 20, at(9, 0, 0)));
  EXPECT_EQ(ids(*ds), range(301, 320));  // buffered only
  EXPECT_EQ(ds->fetchedMessage().size(), 20u);
  EXPECT_EQ(clans_->requests.size(), 1u);

  // Not quite at the top: nothing moves.
  reachTop(*ds, 0.5);
  EXPECT_EQ(ds->messages().size(), 20u);
  // At the top: the page shows, the row that was on top stays in view with
  // 50 points of the new rows above it, and the next page is asked for.
  layOut();
  auto top = ds->rowsOfMessage(ds->messages().front()).front();
  reachTop(*ds);
  layOut();
  EXPECT_EQ(ids(*ds), range(281, 320));
  auto ip = ds->indexPathOfMessage(top);
  ASSERT_TRUE(ip);
  EXPECT_DOUBLE_EQ(table_->contentOffset().y, ds->contentOffsetDiffForIndexPathAtTop(*ip) - 50);
  ASSERT_EQ(clans_->requests.size(), 2u);
  EXPECT_EQ(clans_->requests[1].startID, 281u);

  // Reaching the top twice while it is on its way asks once; it then shows.
  reachTop(*ds);
  reachTop(*ds);
  EXPECT_EQ(clans_->requests.size(), 2u);
  EXPECT_TRUE(ds->addFetchedMessageToCurrentList());
  clans_->answer(1, run(261, 20, at(8, 0, 0)));
  EXPECT_EQ(ds->messages().size(), 60u);
  EXPECT_EQ(clans_->requests.size(), 3u);
}

TEST_F(KWClanMessageDatasourceTest, AFailedPageKeepsTheBatchAndIsAskedAgainAtTheTop) {
  clans_->batch = run(401, 5, at(10, 0, 0));
  auto ds = open();
  clans_->fail(0, platform::Error(platform::kURLErrorDomain, -1001));
  EXPECT_EQ(ids(*ds), range(401, 405));
  EXPECT_EQ(ds->currentRequestingMsgID(), KWClanMessageDatasource::kNoPageRequest);
  // Older history may exist: the loading row shows and the top asks again.
  EXPECT_TRUE(ds->hasMoreMessages());
  EXPECT_TRUE(showsLoadingRow(*ds));
  reachTop(*ds);
  ASSERT_EQ(clans_->requests.size(), 2u);
  EXPECT_EQ(clans_->requests[1].startID, 401u);
  // The page that was to show at once still does.
  clans_->answer(1, run(396, 5, at(9, 0, 0)));
  EXPECT_EQ(ids(*ds), range(396, 405));
  EXPECT_FALSE(ds->hasMoreMessages());
  EXPECT_FALSE(showsLoadingRow(*ds));
}

TEST_F(KWClanMessageDatasourceTest, TheGapToTheLatestMessageIsFilledPageByPage) {
  struct Case {
    const char* name;
    uint64_t latest;
    size_t gapRequests;
  };
  for (const Case c : {Case{"latest is stored", 520, 0}, Case{"latest is newer", 600, 3}}) {
    SCOPED_TRACE(c.name);
    clans_ = std::make_shared<ScriptedClanSource>();
    clans_->batch = run(501, 20, at(10, 0, 0));  // 10:00 ... 10:19
    clans_->chat->setLatestMsg(clan(c.latest, at(12, 0, 0)));
    auto ds = open();
    EXPECT_EQ(ds->fetchingGap(), c.gapRequests != 0);
    if (!c.gapRequests) {
      EXPECT_EQ(clans_->requests.size(), 1u);  // the older page only
      continue;
    }
    // The latest message shows at once at the bottom.
    EXPECT_EQ(ds->messages().back()->messageID().messageID(), 600u);
    ASSERT_EQ(clans_->requests.size(), 2u);
    const auto& gap = clans_->requests[1];
    EXPECT_EQ(gap.startID, 600u);
    EXPECT_EQ(gap.start, at(12, 0, 0));
    EXPECT_EQ(gap.endID, 520u);
    EXPECT_EQ(gap.end, at(10, 19, 0));
    // Pages of 20 ask for the next below their oldest message; a shorter
    // page ends it. The pages land in time order between the two bounds.
    clans_->answer(1, run(580, 20, at(11, 30, 0)));
    ASSERT_EQ(clans_->requests.size(), 3u);
    EXPECT_EQ(clans_->requests[2].startID, 580u);
    EXPECT_EQ(clans_->requests[2].start, at(11, 30, 0));
    EXPECT_EQ(clans_->requests[2].endID, 520u);
    clans_->answer(2, run(570, 10, at(11, 0, 0)));
    EXPECT_FALSE(ds->fetchingGap());
    auto want = range(501, 520);
    for (uint64_t id : range(570, 579)) want.push_back(id);
    for (uint64_t id : range(580, 599)) want.push_back(id);
    want.push_back(600);
    EXPECT_EQ(ids(*ds), want);
  }
}

TEST_F(KWClanMessageDatasourceTest, AGapPageWaitsForTheNetworkAndAGivenUpGapIsTriedAgain) {
  clans_->batch = run(501, 3, at(10, 0, 0));
  clans_->chat->setLatestMsg(clan(600, at(12, 0, 0)));
  clans_->network->setStatus(platform::net::NetworkStatus::NotReachable);
  auto ds = open();
  ASSERT_EQ(clans_->requests.size(), 2u);  // the older page, the gap
  clans_->fail(1, platform::Error(platform::kURLErrorDomain, -1009));
  runUntilIdle();
  EXPECT_EQ(clans_->requests.size(), 2u);
  clans_->network->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  runUntilIdle();
  ASSERT_EQ(clans_->requests.size(), 3u);
  EXPECT_EQ(clans_->requests[2].startID, 600u);

  // Refused outright: the fetch ends instead of staying "fetching", and the
  // next chat list change looks again.
  clans_->fail(2, platform::Error("com.tolvan.test", 7));
  runUntilIdle();
  EXPECT_FALSE(ds->fetchingGap());
  clans_->chatList.sendNext(rx::Unit());
  ASSERT_EQ(clans_->requests.size(), 4u);
  EXPECT_EQ(clans_->requests[3].startID, 600u);
  clans_->answer(3, run(550, 2, at(11, 0, 0)));
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{501, 502, 503, 550, 551, 600}));
}

TEST_F(KWClanMessageDatasourceTest, NewWithdrawnAndFailedMessagesAreFollowed) {
  clans_->batch = run(701, 20, at(10, 0, 0));
  auto ds = open();
  ASSERT_TRUE(ds->isScrollAtBottom());
  // Someone else's message while at the bottom: it scrolls along.
  clans_->received.sendNext(clan(721, at(10, 30, 0)));
  finishScrolling();
  EXPECT_TRUE(ds->isScrollAtBottom());
  EXPECT_TRUE(screen_->previews.empty());
  // Scrolled up: the preview instead.
  table_->setContentOffset({0, 100});
  ds->scrollViewDidEndDragging(*table_, false);
  clans_->received.sendNext(clan(722, at(10, 31, 0)));
  EXPECT_EQ(table_->contentOffset().y, 100);
  ASSERT_EQ(screen_->previews.size(), 1u);
  EXPECT_EQ(screen_->previews[0].messageVM()->messageID().messageID(), 722u);
  // Other chats' messages and the same message twice change nothing.
  KWClanMessageBuilder other;
  other.messageID = KWMessageObjectID(KWChatObjectID(7002, 6), 723, 0);
  other.createTime = at(10, 32, 0);
  clans_->received.sendNext(std::make_shared<KWMessageVM>(other));
  clans_->received.sendNext(clan(722, at(10, 31, 0)));
  EXPECT_EQ(ds->messages().size(), 22u);

  // One's own pending message always brings the list to the bottom.
  auto mine = clan(0, at(10, 33, 0), kMe, 5, 1);
  clans_->received.sendNext(mine);
  finishScrolling();
  EXPECT_TRUE(ds->isScrollAtBottom());
  // It fails, then the resend withdraws it and announces it again.
  clans_->status.sendNext({KWMessageObjectID(kClanChat, 0, 5), 2});
  EXPECT_EQ(ds->messages().back()->status(), 2);
  clans_->deleted.sendNext(
      {KWMessageObjectID(kClanChat, 0, 5), KWMessageObjectID(KWChatObjectID(7002, 6), 0, 5)});
  EXPECT_EQ(ds->messages().size(), 22u);
  clans_->received.sendNext(mine);
  EXPECT_EQ(ds->messages().back(), mine);
  // Another chat's withdrawal of the same id leaves it.
  clans_->deleted.sendNext({KWMessageObjectID(KWChatObjectID(7002, 6), 0, 5)});
  EXPECT_EQ(ds->messages().size(), 23u);
}

TEST_F(KWClanMessageDatasourceTest, MinuteSectionsFollowTheMessagesOwnTimes) {
  clans_->batch = {clan(1, at(10, 0, 5)), clan(2, at(10, 0, 50)), clan(3, at(10, 1, 5))};
  auto ds = open();
  ASSERT_EQ(ds->sectionList().size(), 2u);
  EXPECT_EQ(*ds->sectionList()[0]->startDate(), at(10, 0, 0));
  EXPECT_EQ(*ds->sectionList()[1]->startDate(), at(10, 1, 0));
  EXPECT_EQ(ds->sectionList()[0]->rows().size(), 2u);

  // A page before the first section: 09:59:58 opens its own section on
  // top, 10:00:01 joins the first one above its rows.
  clans_->answer(0, {clan(98, at(9, 59, 58)), clan(99, at(10, 0, 1))});
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{98, 99, 1, 2, 3}));
  ASSERT_EQ(ds->sectionList().size(), 3u);
  EXPECT_EQ(*ds->sectionList()[0]->startDate(), at(9, 59, 0));
  EXPECT_EQ(ds->sectionList()[1]->rows().size(), 3u);

  // Live messages are placed by their times too: exactly 60 s after its
  // section's minute a message joins it, as a rebuild would put it, and a
  // late one lands where its time is.
  clans_->received.sendNext(clan(5, at(10, 2, 0)));
  clans_->received.sendNext(clan(4, at(10, 1, 30)));
  EXPECT_EQ(ids(*ds), (std::vector<uint64_t>{98, 99, 1, 2, 3, 4, 5}));
  EXPECT_EQ(ds->sectionList().size(), 3u);
  // Equal times keep one order whatever way the messages came: by server
  // id, the pending ones after them by sequence id.
  clans_->received.sendNext(clan(0, at(10, 2, 0), kMe, 8, 1));
  clans_->received.sendNext(clan(0, at(10, 2, 0), kMe, 7, 1));
  clans_->received.sendNext(clan(6, at(10, 2, 0)));
  std::vector<std::pair<uint64_t, uint64_t>> tail;
  for (size_t i = 6; i < ds->messages().size(); ++i)
    tail.emplace_back(ds->messages()[i]->messageID().messageID(), ds->messages()[i]->seqID());
  EXPECT_EQ(tail, (std::vector<std::pair<uint64_t, uint64_t>>{{5, 0}, {6, 0}, {0, 7}, {0, 8}}));
  auto before = ids(*ds);
  ds->clearSectionList();
  EXPECT_EQ(ds->sectionList().size(), 3u);
  EXPECT_EQ(ids(*ds), before);
}

TEST_F(KWClanMessageDatasourceTest, SendersNamesRebuildTheRowsAlsoWhenTheStoreMeetsThemLater) {
  constexpr uint64_t kStranger = 3003;  // not in the store yet
  clans_->batch = {clan(1, at(10, 0, 0), kBob), clan(2, at(10, 0, 10), kStranger)};
  auto ds = open();
  auto row = ds->rowsOfMessage(ds->messages().front()).front();
  clans_->users.sendNext({kCarol});  // not shown: nothing
  EXPECT_EQ(ds->rowsOfMessage(ds->messages().front()).front(), row);
  addUser(kStranger, "Stranger", false);
  clans_->users.sendNext({kStranger});
  EXPECT_NE(ds->rowsOfMessage(ds->messages().front()).front(), row);
  row = ds->rowsOfMessage(ds->messages().front()).front();
  addUser(kBob, "Robert", true);
  clans_->users.sendNext({kBob});
  EXPECT_NE(ds->rowsOfMessage(ds->messages().front()).front(), row);
}

TEST_F(KWClanMessageDatasourceTest, LeavingHandsTheNewestTwentyBackAsTheFirstBatch) {
  auto empty = open();
  empty->saveLatestBatch();
  EXPECT_TRUE(clans_->saved.empty());

  clans_->batch = run(801, 12, at(10, 0, 0));
  auto ds = open();
  ds->listWillDisappear();
  ASSERT_EQ(clans_->saved.size(), 1u);
  EXPECT_EQ(clans_->saved[0], clans_->batch);
  clans_->answer(1, run(781, 20, at(9, 0, 0)));
  ds->saveLatestBatch();
  ASSERT_EQ(clans_->saved.size(), 2u);
  ASSERT_EQ(clans_->saved[1].size(), 20u);
  EXPECT_EQ(clans_->saved[1].front()->messageID().messageID(), 793u);
  EXPECT_EQ(clans_->saved[1].back()->messageID().messageID(), 812u);
}

TEST_F(KWClanMessageDatasourceTest, ThePicturesOfTheListForTheViewer) {
  KWClanMessageBuilder b;
  b.messageID = KWMessageObjectID(kClanChat, 3, 0);
  b.createTime = at(10, 0, 20);
  b.fromUserID = kBob;
  KWMessageElement image;
  image.type = KWMessageElement::Image;
  image.imageURL = "https://files.tolvan.test/a.png";
  KWAppInfo shot, page;
  shot.displayType = KWAppInfo::Image;
  page.displayType = KWAppInfo::Link;
  b.elements = {text("look"), image, KWMessageElement::ofApp(page), KWMessageElement::ofApp(shot)};
  clans_->batch = {clan(1, at(10, 0, 0)), std::make_shared<KWMessageVM>(b)};
  auto ds = open();
  auto pictures = ds->imageMessageVMArr();
  ASSERT_TRUE(pictures);
  std::vector<uint64_t> indexes;
  for (const auto& p : *pictures) indexes.push_back(p->msgElemIndex());
  EXPECT_EQ(indexes, (std::vector<uint64_t>{1, 3}));
}

}  // namespace
}  // namespace tolvan
