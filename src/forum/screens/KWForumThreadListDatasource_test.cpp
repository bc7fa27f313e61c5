// The thread-list datasource over a scripted logic (the test answers each
// fetch) and over the devserver's forum (topic, stickies, special users):
// the cached batch then the service's, load-more within 40 points and not at
// 40.5, the loading row, failures, pull-to-refresh, the counts told to the
// delegate, the loading indicator, and the answers of an earlier logic or of
// a load-more overtaken by a new first page, which are never applied.
#include <gtest/gtest.h>

#include "forum/screens/KWForumEmptyElement.h"
#include "forum/screens/KWForumScreensTestFixture.h"
#include "forum/screens/KWForumStickyElement.h"
#include "forum/screens/KWForumThreadElement.h"
#include "forum/screens/KWForumThreadListDatasource.h"
#include "forum/screens/KWForumThreadListElementBuilder.h"
#include "forum/screens/KWForumThreadListLogicKinds.h"
#include "forum/screens/KWForumThreadLoadingElement.h"
#include "forum/screens/KWForumThreadSelectElementBuilder.h"
#include "forum/screens/KWForumTopicElement.h"
#include "platform/ui/Animation.h"
#include "platform/ui/DisplayFrames.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "ui/views/KWPullToRefresh.h"

namespace tolvan {
namespace {

using testing::makeBatch;
using testing::ScriptedThreadListLogic;

// Keeps what the datasource reports. The two flags hold the latest show or hide call, not how many
// came, while `selected` and `counts` keep the full order, so a test can also prove that nothing
// was reported.
class RecordingListDelegate : public KWForumThreadListDatasourceDelegate {
 public:
  void forumThreadListDatasourceDidSelectThread(KWForumThreadListDatasource&,
                                                const KWForumThread& t) override {
    selected.push_back(t.threadID());
  }
  void forumThreadListDatasourceNeedsDisplayLoading(KWForumThreadListDatasource&) override { loading = true; }
  void forumThreadListDatasourceNeedsHideLoading(KWForumThreadListDatasource&) override { loading = false; }
  void forumThreadListDatasourceNeedsDisplayToTop(KWForumThreadListDatasource&) override { toTop = true; }
  void forumThreadListDatasourceNeedsHideToTop(KWForumThreadListDatasource&) override { toTop = false; }
  void forumThreadListDatasourceUpdateWithThreadCount(KWForumThreadListDatasource&, uint64_t n) override {
    counts.push_back(n);
  }
  std::vector<uint64_t> selected;
  std::vector<uint64_t> counts;
  bool loading = false;
  bool toTop = false;
};

// The table is 600 points high, which is the offset at which back-to-top appears. The fixture owns
// the delegate, since the datasource holds it weakly and would otherwise report to nobody.
class KWForumThreadListDatasourceTest : public testing::KWForumScreensTest {
 protected:
  void SetUp() override {
    KWForumScreensTest::SetUp();
    delegate_ = std::make_shared<RecordingListDelegate>();
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                       platform::ui::TableViewStyle::Plain);
  }
  // The datasource goes first, while the table and the base fixture's objects it works with still
  // exist.
  void TearDown() override {
    ds_.reset();
    table_.reset();
    KWForumScreensTest::TearDown();
  }
  std::shared_ptr<ScriptedThreadListLogic> scripted() {
    return std::make_shared<ScriptedThreadListLogic>(KWScreenContext::of(hub_), kForum);
  }
  // create() already starts the fetches, so unless the cached read is held, request 0 is out when
  // this returns. The table must have the datasource as its delegate for scroll events to reach
  // it, and the layout gives the table its content size.
  void open(std::shared_ptr<KWForumThreadListLogic> logic) {
    ds_ = KWForumThreadListDatasource::create(table_, std::move(logic), delegate_);
    table_->setDataSource(ds_);
    table_->setDelegate(ds_);
    ds_->refresh();
    table_->layoutIfNeeded();
  }
  // A scripted logic on show whose first page, threads 1 to 20, names
  // `next` as the next page's start (0: the last page).
  std::shared_ptr<ScriptedThreadListLogic> openWithAFullFirstPage(uint64_t next) {
    auto logic = scripted();
    open(logic);
    // Request 0 is the server's first page, which create() asked for.
    logic->answer(0, makeBatch(kFullFirstPage, 0, next));
    return logic;
  }
  static inline const std::vector<uint64_t> kFullFirstPage = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                              11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  // Reads the logic's threads through the datasource, not the table's rows, so a loading or empty
  // row does not show up here.
  std::vector<uint64_t> shownIDs() const {
    std::vector<uint64_t> out;
    for (const auto& t : ds_->threads()) out.push_back(t.threadID());
    return out;
  }
  // The row kinds of the last section, top to bottom.
  std::vector<std::string> lastSectionRows() const {
    // Stickies and topic have sections of their own above the threads, so the last section is the
    // one with the thread rows and the loading or empty row.
    std::vector<std::string> out;
    const auto& sections = ds_->rootElement()->sections();
    if (sections.empty()) return out;
    for (const auto& row : sections.back()->rows()) out.push_back(row->className());
    return out;
  }
  bool endsWithLoadingRow() const {
    auto rows = lastSectionRows();
    return !rows.empty() && rows.back() == "KWForumThreadLoadingElement";
  }
  // Scrolls so that `below` points of content stay under the visible area.
  void scrollLeaving(double below) {
    // Rows added since the last layout would leave the content size out of date. With content 1600
    // high, 600 visible and `below` 40, y is 960. A short list gives a negative y, which still
    // counts as near the end.
    table_->layoutIfNeeded();
    const double y = table_->contentSize().height - table_->bounds().height() - below;
    table_->setContentOffset({0, y});
  }

