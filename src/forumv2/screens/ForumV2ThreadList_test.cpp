// The thread list logic (de-duplication, paging state) and its datasource
// against the devserver's Forum V2 API: sections, paging, the empty state,
// and a pull to refresh that supersedes a later page.
#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumThreadLoadingElement.h"
#include "forum/screens/KWForumTopicElement.h"
#include "forumv2/ForumV2CacheKeys.h"
#include "forumv2/ForumV2ManagerTestFixture.h"
#include "forumv2/screens/ForumV2Opts.h"
#include "forumv2/screens/ForumV2ThreadElement.h"
#include "forumv2/screens/ForumV2ThreadListDatasource.h"
#include "forumv2/screens/ForumV2ThreadListLogic.h"
#include "forumv2/screens/ForumV2ThreadSelectElement.h"
#include "forumv2/screens/ForumV2ThreadView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"

#include <nlohmann/json.hpp>

namespace tolvan::testing {
namespace {

// Every thread belongs to forum 5, the forum that the lists in these tests open. An empty title
// becomes "T" and the id, so id 3 reads "T3" and a test can tell by the title which copy of a
// thread was kept.
ForumV2Thread v2ListThread(uint64_t id, std::string title = "") {
  ForumV2Thread t;
  t.forumID = 5;
  t.threadID = id;
  t.title = title.empty() ? "T" + std::to_string(id) : title;
  return t;
}

// Ids may repeat, because the threads go into the batch just as listed. `next` is the offset that
// the batch names for the page after it; the tests pass 0 for a batch with nothing after it.
ForumV2ThreadList v2ListBatch(std::vector<uint64_t> ids, uint64_t next) {
  ForumV2ThreadList b;
  for (auto id : ids) b.threads.push_back(v2ListThread(id));
  b.nextOffset = next;
  return b;
}

// Reduces the kept threads to their ids in list order, so one comparison checks content, order and
// the absence of duplicates.
std::vector<uint64_t> idsOf(const ForumV2ThreadListLogic& logic) {
  std::vector<uint64_t> out;
  for (const auto& t : logic.threads()) out.push_back(t.threadID);
  return out;
}

// Follows one list through its life: duplicates within a batch and across batches, removal, a
// removed id coming back, and a reset. Ids 1, 2, 2, 3 give 1, 2, 3, so the second 2 is dropped and
// the order of first sight stays.
TEST(ForumV2ThreadListLogicTest, KeepsFirstCopyAndFollowsLastBatch) {
  ForumV2ThreadListLogic logic(5, ForumV2ThreadListType::list(ForumV2SortBy::commentTime, 0), 0, 0);
  logic.appendBatch(v2ListBatch({1, 2, 2, 3}, 20));
  EXPECT_EQ(idsOf(logic), (std::vector<uint64_t>{1, 2, 3}));
  // Both ids are already in the list, so this batch adds no row. The new title on id 3 shows
  // whether a repeat overwrites the kept copy; it must not, and the title stays "T3".
  auto repeat = v2ListBatch({3, 1}, 40);
  repeat.threads[0].title = "changed";
  logic.appendBatch(repeat);
  EXPECT_EQ(idsOf(logic), (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_EQ(logic.threads()[2].title, "T3");
  // The last batch moves on even when all its threads were repeats. Otherwise the next offset
  // would stay at 20 and paging would ask for the same page again.
  EXPECT_EQ(logic.lastBatch()->nextOffset, 40u);
  // Id 9 is not in the list and is passed over, while 2 goes. Removal matches by id, since these
  // are freshly built threads and not the stored ones.
  logic.removeThreads({v2ListThread(9), v2ListThread(2)});
  EXPECT_EQ(idsOf(logic), (std::vector<uint64_t>{1, 3}));
  // A removed id is forgotten as a duplicate too: 2 may come back, and it lands at the end instead
  // of at its old place.
  logic.appendBatch(v2ListBatch({2}, 0));
  EXPECT_EQ(idsOf(logic), (std::vector<uint64_t>{1, 3, 2}));
  // A reset empties the threads but keeps the last batch, so code that needs a clean paging state
  // can't rely on the reset alone.
  logic.resetThreads();
  EXPECT_TRUE(logic.threads().empty());
  EXPECT_TRUE(logic.lastBatch().has_value());
}

// A table of script props and the options they must give. Where `valid` is false the parser must
// return null, and the three numbers after it are not looked at.
TEST(ForumV2OptsTest, ScriptPropsNeedWholeIdsOfTheirWidth) {
  struct Case {
    const char* props;
    bool valid;
    uint64_t forumID;
    uint32_t gameID;
    uint32_t nest;
  };
  // The second row holds the upper limits: the largest unsigned 64-bit forum id and the largest
  // signed 32-bit game, and 2147483648, one above that game, is refused. A nest level counts only
  // as the string "subtab", so the number 1 in the last row gives level 0 without making the props
  // invalid.
  const Case cases[] = {
      {R"({"forumID": 701, "gameID": 7})", true, 701, 7, 0},
      {R"({"forumID": 18446744073709551615, "gameID": 2147483647, "nestLevel": "subtab"})", true,
       18446744073709551615ull, 2147483647u, 1},
      // The game is the script host's 32-bit integer, not below 0, for the
      // portal's view as for the script's: the portal once took any unsigned
      // 32-bit game.
      {R"({"forumID": 701, "gameID": 4294967295})", false, 0, 0, 0},
      {R"({"forumID": 701, "gameID": 2147483648})", false, 0, 0, 0},
      {R"({"forumID": 701, "gameID": -1})", false, 0, 0, 0},
      // No game is game 0; no forum is no options (the script's view once
      // opened forum 0).
      {R"({"forumID": 701})", true, 701, 0, 0},
      {R"({"forumID": -1, "gameID": 7})", false, 0, 0, 0},
      {R"({"forumID": 1.5, "gameID": 7})", false, 0, 0, 0},
      {R"({"forumID": "701", "gameID": 7})", false, 0, 0, 0},
      {R"({"gameID": 7})", false, 0, 0, 0},
      {R"([1, 2])", false, 0, 0, 0},
      {R"({"forumID": 701, "gameID": 7, "nestLevel": 1})", true, 701, 7, 0},
  };
  for (const auto& c : cases) {
    auto opts = forumV2OptsFromScriptProps(nlohmann::json::parse(c.props));
    // The assertion compares whether options came back at all and prints the props on a mismatch.
    // It ends the test there, so the lines below don't read through a null pointer.
    ASSERT_EQ(opts != nullptr, c.valid) << c.props;
    if (!opts) continue;
    EXPECT_EQ(opts->forumID(), c.forumID);
    EXPECT_EQ(opts->gameID(), c.gameID);
    EXPECT_EQ(opts->nestLevel(), c.nest);
  }
  // Options made from the older forum's struct must carry its nest level and give the same forum
  // back through v1Opts(). Options made from two ids alone start at nest level 0.
  KWForumOpts v1;
  v1.forumID = 3;
  v1.gameID = 4;
  v1.nestLevel = 1;
  ForumV2Opts fromV1(v1);
  EXPECT_EQ(fromV1.nestLevel(), 1u);
  EXPECT_EQ(fromV1.v1Opts().forumID, 3u);
  EXPECT_EQ(ForumV2Opts(1, 2).nestLevel(), 0u);
}

// Puts a real datasource on a 375 by 600 table, with the manager installed in the hub where the
// datasource looks for it. Tests seed the server first and then call open(), which starts the
// list.
class ForumV2DatasourceTest : public ForumV2ManagerTest {
 protected:
  // The base goes first, because tempDir(), hub_ and manager_ are used right after it.
  void SetUp() override {
    ForumV2ManagerTest::SetUp();
    ui_.emplace(tempDir());
    KWTestHub::install<ForumV2Manager>(*hub_, manager_);
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                       platform::ui::TableViewStyle::Plain);
  }
  // Undoes SetUp from the inside out. The datasource goes first, while the manager and the UI
  // environment it works with still exist; the hub then gets a null manager so that it doesn't
  // hold on to this one.
  void TearDown() override {
    ds_.reset();
    KWTestHub::install<ForumV2Manager>(*hub_, std::shared_ptr<ForumV2Manager>());
    ui_.reset();
    ForumV2ManagerTest::TearDown();
  }
  // Builds fresh logic and a fresh datasource on the same table, so a second call acts as opening
  // the list again. `options` is the set of bits that says which extras the list shows.
  void open(uint32_t options) {
    logic_ = std::make_shared<ForumV2ThreadListLogic>(
        5, ForumV2ThreadListType::list(ForumV2SortBy::commentTime, 0), 0, options);
    ds_ = ForumV2ThreadListDatasource::create(table_, logic_, KWScreenContext::of(hub_), nullptr);
  }
  // The threads are the last section, whatever sections stand above them. The rows come back as a
  // copy of shared pointers, so they stay alive when the datasource rebuilds its sections.
  std::vector<std::shared_ptr<RZElement>> threadRows() {
    const auto& sections = ds_->rootElement()->sections();
    return sections.empty() ? std::vector<std::shared_ptr<RZElement>>{} : sections.back()->rows();
  }
  // 600 is the table's height: content 1000 points tall scrolls to offset 400, and content shorter
  // than the table stays at 0. The datasource's scroll handler is called by hand, which is what
  // lets it ask for the next page.
  void scrollToEnd() {
    table_->setContentOffset({0, std::max(0.0, table_->contentSize().height - 600)});
    ds_->scrollViewDidScroll(*table_);
  }

  std::optional<UITestEnvironment> ui_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<ForumV2ThreadListLogic> logic_;
  std::shared_ptr<ForumV2ThreadListDatasource> ds_;
};

// With 45 threads and pages of 20, the list grows from 20 to 40 to 45 and then reports that it is
// done.
TEST_F(ForumV2DatasourceTest, LoadsSectionsAndPagesToTheEnd) {
  api_->seedThreads(5, 45);
  api_->setStickies(5, nlohmann::json::array({{{"title", "Rules"}, {"link_url", "https://x.test/r"}}}));
  open(31);
  // Before the first batch: the loading row.
  ASSERT_FALSE(threadRows().empty());
  EXPECT_TRUE(dynamic_cast<KWForumThreadLoadingElement*>(threadRows().back().get()));
  // Both conditions are needed: before the first batch the state alone would not tell a list that
  // has loaded from one that has yet to start.
  runUntil(
      [&] { return ds_->fetchedFirstBatch() && ds_->nextBatchState() != ForumV2NextBatchState::fetching; });
  EXPECT_EQ(logic_->threads().size(), 20u);
  EXPECT_EQ(ds_->nextBatchState(), ForumV2NextBatchState::moreToFetch);
  runUntil([&] { return ds_->stickies().has_value(); });
  EXPECT_EQ(ds_->rootElement()->sections().size(), 2u);  // stickies, threads (no topic)
  // Two more pages are enough here. The limit of ten rounds makes a list that never reaches its
  // end fail the checks below instead of looping forever.
  for (int i = 0; i < 10 && ds_->nextBatchState() != ForumV2NextBatchState::done; ++i) {
    scrollToEnd();
    runUntil([&] { return ds_->nextBatchState() != ForumV2NextBatchState::fetching; });
  }
  EXPECT_EQ(logic_->threads().size(), 45u);
  EXPECT_EQ(ds_->nextBatchState(), ForumV2NextBatchState::done);
  // Once the list is done, reaching the end again must send no request, so the count is taken just
  // before the scroll.
  const auto before = forumRequests().size();
  scrollToEnd();
  EXPECT_EQ(forumRequests().size(), before);
}

// A list opened again shows the stored first page with the topic card and
// the special users' marks before any answer; the server's first page then
// replaces it.
TEST_F(ForumV2DatasourceTest, CachedRowsShowFirstThenTheServersPageReplacesThem) {
  // The threads are seeded with user 42, the same id that is named a special user below, so every
  // row of the server's page can carry the mark.
  api_->seedThreads(5, 3, 42);
  api_->setTopic(5, {{"link_url", "https://x.test/topic"},
                     {"image_url", "https://x.test/topic.jpg"},
                     {"title", "Show your best play"},
                     {"post_count", 2},
                     {"post_list", nlohmann::json::array()}});
  api_->setSpecialUsers(5, {42});
  open(31);
  // The first opening fills the store. It waits for the topic and the special users as well as the
  // threads, since the second opening expects to find them all there.
  ASSERT_TRUE(runUntil([&] {
    return ds_->fetchedFirstBatch() && ds_->nextBatchState() != ForumV2NextBatchState::fetching &&
           ds_->topic() && ds_->specialUser();
  }));
  ds_.reset();

  // The server moved on, and its first page answers late.
  api_->seedThreads(5, 6, 42);
  // With the server's page held back, three rows can only be the stored ones and six only the new
  // ones.
  server().faults().set("GET", "/api/forum/forums/5/threads",
                        devserver::Fault::delayed(std::chrono::seconds(2)));
  open(31);
  ASSERT_TRUE(runUntil([&] { return logic_->threads().size() == 3 && ds_->topic().has_value(); }));
  EXPECT_FALSE(ds_->fetchedFirstBatch());
  const auto& sections = ds_->rootElement()->sections();
  ASSERT_GE(sections.size(), 2u);
  EXPECT_TRUE(dynamic_cast<KWForumTopicElement*>(sections.front()->rows().at(0).get()));
  auto marked = [&] {
    size_t n = 0;
    for (const auto& row : threadRows())
      if (auto* thread = dynamic_cast<ForumV2ThreadElement*>(row.get())) n += thread->isSpecialUser();
    return n;
  };
  // Rows built before the special users were read keep no mark; the
  // server's page rebuilds every row with it.
  EXPECT_TRUE(ds_->specialUser());
  // The clock moves only after the server holds the request. Three seconds then pass the
  // two-second delay; moved earlier, the clock could run before there was an answer to release.
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  advance(std::chrono::seconds(3));
  ASSERT_TRUE(runUntil([&] { return ds_->fetchedFirstBatch() && logic_->threads().size() == 6; }));
  EXPECT_EQ(marked(), 6u);
  ASSERT_TRUE(runUntil([&] { return ds_->nextBatchState() != ForumV2NextBatchState::fetching; }));
  ds_.reset();

  // A stored sticky list that no longer reads ends the cached road there:
  // the threads read before it show, and the list loads on.
  ASSERT_TRUE(value(manager_->saveJSON(ForumV2CacheKey::stickyList(5, manager_->isTest()), false,
                                       nlohmann::json{{"sticky_threads", "not a list"}})) == Ok{});
  open(31);
  // Six is now the stored count, since the server's page replaced the three older threads. The
  // delay set earlier still holds the new answer back, as the check for a held answer confirms.
  ASSERT_TRUE(runUntil([&] { return logic_->threads().size() == 6; }));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() == 1; }));
  EXPECT_FALSE(ds_->fetchedFirstBatch());
  advance(std::chrono::seconds(3));
  ASSERT_TRUE(runUntil([&] { return ds_->fetchedFirstBatch() && ds_->topic() && ds_->specialUser(); }));
  EXPECT_EQ(logic_->threads().size(), 6u);
  server().faults().clearAll();
}

