// The thread-list logics: each kind's defaults, what each asks of the forum
// service (sort, filter, keyword, tag, author; drafts) and the cached first
// batch (read early only within the turn it began in), the thread set without
// repeats, and the change signals (an author's list follows deletions only
// while its author is the signed-in user).
#include <gtest/gtest.h>

#include "forum/screens/KWForumScreensTestFixture.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "rx/SignalTesting.h"

namespace tolvan {
namespace {

using testing::makeBatch;
using testing::makeThread;

// Runs the thread-list logics against the fixture's forum service, which starts each test with 25
// threads by user 7. A test builds a logic on the stack, runs the signals it returns through await
// or value, then checks both the batch that came back and the query string the service received.
// Signals come wrapped in an optional, so the tests dereference them only for kinds that supply
// one. The query check reads the latest list request, so it has to follow its own fetch before
// another logic fetches.
class KWForumThreadListLogicTest : public testing::KWForumScreensTest {
 protected:
  void SetUp() override {
    KWForumScreensTest::SetUp();
    api_->seedThreads(kForum, 25, 7);
  }
  // The query string of the last list request.
  std::string lastListQuery() {
    // Each match overwrites the one before, so the last request wins; the result stays empty when
    // no list was requested.
    std::string query;
    for (const auto& r : forumRequests())
      if (r.path.find("/threads") != std::string::npos) query = r.query;
    return query;
  }
};

TEST_F(KWForumThreadListLogicTest, EachKindAppliesItsDefaults) {
  struct Case {
    uint32_t orderBy;
    bool topicAndSticky;
  };
  // Only sort order 1 puts the topic and stickies at the head; 0, 2 and 4 must leave both off.
  for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{4, false}}) {
    KWForumThreadListLogicList list(KWScreenContext::of(hub_), kForum, c.orderBy);
    EXPECT_EQ(list.hasTopic(), c.topicAndSticky) << c.orderBy;
    EXPECT_EQ(list.hasSticky(), c.topicAndSticky) << c.orderBy;
    EXPECT_TRUE(list.showEmptyView());
    EXPECT_EQ(list.emptyViewType(), KWForumEmptyViewTypeThreads);
    EXPECT_FALSE(list.showUser());
  }
  KWForumThreadListLogicSearchByString search(KWScreenContext::of(hub_), kForum, "x");
  KWForumThreadListLogicTag tag(KWScreenContext::of(hub_), kForum, KWForumTag{});
  EXPECT_FALSE(search.showEmptyView());
  EXPECT_FALSE(tag.showEmptyView());
  EXPECT_EQ(KWForumThreadListLogicUser(KWScreenContext::of(hub_), kForum, 7).emptyViewType(),
            KWForumEmptyViewTypeMyThreads);
  EXPECT_EQ(KWForumThreadListLogicDraft(KWScreenContext::of(hub_), kForum).emptyViewType(),
            KWForumEmptyViewTypeDrafts);

  // The base kind answers with an empty optional rather than a signal that sends nothing, so a
  // caller must test the result before subscribing.
  KWForumThreadListLogic base(KWScreenContext::of(hub_), kForum);
  EXPECT_FALSE(base.fetchPlaceholderBatch());
  EXPECT_FALSE(base.fetchFirstBatch());
  EXPECT_FALSE(base.fetchNextBatchWithStart(20));
  EXPECT_FALSE(base.didUpdateFirstBatch());
}

