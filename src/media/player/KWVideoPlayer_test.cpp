// The trimming player over a real file on the manual clock: it starts
// paused at the start, reports positions while playing, parks at the end
// time with one finish and one observer, restarts from the start, keeps an
// early seek for when it is ready, plays an address whole, and drops what
// belongs to a replaced item.
#include "media/player/KWVideoPlayer.h"

#include <gtest/gtest.h>

#include "devserver/DemoPhotoLibrary.h"
#include "platform/foundation/AppPaths.h"
#include "platform/media/HLSPlayer.h"
#include "platform/testing/PlatformTest.h"

namespace tolvan {
namespace {

class PlayerEventRecorder : public KWVideoPlayerDelegate {
 public:
  void videoPlayerDidFinishPlayback(KWVideoPlayer&) override { events.push_back("finish"); }
  void videoPlayerDidPausePlayback(KWVideoPlayer&) override { events.push_back("pause"); }
  void videoPlayerDidResumePlayback(KWVideoPlayer&) override { events.push_back("resume"); }
  void videoPlayerDidUpdatePlayingPosition(KWVideoPlayer&, double s) override { positions.push_back(s); }
  std::vector<std::string> events;
  std::vector<double> positions;
};

class KWVideoPlayerTest : public platform::testing::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    const auto path = platform::appPaths().documents() / "clip.mp4";
    std::filesystem::create_directories(path.parent_path());
    devserver::DemoVideoOptions o;
    o.seconds = 4;
    o.width = 64;
    o.height = 36;
    ASSERT_TRUE(devserver::writeDemoVideo(path, o));
    url_ = "file://" + path.string();
    video_ = platform::media::VideoAsset::assetWithURL(url_);
    ASSERT_TRUE(video_);
    player_ = std::make_shared<KWVideoPlayer>(recorder_);
  }
  // Lets the file's clock run until `done`.
  bool play(const std::function<bool()>& done) {
    return runUntil([&] {
      if (done()) return true;
      if (loop().pendingTaskCount() == 0) advance(std::chrono::milliseconds(50));
      return false;
    });
  }
  bool ready() {
    return play([&] {
      return player_->player() &&
             player_->player()->status() == platform::media::PlayerItemStatus::ReadyToPlay;
    });
  }
  size_t count(const std::string& e) const {
    return static_cast<size_t>(std::count(recorder_->events.begin(), recorder_->events.end(), e));
  }

  std::string url_;
  std::optional<platform::media::VideoAsset> video_;
  std::shared_ptr<PlayerEventRecorder> recorder_ = std::make_shared<PlayerEventRecorder>();
  std::shared_ptr<KWVideoPlayer> player_;
};

TEST_F(KWVideoPlayerTest, PlaysTheStretchParksAtItsEndAndStartsOverOnTheNextPlay) {
  player_->updateWithVideo(video_, std::nullopt, 1, 2);
  EXPECT_EQ(player_->seekToTime(), 1.0);  // not ready yet: the seek waits
  ASSERT_TRUE(ready());
  ASSERT_TRUE(play([&] { return !recorder_->positions.empty(); }));
  EXPECT_DOUBLE_EQ(recorder_->positions.front(), 1);  // the finished seek's target
  EXPECT_FALSE(player_->seekToTime());
  player_->play();
  EXPECT_TRUE(player_->hasTimeUpdateObserver());
  ASSERT_TRUE(play([&] { return player_->finishedPlaying(); }));
  EXPECT_EQ(recorder_->events, (std::vector<std::string>{"resume", "pause", "finish"}));
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_FALSE(player_->hasTimeUpdateObserver());
  for (double p : recorder_->positions) EXPECT_LT(p, 2.0 + 1e-9);
  ASSERT_TRUE(play([&] { return player_->player()->currentTime() >= 2 - 0.1; }));  // parked at the end

  player_->play();  // starts over at the start, with one observer
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_FALSE(player_->finishedPlaying());
  ASSERT_TRUE(play([&] { return player_->player()->currentTime() < 1.5; }));
  player_->pause();
  player_->pause();  // once
  EXPECT_EQ(count("pause"), 2u);
}

TEST_F(KWVideoPlayerTest, MovingTheStretchPausesOnceAndALaterEarlySeekWins) {
  player_->updateWithVideo(video_, std::nullopt, 0, std::nullopt);
  player_->goToTime(2);
  player_->goToTime(3);  // replaces the first
  EXPECT_EQ(player_->seekToTime(), 3.0);
  ASSERT_TRUE(ready());
  ASSERT_TRUE(play([&] { return !recorder_->positions.empty(); }));
  EXPECT_DOUBLE_EQ(recorder_->positions.back(), 3);
  player_->play();
  player_->updateStartTimeTo(1);
  EXPECT_EQ(count("pause"), 1u);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_DOUBLE_EQ(player_->startTime(), 1);
}

TEST_F(KWVideoPlayerTest, AnAddressPlaysWholeAndAReplacedItemReportsNothing) {
  player_->updateWithVideo(std::nullopt, platform::URL::parse(url_), 1, 2);
  EXPECT_DOUBLE_EQ(player_->startTime(), 0);
  EXPECT_FALSE(player_->endTime());
  ASSERT_TRUE(ready());
  player_->play();
  ASSERT_TRUE(play([&] { return player_->finishedPlaying(); }));  // the file's own end
  EXPECT_EQ(count("finish"), 1u);

  // A replaced item's late seek and ticks are dropped.
  player_->goToTime(1);
  recorder_->positions.clear();
  player_->updateWithVideo(std::nullopt, std::nullopt, 0, std::nullopt);
  EXPECT_FALSE(player_->hasItem());
  runUntilIdle();
  EXPECT_TRUE(recorder_->positions.empty());
  // Nothing outside the app's data is opened.
  player_->updateWithVideo(std::nullopt, platform::URL::parse("file:///etc/hostname"), 0, std::nullopt);
  EXPECT_FALSE(player_->hasItem());
}

}  // namespace
}  // namespace tolvan
