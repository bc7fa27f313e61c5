// The recommended channels of a channel against the devserver's live API on
// the manual clock and a 375 × 667 screen: the stored and the fresh
// recommendation, paging in batches of 20 to the end (never the same last
// page again and again), missing channels asked for again, one batch at a
// time, taps, and the tiles (counts, pictures of reused tiles, theme).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "devserver/Faults.h"
#include "live/KWTVLiveTestFixture.h"
#include "live/channel/KWTVChannelPageServicesTestSupport.h"
#include "live/channel/KWTVScreenTestSupport.h"
#include "live/channel/TVChannelRecommendationDatasource.h"
#include "live/channel/TVChannelRecommendationElement.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/webimage/WebImageTestServer.h"
#include "ui/UITestFixture.h"
#include "ui/elements/KWLoadingColElement.h"
#include "ui/theme/KWAppTheme.h"
#include "ui/theme/KWThemeAvatar.h"
#include "ui/theme/KWThemeManager.h"

namespace tolvan {
namespace {

using platform::webimage::testing::WebImageTestServer;

// Drives the datasource directly, without a page around it. updates_ collects the flag of each
// didUpdateDatasource call and opened_ the id of each channel a tap opens, both in call order.
class ChannelRecommendationsTest : public testing::KWTVScreenTest {
 protected:
  void SetUp() override {
    KWTVScreenTest::SetUp();
    auto services = std::make_shared<testing::KWTVTestChannelPageServices>();
    services->onOpenLiveChannel = [this](uint64_t id) { opened_.push_back(id); };
    hub_->ports().provide<KWTVChannelPageServices>(std::move(services));
  }
  void TearDown() override { KWTVScreenTest::TearDown(); }
  // Recommends `count` channels for 1001 (ids from 3000).
  std::vector<uint64_t> recommend(int count) {
    std::vector<uint64_t> ids;
    for (int i = 0; i < count; ++i) {
      const uint64_t id = 3000 + static_cast<uint64_t>(i);
      // The channel has to exist on the server, or a batch that asks for its id can't bring it.
      // recommend(3) creates 3000, 3001 and 3002.
      api_->putChannel(api_->makeChannel(id, "", true));
      ids.push_back(id);
    }
    api_->setRecommendations(1001, ids);
    return ids;
  }
  std::shared_ptr<TVChannelRecommendationDatasource> make(uint64_t channelID) {
    auto ds = TVChannelRecommendationDatasource::create(channelID, manager_);
    // Set after create() has returned, so updates_ holds what is reported from then on.
    ds->didUpdateDatasource = [this](bool empty) { updates_.push_back(empty); };
    return ds;
  }
  // Counts the channel tiles and leaves out the loading element that can stand at the end of the
  // model.
  static size_t tiles(TVChannelRecommendationDatasource& ds) {
    size_t n = 0;
    for (const auto& e : ds.buildModel())
      n += std::dynamic_pointer_cast<TVChannelRecommendationElement>(e) ? 1 : 0;
    return n;
  }
  static bool endsLoading(TVChannelRecommendationDatasource& ds) {
    auto model = ds.buildModel();
    // The check for an empty model comes first, since back() on an empty vector is undefined.
    return !model.empty() && std::dynamic_pointer_cast<KWLoadingColElement>(model.back());
  }
  // Differs from the call in the paging test that must not load in the second number alone: 700
  // here against 600 there. The point where paging starts lies between the two for these sizes.
  static void scrollToEnd(TVChannelRecommendationDatasource& ds) { ds.scrolled(1000, 700, 280); }
  // Counts every batch request since the test began, so tests compare with an earlier count
  // instead of a fixed number.
  int batches() { return api_->requestCount("channel_info_list_get"); }

  std::vector<bool> updates_;
  std::vector<uint64_t> opened_;
};

TEST_F(ChannelRecommendationsTest, ChannelZeroShowsNothingAndAsksForNothing) {
  auto ds = make(0);
  runUntilIdle();
  EXPECT_TRUE(ds->isEmpty());
  EXPECT_TRUE(ds->buildModel().empty());
  // One update with the flag false, although there is nothing to show. A recommendation that came
  // without channels reports true instead.
  EXPECT_EQ(updates_, std::vector<bool>{false});
  EXPECT_EQ(api_->requestCount("channel_info_list_category_first_all_get"), 0);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);
}

TEST_F(ChannelRecommendationsTest, FortyFiveChannelsComeInBatchesOfTwentyToTheEnd) {
  recommend(45);
  auto ds = make(1001);
  EXPECT_TRUE(ds->isEmpty());  // nothing stored yet
  ASSERT_TRUE(runUntil([&] { return !ds->isEmpty(); }));
  EXPECT_EQ(tiles(*ds), 20u);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);
  EXPECT_FALSE(updates_.empty());
  EXPECT_FALSE(updates_.back());
  // The first list may have needed batch requests of its own; the later counts are taken from
  // here.
  const int first = batches();

