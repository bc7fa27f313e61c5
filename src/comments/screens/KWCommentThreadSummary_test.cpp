// A forum thread's comment list headed by the thread's summary row: the
// row comes from the forum adaptor's cached thread at once and anew with
// each thread that arrives, carries the thread's comment count, carries out
// the row's follow (and puts the row back when the forum refuses it), and
// a thread that fails on a lost network is asked for again once the
// network is back. Other lists have no summary.
#include <gtest/gtest.h>

#include "comments/screens/KWCommentDatasource.h"
#include "comments/screens/KWCommentDatasourceDelegate.h"
#include "comments/screens/KWCommentForumThreads.h"
#include "comments/screens/KWCommentScreensTestFixture.h"
#include "comments/screens/KWCommentSectionHeaderElement.h"
#include "comments/screens/KWCommentsView.h"
#include "forum/screens/KWForumThreadSummaryElement.h"
#include "forum/screens/KWForumUserFollowBtn.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "rx/Subject.h"
#include "ui/GalleryTestSupport.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "util/KWErrorUtility.h"

namespace tolvan {
namespace {

// The forum as the list sees it: the test answers each request.
struct SummaryForumThreads : KWCommentForumThreads {
  // Answers from `cached` without counting a request. Both lookups record their id in `asked`, so
  // an empty `asked` proves that neither was called.
  std::optional<KWForumThread> cachedThreadDetailWithThreadObjectID(
      const KWForumThreadObjectID& id) const override {
    asked.push_back(id);
    return cached;
  }
  rx::Signal<KWForumThread> threadDetailWithThreadObjectID(const KWForumThreadObjectID& id) const override {
    asked.push_back(id);
    ++detailRequests;
    // The stored subject and the returned signal share one source: what a test later sends through
    // details.back() reaches the list that made the latest request. Nothing is answered until
    // then.
    rx::Subject<KWForumThread> answer;
    details.push_back(answer);
    return answer.signal();
  }
  rx::Signal<KWForumThread> requestFollow(bool follow, const KWForumThread& thread) const override {
    follows.emplace_back(follow, thread.threadObjectID());
    rx::Subject<KWForumThread> answer;
    followAnswers.push_back(answer);
    return answer.signal();
  }
  std::optional<KWForumThread> cached;
  // The recording fields are mutable because the port's methods are const.
  mutable std::vector<KWForumThreadObjectID> asked;
  mutable int detailRequests = 0;
  mutable std::vector<rx::Subject<KWForumThread>> details;
  mutable std::vector<std::pair<bool, KWForumThreadObjectID>> follows;
  mutable std::vector<rx::Subject<KWForumThread>> followAnswers;
  bool useV2Forum() const override { return false; }
};

struct SummaryListOwner : KWCommentDatasourceDelegate {
  void pushViewController(const std::shared_ptr<platform::ui::ViewController>&) override {}
  void popViewController() override {}
  void commentDatasourceCommentDidTriggerReply(RZElementsDatasource&,
                                               const std::shared_ptr<KWCommentContent>&) override {}
  void commentDatasourceCommentDidNavToReply(RZElementsDatasource&, const KWCommentPtr&) override {}
  void commentDatasourceRequireShowLoading(RZElementsDatasource&) override { ++loadingShown; }
  void commentDatasourceRequireHideLoading(RZElementsDatasource&) override { ++loadingHidden; }
  void showLoadingHUD() override {}
  void hideHUD() override {}
  void showErrorHud(const std::string&) override {}
  void commentDatasourceDidScrollToTop(RZElementsDatasource&) override {}
  int loadingShown = 0, loadingHidden = 0;
};

// The id is fixed to forum 101 and thread 1045, the same one the list is expected to derive from
// kObject, so an answer built here matches the thread asked for.
KWForumThread summaryThread(bool followed, uint64_t followers,
                            const std::string& title = "Tips for new players #45") {
  KWForumThreadBuilder b(KWForumThreadObjectID(101, 1045, false));
  b.title = title;
  b.ownerUserID = 10002;
  b.ownerUsername = "Aino";
  b.isFollowed = followed;
  b.followerCount = followers;
  return KWForumThread(b);
}

class KWCommentThreadSummaryTest : public testing::KWCommentScreensTest {
 protected:
  void SetUp() override {
    KWCommentScreensTest::SetUp();
    // Provided before any test calls list(), because the list may ask for its thread while it is
    // being set up.
    hub_->ports().provide<KWCommentForumThreads>(threads_);
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                       platform::ui::TableViewStyle::Plain);
  }
  void TearDown() override {
    // The shared reachability outlives a single test, so the manual one is dropped here to keep
    // its status from reaching the next test.
    platform::net::Reachability::setShared(nullptr);
    KWCommentScreensTest::TearDown();
  }
  // Defaults to a list that has a summary: forum 101 with details on. Each call makes a new
  // datasource over the same table, so set threads_->cached first if the row is to be there at
  // once.
  std::shared_ptr<KWCommentDatasource> list(std::optional<uint64_t> forumID = 101, bool details = true) {
    return KWCommentDatasource::initWithTableView(
        table_, owner_, kObject, forumID, details, false,
        KWCommentRowEnvironment{hub_, context().port<KWCommentScreenServices>()});
  }
  // Flattens the sections into the class names of their rows, top to bottom, so a test can compare
  // the whole list's make-up in one step.
  static std::vector<std::string> kinds(RZElementsDatasource& ds) {
    std::vector<std::string> out;
    for (const auto& section : ds.rootElement()->sections())
      for (const auto& row : section->rows()) out.push_back(row->className());
    return out;
  }