TEST_F(ForumV2DatasourceTest, EmptyFirstBatchShowsOnlyTheEmptyRowWithTheOption) {
  api_->setStickies(5, nlohmann::json::array({{{"title", "Rules"}, {"link_url", "https://x.test/r"}}}));
  // The two values differ only in the bit worth 16. With the empty-view option the empty row
  // stands alone and even the loaded stickies are hidden; without it the stickies stay above a
  // thread section with no rows.
  for (uint32_t options : {31u, 15u}) {
    open(options);
    runUntil([&] { return ds_->fetchedFirstBatch() && ds_->stickies().has_value(); });
    const auto& sections = ds_->rootElement()->sections();
    if (options & kForumV2ThreadListEmptyView) {
      ASSERT_EQ(sections.size(), 1u);
      EXPECT_TRUE(dynamic_cast<KWForumEmptyElement*>(sections[0]->rows().at(0).get()));
    } else {
      ASSERT_EQ(sections.size(), 2u);
      EXPECT_TRUE(sections.back()->rows().empty());
    }
  }
}

TEST_F(ForumV2DatasourceTest, PullToRefreshSupersedesALaterPage) {
  api_->seedThreads(5, 45);
  open(0);
  runUntil([&] {
    return ds_->fetchedFirstBatch() && ds_->nextBatchState() == ForumV2NextBatchState::moreToFetch;
  });
  scrollToEnd();
  // The reload must meet a page that is still loading. Without this check the test could pass with
  // no overlap at all.
  ASSERT_EQ(ds_->nextBatchState(), ForumV2NextBatchState::fetching);
  ds_->reload(true);
  runUntil([&] { return ds_->nextBatchState() != ForumV2NextBatchState::fetching; });
  // Drive on: the page at offset 20 never lands on the reloaded list.
  runUntilIdle();
  EXPECT_EQ(logic_->threads().size(), 20u);
  // Threads come newest first, so the reloaded list starts at 45.
  EXPECT_EQ(logic_->threads().front().threadID, 45u);
}