  // Not near the end yet: nothing.
  ds->scrolled(1000, 600, 280);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);
  scrollToEnd(*ds);
  // The state changes within the scroll call itself, before the run loop turns. That is what holds
  // back the second call below.
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::loading);
  EXPECT_TRUE(endsLoading(*ds));
  scrollToEnd(*ds);  // while a batch loads no second one starts
  ASSERT_TRUE(runUntil([&] { return ds->loadingStatus() != LoadingStatus::loading; }));
  // Two scrolls, one request: the second found the batch still loading.
  EXPECT_EQ(batches(), first + 1);
  EXPECT_EQ(tiles(*ds), 40u);
  EXPECT_FALSE(endsLoading(*ds));
  scrollToEnd(*ds);
  ASSERT_TRUE(runUntil([&] { return ds->loadingStatus() != LoadingStatus::loading; }));
  // 20, then 40, then the last 5. With no ids left the state is finished at once, without an extra
  // empty batch.
  EXPECT_EQ(tiles(*ds), 45u);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);
  scrollToEnd(*ds);
  runUntilIdle();
  // Two batches after the first list in all; the scroll after the end asked for nothing.
  EXPECT_EQ(batches(), first + 2);

  // The stored recommendation shows at once in the next list.
  ASSERT_TRUE(runUntil([&] { return manager_->cachedChannelRecommendationForChannelID(1001) != nullptr; }));
  auto again = make(1001);
  // The run loop hasn't turned since make(), so these 20 tiles come from the stored
  // recommendation.
  EXPECT_EQ(tiles(*again), 20u);
  EXPECT_EQ(again->loadingStatus(), LoadingStatus::hasMore);
}

TEST_F(ChannelRecommendationsTest, MissingChannelsAreAskedAgainButABatchThatBringsNoneEndsThePaging) {
  auto ids = recommend(25);
  // Two of the second batch are gone from the server.
  ids.push_back(3900);
  ids.push_back(3901);
  // Replaces the list that recommend() set: now 27 ids, of which 3900 and 3901 were never put on
  // the server.
  api_->setRecommendations(1001, ids);
  auto ds = make(1001);
  ASSERT_TRUE(runUntil([&] { return !ds->isEmpty(); }));
  scrollToEnd(*ds);
  ASSERT_TRUE(runUntil([&] { return ds->loadingStatus() != LoadingStatus::loading; }));
  // The second batch asks for the remaining 7 ids and gets 5 channels: 20 + 5 = 25.
  EXPECT_EQ(tiles(*ds), 25u);
  // channelIDArr holds the ids still to be fetched, not the ones shown. What a batch didn't bring
  // stays in it.
  EXPECT_EQ(ds->channelList()->channelIDArr(), (std::vector<uint64_t>{3900, 3901}));
  // The last two are asked for again, once: the batch brings none, the paging ends.
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);
  scrollToEnd(*ds);
  ASSERT_TRUE(runUntil([&] { return ds->loadingStatus() != LoadingStatus::loading; }));
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);
  // The body of the latest request, to show that it asked for the two leftover ids and none of
  // those already shown.
  const auto asked = nlohmann::json::parse(liveRequests("channel_info_list_get").back().body)["channel_ids"];
  EXPECT_EQ(asked, nlohmann::json({3900, 3901}));
  const int done = batches();
  // The two ids are still missing, yet the paging stays finished however often the end is reached.
  for (int i = 0; i < 3; ++i) scrollToEnd(*ds);
  runUntilIdle();
  EXPECT_EQ(batches(), done);

  // A failed batch ends the paging too, the channels shown stay.
  recommend(30);
  auto other = make(1001);
  // The stored list shows first; the fresh one (20 of 30) replaces it.
  ASSERT_TRUE(
      runUntil([&] { return other->channelList() && other->channelList()->channelIDArr().size() == 10; }));
  // Set after the fresh list has come, so the failure meets the next batch and not the first one.
  api_->setAnswer("channel_info_list_get", 500, nlohmann::json::object(), 1);
  scrollToEnd(*other);
  ASSERT_TRUE(runUntil([&] { return other->loadingStatus() == LoadingStatus::finished; }));
  EXPECT_EQ(tiles(*other), 20u);
}