TEST_F(KWForumThreadListLogicTest, KindsAskTheServiceForTheirListAndTheCacheHoldsTheFirstPage) {
  KWForumThreadListLogicList list(KWScreenContext::of(hub_), kForum, KWForumSortByRecommend, 2);
  // This read has to come before the first fetch, which fills the cache. With nothing stored the
  // signal ends without a value, unlike the fetch below, which sends one batch holding an empty
  // list.
  EXPECT_TRUE(await(*list.fetchPlaceholderBatch()).values.empty());
  auto first = value(*list.fetchFirstBatch());
  EXPECT_NE(lastListQuery().find("sort_by=2"), std::string::npos) << lastListQuery();
  EXPECT_NE(lastListQuery().find("filter=2"), std::string::npos) << lastListQuery();
  // The favourites filter of user 7 holds nothing: an empty page.
  EXPECT_TRUE(first.threads && first.threads->empty());

  // The 25 seeded threads split into a page of 20, whose nextStart of 20 is the offset of the next
  // request, and a last page of 5.
  KWForumThreadListLogicList latest(KWScreenContext::of(hub_), kForum, KWForumSortByPostingTime);
  auto page = value(*latest.fetchFirstBatch());
  ASSERT_TRUE(page.threads);
  EXPECT_EQ(page.threads->size(), 20u);
  EXPECT_EQ(page.nextStart, 20u);
  // The fetch just made stored its page, so the same logic's cache read now sends exactly one
  // batch of 20.
  auto cached = await(*latest.fetchPlaceholderBatch()).values;
  ASSERT_EQ(cached.size(), 1u);
  EXPECT_EQ(cached[0].threads->size(), 20u);
  auto second = value(*latest.fetchNextBatchWithStart(20));
  EXPECT_EQ(second.threads->size(), 5u);
  EXPECT_NE(lastListQuery().find("offset=20"), std::string::npos) << lastListQuery();

  KWForumThreadListLogicSearchByString search(KWScreenContext::of(hub_), kForum, "Thread");
  (void)value(*search.fetchFirstBatch());
  EXPECT_NE(lastListQuery().find("keyword="), std::string::npos) << lastListQuery();
  KWForumTag tagValue;
  tagValue.displayID = 3;
  KWForumThreadListLogicTag tag(KWScreenContext::of(hub_), kForum, tagValue);
  (void)value(*tag.fetchFirstBatch());
  EXPECT_NE(lastListQuery().find("tag_display_id=3"), std::string::npos) << lastListQuery();
  KWForumThreadListLogicUser author(KWScreenContext::of(hub_), kForum, 7);
  auto mine = value(*author.fetchFirstBatch());
  EXPECT_NE(lastListQuery().find("author_uid=7"), std::string::npos) << lastListQuery();
  // The count covers all 25 threads of the author, more than the 20 the first page above held.
  EXPECT_EQ(mine.threadCount, 25u);
}

// A forum list that counts the cache reads it starts.
class CountingListLogic : public KWForumThreadListLogicList {
 public:
  using KWForumThreadListLogicList::KWForumThreadListLogicList;
  std::optional<Batch> fetchPlaceholderBatch() override {
    // Counts when a read is asked for, not when its signal is subscribed to, so a reused early
    // read leaves the number unchanged.
    ++reads;
    return KWForumThreadListLogicList::fetchPlaceholderBatch();
  }
  int reads = 0;
};

TEST_F(KWForumThreadListLogicTest, AnEarlyCacheReadServesOnlyTheTurnItBeganIn) {
  CountingListLogic latest(KWScreenContext::of(hub_), kForum, KWForumSortByPostingTime);
  // Taken in the turn it began in: that read, not a second one.
  latest.prefetchPlaceholderBatch();
  // Nothing may be awaited between the prefetch and this call, since running the loop would end
  // the turn and drop the early read.
  auto early = latest.placeholderBatch();
  EXPECT_EQ(latest.reads, 1);
  ASSERT_TRUE(early);
  EXPECT_TRUE(await(*early).values.empty());  // nothing was cached yet

  // Not taken before its turn ended: dropped, and the cache is read anew,
  // with the first page stored since.
  latest.prefetchPlaceholderBatch();
  (void)value(*latest.fetchFirstBatch());
  auto late = await(*latest.placeholderBatch()).values;
  // One read from the first part, one from the second prefetch and one made anew, because waiting
  // for the first batch ended the turn.
  EXPECT_EQ(latest.reads, 3);
  ASSERT_EQ(late.size(), 1u);
  ASSERT_TRUE(late[0].threads);
  EXPECT_EQ(late[0].threads->size(), 20u);

  // A kind whose read can change after it is made is read when asked.
  testing::ScriptedThreadListLogic scripted(KWScreenContext::of(hub_), kForum);
  scripted.prefetchPlaceholderBatch();
  // Set after the prefetch but within the same turn, so a batch read early and kept would lack
  // threads 4 and 5.
  scripted.cached = makeBatch({4, 5}, 0, 0);
  auto asked = await(*scripted.placeholderBatch()).values;
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].threads->size(), 2u);
}

