// The HLS player against the devserver's generated streams: it decodes real
// pictures of the stream's size whose content moves, keeps time on the
// platform clock, and turns every kind of bad stream into the failed status.
#include "platform/media/HLSPlayer.h"

#include <gtest/gtest.h>

#include "devserver/Faults.h"
#include "devserver/ForumVideoFiles.h"
#include "devserver/HlsStreams.h"
#include "devserver/NetTestFixture.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/AtomicFile.h"
#include "platform/ui/Image.h"

namespace platform::media {
namespace {

class HLSPlayerTest : public devserver::testing::NetTest {
 protected:
  // Calls play before the stream is open. The first picture has no clock to wait for, so it shows
  // as soon as it is queued, without the test moving time.
  std::shared_ptr<HLSPlayer> start(const std::string& url, PlayerOptions options = {}) {
    auto player = HLSPlayer::create(options);
    player->replaceCurrentItem(url);
    player->play();
    return player;
  }
  // Moves the stream's clock on one frame at a time until `n` pictures were shown.
  bool showFrames(HLSPlayer& player, uint64_t n) {
    // A failed player also ends the wait with true, so a bad stream does not keep the loop
    // running; the status tells the two outcomes apart.
    return runUntil([&] {
      if (player.framesShown() >= n || player.status() == PlayerItemStatus::Failed) return true;
      // Time moves only when the main loop has no task left, so pictures already posted are
      // handled first. The integer division gives 83 ms, just under the spacing at twelve pictures
      // a second; longer steps would let present pass over late pictures.
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
      return false;
    });
  }
  // The unequal weights make a change of colour between channels alter the sum too. The rectangle
  // must lie inside the image.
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
  // The wait above ends on failure as well, so the status is checked before anything is read from
  // the picture.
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
  // At twelve pictures a second, the fourth stands 3/12 = 0.25 s after the first.
  EXPECT_GT(player->currentTime(), 0.2);
  EXPECT_NE(regionSum(*first, 0, 300, 400, 120), regionSum(*later, 0, 300, 400, 120));
}

TEST_F(HLSPlayerTest, PausedPlayersShowNothingNewAndResumeOnPlay) {
  auto player = start(https("/hls/1/360.m3u8"));
  ASSERT_TRUE(runUntil([&] { return player->framesShown() >= 1; }));
  player->pause();
  // Longer than the default 12 s limit, so the stall check does fire here and has to let the
  // paused player be.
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
  // Once the end is reported, armStallCheck sets no new timer, so the long silence is not taken
  // for a stall.
  advance(std::chrono::seconds(30));  // well past the stall time
  runUntilIdle();
  EXPECT_NE(player->status(), PlayerItemStatus::Failed);
  EXPECT_EQ(ends, 1);
  // The same item again plays again.
  player->replaceCurrentItem(player->currentURL());
  player->play();
  // The count of shown pictures carries over from the first run: 24 + 2 = 26 means two pictures of
  // the second run.
  ASSERT_TRUE(showFrames(*player, 26));
  EXPECT_FALSE(player->playedToEnd());
}

TEST_F(HLSPlayerTest, BadStreamsFailTheItem) {
  struct Case {
    const char* name;
    std::string url;
    // Null leaves the server's normal answer in place; the failure then comes from the URL or the
    // limits.
    std::function<void(devserver::Faults&)> fault;
    PlayerOptions options = {};
  };
  PlayerOptions tiny;
  // Each of these option sets lowers a single limit, so that an otherwise good stream fails on it:
  // 640 is half the 1280 width of the 720 stream.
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
    // Faults stay set on the server between cases. Without this, the malformed 720 playlist of the
    // first case would also be what the case for a too large picture fails on.
    server().faults().clearAll();
    if (c.fault) c.fault(server().faults());
    auto player = start(c.url, c.options);
    int statusReports = 0;
    // The loop has not run since start, so no report from the worker can have been handled yet and
    // none is missed. The entries follow the order of Callbacks, statusChanged first.
    player->setCallbacks({[&] { ++statusReports; }, nullptr, nullptr, nullptr, nullptr});
    ASSERT_TRUE(runUntil([&] { return player->status() == PlayerItemStatus::Failed; }));
    EXPECT_TRUE(player->error());
    EXPECT_EQ(player->rate(), 0);
    // A single report means the status went straight from Unknown to Failed, without passing
    // through ReadyToPlay.
    EXPECT_EQ(statusReports, 1);
    EXPECT_EQ(player->framesShown(), 0u);
  }
}

TEST_F(HLSPlayerTest, AStalledSegmentFailsAfterTheStallTimeAndANewItemRecovers) {
  server().faults().set("GET", "/hls/1/360/*", devserver::Fault::delayed(std::chrono::minutes(5)));
  auto player = start(https("/hls/1/360.m3u8"));
  // Waits until the server is holding a request back, so the time added next is spent waiting for
  // the segment.
  ASSERT_TRUE(runUntil([&] { return server().faults().heldAnswers() > 0; }));
  // 11 s stays below the 12 s limit; the 2 s added later make 13 and pass it.
  advance(std::chrono::seconds(11));
  runUntilIdle();
  EXPECT_NE(player->status(), PlayerItemStatus::Failed);
  advance(std::chrono::seconds(2));
  ASSERT_TRUE(runUntil([&] { return player->status() == PlayerItemStatus::Failed; }));

  server().faults().clearAll();
  player->replaceCurrentItem(https("/hls/2/360.m3u8"));
  // Needed again because the failure set the rate to 0, and a new item does not change the rate.
  player->play();
  ASSERT_TRUE(runUntil([&] { return player->framesShown() >= 1; }));
  EXPECT_EQ(player->status(), PlayerItemStatus::ReadyToPlay);
  EXPECT_FALSE(player->error());
}

TEST_F(HLSPlayerTest, ARecordedStreamHasItsLengthSeeksAndEnds) {
  auto player = start(https("/vod/7001/360.m3u8"));
  int ends = 0;
  player->setCallbacks({nullptr, nullptr, nullptr, nullptr, [&] { ++ends; }});
  ASSERT_TRUE(
      runUntil([&] { return player->framesShown() >= 1 || player->status() == PlayerItemStatus::Failed; }));
  ASSERT_TRUE(player->duration());
  // The segment count is compared directly with seconds, so each segment stands for one second.
  EXPECT_NEAR(*player->duration(), devserver::HlsStreams::kVodSegments, 0.5);
  EXPECT_NEAR(player->currentTime(), 0, 0.1);  // times count from the stream's start

  // A seek shows its first picture at once, also while paused; an overtaken one reports false.
  player->pause();
  std::vector<bool> results;
  player->seek(5, [&](bool finished) { results.push_back(finished); });
  // Made without running the loop in between, so it overtakes the first seek, whose completion
  // reports false inside this very call. That fixes the order of the results: false, then true.
  player->seek(12.5, [&](bool finished) { results.push_back(finished); });
  ASSERT_TRUE(runUntil([&] { return results.size() == 2; }));
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_NEAR(player->currentTime(), 12.5, 0.1);

  // Near the end: the last picture is followed by the end of playback.
  player->seek(devserver::HlsStreams::kVodSegments - 0.5, [](bool) {});
  // present does nothing while a seek is under way; the seek's own picture starts the clock and
  // schedules the next.
  player->play();
  ASSERT_TRUE(runUntil([&] {
    if (ends > 0) return true;
    if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
    return false;
  }));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(player->rate(), 0);
  // A new item after seeks in the old one: its end is reported too.
  player->replaceCurrentItem(https("/video/clip.mp4"));
  player->play();
  ASSERT_TRUE(runUntil([&] {
    // The callbacks outlive the change of item, so the same counter goes on from 1 to 2.
    if (ends > 1) return true;
    if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(1000 / 12));
    return false;
  }));
  EXPECT_GT(player->currentTime(), 9.5);
  // A live stream cannot seek; it completes with the next picture all the same.
  auto live = start(https("/hls/1/360.m3u8"));
  ASSERT_TRUE(runUntil([&] { return live->framesShown() >= 1; }));
  EXPECT_FALSE(live->duration());
}

