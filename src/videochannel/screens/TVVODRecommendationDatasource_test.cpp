// The paged list of a channel's recorded videos against a scripted page
// source: first pages, next pages after the last id, the end of the list,
// failures, the cached first page and switching channels; and the row's size.
#include <deque>

#include <gtest/gtest.h>

#include "live/channel/TVVODRecommendationDatasource.h"
#include "live/channel/VODRecommendationElement.h"
#include "platform/foundation/Error.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "rx/Subject.h"
#include "ui/UITestFixture.h"
#include "videochannel/screens/ChannelVODElement.h"

namespace tolvan {
namespace {

std::vector<KWTVPlaybackInfo> videos(uint64_t first, size_t count) {
  std::vector<KWTVPlaybackInfo> out;
  for (size_t i = 0; i < count; ++i) {
    KWTVPlaybackInfo v;
    v.vodID = first + i;
    v.name = "Video " + std::to_string(first + i);
    out.push_back(v);
  }
  return out;
}

// Every request waits for its answer: a list, no list, or an error.
struct ScriptedPages {
  struct Request {
    uint64_t channelID, lastID;
    rx::Subject<KWTVPlaybackInfoList> reply;
  };
  std::deque<std::shared_ptr<Request>> requests;
  std::optional<KWTVPlaybackInfoList> cached;

  TVVODRecommendationDatasource::Pages pages() {
    return {[this](uint64_t channel, uint64_t last) {
              auto r = std::make_shared<Request>(Request{channel, last, {}});
              requests.push_back(r);
              return r->reply.signal();
            },
            [this](uint64_t) { return cached; }};
  }
  void answer(std::optional<std::vector<KWTVPlaybackInfo>> list) {
    auto r = requests.front();
    requests.pop_front();
    KWTVPlaybackInfoList reply;
    reply.playbackInfoList = std::move(list);
    r->reply.sendNext(reply);
    r->reply.sendCompleted();
  }
  void fail() {
    auto r = requests.front();
    requests.pop_front();
    r->reply.sendError(platform::Error("test", 1));
  }
};

class TVVODRecommendationDatasourceTest : public testing::UITest {
 protected:
  std::shared_ptr<TVVODRecommendationDatasource> make(uint64_t channel) {
    return TVVODRecommendationDatasource::create(
        channel,
        [this](const std::vector<KWTVPlaybackInfo>& items, bool loading) {
          lastBuild = {items.size(), loading};
          return KWCollElementDatasource::Model{};
        },
        source.pages());
  }
  void scrollToEnd(TVVODRecommendationDatasource& ds) { ds.scrolled(1000, 1000 - 600 - 39, 600); }
  ScriptedPages source;
  std::pair<size_t, bool> lastBuild{0, false};
};

// The page's header shows when the first page comes and moves the list: that
// scroll still measures the loading row alone and must not ask for more.
TEST_F(TVVODRecommendationDatasourceTest, AScrollWhileTheOwnerHearsOfTheChangeAsksForNothing) {
  auto ds = make(7);
  std::shared_ptr<TVVODRecommendationDatasource> raw = ds;
  ds->didUpdateDatasource = [weak = std::weak_ptr(raw)](bool) {
    if (auto self = weak.lock()) self->scrolled(35, 0, 667);
  };
  source.answer(videos(1, 20));
  EXPECT_EQ(lastBuild, (std::pair<size_t, bool>{20, false}));
  EXPECT_TRUE(source.requests.empty());
  ds->didUpdateDatasource = nullptr;
  ds->scrolled(35, 0, 667);  // a real scroll of a short list does
  EXPECT_EQ(source.requests.size(), 1u);
}

TEST_F(TVVODRecommendationDatasourceTest, PagesUntilAShortPageAndNeverAppendsTheLastTwice) {
  auto ds = make(7);
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(source.requests.front()->lastID, 0u);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::loading);
  source.answer(videos(1, 20));
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);

  // Not near the end yet: nothing is asked for.
  ds->scrolled(1000, 0, 600);
  EXPECT_TRUE(source.requests.empty());
  scrollToEnd(*ds);
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(source.requests.front()->lastID, 20u);  // the 20th video's id
  EXPECT_EQ(lastBuild, (std::pair<size_t, bool>{20, true}));
  // While a page loads, scrolling asks for nothing more.
  scrollToEnd(*ds);
  EXPECT_EQ(source.requests.size(), 1u);
  source.answer(videos(21, 19));
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);
  EXPECT_EQ(ds->playbackItems().size(), 39u);
  scrollToEnd(*ds);
  EXPECT_TRUE(source.requests.empty());
  // A reload that brings a full first page again does not reopen the end
  // with the old list appended: the first page replaces the list.
  ds->reload();
  source.answer(videos(1, 20));
  EXPECT_EQ(ds->playbackItems().size(), 20u);
}