TEST_F(ChannelRecommendationsTest,
       ABatchShowsOnlyTheChannelsAskedForOnceAndALateListOfTheChannelBeforeIsDropped) {
  recommend(25);
  auto ds = make(1001);
  ASSERT_TRUE(runUntil([&] { return tiles(*ds) == 20; }));
  // The batch's answer brings one channel asked for, one listed already and one nobody asked for.
  auto bare = [&](uint64_t id) {
    auto c = api_->makeChannel(id, "", true);
    for (const char* key : {"profile_pic", "offline_pic", "stream_thumbnail"}) c.erase(key);
    return c;
  };
  // 3020 was asked for, 3000 is already among the tiles, and 4000 is in no list. One tile may be
  // added, which makes 21.
  api_->setAnswer("channel_info_list_get", 200,
                  {{"result", "success"}, {"reply", {{"channels", {bare(3020), bare(3000), bare(4000)}}}}},
                  1);
  scrollToEnd(*ds);
  ASSERT_TRUE(runUntil([&] { return ds->loadingStatus() != LoadingStatus::loading; }));
  EXPECT_EQ(tiles(*ds), 21u);
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::hasMore);
  // 3020 has left the waiting ids and the other four of its batch remain. Since the batch brought
  // a channel, paging goes on.
  EXPECT_EQ(ds->channelList()->channelIDArr(), (std::vector<uint64_t>{3021, 3022, 3023, 3024}));

  // The window moves to channel 1002 while 1001's fresh list is still on its way.
  server().faults().set("*", "/api/channel_info_list_category_first_all_get",
                        devserver::Fault::delayed(std::chrono::seconds(5)));
  // The same id again still asks for a fresh list; this one is held up by the fault.
  ds->updateChannelID(1001);
  ASSERT_TRUE(runUntil([&] { return !liveRequests("channel_info_list_category_first_all_get").empty(); }));
  // Counted before the move, so the check below can show that 1002 sent a request of its own.
  const size_t asked = liveRequests("channel_info_list_category_first_all_get").size();
  // Cleared before the move, so the list of 1002 isn't delayed as well.
  server().faults().clearAll();
  ds->updateChannelID(1002);
  ASSERT_TRUE(runUntil([&] { return ds->channelList() && ds->channelList()->channelID() == 1002; }));
  EXPECT_GT(liveRequests("channel_info_list_category_first_all_get").size(), asked);
  // Lets the five seconds of the delay pass, so that a late list for 1001 has its chance to
  // arrive. The list shown must still be that of 1002.
  advance(std::chrono::seconds(5));
  runUntilIdle();
  EXPECT_EQ(ds->channelList()->channelID(), 1002u);
}

TEST_F(ChannelRecommendationsTest, ARecommendationWithoutChannelsIsEmptyAndFinished) {
  api_->setRecommendations(1001, {1001});  // only the channel itself, which is left out
  auto ds = make(1001);
  // Waits for the list and not for isEmpty(), which is true before and after the reply and so
  // would tell nothing.
  ASSERT_TRUE(runUntil([&] { return ds->channelList() != nullptr; }));
  runUntilIdle();
  EXPECT_TRUE(updates_.back());
  EXPECT_TRUE(ds->isEmpty());
  EXPECT_EQ(ds->loadingStatus(), LoadingStatus::finished);
  // A failed fresh recommendation changes nothing that shows.
  api_->setAnswer("channel_info_list_category_first_all_get", 500, nlohmann::json::object(), 1);
  ds->updateChannelID(1002);
  // The first request came from make(), the second from the change of channel. Waiting for the
  // count works although the failure shows nothing.
  ASSERT_TRUE(runUntil([&] { return api_->requestCount("channel_info_list_category_first_all_get") == 2; }));
  runUntilIdle();
  EXPECT_TRUE(ds->channelList());
}