  std::shared_ptr<SummaryForumThreads> threads_ = std::make_shared<SummaryForumThreads>();
  std::shared_ptr<SummaryListOwner> owner_ = std::make_shared<SummaryListOwner>();
  std::shared_ptr<platform::ui::TableView> table_;
};

TEST_F(KWCommentThreadSummaryTest, TheSummaryHeadsTheListAndIsMadeAnewForEachThread) {
  service_->addComment(kObject, 10002, "First!");
  // The id is kept so that the next comment can be added as a reply to this one.
  const uint64_t second = service_->addComment(kObject, 10002, "Second");
  service_->addComment(kObject, 10002, "A reply", second);
  threads_->cached = summaryThread(false, 3, "Cached title");
  auto ds = list();
  // The cached thread at once, before anything has answered.
  auto cachedRow = ds->threadSummaryElement();
  ASSERT_TRUE(cachedRow);
  EXPECT_EQ(cachedRow->thread().title(), "Cached title");
  EXPECT_EQ(kinds(*ds).front(), "KWForumThreadSummaryElement");
  ASSERT_FALSE(threads_->asked.empty());
  EXPECT_EQ(threads_->asked.front(), KWForumThreadObjectID(101, 1045, false));
  // A cached thread doesn't spare the request: the fresh thread is still asked for. The assertion
  // also guards the details.back() calls below, which need at least one entry.
  ASSERT_EQ(threads_->detailRequests, 1);

  // The comments and their statistics: two comments and a reply.
  ASSERT_TRUE(settleUntil([&] { return ds->commentSet().size() == 2 && ds->commentStats(); }));
  // The reply counts here but not in commentSet(): 2 comments + 1 reply = 3, while the set holds
  // 2.
  EXPECT_EQ(ds->commentStats()->commentAndReplyCount, 3u);
  EXPECT_EQ(ds->threadSummaryElement()->commentCount(), 3u);
  // Under the summary alone the latest comments open the list.
  const auto& sections = ds->rootElement()->sections();
  ASSERT_GE(sections.size(), 2u);
  EXPECT_EQ(sections[0], ds->threadSummarySection());
  auto* latest = dynamic_cast<KWCommentSectionHeaderElement*>(sections[1]->rows().front().get());
  ASSERT_TRUE(latest);
  // The latest comments sit at index 1, yet count as the first section because the summary above
  // them is no comment section. This flag is what leaves out the line above the header.
  EXPECT_TRUE(latest->isFirstSection);

  // The fresh thread replaces the row; the count goes with it.
  threads_->details.back().sendNext(summaryThread(false, 3));
  threads_->details.back().sendCompleted();
  runUntilIdle();
  auto fresh = ds->threadSummaryElement();
  ASSERT_TRUE(fresh);
  // A new thread gives a new element instead of changing the old one, so code that holds on to a
  // row across an answer holds an outdated one.
  EXPECT_NE(fresh, cachedRow);
  EXPECT_EQ(fresh->thread().title(), "Tips for new players #45");
  // The thread sent here carries no comment count, so the 3 must have been handed over from the
  // statistics already loaded.
  EXPECT_EQ(fresh->commentCount(), 3u);

  // On screen, as the thread's page shows it.
  testing::GalleryFonts fonts;
  auto board = testing::galleryBoard(420);
  // The view has a datasource of its own, which makes its own thread request. From here on
  // details.back() is that request, no longer the one of `ds`.
  auto view =
      KWCommentsView::initWithThreadID(context(), kObject, 101, true, false, true, nullptr, 1, std::nullopt);
  view->setFrame(board->bounds());
  board->addSubview(view);
  // Wait for the row, its count and the comments together: they arrive separately, and the picture
  // should show all of them.
  ASSERT_TRUE(settleUntil([&] {
    auto row = view->datasource()->threadSummaryElement();
    return row && row->commentCount() == 3 && view->datasource()->commentSet().size() == 2;
  }));
  threads_->details.back().sendNext(summaryThread(false, 3));
  runUntilIdle();
  testing::writeGalleryPicture(*board, "comments_thread_summary");
}

TEST_F(KWCommentThreadSummaryTest, AFollowIsCarriedOutAndARefusedOnePutsTheRowBack) {
  threads_->cached = summaryThread(false, 12);
  auto ds = list();
  auto row = ds->threadSummaryElement();
  ASSERT_TRUE(row);
  // The follow is tapped on a real cell, and the table has cells only once it is in a window and
  // laid out.
  window_->addSubview(table_);
  table_->reloadData();
  window_->layoutIfNeeded();
  auto* cell = dynamic_cast<KWForumThreadSummaryElementCell*>(table_->cellForRow({0, 0}));
  ASSERT_TRUE(cell);

  // The tap shows the follow at once and asks the forum for it.
  cell->didTapFollow();
  // 12 + 1 = 13 while the request is still unanswered, so the cell itself has moved the count
  // ahead of the forum.
  EXPECT_EQ(cell->lblFollowCount().text(), "13");
  ASSERT_EQ(threads_->follows.size(), 1u);
  EXPECT_TRUE(threads_->follows[0].first);
  EXPECT_EQ(threads_->follows[0].second, KWForumThreadObjectID(101, 1045, false));
  threads_->followAnswers[0].sendNext(summaryThread(true, 13));
  runUntilIdle();
  auto followed = ds->threadSummaryElement();
  // Accepting the follow replaces the row, just as a freshly loaded thread does.
  ASSERT_NE(followed, row);
  EXPECT_TRUE(followed->thread().isFollowed());

  // An unfollow the forum refuses: the row shows the thread's state again.
  table_->reloadData();
  window_->layoutIfNeeded();
  // The cell is fetched again because the reload may have given the new row a different one, and
  // the tap must act on the thread that is now followed.
  cell = dynamic_cast<KWForumThreadSummaryElementCell*>(table_->cellForRow({0, 0}));
  ASSERT_TRUE(cell);
  cell->didTapFollow();
  // The unfollow starts from the accepted thread's 13 followers, so the cell shows 13 - 1 = 12
  // before any answer.
  EXPECT_EQ(cell->lblFollowCount().text(), "12");
  ASSERT_EQ(threads_->follows.size(), 2u);
  EXPECT_FALSE(threads_->follows[1].first);
  threads_->followAnswers[1].sendError(KWErrorUtility::nilResultError());
  runUntilIdle();
  // After a refusal the element stays the same object, unlike after an accepted follow; only its
  // cell is put back, from 12 to the thread's own 13 and to the followed state.
  EXPECT_EQ(ds->threadSummaryElement(), followed);
  EXPECT_EQ(cell->lblFollowCount().text(), "13");
  EXPECT_TRUE(cell->btnFollow().followed());
  // The table belongs to the fixture and outlives the local `ds`, so it leaves the window before
  // the test lets go of its list.
  table_->removeFromSuperview();
}

TEST_F(KWCommentThreadSummaryTest, ALostThreadIsAskedForAgainOnceTheNetworkIsBack) {
  auto reachability =
      std::make_shared<platform::net::ManualReachability>(platform::net::NetworkStatus::NotReachable);
  // Installed before the list is made, so the list finds the network down from the start.
  platform::net::Reachability::setShared(reachability);
  auto ds = list();
  // Nothing is cached in this test, so there is no row until a thread arrives.
  EXPECT_FALSE(ds->threadSummaryElement());
  ASSERT_EQ(threads_->detailRequests, 1);
  threads_->details.back().sendError(platform::Error(platform::kURLErrorDomain, -1009));
  runUntilIdle();
  // The failure alone must not cause a new request while the network is still down; only the
  // status change below may raise the count to 2.
  EXPECT_EQ(threads_->detailRequests, 1);
  reachability->setStatus(platform::net::NetworkStatus::ReachableViaWiFi);
  ASSERT_TRUE(runUntil([&] { return threads_->detailRequests == 2; }));
  // details.back() is now the second request, since the first one has already ended with its
  // error.
  threads_->details.back().sendNext(summaryThread(false, 0));
  runUntilIdle();
  EXPECT_TRUE(ds->threadSummaryElement());
  // The empty list keeps the summary above its empty row.
  ASSERT_TRUE(settleUntil([&] { return ds->state() == 1; }));
  // The whole list is compared, so this also checks that an empty list has no section header
  // between the two rows.
  EXPECT_EQ(kinds(*ds), (std::vector<std::string>{"KWForumThreadSummaryElement", "KWCommentEmptyElement"}));
}

TEST_F(KWCommentThreadSummaryTest, WithoutAForumOrDetailsThereIsNoSummary) {
  // Each case lacks one of the two conditions: the first has details but no forum, the second has
  // forum 101 but no details. Either gap is enough to leave the summary out.
  for (auto [forumID, details] :
       {std::pair<std::optional<uint64_t>, bool>{std::nullopt, true}, {101, false}}) {
    auto ds = list(forumID, details);
    EXPECT_FALSE(ds->threadSummaryElement());
    EXPECT_FALSE(ds->forumThreadObjectID());
  }
  EXPECT_EQ(threads_->detailRequests, 0);
  // Stricter than the request count: not even the cached thread may be looked up for such a list.
  EXPECT_TRUE(threads_->asked.empty());
}

}  // namespace
}  // namespace tolvan