  std::shared_ptr<RecordingListDelegate> delegate_;
  std::shared_ptr<platform::ui::TableView> table_;
  std::shared_ptr<KWForumThreadListDatasource> ds_;
};

TEST_F(KWForumThreadListDatasourceTest, CachedBatchFirstThenTheServiceBatchReplacesIt) {
  auto logic = scripted();
  // Set before open(), because create() reads the cached page as it takes the logic.
  logic->cached = makeBatch({1, 2}, 0, 20);
  open(logic);
  EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{1, 2}));
  EXPECT_FALSE(delegate_->loading) << "a cached batch with threads hides the indicator at once";
  // The cached page has start 0 and next 20, so the state is More; still, lastBatch_ is empty and
  // that alone holds paging back.
  EXPECT_EQ(ds_->nextBatchState(), KWForumNextBatchStateMore);
  EXPECT_FALSE(ds_->lastBatch());
  EXPECT_FALSE(ds_->fetchedFirstBatch());
  // A load-more waits for the service's first page.
  ds_->fetchNextBatchIfNeeded();
  // The one request is the first page; a load-more let through above would have made it two.
  ASSERT_EQ(logic->requests.size(), 1u);
  logic->answer(0, makeBatch({3, 4, 5}, 0, 20, 77));
  EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{3, 4, 5}));
  EXPECT_TRUE(ds_->fetchedFirstBatch());
  // 77 is the total the page carries, not its 3 rows. The single entry also shows that the cached
  // page reported no count.
  EXPECT_EQ(delegate_->counts, (std::vector<uint64_t>{77}));
}

