#pragma once
// Media's trimming player: a plain view that plays one video between a
// start and an end time on the media stand-in's player, its pictures
// aspect-fit (upright: a track stored with a turn is shown turned). It
// reports the playing position ten times a second while playing, parks at
// the end time and tells its delegate playback finished, and starts over
// from the start on the next play. A seek asked before the player is ready
// waits for it (a later one replaces it). Everything of a replaced item (a
// late seek, a tick) is dropped. Main loop only.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/media/VideoAsset.h"
#include "platform/ui/Forward.h"
#include "platform/ui/View.h"

namespace platform::media {
class HLSPlayer;
}
namespace tolvan {

class KWVideoPlayer;

class KWVideoPlayerDelegate {
 public:
  virtual ~KWVideoPlayerDelegate() = default;
  virtual void videoPlayerDidFinishPlayback(KWVideoPlayer&) {}
  virtual void videoPlayerDidPausePlayback(KWVideoPlayer&) {}
  virtual void videoPlayerDidResumePlayback(KWVideoPlayer&) {}
  virtual void videoPlayerDidUpdatePlayingPosition(KWVideoPlayer&, double /*seconds*/) {}
};

class KWVideoPlayer : public platform::ui::View {
 public:
  static constexpr double kPositionSeconds = 0.1;

  explicit KWVideoPlayer(std::weak_ptr<KWVideoPlayerDelegate> delegate);
  ~KWVideoPlayer() override;
  std::string className() const override { return "KWVideoPlayer"; }

  // Replaces whatever was loaded. A playable video plays from `startTime`
  // to `endTime` (none: to its end); else the address plays whole; with
  // neither nothing is loaded. Only a file inside the app's data or an
  // http(s) address is opened.
  void updateWithVideo(const std::optional<platform::media::VideoAsset>& video,
                       const std::optional<platform::URL>& videoDownloadURL, double startTime,
                       std::optional<double> endTime);
  bool isPlaying() const { return isPlaying_; }
  bool finishedPlaying() const { return finishedPlaying_; }
  void play();
  void pause();
  void playFromBegining();
  void goToTime(double seconds);
  void updateStartTimeTo(double start);
  void updateEndTimeTo(double end);
  void updateStartTimeToEndTime(double start, double end);

  double startTime() const { return startTime_; }
  std::optional<double> endTime() const { return endTime_; }
  std::optional<double> seekToTime() const { return seekToTime_; }
  bool hasTimeUpdateObserver() const { return timeUpdateObserver_ != nullptr; }
  bool hasItem() const { return player_ != nullptr; }

  void layoutSubviews() override;
  const std::shared_ptr<platform::media::HLSPlayer>& player() const { return player_; }
  const std::shared_ptr<platform::ui::ImageView>& pictureView() const { return pictureView_; }

 private:
  void tearDown();
  bool isReady() const;
  void startPlaying();
  void playerDidUpdatePosition(double position);
  void itemDidFinishPlaying();
  void removeTimeObserver();

  std::weak_ptr<KWVideoPlayerDelegate> delegate_;
  std::shared_ptr<platform::media::HLSPlayer> player_;
  std::shared_ptr<platform::ui::ImageView> pictureView_;
  std::shared_ptr<platform::Timer> timeUpdateObserver_;
  double startTime_ = 0;
  std::optional<double> endTime_;
  std::optional<double> seekToTime_;
  bool isPlaying_ = false;
  bool finishedPlaying_ = false;
  bool quarterTurn_ = false;
  uint64_t generation_ = 0;
};

}  // namespace tolvan