TEST_F(ForumV2DatasourceTest, FailedLaterPageStopsPagingUntilRefresh) {
  api_->seedThreads(5, 45);
  open(0);
  runUntil([&] {
    return ds_->fetchedFirstBatch() && ds_->nextBatchState() == ForumV2NextBatchState::moreToFetch;
  });
  // Only the later page fails. The 20 loaded threads stay and the state becomes done, so further
  // scrolling doesn't repeat the failing request; a reload is what starts paging again.
  api_->setAnswer("GET", "/threads", 500, nullptr);
  scrollToEnd();
  runUntil([&] { return ds_->nextBatchState() == ForumV2NextBatchState::done; });
  EXPECT_EQ(logic_->threads().size(), 20u);
  api_->clearAnswers();
  ds_->reload(true);
  runUntil([&] { return ds_->nextBatchState() == ForumV2NextBatchState::moreToFetch; });
  EXPECT_EQ(logic_->threads().size(), 20u);
}

TEST_F(ForumV2DatasourceTest, SelectionModeChecksRowsAndRemovesThem) {
  api_->seedThreads(5, 3);
  open(0);
  runUntil([&] { return ds_->fetchedFirstBatch() && ds_->nextBatchState() == ForumV2NextBatchState::done; });
  // Changing the mode rebuilds the rows as another element type, so rows fetched before this call
  // would be the plain ones.
  ds_->setMode(1);
  auto rows = threadRows();
  ASSERT_EQ(rows.size(), 3u);
  auto* first = dynamic_cast<ForumV2ThreadSelectElement*>(rows[0].get());
  ASSERT_TRUE(first);
  // Taken before the tap, to show that checking a row leaves its height alone and the table need
  // not measure it again.
  const double height = first->requiredHeightForWidth(375);
  first->onTap()(*first);
  EXPECT_TRUE(first->checked());
  EXPECT_DOUBLE_EQ(first->requiredHeightForWidth(375), height);
  ASSERT_EQ(ds_->selectedThreads().size(), 1u);
  EXPECT_EQ(ds_->selectedThreads()[0].threadID, 3u);
  // The three threads are listed as 3, 2, 1, so removing the checked first row leaves 2 and 1.
  ds_->removeSelectedThreads();
  EXPECT_EQ(idsOf(*logic_), (std::vector<uint64_t>{2, 1}));
  // Back to the normal list: the checks go with the rows.
  ds_->setMode(0);
  EXPECT_TRUE(ds_->selectedThreads().empty());
  EXPECT_TRUE(dynamic_cast<ForumV2ThreadElement*>(threadRows()[0].get()));
}

// The poll's extra 70 points are the 60-point badge and the row gap below it. The cache keeps one
// width: asking for 320 replaces the height kept for 375.
TEST_F(ForumV2DatasourceTest, RowHeightIsCachedPerWidthAndPollAddsSeventy) {
  auto plain = v2ListThread(1);
  auto poll = v2ListThread(2);
  ForumV2VoteData vote;
  vote.validPeriod = 3 * 86400;
  poll.attachments = ForumV2AttachmentList({ForumV2Attachment::vote(vote)});
  ForumV2ThreadElement a(plain, KWScreenContext::of(hub_)), b(poll, KWScreenContext::of(hub_));
  const double h = a.requiredHeightForWidth(375);
  EXPECT_DOUBLE_EQ(b.requiredHeightForWidth(375), h + 70);
  // Changing what the row shows does not drop a measured height, so such settings belong before
  // the first measurement.
  a.setShowUser(true);
  EXPECT_DOUBLE_EQ(a.requiredHeightForWidth(375), h);  // cached for the width
  EXPECT_EQ(a.cachedSize().width, 375);
  a.requiredHeightForWidth(320);
  EXPECT_EQ(a.cachedSize().width, 320);
}

}  // namespace
}  // namespace tolvan::testing
