// The video channel manager on a hub without other managers: the requests
// it fronts, the three app-wide caches (per key, replaced by every
// delivered value, untouched by failures) and its null arguments.

#include <gtest/gtest.h>

#include "app/core/KWClientStream.h"
#include "app/core/testing/KWTestHub.h"
#include "util/KWErrorUtility.h"
#include "util/KWFileManager.h"
#include "videochannel/KWZeltManager.h"
#include "videochannel/KWZeltTestFixture.h"

namespace tolvan {
namespace {

using nlohmann::json;
using testing::kChannel;

class KWZeltManagerTest : public testing::KWZeltTest {
 protected:
  void SetUp() override {
    KWZeltTest::SetUp();
    hub_ = KWTestHub::create();
    manager_ = KWManager::make<KWZeltManager>(*hub_);
  }
  void TearDown() override {
    manager_.reset();
    hub_.reset();
    KWZeltTest::TearDown();
  }
  std::vector<std::string> cachedTop(const std::string& id) { return ids(manager_->cachedTopViewedVideosForChannel(id)); }
  std::vector<std::string> cachedRecent(const std::string& id) { return ids(manager_->cachedRecentVideosForChannel(id)); }

  std::shared_ptr<KWClientStream> hub_;
  std::shared_ptr<KWZeltManager> manager_;
};

TEST_F(KWZeltManagerTest, NothingCachedAndNullArguments) {
  EXPECT_TRUE(manager_->cachedTopViewedVideosForChannel(std::nullopt).empty());
  EXPECT_TRUE(cachedTop(kChannel).empty());
  EXPECT_TRUE(cachedRecent(kChannel).empty());
  EXPECT_FALSE(manager_->cachedScheduleForGameAlias(std::string("aov")));

  EXPECT_TRUE(wait(manager_->topViewedVideosForChannel(std::nullopt)).values.at(0).empty());
  EXPECT_FALSE(wait(manager_->recentVideosForChannel(std::nullopt, std::nullopt)).values.at(0));
  auto schedule = wait(manager_->zeltScheduleForGameAlias(std::nullopt));
  ASSERT_TRUE(schedule.error);
  EXPECT_EQ(schedule.error->domain(), "KWZeltManager nil param error");
  EXPECT_EQ(schedule.error->code(), 2457);
  EXPECT_TRUE(requests("/").empty());
}

TEST_F(KWZeltManagerTest, VideoListsAreCachedPerChannel) {
  addVideos(12);
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string(kChannel))).error);
  EXPECT_EQ(cachedTop(kChannel), (std::vector<std::string>{"v12", "v11", "v10", "v09", "v08"}));
  auto cached = manager_->cachedTopViewedVideosForChannel(std::string(kChannel));
  EXPECT_EQ(cached.at(0).viewCount, 1200);
  EXPECT_EQ(cached.at(0).title, "Video v12");

  // Another channel's empty list sits beside it.
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string("UCempty"))).error);
  EXPECT_TRUE(cachedTop("UCempty").empty());
  EXPECT_EQ(cachedTop(kChannel).size(), 5u);

  // Only the first page of recent videos is kept.
  auto first = wait(manager_->recentVideosForChannel(std::string(kChannel), std::nullopt));
  ASSERT_TRUE(first.values.at(0) && first.values[0]->pageToken);
  EXPECT_EQ(cachedRecent(kChannel).front(), "v12");
  auto second = wait(manager_->recentVideosForChannel(std::string(kChannel), first.values[0]->pageToken));
  ASSERT_FALSE(second.error);
  EXPECT_EQ(second.values.at(0)->videoArr.size(), 2u);
  EXPECT_EQ(cachedRecent(kChannel).size(), 10u);
  EXPECT_EQ(cachedRecent(kChannel).front(), "v12");
}

TEST_F(KWZeltManagerTest, FailuresLeaveTheCacheAndAnUnreadableFileCountsAsEmpty) {
  addVideos(3);
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string(kChannel))).error);
  site_->setQuotaExceeded(true);
  auto refused = wait(manager_->topViewedVideosForChannel(std::string(kChannel)));
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->userInfo().value(kKWZeltSiteReasonKey, ""), "quotaExceeded");
  EXPECT_EQ(cachedTop(kChannel).size(), 3u);

  hub_->managerFile()->writeToRoot(kKWZeltTopViewedCacheFile, platform::toBytes("not json"));
  EXPECT_TRUE(cachedTop(kChannel).empty());
  site_->setQuotaExceeded(false);
  ASSERT_FALSE(wait(manager_->topViewedVideosForChannel(std::string(kChannel))).error);
  EXPECT_EQ(cachedTop(kChannel).size(), 3u);
}

TEST_F(KWZeltManagerTest, ScheduleIsCachedPerAlias) {
  partner_->setSchedule(
      "aov", json{{"v2", json::array({{{"day", "2026-03-20"},
                                       {"games", json::array({{{"game_alias", "aov"},
                                                               {"game_id", "1"},
                                                               {"game_title", "AOV"},
                                                               {"channels", json::array({{{"channel_id", "c1"},
                                                                                          {"channel_title", "One"},
                                                                                          {"details", json::array({{{"title", "Final"}, {"schedule_id", "s1"}, {"time", "19:00"}}})}}})}}})}}})}});
  auto r = wait(manager_->zeltScheduleForGameAlias(std::string("aov")));
  ASSERT_FALSE(r.error) << r.error->describe();
  auto cached = manager_->cachedScheduleForGameAlias(std::string("aov"));
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->sortedDate, r.values.at(0).sortedDate);
  const auto& detail = cached->dateChannelDetailMap.at(cached->sortedDate.at(0)).at("c1").at(0);
  EXPECT_EQ(detail.title, "Final");
  EXPECT_EQ(detail.dateTime, r.values[0].dateChannelDetailMap.at(cached->sortedDate[0]).at("c1").at(0).dateTime);
  EXPECT_FALSE(manager_->cachedScheduleForGameAlias(std::string("other")));
}

}  // namespace
}  // namespace tolvan
