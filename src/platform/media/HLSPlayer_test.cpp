// The HLS player against the devserver's generated streams: it decodes real
// pictures of the stream's size whose content moves, keeps time on the
// platform clock, and turns every kind of bad stream into the failed status.
#include "platform/media/HLSPlayer.h"

#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "platform/net/NetTestFixture.h"
#include "platform/ui/Image.h"

namespace platform::media {
namespace {

class HLSPlayerTest : public net::testing::NetTest {
 protected:
  std::shared_ptr<HLSPlayer> start(const std::string& url, PlayerOptions options = {}) {
    auto player = HLSPlayer::create(options);
    player->replaceCurrentItem(url);
    player->play();
    return player;
  }
  // Moves the stream's clock on one frame at a time until `n` pictures were shown.
  bool showFrames(HLSPlayer& player, uint64_t n) {
    return runUntil([&] {
      if (player.framesShown() >= n || player.status() == PlayerItemStatus::Failed) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
      return false;
    });
  }
  static uint64_t regionSum(const ui::Image& image, int x0, int y0, int w, int h) {
    uint64_t sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        auto p = image.pixelAt(x, y);
        sum += p.r * 3u + p.g * 5u + p.b * 7u;
      }
    return sum;
  }
};

TEST_F(HLSPlayerTest, DecodesTheStreamAtItsSizeAndThePictureMoves) {
  auto player = start(https("/hls/1/720.m3u8?stream_key=sk-1"));
  ASSERT_TRUE(
      runUntil([&] { return player->framesShown() >= 1 || player->status() == PlayerItemStatus::Failed; }));
  ASSERT_EQ(player->status(), PlayerItemStatus::ReadyToPlay)
      << (player->error() ? player->error()->describe() : "");
  EXPECT_EQ(player->videoSize().width, 1280);
  EXPECT_EQ(player->videoSize().height, 720);
  auto first = player->currentFrame();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pixelWidth(), 1280);
  EXPECT_EQ(first->pixelAt(10, 10).a, 255);

  // The next picture waits for the stream's clock.
  runUntilIdle();
  EXPECT_EQ(player->framesShown(), 1u);
  ASSERT_TRUE(showFrames(*player, 4));
  auto later = player->currentFrame();
  EXPECT_GT(player->currentTime(), 0.2);
  EXPECT_NE(regionSum(*first, 0, 300, 400, 120), regionSum(*later, 0, 300, 400, 120));
}

TEST_F(HLSPlayerTest, PausedPlayersShowNothingNewAndResumeOnPlay) {
  auto player = start(https("/hls/1/360.m3u8"));
  ASSERT_TRUE(runUntil([&] { return player->framesShown() >= 1; }));
  player->pause();
  advance(std::chrono::seconds(20));  // no stall while paused
  runUntilIdle();
  EXPECT_EQ(player->framesShown(), 1u);
  EXPECT_NE(player->status(), PlayerItemStatus::Failed);
  player->play();
  ASSERT_TRUE(showFrames(*player, 3));
}

TEST_F(HLSPlayerTest, AFinishedStreamPlaysToItsEndOnceAndDoesNotStall) {
  auto player = HLSPlayer::create();
  int ends = 0;
  HLSPlayer::Callbacks callbacks;
  callbacks.playedToEnd = [&] { ++ends; };
  player->setCallbacks(callbacks);
  player->replaceCurrentItem(https("/clip/7001/360.m3u8"));
  player->play();
  ASSERT_TRUE(runUntil([&] {
    if (player->playedToEnd() || player->status() == PlayerItemStatus::Failed) return true;
    if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
    return false;
  }));
  ASSERT_NE(player->status(), PlayerItemStatus::Failed) << player->error()->describe();
  EXPECT_EQ(ends, 1);
  // Every picture of the two seconds was shown before the end.
  EXPECT_EQ(player->framesShown(), 24u);
  advance(std::chrono::seconds(30));  // well past the stall time
  runUntilIdle();
  EXPECT_NE(player->status(), PlayerItemStatus::Failed);
  EXPECT_EQ(ends, 1);
  // The same item again plays again.
  player->replaceCurrentItem(player->currentURL());
  player->play();
  ASSERT_TRUE(showFrames(*player, 26));
  EXPECT_FALSE(player->playedToEnd());
}

TEST_F(HLSPlayerTest, BadStreamsFailTheItem) {
  struct Case {
    const char* name;
    std::string url;
    std::function<void(devserver::Faults&)> fault;
    PlayerOptions options = {};
  };
  PlayerOptions tiny;
  tiny.limits.maxPlaylistBytes = 40;
  PlayerOptions small;
  small.limits.maxWidth = 640;
  const std::vector<Case> cases = {
      {"malformed playlist", https("/hls/1/720.m3u8"),
       [](devserver::Faults& f) { f.set("GET", "/hls/1/720.m3u8", devserver::Fault::malformed()); }},
      {"404 playlist", https("/hls/1/721.m3u8"), nullptr},
      {"404 segment", https("/hls/1/360.m3u8"),
       [](devserver::Faults& f) { f.set("GET", "/hls/1/360/*", devserver::Fault::withStatus(404)); }},
      {"playlist too large", https("/hls/1/360.m3u8"), nullptr, tiny},
      {"picture too large", https("/hls/1/720.m3u8"), nullptr, small},
      {"not http", "file:///etc/passwd", nullptr},
      {"no scheme", "/hls/1/360.m3u8", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    server().faults().clearAll();
    if (c.fault) c.fault(server().faults());
    auto player = start(c.url, c.options);
    int statusReports = 0;
    player->setCallbacks({[&] { ++statusReports; }, nullptr, nullptr, nullptr});
    ASSERT_TRUE(runUntil([&] { return player->status() == PlayerItemStatus::Failed; }));
    EXPECT_TRUE(player->error());
    EXPECT_EQ(player->rate(), 0);
    EXPECT_EQ(statusReports, 1);
    EXPECT_EQ(player->framesShown(), 0u);
  }
}

TEST_F(HLSPlayerTest, AStalledSegmentFailsAfterTheStallTimeAndANewItemRecovers) {
  server().faults().set("GET", "/hls/1/360/*", devserver::Fault::delayed(std::chrono::minutes(5)));
  auto player = start(https("/hls/1/360.m3u8"));
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() > 0; }));
  advance(std::chrono::seconds(11));
  runUntilIdle();
  EXPECT_NE(player->status(), PlayerItemStatus::Failed);
  advance(std::chrono::seconds(2));
  ASSERT_TRUE(runUntil([&] { return player->status() == PlayerItemStatus::Failed; }));

  server().faults().clearAll();
  player->replaceCurrentItem(https("/hls/2/360.m3u8"));
  player->play();
  ASSERT_TRUE(runUntil([&] { return player->framesShown() >= 1; }));
  EXPECT_EQ(player->status(), PlayerItemStatus::ReadyToPlay);
  EXPECT_FALSE(player->error());
}

}  // namespace
}  // namespace platform::media
