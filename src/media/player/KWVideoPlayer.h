#pragma once
// Media's inline player view: one video (the trimmed file on the device, else
// its uploaded copy) between two times, with no controls of its own. It
// starts paused at the start time; play and pause drive it; at the end time
// (or the end of the file) it pauses, goes back to the start and tells its
// delegate playback finished. Main loop only.

#include <memory>
#include <optional>

#include "platform/foundation/Timer.h"
#include "platform/foundation/URL.h"
#include "platform/ui/View.h"

namespace platform::media {
class HLSPlayer;
}
namespace platform::ui {
class ImageView;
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

  // Loads the video (the local file when given, else the address) between
  // the two times, in seconds; nothing plays for neither.
  void updateWithVideo(const std::optional<platform::URL>& video,
                       const std::optional<platform::URL>& videoDownloadURL, double startTime,
                       double endTime);
  bool isPlaying() const;
  void play();
  void pause();

  void layoutSubviews() override;
  const std::shared_ptr<platform::media::HLSPlayer>& player() const { return player_; }
  const std::shared_ptr<platform::ui::ImageView>& pictureView() const { return pictureView_; }

 private:
  void observe();
  void positionTick();
  void finish();

  std::weak_ptr<KWVideoPlayerDelegate> delegate_;
  std::shared_ptr<platform::media::HLSPlayer> player_;
  std::shared_ptr<platform::ui::ImageView> pictureView_;
  std::shared_ptr<platform::Timer> positionTimer_;
  double startTime_ = 0, endTime_ = 0;
  bool finishing_ = false;
};

}  // namespace tolvan