TEST_F(ChannelRecommendationsTest, ATapOpensTheChannelAndTheTileShowsItsCounts) {
  recommend(3);
  auto ds = make(1001);
  ASSERT_TRUE(runUntil([&] { return !ds->isEmpty(); }));
  auto model = ds->buildModel();
  // The ids start at 3000 and keep their order, so the second tile is channel 3001.
  auto element = std::dynamic_pointer_cast<TVChannelRecommendationElement>(model[1]);
  ASSERT_TRUE(element);
  // Calls the block as a selection would; no collection view is needed.
  element->onTapBlock()(*element);
  EXPECT_EQ(opened_, std::vector<uint64_t>{3001});
  auto flow = std::make_shared<platform::ui::CollectionViewFlowLayout>();
  const auto size = element->cellSizeWithCollectionViewSize({375, 600}, *flow);
  // Two tiles share the width less 36: (375 - 36) / 2 = 169.5. The height is 169.5 × 0.6 + 58 =
  // 159.7.
  EXPECT_DOUBLE_EQ(size.width, (375 - 36) * 0.5);
  EXPECT_DOUBLE_EQ(size.height, size.width * 0.6 + 58);

  auto cell = TVChannelRecommendationElementCell::create();
  struct Case {
    uint32_t viewers;
    const char* text;
  };
  // Below a thousand the number stands as it is; above, it is shortened to one decimal: 1500
  // becomes 1.5k and 2345678 becomes 2.3M. The same cell is configured each time, so every text
  // must replace the one before.
  for (const Case& c : std::initializer_list<Case>{{0, "0"}, {1500, "1.5k"}, {2345678, "2.3M"}}) {
    auto channel = element->channel();
    channel.viewersCount = c.viewers;
    cell->configureWithChannel(channel);
    EXPECT_EQ(cell->countLabel()->text(), c.text);
  }
  EXPECT_EQ(cell->nameLabel()->text(), "Channel 3001");
  EXPECT_EQ(cell->nicknameLabel()->text(), "Streamer 3001");
  // The cell is in no window, so its size is set and its layout run by hand before any frame is
  // read.
  cell->setFrame({0, 0, size.width, size.height});
  cell->layoutIfNeeded();
  // The picture fills the full width and 0.6 of it in height, 169.5 by 101.7. The badge ends 6
  // above the picture's lower edge, at 95.7, and the text block starts 11 below it, at 112.7.
  EXPECT_EQ(cell->thumbnailView()->frame(), (platform::ui::Rect{0, 0, size.width, size.width * 0.6}));
  EXPECT_DOUBLE_EQ(cell->viewerBadge()->frame().minX(), 6);
  EXPECT_DOUBLE_EQ(cell->viewerBadge()->frame().maxY(), size.width * 0.6 - 6);
  EXPECT_DOUBLE_EQ(cell->textBlock()->frame().minY(), size.width * 0.6 + 11);
  EXPECT_DOUBLE_EQ(cell->textBlock()->frame().minX(), 28 + 8);
  EXPECT_DOUBLE_EQ(cell->avatarRing()->frame().midY(), cell->textBlock()->frame().midY());
  EXPECT_DOUBLE_EQ(cell->nicknameLabel()->frame().minY(), cell->nameLabel()->frame().maxY() + 6);
}

TEST_F(ChannelRecommendationsTest, AReusedTileShowsOnlyItsOwnPicturesAndKeepsTheAvatarThroughThemes) {
  WebImageTestServer pictures;
  pictures.serve("a.png", WebImageTestServer::png(platform::ui::Color::red()));
  pictures.serve("b.png", WebImageTestServer::png(platform::ui::Color::green()));
  pictures.serve("face.png", WebImageTestServer::png(platform::ui::Color::green()));
  // Held back so that the first channel's picture arrives after the second's, the order in which a
  // reused tile could show the wrong one.
  pictures.hold("a.png");
  KWTVChannel a, b;
  a.channelID = 1;
  a.thumbnail = WebImageTestServer::url("a.png").absoluteString();
  b.channelID = 2;
  b.thumbnail = WebImageTestServer::url("b.png").absoluteString();
  b.profilePic = WebImageTestServer::url("face.png").absoluteString();
  auto cell = TVChannelRecommendationElementCell::create();
  cell->configureWithChannel(a);
  // Configured again while the first picture is still on its way, as happens when a tile is reused
  // during scrolling.
  cell->configureWithChannel(b);
  ASSERT_TRUE(runUntil([&] { return cell->thumbnailView()->image() && cell->avatarDownloaded(); }));
  EXPECT_TRUE(cell->thumbnailPlaceholder()->isHidden());
  pictures.release("a.png");
  // The request for a.png must have been answered or dropped before the colour is checked, hence
  // the run to idle after it.
  ASSERT_TRUE(runUntil([&] { return pictures.requests("a.png") == 1; }));
  runUntilIdle();
  // Red would mean that the late picture of the first channel had replaced the second's green one.
  EXPECT_EQ(cell->thumbnailView()->image()->colorAt(0, 0), platform::ui::Color::green());
  const auto avatar = cell->avatarView()->image();
  ui_->themes->setCurrentThemeType(KWThemeTypeDark);
  // The same image as before the change of theme: a downloaded avatar mustn't give way to the new
  // theme's default.
  EXPECT_EQ(cell->avatarView()->image(), avatar);
  // A channel without pictures: the placeholder and the default avatar.
  cell->configureWithChannel(KWTVChannel{});
  EXPECT_FALSE(cell->thumbnailView()->image());
  EXPECT_FALSE(cell->thumbnailPlaceholder()->isHidden());
  EXPECT_EQ(cell->avatarView()->image(), currentAppTheme()->avatar()->iconDefault());
}

}  // namespace
}  // namespace tolvan