TEST_F(HLSPlayerTest, PlaysAnMP4OverHTTPSAndFromTheAppsOwnFolderOnly) {
  auto web = start(https("/video/clip.mp4"));
  ASSERT_TRUE(runUntil([&] { return web->framesShown() >= 1 || web->status() == PlayerItemStatus::Failed; }));
  ASSERT_EQ(web->status(), PlayerItemStatus::ReadyToPlay) << (web->error() ? web->error()->describe() : "");
  EXPECT_EQ(web->videoSize().width, devserver::ForumVideoFiles::kWidth);
  ASSERT_TRUE(web->duration());
  EXPECT_NEAR(*web->duration(), devserver::ForumVideoFiles::kSeconds, 0.5);
  bool done = false;
  web->seek(7, [&](bool finished) { done = finished; });
  ASSERT_TRUE(runUntil([&] { return done; }));
  // The player is still playing, but the test's clock stands still, so the time stays at the
  // picture the seek ended on.
  EXPECT_NEAR(web->currentTime(), 7, 0.1);

  // Written below the app's own caches folder, so that the file URL made from it is one the player
  // accepts.
  const auto inside = platform::appPaths().caches() / "clip.mp4";
  std::filesystem::create_directories(inside.parent_path());
  ASSERT_TRUE(platform::writeFileAtomically(inside, devserver::ForumVideoFiles::mp4()).ok());
  auto local = start("file://" + inside.string());
  ASSERT_TRUE(
      runUntil([&] { return local->framesShown() >= 1 || local->status() == PlayerItemStatus::Failed; }));
  EXPECT_EQ(local->status(), PlayerItemStatus::ReadyToPlay);

  // The same file outside the data root, or reached through "..", is refused.
  for (const std::string& url :
       {std::string("file:///etc/hostname"), "file://" + inside.string() + "/../../../../x.mp4",
        std::string("ftp://example.test/a.mp4")}) {
    SCOPED_TRACE(url);
    auto refused = start(url);
    ASSERT_TRUE(runUntil([&] { return refused->status() == PlayerItemStatus::Failed; }));
    EXPECT_EQ(refused->framesShown(), 0u);
  }
}

}  // namespace
}  // namespace platform::media