// The first screen shows what the cache holds before the service is asked:
// a request's new connection sets up TLS on the main loop.
TEST_F(KWForumThreadListDatasourceTest, TheServiceIsAskedOnceTheCachedReadEndsWithAPageNoneOrAnError) {
  // The passes share one table but get a new logic and datasource, so the request count starts
  // from zero in each.
  for (const char* end : {"page", "none", "error"}) {
    SCOPED_TRACE(end);
    auto logic = scripted();
    logic->holdCachedRead = true;
    open(logic);
    EXPECT_TRUE(logic->requests.empty()) << "asked while the cached read was still out";
    if (std::string(end) == "page")
      logic->cachedRead.sendNext(makeBatch({1, 2}, 0, 20));
    else if (std::string(end) == "none")
      logic->cachedRead.sendCompleted();
    else
      logic->cachedRead.sendError(platform::Error("test", 1));
    // No drawn window is set in this test, so the page case too expects its request at once, with
    // no frame in between.
    ASSERT_EQ(logic->requests.size(), 1u);
    EXPECT_TRUE(logic->requests[0].first);
    EXPECT_EQ(shownIDs(),
              std::string(end) == "page" ? (std::vector<uint64_t>{1, 2}) : std::vector<uint64_t>{});
    logic->answer(0, makeBatch({3, 4}, 0, 20));
    EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{3, 4}));
  }
}

// On a display, the service is asked once the frame showing the cached page
// is drawn, so that its connection's set-up never holds that frame back; a
// read that found no page asks at once.
TEST_F(KWForumThreadListDatasourceTest, OnADisplayTheServiceIsAskedAfterTheFrameShowingTheCachedPage) {
  auto window = std::make_shared<platform::ui::Window>(platform::ui::Rect{0, 0, 375, 667});
  window->makeKeyAndVisible();
  window->addSubview(table_);
  // Makes the wait for a frame real: from here the request after a cached page depends on
  // frameDrawn().
  platform::ui::DisplayFrames::setDrawnWindow(window.get());
  for (bool page : {true, false}) {
    SCOPED_TRACE(page ? "a cached page" : "no cached page");
    auto logic = scripted();
    logic->holdCachedRead = true;
    open(logic);
    if (page)
      logic->cachedRead.sendNext(makeBatch({1, 2}, 0, 20));
    else
      logic->cachedRead.sendCompleted();
    // Gives a request sent too early the chance to go out, so that the empty check below proves
    // something.
    runUntilIdle();
    if (page) {
      EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{1, 2}));
      EXPECT_TRUE(logic->requests.empty()) << "asked before the cached page was drawn";
      platform::ui::DisplayFrames::frameDrawn();
      runUntilIdle();
    }
    ASSERT_EQ(logic->requests.size(), 1u);
    logic->answer(0, makeBatch({3, 4}, 0, 20));
    EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{3, 4}));
  }
  // This setting outlives the test while the window does not, so the pointer must be taken back
  // before the window is destroyed.
  platform::ui::DisplayFrames::setDrawnWindow(nullptr);
  table_->removeFromSuperview();
}

TEST_F(KWForumThreadListDatasourceTest, LoadMoreStartsWithin40PointsOfTheEndAndNotAt40Point5) {
  auto logic = openWithAFullFirstPage(20);
  // Half a point too far: the datasource compares the distance with 40, so 40.5 asks for nothing
  // and exactly 40, below, does.
  scrollLeaving(40.5);
  EXPECT_EQ(logic->requests.size(), 1u);
  EXPECT_FALSE(endsWithLoadingRow());
  scrollLeaving(40);
  ASSERT_EQ(logic->requests.size(), 2u);
  // The start comes from the first page's next start, 20, not from the number of rows.
  EXPECT_EQ(logic->requests[1].start, 20u);
  EXPECT_EQ(ds_->nextBatchState(), KWForumNextBatchStateFetching);
  EXPECT_TRUE(endsWithLoadingRow());
  // No second load-more while one runs.
  scrollLeaving(0);
  EXPECT_EQ(logic->requests.size(), 2u);
  // Thread 20 is already held, so 20 threads plus 21 and 22 make 22. The page's own total, 999,
  // must not reach the delegate, and next 0 ends the list.
  logic->answer(1, makeBatch({20, 21, 22}, 20, 0, 999));
  EXPECT_EQ(shownIDs().size(), 22u) << "the repeated thread is skipped";
  EXPECT_EQ(delegate_->counts.back(), 22u) << "after a load-more: the threads held";
  EXPECT_FALSE(endsWithLoadingRow());
  EXPECT_EQ(ds_->nextBatchState(), KWForumNextBatchStateEnd);
  // At the very end of the list, yet the state is End, so the scroll asks for nothing.
  scrollLeaving(0);
  EXPECT_EQ(logic->requests.size(), 2u);
}

