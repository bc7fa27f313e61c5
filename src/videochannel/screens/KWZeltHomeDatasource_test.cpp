// The video channel home against the devserver's video site: cached lists
// first, the first page replacing them, the sections with and without live
// channels, one request for two load-mores of one page, and the end of the
// recent list (never asked for again).
#include <gtest/gtest.h>

#include "hub/KWClientStream.h"
#include "hub/KWManager.h"
#include "hub/testing/KWTestHub.h"
#include "platform/ui/TableView.h"
#include "ui/UITestFixture.h"
#include "ui/elements/RZRootElement.h"
#include "ui/elements/RZSectionElement.h"
#include "util/KWSignalAdditions.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/KWZeltTestFixture.h"
#include "videochannel/screens/KWZeltHomeDatasource.h"
#include "videochannel/screens/KWZeltLiveChannelSectionHeaderView.h"
#include "videochannel/screens/KWZeltRecentVidSectionHeaderView.h"

namespace tolvan {
namespace {

using testing::kChannel;

// Stands in for the home page. It answers a request for fresh channels at once with `live`, or
// with nullopt while that is unset, and ignores taps, so the tests look only at the datasource's
// own state.
class FakeHome : public KWZeltHomeDatasourceDelegate {
 public:
  std::optional<rx::Signal<KWZeltGameLiveChannel>> ZeltHomeDatasourceRequestFresh(
      KWZeltHomeDatasource&) override {
    if (!live) return std::nullopt;
    return rx::Signal<KWZeltGameLiveChannel>::just(*live);
  }
  void ZeltHomeDatasourceDidSelectChannel(KWZeltHomeDatasource&, const KWZeltChannel&) override {}
  void ZeltHomeDatasourceDidSelectVideo(KWZeltHomeDatasource&, const KWZeltVideo&,
                                        platform::ui::Point) override {}
  // No test in the fixture sets it, so the datasource gets no fresh channels by itself; live
  // channels come in only through updateWithLiveChannel.
  std::optional<KWZeltGameLiveChannel> live;
};

class KWZeltHomeDatasourceTest : public testing::KWZeltTest {
 protected:
  // Stops short of making the datasource, so that a test can first add videos, fill the manager's
  // cache or make the site fail, and then call open().
  void SetUp() override {
    KWZeltTest::SetUp();
    // The once-by-key registry is process-wide: no request of an earlier test may be joined.
    kw_registeredSignals().clear();
    ui_.emplace(tempDir());
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<KWZeltManager>(*hub_, nullptr, nullptr);
    home_ = std::make_shared<FakeHome>();
  }
  // Drops the datasource before the manager it holds, and the manager before the hub it was made
  // with. The registry is cleared once more so that no request of this test stays there for the
  // next one to join.
  void TearDown() override {
    ds_.reset();
    manager_.reset();
    hub_.reset();
    ui_.reset();
    kw_registeredSignals().clear();
    KWZeltTest::TearDown();
  }
  // Wires table and datasource in the order the real page uses, but hands over no live channels.
  // The datasource holds its delegate weakly, so home_ must keep the fake alive.
  void open() {
    ds_ = KWZeltHomeDatasource::initWithChannel(kChannel, KWZeltTheme(0), manager_, home_);
    table_ = std::make_shared<platform::ui::TableView>(platform::ui::Rect{0, 0, 375, 600},
                                                       platform::ui::TableViewStyle::Plain);
    ds_->attachTableView(table_);
    table_->setDataSource(ds_);
    table_->setDelegate(ds_);
    ds_->refresh();
  }
  // What the sections are, by their header's kind.
  std::vector<std::string> sections() {
    std::vector<std::string> out;
    for (const auto& s : ds_->rootElement()->sections()) {
      auto* header = s->headerView().get();
      // The casts give null for a missing header as well as for one of another kind, so a section
      // with no header ends up as "loading".
      if (dynamic_cast<KWZeltLiveChannelSectionHeaderView*>(header))
        out.push_back("live");
      else if (dynamic_cast<KWZeltTopVideoSectionHeaderView*>(header))
        out.push_back("top");
      else if (dynamic_cast<KWZeltRecentVidSectionHeaderView*>(header))
        out.push_back("recent");
      else
        out.push_back("loading");
    }
    return out;
  }
  // The count covers the whole test, including requests sent before open(), so callers compare it
  // with an earlier count or allow for those.
  size_t recentRequests() { return requests("/youtube/v3/search").size(); }