TEST_F(TVVODRecommendationDatasourceTest, FailuresRetryTheSamePageAndNoListEndsPaging) {
  auto ds = make(7);
  source.fail();
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);
  EXPECT_TRUE(ds->isEmpty());
  // Nothing to page after: the end.
  scrollToEnd(*ds);
  EXPECT_TRUE(source.requests.empty());
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);

  ds->reload();
  source.answer(videos(1, 20));
  scrollToEnd(*ds);
  source.fail();
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);
  scrollToEnd(*ds);
  ASSERT_EQ(source.requests.size(), 1u);
  EXPECT_EQ(source.requests.front()->lastID, 20u);
  source.answer(std::nullopt);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);
  EXPECT_EQ(ds->playbackItems().size(), 20u);
}

TEST_F(TVVODRecommendationDatasourceTest, CachedFirstPageChannelsAndChannelZero) {
  KWTVPlaybackInfoList cached;
  cached.playbackInfoList = videos(1, 3);
  source.cached = cached;
  auto ds = make(7);
  EXPECT_EQ(ds->playbackItems().size(), 3u);  // at once, before any reply
  source.answer(videos(1, 4));
  EXPECT_EQ(ds->playbackItems().size(), 4u);  // each video once

  // Another channel's first page replaces these videos; a late reply of the old one is dropped.
  ds->reload();
  ds->updateChannelID(8);
  ASSERT_EQ(source.requests.size(), 2u);
  source.requests.back()->reply.sendNext(KWTVPlaybackInfoList{videos(100, 2)});
  source.answer(videos(1, 20));
  EXPECT_EQ(ds->playbackItems().size(), 2u);
  EXPECT_EQ(ds->playbackItems().front().vodID, 100u);
  // Channel 0 asks for nothing and keeps the videos.
  source.requests.clear();
  ds->updateChannelID(0);
  EXPECT_TRUE(source.requests.empty());
  EXPECT_EQ(ds->playbackItems().size(), 2u);

  auto none = make(0);
  EXPECT_TRUE(source.requests.empty());
  EXPECT_EQ(none->loadingStatus(), LoadingStatus::loading);
  none->buildModel();
  EXPECT_EQ(lastBuild, (std::pair<size_t, bool>{0, true}));
}

TEST_F(TVVODRecommendationDatasourceTest, RowSizeAndCellTexts) {
  ChannelVODElement element(videos(1, 1).front());
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  const auto size = element.cellSizeWithCollectionViewSize({375, 600}, *layout);
  EXPECT_DOUBLE_EQ(size.width, 375);
  EXPECT_DOUBLE_EQ(size.height, 12 + (375 * 0.42 * 0.6 + 12));

  ChannelVODCell cell;
  KWTVPlaybackInfo vod = videos(1, 1).front();
  vod.playbackTime = 59.9;
  vod.viewCount = 1260;
  vod.thumbnail = "https://img.test/a.jpg";
  cell.update(vod);
  EXPECT_EQ(cell.durationLb().text(), "00:00:59");
  EXPECT_EQ(cell.viewCountLb().text(), "1.3k");
  EXPECT_EQ(cell.dateLb().text(), "");
  // Reused for a video without a picture: no picture at all.
  vod.thumbnail = "not a url";
  cell.update(vod);
  EXPECT_FALSE(cell.thumbnailView()->image());
}

}  // namespace
}  // namespace tolvan

namespace tolvan {
namespace {

TEST_F(TVVODRecommendationDatasourceTest, TilesAreTwoColumnsAndKeepOnlyTheirOwnPicture) {
  VODRecommendationElement element(videos(1, 1).front());
  auto layout = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  const auto size = element.cellSizeWithCollectionViewSize({375, 600}, *layout);
  EXPECT_DOUBLE_EQ(size.width, 169.5);
  EXPECT_NEAR(size.height, 159.7, 1e-9);

  VODRecommendationElementCell cell;
  auto a = videos(1, 1).front(), b = videos(2, 1).front();
  a.thumbnail = "https://img.test/a.jpg";
  b.thumbnail = "";
  cell.update(a);
  cell.update(b);
  // A's picture arrives after the tile took B (which has none): nothing changes.
  cell.didLoadThumbnail(a.thumbnail, platform::ui::Image::solid(platform::ui::Color::red()));
  EXPECT_FALSE(cell.thumbnailView()->image());
  EXPECT_FALSE(cell.thumbanilPlaceholder().isHidden());
}

}  // namespace
}  // namespace tolvan