TEST_F(KWForumThreadListDatasourceTest, ALastPageAndAFailedLoadMoreEndPaging) {
  struct Case {
    uint64_t start, next;
    uint32_t state;
  };
  // A next start of 0, or one not above the page's start (a faulty server), ends the list.
  for (const Case& c : {Case{0, 0, KWForumNextBatchStateEnd}, Case{0, 20, KWForumNextBatchStateMore},
                        Case{20, 20, KWForumNextBatchStateEnd}, Case{40, 20, KWForumNextBatchStateEnd}}) {
    // Traced by hand: 0 to 20 moves forward and has more; 20 to 20 stands still and 40 to 20 goes
    // back, so both end the list like a next start of 0.
    EXPECT_EQ(KWForumThreadListDatasource::pageHasMore(makeBatch({1}, c.start, c.next)),
              c.state == KWForumNextBatchStateMore)
        << c.start << " " << c.next;
  }
  auto logic = openWithAFullFirstPage(20);
  scrollLeaving(0);
  ASSERT_EQ(logic->requests.size(), 2u);
  logic->fail(1);
  EXPECT_FALSE(endsWithLoadingRow());
  EXPECT_EQ(ds_->nextBatchState(), KWForumNextBatchStateEnd);
  // Both positions are within 40 points of the end, so either would send a request if the failure
  // had left the state at More.
  scrollLeaving(10);
  scrollLeaving(0);
  EXPECT_EQ(logic->requests.size(), 2u);
  // A refresh whose page says more follow opens paging again.
  ds_->refreshCurrentLogic();
  logic->answer(2, makeBatch(kFullFirstPage, 0, 20));
  scrollLeaving(0);
  // The four are the first page, the failed load-more, the refresh and the load-more that the
  // refreshed page allowed.
  EXPECT_EQ(logic->requests.size(), 4u);
}

TEST_F(KWForumThreadListDatasourceTest, ANewFirstPageDropsALoadMoreBegunBeforeIt) {
  auto logic = openWithAFullFirstPage(20);
  scrollLeaving(0);
  ASSERT_EQ(logic->requests.size(), 2u);
  // Requests are numbered in the order sent: 0 is the first page, 1 the load-more still out, 2 the
  // new first page this signal causes.
  logic->changes.sendNext(rx::Unit{});  // the list changed: a new first page
  ASSERT_EQ(logic->requests.size(), 3u);
  logic->answer(2, makeBatch({50, 51}, 0, 0));
  // The late load-more answers after the new page. Were it applied, 21 and 22 would follow 50 and
  // 51, and its next start of 40 would set the state to More.
  logic->answer(1, makeBatch({21, 22}, 20, 40));
  EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{50, 51}));
  EXPECT_EQ(ds_->nextBatchState(), KWForumNextBatchStateEnd);
}

TEST_F(KWForumThreadListDatasourceTest, ANewLogicNeverShowsTheAnswersOfTheOldOne) {
  auto first = scripted();
  open(first);
  auto second = scripted();
  // The first logic's request is still unanswered here, which is what makes its answer late.
  ds_->refreshNewLogic(second);
  EXPECT_EQ(ds_->nextBatchState(), KWForumNextBatchStateEnd);
  second->answer(0, makeBatch({7, 8}, 0, 0));
  // The earlier search's page arrives late: its subscription is gone.
  EXPECT_EQ(first->requests[0].answer.subscriberCount(), 0u);
  // Sent all the same, to show that the list stays as it is and not just that the subscription
  // count fell to zero.
  first->answer(0, makeBatch({1, 2, 3}, 0, 20));
  EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{7, 8}));
}