  std::optional<testing::UITestEnvironment> ui_;
  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWZeltManager> manager_;
  std::shared_ptr<FakeHome> home_;
  std::shared_ptr<KWZeltHomeDatasource> ds_;
  std::shared_ptr<platform::ui::TableView> table_;
};

TEST_F(KWZeltHomeDatasourceTest, CachedListFirstThenTheFirstPageReplacesIt) {
  addVideos(3);
  // Fills the manager's cache with v01..v03 before any datasource exists.
  ASSERT_FALSE(wait(manager_->recentVideosForChannel(std::string(kChannel), std::nullopt)).error);
  addVideos(4);  // v01..v04 again: the channel now has more
  open();
  // The main loop has not run since open(), so these three can only be the cached ones, newest
  // first.
  EXPECT_EQ(ids(ds_->recentVideoArr()), (std::vector<std::string>{"v03", "v02", "v01"}));
  ASSERT_TRUE(runUntil([&] { return ds_->recentVideoArr().size() > 3; }));
  // Had the page been appended to the cached list, v03 would still be in front.
  EXPECT_EQ(ds_->recentVideoArr().front().videoID, "v04");
  // No next page: the list is complete and the loading row goes.
  EXPECT_TRUE(ds_->isRecentListComplete());
  EXPECT_EQ(sections(), (std::vector<std::string>{"top", "recent"}));
  // Counted once the list is complete. Running until idle below gives a stray request time to
  // reach the site before the counts are compared.
  const size_t before = recentRequests();
  ds_->loadMoreIfNeeded();
  runUntilIdle();
  EXPECT_EQ(recentRequests(), before);
}

TEST_F(KWZeltHomeDatasourceTest, ALoadMoreAfterAFailedFirstPageReplacesTheCachedList) {
  addVideos(3);
  ASSERT_FALSE(wait(manager_->recentVideosForChannel(std::string(kChannel), std::nullopt)).error);
  site_->setQuotaExceeded(true);
  open();
  // One request filled the cache and the second is the failing first page of open(); waiting for
  // both proves that the failure was really met.
  ASSERT_TRUE(runUntil([&] { return recentRequests() >= 2; }));
  runUntilIdle();
  EXPECT_EQ(ids(ds_->recentVideoArr()), (std::vector<std::string>{"v03", "v02", "v01"}));
  // With no token, the next fetch is for the first page again, even though it is not called as a
  // refresh.
  ASSERT_FALSE(ds_->recentVidPageToken());
  site_->setQuotaExceeded(false);
  auto more = ds_->fetchRecentVideoRefresh(false).subscribe([](const rx::Unit&) {});
  ASSERT_TRUE(runUntil([&] { return recentRequests() >= 3; }));
  runUntilIdle();
  // Three entries show that the reply replaced the cached list; appending would give six, with
  // v03, v02, v01 twice.
  EXPECT_EQ(ids(ds_->recentVideoArr()), (std::vector<std::string>{"v03", "v02", "v01"}));
}

TEST_F(KWZeltHomeDatasourceTest, LiveChannelsComeFirstOnlyWithAStream) {
  site_->setQuotaExceeded(true);  // every list request fails: what is shown stays
  open();
  // A request must be out before waiting for idle, or the sections could be checked before the
  // failures came in.
  ASSERT_TRUE(runUntil([&] { return !server().requestLog().requests().empty(); }));
  runUntilIdle();
  EXPECT_EQ(sections(), (std::vector<std::string>{"top", "recent", "loading"}));
  KWZeltGameLiveChannel live;
  // A channel without streams is known but not on air, so it must not bring up the live section.
  live.channelMap["off"] = KWZeltChannel{"off", "Off", {}};
  ds_->updateWithLiveChannel(live);
  EXPECT_EQ(sections(), (std::vector<std::string>{"top", "recent", "loading"}));
  // One channel with a stream is enough, although "off" is still in the map.
  live.channelMap["on"] = KWZeltChannel{"on", "On", {KWZeltChannelStream{}}};
  ds_->updateWithLiveChannel(live);
  EXPECT_EQ(sections(), (std::vector<std::string>{"live", "top", "recent", "loading"}));
  // Each rebuild makes the live carousel anew; the top one stays.
  auto liveHeader = ds_->liveChannelHeaderView();
  // Holding both old headers keeps their addresses from being used again, so the pointer
  // comparisons below are sound.
  auto topHeader = ds_->topVidHeaderView();
  ds_->refresh();
  EXPECT_NE(ds_->liveChannelHeaderView(), liveHeader);
  EXPECT_EQ(ds_->topVidHeaderView(), topHeader);
}

TEST_F(KWZeltHomeDatasourceTest, TwoLoadMoresOfOnePageSendOneRequest) {
  // The site pages by ten: 10 videos after open(), 20 after one more page, and 5 left over so that
  // the list is not yet complete.
  addVideos(25);
  open();
  ASSERT_TRUE(runUntil([&] { return ds_->recentVideoArr().size() >= 10; })) << ds_->recentVideoArr().size();
  runUntilIdle();
  ASSERT_EQ(ds_->recentVideoArr().size(), 10u);
  ASSERT_TRUE(ds_->recentVidPageToken());
  const size_t before = recentRequests();
  // Both signals are made for the same page token before either is subscribed, so the second has
  // to join the first one's request.
  auto a = ds_->fetchRecentVideoRefresh(false);
  auto b = ds_->fetchRecentVideoRefresh(false);
  auto sa = a.subscribe([](const rx::Unit&) {});
  auto sb = b.subscribe([](const rx::Unit&) {});
  ASSERT_TRUE(runUntil([&] { return ds_->recentVideoArr().size() == 20; }));
  runUntilIdle();
  EXPECT_EQ(recentRequests(), before + 1);
  // If each subscriber appended the page, the list would hold 30.
  EXPECT_EQ(ds_->recentVideoArr().size(), 20u);
}

}  // namespace
}  // namespace tolvan
