#pragma once
// The inline forum video player: one URL at a time on the media stand-in's
// player (pictures aspect-fit over the view), live TV's loading view until
// the item is ready, and the control overlay (KWForumVideoOverlayView). Made
// for a forum video (its URL comes from the resolver, the forum manager's
// hlsURLForForumVideo) or with no video for a screen that hands it streams.
//
// - One platform player for the view's life: a new URL replaces only its
//   item (the rate stays). Only http(s) URLs and files inside the app's data
//   root are played; anything else fails (state 2).
// - The overlay starts hidden; a tap shows it (0.3 s) and a 5 s timer hides
//   it again; the chooser holds the timer while it is open. The tap filter
//   lets a tap on a control through to the control.
// - Times are sampled every 0.1 s, only for a seekable item (a finite length).
// - Seeking (the slider) shows the loading view until the seek finished, then
//   plays; a later seek overtakes an earlier one. A stream choice keeps the
//   position. The end of playback of the current item (also after a stream
//   change) shows the replay image and brings the overlay up.
// - Leaving the app pauses a playing video; coming back resumes only a video
//   that leaving paused.
// - The height for a width follows the video's natural size, else width ÷
//   1.6 (also when the size gives no finite, positive height).
// Main loop only; every callback holds the view weakly.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "live/pip/KWTVForumVideoPlayer.h"
#include "media/model/KWForumVideo.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"
#include "rx/Lifetime.h"
#include "rx/Subject.h"

namespace platform::media {
class HLSPlayer;
}
namespace platform::ui {
class ImageView;
class TapGestureRecognizer;
}  // namespace platform::ui

namespace tolvan {

class KWForumVideoOverlayView;
class KWTVStreamLoadingView;

enum KWForumVideoPlayerState : uint32_t {
  KWForumVideoPlayerStateLoading = 0,
  KWForumVideoPlayerStateReady = 1,
  KWForumVideoPlayerStateFailed = 2,
};

class KWForumVideoPlayerView : public platform::ui::View,
                               public KWTVForumVideoPlayer,
                               public platform::ui::GestureRecognizerDelegate {
 public:
  static constexpr double kOverlayHideSeconds = 5;
  static constexpr double kTimeSampleSeconds = 0.1;
  // The playable URL of a video: one value, or an error.
  using URLResolver = std::function<rx::Signal<std::string>(const KWForumVideo&)>;

  static std::shared_ptr<KWForumVideoPlayerView> initWithForumVideo(std::optional<KWForumVideo> video,
                                                                    bool showChooseResolution,
                                                                    URLResolver resolver);
  KWForumVideoPlayerView(std::optional<KWForumVideo> video, bool showChooseResolution);
  ~KWForumVideoPlayerView() override;
  std::string className() const override { return "KWForumVideoPlayerView"; }

  // KWTVForumVideoPlayer
  std::shared_ptr<platform::ui::View> playerView() override { return shared_from_this(); }
  void startStream() override;
  void pauseStream() override;
  bool isPlaying() const override;
  bool isError() const override { return state_ == KWForumVideoPlayerStateFailed; }
  double requiredHeightForWidth(double width) override;
  void setStopAutoLoad(bool stop) override { stopAutoLoad_ = stop; }
  bool overlayDisabled() const override { return overlayDisabled_; }
  void setOverlayDisabled(bool disabled) override;
  void updateWithStreams(const std::vector<KWTVChannelStreamInfo>& streams,
                         const std::optional<KWTVChannelStreamInfo>& chosen) override;
  rx::Signal<rx::Unit> requireRelayout() const override { return requireRelayout_.signal(); }
  rx::Signal<rx::Unit> didTapBack() const override { return didTapBack_.signal(); }
  rx::Signal<rx::Unit> didTapFullScreen() const override { return didTapFullScreen_.signal(); }

  const std::optional<KWForumVideo>& video() const { return video_; }
  const std::optional<std::string>& hlsURL() const { return hlsURL_; }
  void setHlsURL(const std::optional<std::string>& url);
  uint32_t state() const { return state_; }
  bool stopAutoLoad() const { return stopAutoLoad_; }
  int64_t currentVideoTrackHeight() const { return currentVideoTrackHeight_; }

  // The overlay: a tap's toggle, the auto-hide timer.
  void didToggleOverlay();
  void scheduleOverlayToDisappear();
  void cancelOverlayTimer();
  bool overlayTimerRunning() const { return showHideOverlayTimer_ != nullptr; }
  bool gestureRecognizerShouldBegin(platform::ui::GestureRecognizer& recognizer) override;

  void applicationDidBecomeActive();
  void applicationWillResignActive();

  void layoutSubviews() override;

  const std::shared_ptr<platform::media::HLSPlayer>& player() const { return player_; }
  const std::shared_ptr<KWForumVideoOverlayView>& overlayView() const { return overlayView_; }
  const std::shared_ptr<KWTVStreamLoadingView>& loadingView() const { return loadingView_; }
  const std::shared_ptr<platform::ui::ImageView>& playerLayer() const { return playerLayer_; }
  const std::shared_ptr<platform::ui::TapGestureRecognizer>& tapToToggleOverlay() const {
    return tapToToggleOverlay_;
  }

 private:
  void setUpSignals(URLResolver resolver);
  void setUpPlayer();
  void setUpPlayerSignals();
  void setState(uint32_t state);
  void itemStatusChanged();
  void tracksChanged();
  void didFinishPlayback();
  void seekToSliderValue(double value);
  void chooseStream(const KWTVChannelStreamInfo& stream);
  void togglePlayPause();

  std::optional<KWForumVideo> video_;
  std::optional<std::string> hlsURL_;
  std::shared_ptr<platform::media::HLSPlayer> player_;
  std::shared_ptr<platform::ui::ImageView> playerLayer_;
  uint32_t state_ = KWForumVideoPlayerStateLoading;
  int64_t currentVideoTrackHeight_ = -1;
  std::shared_ptr<KWTVStreamLoadingView> loadingView_;
  std::shared_ptr<KWForumVideoOverlayView> overlayView_;
  std::shared_ptr<platform::Timer> showHideOverlayTimer_;
  std::shared_ptr<platform::ui::TapGestureRecognizer> tapToToggleOverlay_;
  std::shared_ptr<platform::Timer> playerTimeObserver_;
  rx::Subject<rx::Unit> requireRelayout_, didTapBack_, didTapFullScreen_;
  bool needsRelayout_ = false;
  bool stopAutoLoad_ = false;
  bool overlayDisabled_ = false;
  // Set when leaving the app paused the video: only then does coming back resume it.
  bool pausedByResignActive_ = false;
  rx::Lifetime lifetime_;
};

}  // namespace tolvan