TEST_F(KWForumThreadListDatasourceTest, AFailedFirstBatchKeepsWhatIsShownThenTheEmptyState) {
  auto logic = scripted();
  open(logic);
  EXPECT_TRUE(delegate_->loading) << "nothing to show: the indicator runs";
  logic->fail(0);
  EXPECT_FALSE(delegate_->loading);
  // The flag says that the server answered, even with an error; the empty row below appears after
  // such a failure too.
  EXPECT_TRUE(ds_->fetchedFirstBatch());
  EXPECT_EQ(lastSectionRows(), (std::vector<std::string>{"KWForumEmptyElement"}));
  // A search logic shows no empty state, and no former rows either.
  auto search = std::make_shared<ScriptedThreadListLogic>(KWScreenContext::of(hub_), kForum);
  search->setShowEmptyView(false);
  ds_->refreshNewLogic(search);
  search->answer(0, makeBatch({1, 2}, 0, 0));
  // Exactly the two threads: next 0 adds no loading row, and the first logic's empty row is gone.
  EXPECT_EQ(lastSectionRows().size(), 2u);
  ds_->refreshCurrentLogic();
  // An empty page replaces the two rows, and with the empty view switched off the section is left
  // without rows.
  search->answer(1, makeBatch({}, 0, 0));
  EXPECT_TRUE(lastSectionRows().empty());
}

TEST_F(KWForumThreadListDatasourceTest, PullToRefreshFetchesTheFirstBatchAndEnds) {
  // A process-wide switch that spares the test the closing animation; it is set back at the end so
  // that later tests run as usual.
  platform::ui::Animation::setFinishImmediately(true);
  auto logic = scripted();
  open(logic);
  logic->answer(0, makeBatch({1}, 0, 0));
  ASSERT_TRUE(kwHasPullToRefresh(*table_));
  kwStartLoading(*table_, false, true);
  // Starting the control runs the datasource's callback, which sends a second first-page request
  // while the control stays in its loading state until the answer.
  ASSERT_EQ(logic->requests.size(), 2u);
  EXPECT_EQ(kwPullToRefreshView(*table_)->state(), KWPullToRefreshStateLoading);
  logic->answer(1, makeBatch({2, 3}, 0, 0));
  EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{2, 3}));
  // The control may return to normal later than the answer, so its state is awaited and not read
  // at once.
  runUntil([&] { return kwPullToRefreshView(*table_)->state() == KWPullToRefreshStateNormal; });
  EXPECT_EQ(kwPullToRefreshView(*table_)->state(), KWPullToRefreshStateNormal);

  // Without a logic the pull ends at once.
  ds_->refreshNewLogic(nullptr);
  kwStartLoading(*table_, false, true);
  runUntil([&] { return kwPullToRefreshView(*table_)->state() == KWPullToRefreshStateNormal; });
  EXPECT_EQ(kwPullToRefreshView(*table_)->state(), KWPullToRefreshStateNormal);
  EXPECT_TRUE(ds_->rootElement()->sections().empty());
  platform::ui::Animation::setFinishImmediately(false);
}

TEST_F(KWForumThreadListDatasourceTest, BackToTopFollowsTheScrollAndATapTellsTheDelegate) {
  // Next 0 leaves no further page, so the scrolling below cannot start a load-more.
  auto logic = openWithAFullFirstPage(0);
  // One point short of the table's 600, so the control stays hidden; 600 itself shows it.
  table_->setContentOffset({0, 599});
  EXPECT_FALSE(delegate_->toTop);
  table_->setContentOffset({0, 600});
  EXPECT_TRUE(delegate_->toTop);
  table_->setContentOffset({0, 100});
  EXPECT_FALSE(delegate_->toTop);
  // Index 2 is the third row, and the page's threads count from 1, so the tap must report thread
  // 3.
  auto& row = *ds_->rootElement()->sections().back()->rows()[2];
  row.selectedCellForTableView(*table_);
  runUntil([&] { return !delegate_->selected.empty(); });
  EXPECT_EQ(delegate_->selected, (std::vector<uint64_t>{3}));
}