TEST_F(KWForumThreadListLogicTest, TheThreadSetKeepsFirstInstancesInOrder) {
  KWForumThreadListLogic logic(KWScreenContext::of(hub_), kForum);
  logic.updateThreadsWithNextBatch(makeBatch({1, 2, 3}, 0, 3));
  auto again = makeBatch({2, 4}, 3, 0);
  (*again.threads)[0] = makeThread(2, "renamed");
  // The overlapping batch {2, 4} adds only 4 to {1, 2, 3}. Thread 2 keeps its place and its old
  // title, so a repeat never updates the thread already held.
  logic.updateThreadsWithNextBatch(again);
  logic.updateThreadsWithNextBatch(makeBatch({}, 5, 0));
  ASSERT_EQ(logic.threads().size(), 4u);
  std::vector<uint64_t> ids;
  for (const auto& t : logic.threads()) ids.push_back(t.threadID());
  EXPECT_EQ(ids, (std::vector<uint64_t>{1, 2, 3, 4}));
  EXPECT_EQ(logic.threads()[1].title(), std::optional<std::string>("Thread 2"));
  logic.clearThreads();
  EXPECT_TRUE(logic.threads().empty());
  // Membership has to go together with the list, or a thread fetched again after a clear would
  // count as a repeat.
  EXPECT_FALSE(logic.containsThread(makeThread(1)));
}

TEST_F(KWForumThreadListLogicTest, ChangeSignalsFollowTheManager) {
  KWForumThreadListLogicUser mine(KWScreenContext::of(hub_), kForum, 7);
  KWForumThreadListLogicUser theirs(KWScreenContext::of(hub_), kForum, 8);
  KWForumThreadListLogicList list(KWScreenContext::of(hub_), kForum, 0);
  KWForumThreadListLogicDraft drafts(KWScreenContext::of(hub_), kForum);
  int mineFired = 0, theirsFired = 0, listFired = 0, draftsFired = 0;
  auto a = mine.didUpdateFirstBatch()->subscribeNext([&](const rx::Unit&) { ++mineFired; });
  auto b = theirs.didUpdateFirstBatch()->subscribeNext([&](const rx::Unit&) { ++theirsFired; });
  auto c = list.didUpdateFirstBatch()->subscribeNext([&](const rx::Unit&) { ++listFired; });
  auto d = drafts.didUpdateFirstBatch()->subscribeNext([&](const rx::Unit&) { ++draftsFired; });
  (void)value(manager_->deleteThreadsWithIDs({KWForumThreadObjectID(kForum, 1, false)}));
  manager_->sendDidCreateThread();
  // Counts are compared after both a deletion and a creation, so a total of one shows that the
  // author's list ignored the creation and the forum's list ignored the deletion.
  EXPECT_EQ(mineFired, 1);
  EXPECT_EQ(theirsFired, 0);
  EXPECT_EQ(listFired, 1);
  manager_->removeDraft(KWForumThreadObjectID(kForum, 2001, true), true, true);
  // A total of one also shows that the deletion and creation before it did not reach the drafts
  // list.
  EXPECT_EQ(draftsFired, 1);
}

TEST_F(KWForumThreadListLogicTest, ALogicThatGoesEndsItsChangeSignal) {
  bool completed = false;
  // Declared outside the inner block so the subscription outlives the logic; the completion then
  // comes from the logic's end and not from unsubscribing.
  rx::Subscription s;
  {
    KWForumThreadListLogicList list(KWScreenContext::of(hub_), kForum, 0);
    s = list.didUpdateFirstBatch()->subscribe([](const rx::Unit&) {}, {}, [&] { completed = true; });
  }
  EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace tolvan