TEST_F(KWForumThreadListDatasourceTest, TopicStickiesAndSpecialUsersComeFromTheForum) {
  api_->seedThreads(kForum, 3, 7);
  api_->setTopic(
      kForum,
      {{"title", "Weekly"},
       {"image_url", "https://forum-pictures.tolvan.test/thumb/topic_weekly.jpg"},
       {"comment_count", 2},
       {"link_url", "https://forum-web.tolvan.test/t"},
       {"comment_list", nlohmann::json::array({{{"username", "a"}, {"extra_data", {{"content", "x"}}}},
                                               {{"username", "b"}, {"extra_data", {{"content", "y"}}}}})}});
  api_->setStickies(
      kForum, nlohmann::json::array({{{"title", "Rules"}, {"link_url", "https://forum-web.tolvan.test/r"}}}));
  api_->setSpecialUsers(kForum, {7});
  auto logic = std::make_shared<KWForumThreadListLogicList>(KWScreenContext::of(hub_), kForum,
                                                            KWForumSortByPostingTime);
  // The three switches must be set before open(), since create() reads them as it takes the logic
  // and would otherwise not ask for these parts.
  logic->setHasTopic(true);
  logic->setHasSticky(true);
  logic->setShowUser(true);
  open(logic);
  // The four answers come in no fixed order, so the wait ends once the last of them is in.
  ASSERT_TRUE(runUntil(
      [&] { return ds_->fetchedFirstBatch() && ds_->topic() && ds_->stickies() && ds_->specialUser(); }));
  const auto& sections = ds_->rootElement()->sections();
  // Stickies come first, the topic second and the threads last; the three rows of the last section
  // are the seeded threads.
  ASSERT_EQ(sections.size(), 3u);
  ASSERT_EQ(sections[2]->rows().size(), 3u);
  EXPECT_EQ(sections[0]->rows()[0]->className(), "KWForumStickyElement");
  EXPECT_EQ(sections[1]->rows()[0]->className(), "KWForumTopicElement");
  auto* row = dynamic_cast<KWForumThreadElement*>(sections[2]->rows()[0].get());
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isSpecialUser());
  {
    testing::GalleryFonts fonts;
    table_->reloadData();
    table_->layoutIfNeeded();
    testing::writeGalleryPicture(*table_, "forum_list_topic_stickies");
  }
  // A new logic clears them: a search list never shows the forum's topic.
  auto search =
      std::make_shared<KWForumThreadListLogicSearchByString>(KWScreenContext::of(hub_), kForum, "zzz");
  ds_->refreshNewLogic(search);
  // Checked before the new logic's first page is awaited: the clearing happens inside
  // refreshNewLogic and not when an answer comes.
  EXPECT_FALSE(ds_->topic());
  EXPECT_FALSE(ds_->stickies());
  EXPECT_FALSE(ds_->specialUser());
  ASSERT_TRUE(runUntil([&] { return ds_->fetchedFirstBatch(); }));
  EXPECT_EQ(ds_->rootElement()->sections().size(), 1u);
}

TEST_F(KWForumThreadListDatasourceTest, RowsSurviveBuildsAndAFirstBatchMakesThemAnew) {
  auto logic = scripted();
  open(logic);
  logic->answer(0, makeBatch({1, 2}, 0, 20));
  // Rows are compared by pointer. Holding the old one here also keeps its address in use, so a new
  // row cannot pass for it.
  auto firstRow = ds_->rootElement()->sections().back()->rows()[0];
  ds_->refresh();
  EXPECT_EQ(ds_->rootElement()->sections().back()->rows()[0], firstRow);
  // The last row's full-width separator goes back to the inset one when more rows follow.
  auto lastBefore = ds_->rootElement()->sections().back()->rows()[1];
  EXPECT_TRUE(lastBefore->layoutBottomSeperator());
  // Two rows may not fill the table, but a distance of 0 is within 40 points and asks for the page
  // that starts at 20.
  scrollLeaving(0);
  logic->answer(1, makeBatch({3}, 20, 0));
  // Thread 3 is now last, so row 2 changes back in place while row 1 is still the same object.
  EXPECT_FALSE(lastBefore->layoutBottomSeperator());
  EXPECT_TRUE(ds_->rootElement()->sections().back()->rows()[2]->layoutBottomSeperator());
  EXPECT_EQ(ds_->rootElement()->sections().back()->rows()[0], firstRow);
  ds_->refreshCurrentLogic();
  logic->answer(2, makeBatch({1, 2}, 0, 0));
  // The same thread IDs, yet a new row object: a first page clears the builder's cached rows
  // before it rebuilds.
  EXPECT_NE(ds_->rootElement()->sections().back()->rows()[0], firstRow);
}

TEST_F(KWForumThreadListDatasourceTest, ATableAttachedLaterGetsPullToRefreshAndThemesRebuild) {
  auto logic = scripted();
  // Without a table there is no frame to wait for, so the server is asked during create().
  ds_ = KWForumThreadListDatasource::create(nullptr, logic, delegate_);
  ASSERT_EQ(logic->requests.size(), 1u) << "fetches without a table";
  logic->answer(0, makeBatch({1, 2}, 0, 0));
  EXPECT_EQ(shownIDs(), (std::vector<uint64_t>{1, 2}));
  ds_->setTableView(table_);
  EXPECT_TRUE(kwHasPullToRefresh(*table_));
  ds_->setTableView(table_);  // once per table
  table_->setDataSource(ds_);
  table_->setDelegate(ds_);
  auto before = ds_->rootElement()->sections().back();
  // Nothing is called on the datasource here; the change reaches it through the theme registration
  // made in create(). The theme is put back to 1 afterwards for later tests.
  ui_->themes->setCurrentThemeType(0);
  EXPECT_NE(ds_->rootElement()->sections().back(), before) << "a theme change rebuilt the sections";
  ui_->themes->setCurrentThemeType(1);

  // A topic without comments makes no card.
  KWForumThreadListElementBuilder builder;
  KWForumTopic quiet;
  // Zero comments is the boundary: no section is made, while a single comment, below, is enough
  // for one.
  quiet.commentCount = 0;
  builder.createTopicSection(quiet, *ds_);
  EXPECT_FALSE(builder.topicSection());
  quiet.commentCount = 1;
  builder.createTopicSection(quiet, *ds_);
  EXPECT_TRUE(builder.topicSection());
}

TEST_F(KWForumThreadListDatasourceTest, SelectModeTogglesChecksAndAFirstBatchDropsThem) {
  auto logic = scripted();
  auto builder = std::make_shared<KWForumThreadSelectElementBuilder>();
  // open() passes no builder, so this test wires the table itself.
  ds_ = KWForumThreadListDatasource::create(table_, logic, delegate_, builder);
  table_->setDataSource(ds_);
  table_->setDelegate(ds_);
  logic->answer(0, makeBatch({1, 2, 3}, 0, 0));
  const auto& sections = ds_->rootElement()->sections();
  ASSERT_EQ(sections.size(), 1u);
  ASSERT_EQ(sections[0]->rows().size(), 3u);
  EXPECT_EQ(sections[0]->rows()[0]->className(), "KWForumThreadSelectElement");
  // Row index 1 holds thread 2. The check mark is read from the builder, which keeps the selection
  // in this mode.
  sections[0]->rows()[1]->selectedCellForTableView(*table_);
  runUntil([&] { return !builder->selectedThreads().empty(); });
  ASSERT_EQ(builder->selectedThreads().size(), 1u);
  EXPECT_EQ(builder->selectedThreads()[0].threadID(), 2u);
  EXPECT_TRUE(delegate_->selected.empty()) << "a tap in select mode checks, it does not open";
  builder->selectAllThreads();
  EXPECT_EQ(builder->selectedThreads().size(), 3u);
  ds_->refreshCurrentLogic();
  // The same three threads come back, so what empties the selection is the clearing of cached rows
  // for a first page and not a change of threads.
  logic->answer(1, makeBatch({1, 2, 3}, 0, 0));
  EXPECT_TRUE(builder->selectedThreads().empty());
}

}  // namespace
}  // namespace tolvan
